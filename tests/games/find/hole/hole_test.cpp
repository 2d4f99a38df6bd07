// The hole's growth rule, the gauge, the collected-kind counter and the swallow link, on small scenes of their own.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/scene_fixture.h"
#include "engine/testing/scene_lookup.h"
#include "engine/ui/image.h"
#include "games/find/hole/collectible_manager.h"
#include "games/find/hole/destroy_trigger.h"
#include "games/find/hole/gauge_bar_controller.h"
#include "games/find/hole/player_size.h"

namespace hole_test {
namespace {

using engine::Vector3;
using hole::CollectibleType;

// Drives the hole's growth, its gauge, the counter and the trigger that removes fallen items, on
// objects built in code. HoleTest supplies a hole with a fill bar; SwallowTest builds on it and
// places a trigger box under a row of items, linked to the hole and the gauge, so a dropped item
// runs through the whole chain. Counts, thresholds and gauge values change within the call and are
// read right after it. Scale and fill follow over time, so the tests step the clock before reading
// them.
class HoleTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
  }

  /// A hole with a fill bar and the given starting threshold, after its first frame.
  hole::PlayerSize* Hole(float threshold, float step = 0.4f) {
    engine::GameObject* bar = Create("Bar");
    fill = bar->AddComponent<engine::Image>();
    engine::GameObject* h = Create("Hole");
    auto* size = h->AddComponent<hole::PlayerSize>();
    // The fields are set before the first frame, so PlayerSize starts with them. The
    // zero-threshold test depends on this, as it expects the report in the log as soon as Hole
    // returns.
    size->scaleIncreaseThreshold = threshold;
    size->scaleStep = step;
    size->fillImage = fill;
    StepFrames(1);
    return size;
  }

  engine::Image* fill = nullptr;
};

TEST_F(HoleTest, TheThresholdRisesByTheAdditionTimesTheStepCount) {
  hole::PlayerSize* size = Hole(10);
  // The n-th step raises the threshold by 0.5 * n: 10 + 0.5 = 10.5, + 1 = 11.5, + 1.5 = 13, + 2 =
  // 15.
  const float expected[] = {10.5f, 11.5f, 13, 15};
  for (float next : expected) {
    // Feeding exactly the current threshold is enough for a step and leaves a remainder of 0, so
    // the next round starts from empty.
    size->CollectibleCollected(size->scaleIncreaseThreshold);
    EXPECT_FLOAT_EQ(size->scaleIncreaseThreshold, next);
    StepSeconds(0.6);  // each step grows from the scale it finds
  }
  EXPECT_EQ(size->ScaleIncreaseCount(), 4);
  // Holds the threshold at which the last step was taken, 13, not the 15 it rose to afterwards.
  EXPECT_FLOAT_EQ(size->prevScaleIncreaseThreshold, 13);
  EXPECT_NEAR(size->transform().localScale().x, 1 + 4 * 0.4f, 1e-4f);
}

