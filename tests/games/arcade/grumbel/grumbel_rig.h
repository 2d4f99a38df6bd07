// A Grumbel stand built in code for the tests: the player on a floor with a navigation mesh, the grill with its
// spots and per-spot displays, the cooked-patty area, the van, the buyer queue and the templates they copy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "games/arcade/common/money_pile.h"
#include "games/arcade/grumbel/bbq_player_controller.h"
#include "games/arcade/grumbel/bbq_van.h"
#include "games/arcade/grumbel/customer_manager.h"
#include "games/arcade/grumbel/patty_grill.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace grumbel_test {

using arcade_test::Near;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using grumbel::BBQPlayerController;
using grumbel::BBQVan;
using grumbel::CookedPattyAreaTrigger;
using grumbel::CustomerManager;
using grumbel::PattyGrill;

// A test names just the options it changes, as in Build({.burgerSpots = 1}), and the rest keep the
// values here. Designated initialisers must follow the order in which the members are declared.
struct RigOptions {
  int grillSpots = 3;
  // May be set lower than grillSpots: 2 entries for 3 spots leave spot 2 without an indicator, bar
  // or effect.
  int displayEntries = 3;  // entries of each per-spot array of the grill
  int burgerSpots = 3;
  int customerSpots = 4;
  // False still gives the buyer template its HoldSpot child but leaves the customer's holdSpot
  // unset.
  bool customersHoldGoods = true;
};

// Build has to come first, because Carry, WalkInto and Money go through player and queue, which
// are null until then. After Build a test steps a frame or more so the components have started,
// and only then stacks patties with Carry and warps the player onto a trigger with WalkInto.
class GrumbelTest : public arcade_test::ArcadeTest {
 protected:
  // These points are box centres. At height 1 a box 2 high reaches from the floor at 0 up to 2.
  // The grill box spans z -1 to 1 and the cooked area z 4 to 6, so the two do not overlap.
  static constexpr Vector3 kGrill{-6, 1, 0};
  static constexpr Vector3 kCookedArea{-6, 1, 5};
  static constexpr Vector3 kVan{6, 1, 0};

  // Wires the stand in dependency order: the player, the grill and its cooked area, the van, then
  // the queue. Each section fills in the fields of the component it has just added, before the
  // test steps the first frame.
  void Build(RigOptions o = {}) {
    MainCamera();
    Floor(60, 60);
    player = Player<BBQPlayerController>({0, 0, -6});
    // Found by name among the player's children, so the child made by the Player helper must keep
    // this name.
    player->pattyStackPoint = player->transform().Find("PattyStackPoint");
    player->pattyCollectSound = pickSound_.get();

    GameObject* grillObject = Trigger("Grill", kGrill);
    grill = grillObject->AddComponent<PattyGrill>();
    grill->pattyGrillStackPoint = &Create("GrillPile", &grillObject->transform())->transform();
    // Has no parent, so the pile is placed in world space rather than relative to the grill. It
    // ends up at (-6, 1, 7), 1 beyond the far side of the cooked area's box.
    grill->pattyCookedStackPoint = &Create("CookedPile", nullptr)->transform();
    grill->pattyCookedStackPoint->set_position(kCookedArea + Vector3{0, 0, 2});
    for (int i = 0; i < o.grillSpots; ++i) {
      GameObject* spot = Create("GrillSpot" + std::to_string(i), &grillObject->transform());
      // Spots sit 1 apart along the grill's x axis; three of them get local x -1, 0 and 1.
      spot->transform().set_localPosition({-1.f + i, 0.5f, 0});
      grill->grillSpots.push_back(&spot->transform());
    }
    // Runs on its own count, separate from the spots, so the display arrays can be shorter than
    // grillSpots. The three arrays still match each other in length.
    for (int i = 0; i < o.displayEntries; ++i) {
      GameObject* indicator = Create("Indicator" + std::to_string(i), &grillObject->transform());
      // Starts off, so a test that later finds it active knows the grill switched it on.
      indicator->SetActive(false);
      grill->grillIndicators.push_back(indicator);
      grill->grillProgressBars.push_back(Create("Bar" + std::to_string(i))->AddComponent<engine::Image>());
      GameObject* effect = Create("Smoke" + std::to_string(i));
      effect->SetActive(false);
      grill->grillEffect.push_back(effect);
    }
    grill->pattyCookedPrefab = Template("CookedPatty", "CookedPatty", true);
    grill->audioSource = grillObject->AddComponent<engine::AudioSource>();
    grill->pattySetSound = setSound_.get();
    // The clip's name is what tests pass to AudioLog::Count, so renaming it here would make those
    // counts come out as 0.
    collectSound_ = engine::AudioClip::Tone("collect", 500, 0.05f);
    grill->cookedPattyCollectSound = collectSound_.get();
    // Takes the grill pointer set above, so this line must stay after the grill is created.
    Trigger("CookedArea", kCookedArea)->AddComponent<CookedPattyAreaTrigger>()->pattyGrill = grill;

    GameObject* vanObject = Trigger("Van", kVan);
    van = vanObject->AddComponent<BBQVan>();
    van->cookedPattyStackPoint = &Create("VanPile", &vanObject->transform())->transform();
    van->cookSpot = &Create("CookSpot", &vanObject->transform())->transform();
    for (int i = 0; i < o.burgerSpots; ++i) {
      GameObject* spot = Create("BurgerSpot" + std::to_string(i), &vanObject->transform());
      spot->transform().set_localPosition({-1.f + i, 1, 1});
      van->burgerSpots.push_back(&spot->transform());
    }
    // Burger copies get no collider or rigidbody, unlike the cooked patty and money templates.
    van->burgerPrefab = Template("Burger", "Untagged", false);
    van->cookIndicator = Create("CookIndicator", &vanObject->transform());
    van->cookIndicator->SetActive(false);
    van->cookProgressBar = Create("CookBar")->AddComponent<engine::Image>();
    van->audioSource = vanObject->AddComponent<engine::AudioSource>();
    van->pattySetSound = setSound_.get();

    GameObject* queueObject = Create("Customers");
    queue = queueObject->AddComponent<CustomerManager>();
    for (int i = 0; i < o.customerSpots; ++i) {
      // Names count from 1 while the list index counts from 0: CustomerSpot1 is customerSpots[0].
      // The spots stand 1.5 apart, at z 4, 5.5, 7 and 8.5 for four of them.
      GameObject* spot = Create("CustomerSpot" + std::to_string(i + 1), &queueObject->transform());
      spot->transform().set_position({10, 0, 4.f + 1.5f * i});
      queue->customerSpots.push_back(&spot->transform());
    }
    queue->purchaseSpot = &Create("PurchaseSpot", &queueObject->transform())->transform();
    queue->purchaseSpot->set_position({8, 0, 2});
    queue->exitSpot = &Create("ExitSpot", &queueObject->transform())->transform();
    queue->exitSpot->set_position({16, 0, 2});
    queue->moneySpot = &Create("MoneySpot")->transform();
    queue->moneySpot->set_position({2, 0, 8});
    queue->moneyPrefab = Template("Money", "Money", true);
    queue->customerPrefab = Buyer(o.customersHoldGoods);
    queue->audioSource = queueObject->AddComponent<engine::AudioSource>();
    purchaseSound_ = engine::AudioClip::Tone("purchase", 300, 0.05f);
    queue->purchaseSound = purchaseSound_.get();
    // The van and the queue refer to each other, so this pair is linked last, once both exist.
    queue->bbqVan = van;
    van->customerManager = queue;
  }

