// A Pet Salon built in code for the tests: the player on a floor, the owner manager with its street point,
// entrance places and money spot, the register, a shower with its two virtual cameras, and pets with dirt patches
// whose renderers share one fading material.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "games/arcade/common/hold_pose.h"
#include "games/arcade/pet_salon/animal.h"
#include "games/arcade/pet_salon/pet_salon_customer.h"
#include "games/arcade/pet_salon/pet_salon_customer_manager.h"
#include "games/arcade/pet_salon/pet_salon_player_controller.h"
#include "games/arcade/pet_salon/pet_salon_resister.h"
#include "games/arcade/pet_salon/shower.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace pet_salon_test {

using arcade_test::Near;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using namespace pet_salon;

// Builds a small salon from code and offers helpers to fill it with pets and owners. Build comes
// first, because Carry needs the player, Seated needs the manager, and the member pointers are
// null until it has run. Pet makes a dirty pet either as a scene object to carry or as a template,
// and OwnerTemplate uses the second form to put a pet in an owner's hands before the manager
// clones it. Dirt renderers share one material, which lets a test tell a fade on a renderer's own
// copy from a change to the shared asset.
class PetSalonTest : public arcade_test::ArcadeTest {
 protected:
  void Build(int entrancePlaces = 3) {
    MainCamera();
    Floor(60, 60);
    player = Player<PetSalonPlayerController>({0, 0, -6});
    // Looked up by name among the player's children, so the child must already exist when Build
    // reaches this line.
    player->canStackPoint = player->transform().Find("PattyStackPoint");
    player->playerCollider = player->GetComponent<engine::CapsuleCollider>();

    GameObject* m = Create("Customers");
    manager = m->AddComponent<PetSalonCustomerManager>();
    manager->startSpot = &Create("Street")->transform();
    manager->startSpot->set_position({-10, 0, -10});
    for (int i = 0; i < entrancePlaces; ++i) {
      GameObject* place = Create("Place" + std::to_string(i));
      // With the default of three, the places stand at z -4, -1 and 2. Fewer places make the
      // entrance fill up sooner.
      place->transform().set_position({-8, 0, -4.f + 3 * i});
      manager->entranceSpots.push_back(place);
    }
    manager->resisterSpot = &Create("ResisterSpot")->transform();
    manager->resisterSpot->set_position({0, 0, 10});
    manager->moneySpot = &Create("MoneySpot")->transform();
    manager->moneySpot->set_position({5, 0, 5});
    manager->moneyPrefab = Template("Money", "Money");

    GameObject* r = Create("Resister");
    r->transform().set_position({0, 0, 8});
    resister = r->AddComponent<PetSalonResister>();
    // A child of the register, so a pet placed there has local position zero wherever the register
    // stands.
    resister->animalSpot = &Create("AnimalSpot", &r->transform())->transform();

    GameObject* s = Create("Shower");
    s->transform().set_position({8, 0, 0});
    shower = s->AddComponent<Shower>();
    shower->animalSpot = &Create("ShowerSpot", &s->transform())->transform();
    // World position (11, 1, 0), since the shower itself stands at x 8.
    shower->animalSpot->set_localPosition({3, 1, 0});
    GameObject* play = Create("PlayCamera");
    play->transform().set_position({0, 20, -14});
    play->transform().set_rotation(engine::Quaternion::Euler(55, 0, 0));
    shower->mainCamera = play->AddComponent<engine::VirtualCamera>();
    // The higher priority decides which camera is live. A wash swaps the two values, 10 and 0, and
    // its end swaps them back.
    shower->mainCamera->Priority = 10;
    GameObject* sc = Create("ShowerCamera");
    // From (11, 5, -4) with a 45 degree pitch, the view runs 4 down and 4 forward, straight to the
    // shower spot at (11, 1, 0). Moving either one can take the patches off the screen points the
    // tests tap.
    sc->transform().set_position({11, 5, -4});
    sc->transform().set_rotation(engine::Quaternion::Euler(45, 0, 0));
    shower->showerCamera = sc->AddComponent<engine::VirtualCamera>();
    shower->showerCamera->Priority = 0;
    for (engine::VirtualCamera* c : {shower->mainCamera.get(), shower->showerCamera.get()}) {
      c->overrideBlend = true;  // cuts, so a tap's screen point holds from press to release
      c->blend.style = engine::CameraBlendStyle::Cut;
    }
    shower->FingerUI = Create("Hint");
    // Starts hidden, so a test that finds it active knows the shower switched it on.
    shower->FingerUI->SetActive(false);
    shower->brushPrefab = Template("Brush", "Untagged");
  }

