// Small Knife scenes: the arcade camera, a floor on the "Object" layer, the knife with its levels, blade points
// and velocity estimator, and sliceable targets on the "Sliceable" layer.
#pragma once

#include <string>

#include "engine/animation/velocity_estimator.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/contacts.h"
#include "engine/render/mesh_renderer.h"
#include "games/arcade/knife/knife_player_controller.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace knife_test {

using engine::GameObject;
using engine::Vector3;
using knife::KnifePlayerController;

// SetUp prepares the camera, floor and slice sound; a test then places a knife and, if needed,
// targets. The objects are built in code, so sizes and offsets below have to agree with each
// other.
class KnifeTest : public arcade_test::ArcadeTest {
 protected:
  void SetUp() override {
    ArcadeTest::SetUp();
    MainCamera();
    // The floor's layer differs from the knife's sliceableLayer mask, so the floor is not among
    // the things it can slice.
    Floor()->set_layer(engine::LayerMask::NameToLayer("Object"));
    // Must exist before Knife is called, since Knife hands out its raw pointer.
    sliceSound_ = engine::AudioClip::Tone("slice", 700, 0.05f);
  }

  /// The knife standing on the floor at `at` with `levels` levels (model, blade start, camera each), started.
  KnifePlayerController* Knife(Vector3 at, int levels = 1, bool gravity = true) {
    GameObject* g = Create("Knife");
    // The box below is 2 high and centred 0.4 up, so its bottom lies 0.6 under the origin. Lifting
    // the knife by 0.6 sets that bottom exactly on `at`.
    g->transform().set_position(at + Vector3{0, 0.6f, 0});
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = {0.5f, 2, 0.5f};
    box->center = {0, 0.4f, 0};
    auto* body = g->AddComponent<engine::Rigidbody>();
    body->useGravity = gravity;
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    // Without gravity the height is frozen too, so a push cannot lift or lower the knife. The flag
    // is added to FreezeRotation, which stays in force.
    if (!gravity) body->constraints = body->constraints | engine::RigidbodyConstraints::FreezePositionY;
    auto* source = g->AddComponent<engine::AudioSource>();
    auto* knife = g->AddComponent<KnifePlayerController>();
    knife->rb = body;
    knife->audioSource = source;
    knife->sliceSound = sliceSound_.get();
    knife->velocityEstimator = g->AddComponent<engine::VelocityEstimator>();
    knife->sliceableLayer = engine::LayerMask::GetMask({"Sliceable"});
    GameObject* end = Create("EndSlicePoint", &g->transform());
    // Reaches 0.3 below the bottom of the box, so the blade line of a standing knife passes
    // through the floor.
    end->transform().set_localPosition({0, -0.9f, 0});
    knife->endSlicePoint = &end->transform();
    // A separate root rather than a child of the knife, so the cameras do not inherit its
    // movement.
    GameObject* cameras = Create("Cameras");
    for (int i = 0; i < levels; ++i) {
      knife::KnifeLevelData level;
      level.knifePrefab = Create("KnifeModel" + std::to_string(i), &g->transform());
      GameObject* start = Create("StartSlicePoint" + std::to_string(i), &g->transform());
      // Each level's start point is 0.1 higher. With the shared end at -0.9 the blade measures 2.5
      // at level 0 and 2.6 at level 1.
      start->transform().set_localPosition({0, 1.6f + 0.1f * i, 0});
      level.startSlicePoint = &start->transform();
      level.levelCamera =
          Create("Camera" + std::to_string(i), &cameras->transform())->AddComponent<engine::VirtualCamera>();
      knife->knifeLevels.push_back(level);
    }
    GameObject* money = engine::World::Get().CreateObject("Money", nullptr, /*isTemplate=*/true);
    money->set_tag("Money");
    money->AddComponent<engine::BoxCollider>();
    // Copies do not fall, but unlike a kinematic body they still respond to forces.
    money->AddComponent<engine::Rigidbody>()->useGravity = false;
    knife->moneyPrefab = money;
    return knife;
  }

  /// A cube target of edge `size` standing on the floor at `at`, on the "Sliceable" layer, with `children` parts.
  GameObject* Target(Vector3 at, float size = 2, int children = 0) {
    GameObject* g = Create("Target");
    g->set_layer(engine::LayerMask::NameToLayer("Sliceable"));
    // The origin is the cube's centre, so half the edge lifts it onto the floor: size 2 puts the
    // centre at height 1.
    g->transform().set_position(at + Vector3{0, size / 2, 0});
    g->transform().set_localScale(Vector3::one() * size);
    g->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Cube;
    g->AddComponent<engine::MeshRenderer>();
    g->AddComponent<engine::BoxCollider>();
    for (int i = 0; i < children; ++i) {
      GameObject* c = Create("Part" + std::to_string(i + 1), &g->transform());
      // Offsets are in the target's scaled space: at size 2, a local y of 0.6 is 1.2 above the
      // centre, just over the top face. Three parts get local x -0.3, 0 and 0.3.
      c->transform().set_localPosition({-0.3f + 0.3f * i, 0.6f, 0});
      c->transform().set_localScale(Vector3::one() * 0.2f);
    }
    return g;
  }

  // Owned here for the whole test; the knife pad tests also use it as the pad's unlock sound.
  std::unique_ptr<engine::AudioClip> sliceSound_;
};

}  // namespace knife_test