TEST_F(HoleTest, OneStepACallWhateverTheSizeAndTheRemainderCarriesOver) {
  struct Case {
    const char* name;
    std::vector<float> sizes;
    int steps;
    float value;
    float bar;
  };
  // The remainder is taken against the threshold before it rises: 4 + 7 = 11 leaves 1 of 10, and
  // 25 leaves 5, the two whole tens paying for a single step. The bar shows that remainder over
  // the raised threshold, 5 / 10.5 or about 0.476. Without a step it stays over the old one, 4 /
  // 10 = 0.4.
  const Case cases[] = {
      {"4 then 7", {4, 7}, 1, 1, 1 / 10.5f},
      {"25 at once", {25}, 1, 5, 5 / 10.5f},
      {"4 alone", {4}, 0, 4, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh hole, so the fixture is rebuilt by hand. GoogleTest also calls SetUp
    // before the body and TearDown after it, so both must stand being run twice in a row.
    SetUp();
    hole::PlayerSize* size = Hole(10);
    for (float s : c.sizes) size->CollectibleCollected(s);
    EXPECT_EQ(size->ScaleIncreaseCount(), c.steps);
    EXPECT_FLOAT_EQ(size->scaleValue, c.value);
    StepSeconds(0.6);
    EXPECT_NEAR(fill->fillAmount, c.bar, 1e-4f);
    EXPECT_NEAR(size->transform().localScale().x, 1 + c.steps * 0.4f, 1e-4f);
    TearDown();
  }
}

TEST_F(HoleTest, AThresholdThatIsNotPositiveIsReportedAndTheHoleIgnoresWhatItSwallows) {
  // The capture has to exist before Hole runs, because the report is written during the hole's
  // first frame.
  engine::LogCapture log;
  hole::PlayerSize* size = Hole(0);
  ASSERT_TRUE(log.Contains("scaleIncreaseThreshold must be positive"));
  size->CollectibleCollected(3);
  StepSeconds(0.5);
  EXPECT_EQ(size->scaleValue, 0);
  EXPECT_EQ(size->ScaleIncreaseCount(), 0);
  // A value of 0 over a threshold of 0 would give NaN, which would then stick in the scale or the
  // bar.
  EXPECT_FALSE(std::isnan(size->transform().localScale().x));
  EXPECT_FALSE(std::isnan(fill->fillAmount));
}

TEST_F(HoleTest, TheGaugeStaysWithinItsMaximum) {
  engine::GameObject* g = Create("Gauge");
  auto* image = g->AddComponent<engine::Image>();
  auto* gauge = g->AddComponent<hole::GaugeBarController>();
  gauge->fillImage = image;
  StepFrames(1);
  EXPECT_EQ(gauge->GetFillAmount(), 0);
  // 150 is cut to the maximum of 100 within the call, while the image needs a moment to reach the
  // full 1.
  gauge->IncreaseGauge(150);
  EXPECT_EQ(gauge->CurrentGaugeValue(), 100);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(gauge->GetFillAmount(), 1);
  // From 100 this would lead to -150; the value stops at 0 instead.
  gauge->IncreaseGauge(-250);
  EXPECT_EQ(gauge->CurrentGaugeValue(), 0);
}

TEST_F(HoleTest, ASecondCounterAfterASceneLoadRemovesItselfAndTheCountsCarryOver) {
  LoadScene("Hole");
  hole::CollectibleManager* first = hole::CollectibleManager::Instance();
  ASSERT_NE(first, nullptr);
  first->CountCollectible(CollectibleType::PinkBottle);
  first->CountCollectible(CollectibleType::PinkBottle);
  first->SetCollectibleCount(CollectibleType::RedSmall, 7);
  LoadScene("Hole");  // the scene holds a counter of its own
  // Leaves time for the newcomer's removal to take effect before the counters are counted.
  StepFrames(2);
  EXPECT_EQ(hole::CollectibleManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<hole::CollectibleManager>().size(), 1u);
  EXPECT_EQ(first->GetCollectibleCount(CollectibleType::PinkBottle), 2);
  EXPECT_EQ(first->GetCollectibleCount(CollectibleType::RedSmall), 7);
  // A kind that was neither counted nor set reads as 0.
  EXPECT_EQ(first->GetCollectibleCount(CollectibleType::BlueMid), 0);
}

// Below the floor: a remover, a hole to grow, a counter, a gauge, a phase manager.
class SwallowTest : public HoleTest {
 protected:
  void SetUp() override {
    HoleTest::SetUp();
    engine::GameObject* counter = Create("Counter");
    counter->AddComponent<hole::CollectibleManager>();
    engine::GameObject* g = Create("Gauge");
    auto* image = g->AddComponent<engine::Image>();
    gauge = g->AddComponent<hole::GaugeBarController>();
    gauge->fillImage = image;
    // Four items of size 1 add up to 4, below this threshold of 5, so no step resets scaleValue
    // and it shows the plain sum.
    size = Hole(5);
    engine::GameObject* remover = Create("Remover");
    remover->transform().set_position({0, -10, 0});
    auto* box = remover->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Centred on y = -10 this spans y from -11 to -9 and x from -10 to 10, which takes in the
    // items at x = 0, 2, 4 and 6.
    box->size = {20, 2, 20};
    trigger = remover->AddComponent<hole::DestroyTrigger>();
    trigger->playerSize = size;
    trigger->levelGauge = gauge;
    // Four collectibles of size 1, one with two colliders.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* c = Create("Item" + std::to_string(i));
      c->transform().set_position({2.f * i, 0, 0});
      // Without gravity the items hover at y = 0 until Drop moves them, so each test decides when
      // one falls in.
      c->AddComponent<engine::Rigidbody>()->useGravity = false;
      c->AddComponent<engine::SphereCollider>();
      // The second collider sits on a child 0.6 above the first. With the body at y = -10 both lie
      // inside the box, which would count the item twice if each collider counted for itself.
      if (i == 0) {
        engine::GameObject* part = Create("Part", &c->transform());
        part->AddComponent<engine::SphereCollider>()->center = {0, 0.6f, 0};
      }
      auto* collectible = c->AddComponent<hole::Collectible>();
      collectible->size = 1;
      collectible->collectibleType = CollectibleType::BlueMid;
    }
    // This frame runs after the links are set and the four items exist, so each one is worth 100 /
    // 4 = 25 on the gauge.
    StepFrames(1);
  }
  /// Drops an item into the remover.
  void Drop(int i) {
    engine::GameObject& item = Find("Item" + std::to_string(i));
    // The body is moved, not the transform, and the short wait gives physics time to report the
    // overlap and the item time to be removed.
    item.GetComponent<engine::Rigidbody>()->set_position({2.f * i, -10, 0});
    StepSeconds(0.05);
  }

  hole::PlayerSize* size = nullptr;
  hole::GaugeBarController* gauge = nullptr;
  hole::DestroyTrigger* trigger = nullptr;
};