  /// A template with a collider and a kinematic body.
  GameObject* Template(const std::string& name, const std::string& tag) {
    GameObject* t = engine::World::Get().CreateObject(name, nullptr, /*isTemplate=*/true);
    t->set_tag(tag);
    t->AddComponent<engine::BoxCollider>();
    t->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return t;
  }

  /// A pet (template or scene object) with `patches` dirt patches of `specks` children each.
  GameObject* Pet(const std::string& name, AnimalSize size, int patches, int specks, bool isTemplate = false,
                  Transform* parent = nullptr) {
    // Passes isTemplate on to patches and specks, so a pet is a template throughout or a scene
    // object throughout.
    auto make = [&](const std::string& n, Transform* p) { return engine::World::Get().CreateObject(n, p, isTemplate); };
    GameObject* pet = make(name, parent);
    pet->set_tag("Animal");
    pet->AddComponent<engine::BoxCollider>();
    pet->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* animal = pet->AddComponent<Animal>();
    animal->animalSize = size;
    // Created by the first painted pet and reused by later ones, so all pets of a test share it.
    if (!dirtMaterial) {
      dirtMaterial = engine::Material::Create("Transparent", "dirt");
      dirtMaterial->SetColor("_BaseColor", {0.3f, 0.2f, 0.1f, 1});
    }
    for (int i = 0; i < patches; ++i) {
      GameObject* dirt = make("Dirt" + std::to_string(i), &pet->transform());
      // Patches sit at x -0.3, 0, 0.3 and so on, on the pet's -z side. The shower camera looks
      // from that side, so a tap can reach them.
      dirt->transform().set_localPosition({-0.3f + 0.3f * i, 0.3f, -0.5f});
      dirt->transform().set_localScale(Vector3::one() * 0.2f);
      auto* sphere = dirt->AddComponent<engine::SphereCollider>();
      sphere->isTrigger = true;
      dirt->AddComponent<Dirt>();
      Paint(*dirt);
      // Specks get a renderer but no collider and no Dirt: they take part in a patch's fade but
      // cannot be tapped themselves.
      for (int k = 0; k < specks; ++k) Paint(*make("Speck" + std::to_string(k), &dirt->transform()));
      // The list follows the names, so dirtList[0] is Dirt0, which the shower tests look for in
      // the log.
      animal->dirtList.push_back(dirt);
    }
    return pet;
  }

  void Paint(GameObject& g) {
    g.AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Sphere;
    g.AddComponent<engine::MeshRenderer>()->sharedMaterials = {dirtMaterial};
  }

  /// An owner template holding `pet` in its hold spot.
  GameObject* OwnerTemplate(const std::string& name, AnimalSize size, int patches = 3) {
    // The hold spot and the pet below it are template objects too, so each cloned owner brings a
    // pet of its own. The owner's animal field is not set here.
    GameObject* t = engine::World::Get().CreateObject(name, nullptr, /*isTemplate=*/true);
    t->AddComponent<engine::Animator>()->controller = controller_.get();
    auto* owner = t->AddComponent<PetSalonCustomer>();
    GameObject* hold = engine::World::Get().CreateObject("HoldSpot", &t->transform(), true);
    hold->transform().set_localPosition({0, 1, 0.6f});
    owner->holdSpot = &hold->transform();
    owner->customerAnimator = t->GetComponent<engine::Animator>();
    Pet(name + "Pet", size, patches, 0, true, &hold->transform());
    return t;
  }

  /// The player carrying `pet` (picked up through the family's stacking).
  void Carry(GameObject* pet) { player->StackItem(pet); }

  // Leaves out switched-off owners, unlike the scene test's search, which passes true to include
  // them.
  std::vector<PetSalonCustomer*> Owners() { return engine::FindObjectsOfType<PetSalonCustomer>(); }
  int Seated() {
    int n = 0;
    // Counts an owner while it is parented to a place, not while it walks to or from one. Two
    // owners in one place would count as two.
    for (const auto& place : manager->entranceSpots) n += place->transform().childCount();
    return n;
  }

  PetSalonPlayerController* player = nullptr;
  PetSalonCustomerManager* manager = nullptr;
  PetSalonResister* resister = nullptr;
  Shower* shower = nullptr;
  engine::Material* dirtMaterial = nullptr;
};

}  // namespace pet_salon_test
