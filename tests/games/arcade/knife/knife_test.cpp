// The knife: levels, the hop suspension after touching a sliceable object, and cutting (hulls, debris, money,
// clean-up, no re-cut, the uncuttable target).
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/testing/scene_lookup.h"
#include "games/arcade/knife/slice_object.h"
#include "tests/games/arcade/knife/knife_rig.h"

namespace knife_test {
namespace {

using engine::testing::FindSceneObject;
using engine::testing::FindSceneObjects;

TEST_F(KnifeTest, LevelsGoUpToTheLastAndNoFurther) {
  KnifePlayerController* knife = Knife({0, 0, 0}, 3);
  StepFrames(1);
  EXPECT_TRUE(log.Contains("Knife for Level 0 activated: KnifeModel0"));
  EXPECT_TRUE(log.Contains("Camera for Level 0 activated: Camera0"));
  knife->LevelUp();
  knife->LevelUp();
  EXPECT_EQ(knife->currentLevel, 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(knife->knifeLevels[i].knifePrefab->activeSelf(), i == 2);
    EXPECT_EQ(knife->knifeLevels[i].levelCamera->gameObject().activeSelf(), i == 2);
  }
  EXPECT_EQ(knife->startSlicePoint.get(), knife->knifeLevels[2].startSlicePoint.get());
  EXPECT_TRUE(log.Contains("StartSlicePoint for Level 2: (0.00, 2.40, 0.00)"));
  knife->LevelUp();
  EXPECT_TRUE(log.Contains(KnifePlayerController::kMaxLevel));
  EXPECT_EQ(knife->currentLevel, 2);
  for (int bad : {3, -1}) {  // past the list, and below it
    knife->InitializeLevel(bad);
    EXPECT_TRUE(log.Contains("Level " + std::to_string(bad) + " is out of range!"));
    EXPECT_TRUE(knife->knifeLevels[2].knifePrefab->activeSelf());
    EXPECT_EQ(knife->startSlicePoint.get(), knife->knifeLevels[2].startSlicePoint.get());
  }
}

TEST_F(KnifeTest, TouchingASliceableObjectSuspendsHopsForHalfASecondEvenWhenGrounded) {
  // The knife rests on a mat off the "Object" layer (its landings do not hop it), over the "Object" floor that its
  // ground ray reaches: only the automatic hop can lift it.
  GameObject* mat = Create("Mat");
  mat->transform().set_position({0, 0.025f, 0});
  mat->transform().set_localScale({6, 0.05f, 6});
  mat->AddComponent<engine::BoxCollider>();
  KnifePlayerController* knife = Knife({0, 0.05f, 0});
  GameObject* beside = Target({4, 0, 0});
  knife->OnCollisionEnter(ContactWith(*beside));  // a touch the blade line does not cut
  EXPECT_TRUE(knife->preventBounce);
  StepSeconds(0.45 / 1.5);  // 0.45 s of physics time at the game's 1.5
  EXPECT_TRUE(knife->IsGrounded());
  EXPECT_NEAR(knife->transform().position().y, 0.65f, 0.02f);
  StepSeconds(0.1 / 1.5);
  EXPECT_FALSE(knife->preventBounce);
  EXPECT_GT(knife->transform().position().y, 0.8f);  // hopping again
}

class Cutting : public KnifeTest {
 protected:
  /// A knife gliding along +x at 5 per second, its blade line reaching 0.2 into a cube of edge 2 at the origin.
  KnifePlayerController* GlidingKnife() {
    KnifePlayerController* knife = Knife({-2.5f, 2.1f, 0}, 1, /*gravity=*/false);
    StepFrames(1);
    knife->rb->set_velocity({5, 0, 0});
    return knife;
  }
};

TEST_F(Cutting, ACubeWithThreePartsLeavesTwoHullsThreeDebrisAndTwoMoneyAndIsGoneAfterFiveSeconds) {
  engine::Ref<GameObject> target = Target({0, 0, 0}, 2, 3);
  KnifePlayerController* knife = GlidingKnife();
  ASSERT_TRUE(StepUntil([&] { return !target; }, 2));
  knife->transform().set_position({-10, 2.7f, -10});  // out of the way of the money
  knife->rb->set_velocity(Vector3::zero());
  engine::Ref<GameObject> upper = FindSceneObject("Target_UpperHull");
  engine::Ref<GameObject> lower = FindSceneObject("Target_LowerHull");
  ASSERT_TRUE(upper && lower);
  for (GameObject* hull : {upper.get(), lower.get()}) {
    EXPECT_TRUE(hull->CompareTag("Destroy"));
    EXPECT_EQ(hull->layer(), 0);
    const engine::Mesh* mesh = hull->GetComponent<engine::MeshFilter>()->mesh();
    EXPECT_FALSE(mesh->GetTriangles(mesh->subMeshCount() - 1).empty());  // capped
    EXPECT_NE(hull->GetComponent<engine::MeshCollider>(), nullptr);
  }
  std::vector<engine::Ref<GameObject>> debris;
  for (int i = 1; i <= 3; ++i) {
    GameObject* part = FindSceneObject("Part" + std::to_string(i));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->transform().parent(), nullptr);
    EXPECT_FALSE(part->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_NE(part->GetComponent<engine::BoxCollider>(), nullptr);
    debris.push_back(part);
  }
  const auto money = GameObject::FindGameObjectsWithTag("Money");
  ASSERT_EQ(money.size(), 2u);
  for (GameObject* m : money) {
    EXPECT_GE(m->transform().position().y, 1.f);  // never below the cut object's position
    EXPECT_FALSE(m->GetComponent<engine::Collider>()->enabled());
  }

  // The blade moved along +x, so the plane holds x and y: the halves part along z, each off its own side.
  auto comZ = [](GameObject* g) { return g->GetComponent<engine::Rigidbody>()->worldCenterOfMass().z; };
  const float gap0 = std::fabs(comZ(upper.get()) - comZ(lower.get()));
  StepSeconds(0.2);
  EXPECT_GT(std::fabs(comZ(upper.get()) - comZ(lower.get())), gap0 + 1);
  EXPECT_FALSE(money[0]->GetComponent<engine::Collider>()->enabled());
  StepSeconds(0.35);  // 0.825 s of game time since the cut
  for (GameObject* m : money) EXPECT_TRUE(m->GetComponent<engine::Collider>()->enabled());

  StepSeconds(5 / 1.5);
  EXPECT_FALSE(upper);
  EXPECT_FALSE(lower);
  for (const auto& d : debris) EXPECT_FALSE(d);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Money").size(), 2u);  // money stays until picked up
}

TEST_F(Cutting, ACutEndsTheSuspensionUnlessTheTargetIsTaggedDestroy) {
  for (const char* tag : {"Untagged", "Destroy"}) {
    SCOPED_TRACE(tag);
    engine::Ref<GameObject> target = Target({0, 0, 0});
    target->set_tag(tag);
    KnifePlayerController* knife = GlidingKnife();
    knife->OnCollisionEnter(ContactWith(*target));
    ASSERT_TRUE(StepUntil([&] { return !target; }, 0.3));  // well inside the 0.5 s suspension
    EXPECT_EQ(knife->preventBounce, std::string(tag) == "Destroy");
    engine::Destroy(&knife->gameObject());
    StepFrames(1);
  }
}

TEST_F(Cutting, AHullIsNeverCutAgain) {
  engine::Ref<GameObject> target = Target({0, 0, 0});
  KnifePlayerController* knife = GlidingKnife();
  ASSERT_TRUE(StepUntil([&] { return !target; }, 2));
  GameObject* hull = FindSceneObject("Target_UpperHull");
  ASSERT_NE(hull, nullptr);
  // Put the blade line through the hull where it flies.
  knife->transform().set_position(hull->GetComponent<engine::Rigidbody>()->worldCenterOfMass() + Vector3{0, 0.5f, 0});
  knife->SliceObjectIfHit();
  EXPECT_EQ(FindSceneObjects("Target_UpperHull").size(), 1u);
  EXPECT_EQ(FindSceneObject("Target_UpperHull_UpperHull"), nullptr);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Money").size(), 2u);
}

TEST_F(Cutting, AStillBladeCutsNothingButSoundsEveryStep) {
  engine::Ref<GameObject> target = Target({0, 0, 0});
  Knife({0, 2.1f, 0}, 1, /*gravity=*/false);  // standing in the target's top: no motion, no plane
  StepSeconds(0.4);
  EXPECT_TRUE(target);
  EXPECT_GE(engine::AudioLog::PlaysOf("slice").size(), 25u);  // about 30 steps of 0.02 s at 1.5
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Money").size(), 0u);
}

TEST_F(Cutting, TheSimplerCutterKeepsItsHullsAndThrowsNothing) {
  engine::Ref<GameObject> target = Target({0, 0, 0}, 2, 1);
  engine::Ref<GameObject> part = &target->transform().GetChild(0)->gameObject();
  KnifePlayerController* knife = GlidingKnife();
  knife->set_enabled(false);  // its body and blade points serve the simpler cutter
  auto* cutter = knife->gameObject().AddComponent<knife::sliceObject>();
  cutter->startSlicePoint = knife->knifeLevels[0].startSlicePoint;
  cutter->endSlicePoint = knife->endSlicePoint;
  cutter->sliceableLayer = knife->sliceableLayer;
  cutter->velocityEstimator = knife->velocityEstimator;
  engine::Material* inside = engine::Material::Create("Standard", "Inside");
  cutter->croosSectionMaterial = inside;
  ASSERT_TRUE(StepUntil([&] { return !target; }, 2));
  engine::Ref<GameObject> upper = FindSceneObject("Target_UpperHull");
  ASSERT_TRUE(upper);
  EXPECT_EQ(upper->GetComponent<engine::MeshRenderer>()->sharedMaterials.back().get(), inside);
  EXPECT_NE(upper->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_FALSE(part);  // the child went with the target
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Money").empty());
  EXPECT_TRUE(engine::AudioLog::PlaysOf("slice").empty());
  StepSeconds(6);
  EXPECT_TRUE(upper);  // no clean-up
}

}  // namespace
}  // namespace knife_test