TEST_F(SwallowTest, EachSwallowedObjectCountsOnceGrowsTheHoleAndFillsTheGauge) {
  Drop(0);  // both of its colliders enter in the same step
  EXPECT_EQ(engine::testing::FindSceneObject("Item0"), nullptr);
  EXPECT_FLOAT_EQ(size->scaleValue, 1);
  EXPECT_EQ(hole::CollectibleManager::Instance()->GetCollectibleCount(CollectibleType::BlueMid), 1);
  EXPECT_FLOAT_EQ(gauge->CurrentGaugeValue(), 25);
  EXPECT_EQ(trigger->remaining(), 3);

  // Anything else that falls in is removed without counting.
  engine::GameObject* junk = Create("Junk");
  junk->transform().set_position({0, -10, 0});
  junk->AddComponent<engine::Rigidbody>()->useGravity = false;
  junk->AddComponent<engine::BoxCollider>();
  StepSeconds(0.05);
  EXPECT_EQ(engine::testing::FindSceneObject("Junk"), nullptr);
  EXPECT_EQ(trigger->remaining(), 3);
  EXPECT_FLOAT_EQ(size->scaleValue, 1);
}

TEST_F(SwallowTest, TheLevelIsCompleteOneSecondAfterTheLastOne) {
  engine::GameObject* clear = Create("ClearCanvas");
  clear->SetActive(false);
  engine::GameObject* ui[3] = {Create("Menu"), Create("GameOver"), Create("Buttons")};
  engine::GameObject* manager = Create("GameManager");
  auto* game = manager->AddComponent<kit::GameManager>();
  game->menuUI = ui[0];
  game->gameClearUI = clear;
  game->gameOverUI = ui[1];
  game->tapButtonUI = ui[2];
  // Linked after the trigger's first frame has already run in SetUp, so the trigger must pick up
  // the manager later than that.
  trigger->gameManager = game;
  StepFrames(1);
  for (int i = 0; i < 3; ++i) Drop(i);
  // Two seconds is longer than the one-second delay, so a countdown started with an item still
  // left would show here.
  StepSeconds(2);
  EXPECT_FALSE(clear->activeSelf());
  Drop(3);
  // Read after the 0.05 s that Drop steps, so the measured delay can fall short of 1 by about that
  // much; the tolerance allows for it.
  const float swallowed = engine::Time::time();
  ASSERT_TRUE(StepUntil([&] { return clear->activeSelf(); }, 3));
  EXPECT_NEAR(engine::Time::time() - swallowed, 1, 0.05f);
  EXPECT_EQ(game->gameState, kit::GameState::LEVELCOMPLETE);
  EXPECT_FLOAT_EQ(gauge->CurrentGaugeValue(), 100);
}

}  // namespace
}  // namespace hole_test