  /// A static trigger box 2 x 2 x 2 at `at`.
  GameObject* Trigger(const std::string& name, Vector3 at) {
    GameObject* g = Create(name);
    g->transform().set_position(at);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    return g;
  }
  // Makes an object to copy from, not one that takes part in the scene. With `physical` it also
  // gets a box and a rigidbody; a kinematic body is not pulled down by gravity, so copies stay
  // where code puts them.
  GameObject* Template(const std::string& name, const std::string& tag, bool physical) {
    GameObject* t = engine::World::Get().CreateObject(name, nullptr, /*isTemplate=*/true);
    t->set_tag(tag);
    t->transform().set_localScale({0.8f, 0.2f, 0.8f});
    if (physical) {
      t->AddComponent<engine::BoxCollider>();
      t->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    return t;
  }
  // Builds the template the queue copies its buyers from. The hold point is a child of the buyer,
  // so it moves along with it.
  GameObject* Buyer(bool withHoldSpot) {
    GameObject* t = engine::World::Get().CreateObject("Buyer", nullptr, /*isTemplate=*/true);
    t->AddComponent<engine::Animator>()->controller = controller_.get();
    auto* customer = t->AddComponent<arcade::Customer>();
    GameObject* hold = engine::World::Get().CreateObject("HoldSpot", &t->transform(), true);
    hold->transform().set_localPosition({0, 1.2f, 0.5f});
    // Left unset on request, which lets a test cover a buyer that cannot take a burger.
    if (withHoldSpot) customer->holdSpot = &hold->transform();
    return t;
  }

  /// Raw or cooked patties on the started player's stack, bottom first.
  std::vector<GameObject*> Carry(const std::string& tag, int count) {
    std::vector<GameObject*> out;
    for (int i = 0; i < count; ++i) {
      // Created 20 up, well above the trigger boxes, which end at height 2, so a patty touches
      // none of them before it is stacked.
      GameObject* g = Body(tag + std::to_string(carried_++), tag, {0, 20, 0}, 0.3f);
      // Stacks directly instead of through a pick-up, so the player must already be set up and
      // started.
      player->StackItem(g);
      out.push_back(g);
    }
    return out;
  }
  /// Puts the player down at `at` (on the mesh); a trigger there sees it at the next physics step.
  void WalkInto(Vector3 at) { player->_agent->Warp({at.x, 0, at.z}); }
  // Returns to the player's starting point, clear of the grill, cooked-area and van boxes, so a
  // following WalkInto counts as a new visit.
  void WalkAway() { WalkInto({0, 0, -6}); }
  // Counts the pieces still parented to the money spot; those the player has collected are on its
  // moneyStack instead.
  int Money() const { return queue->moneySpot->childCount(); }

  // These four are plain pointers into the scene, set by Build and not owned here.
  BBQPlayerController* player = nullptr;
  PattyGrill* grill = nullptr;
  BBQVan* van = nullptr;
  CustomerManager* queue = nullptr;
  // The fixture owns the clips and components are given the raw pointer, so the clips must last as
  // long as the components may play them.
  std::unique_ptr<engine::AudioClip> collectSound_, purchaseSound_;
  // Runs on across Carry calls to keep names distinct: two calls for 3 patties give Patty0 to
  // Patty2, then Patty3 to Patty5.
  int carried_ = 0;
};

}  // namespace grumbel_test
