// BURGER's rules on small rigs built in code: a patty body (kinematic, placed by hand) with its stage models, a grill
// and a cutter trigger, and the goal dishes. The flippers get their own rig; no rule here needs a throw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/burger/goal_dish.h"
#include "games/action/burger/stage_switchers.h"
#include "games/action/burger/table_parts.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::IsSceneObjectActive;

// Far above the trigger boxes, which reach 1 unit from their centres and stand 10 apart, so a body
// touches one station at a time or none.
const Vector3 kAway{0, 50, 0};
const Vector3 kGrillAt{0, 0, 0};
const Vector3 kCutterAt{10, 0, 0};
const Vector3 kDishAt{20, 0, 0};

// Contacts are made by moving a body into and out of the triggers with Put, then stepping so that
// physics can report them. Stage timing is therefore measured from a known instant, not from a
// fall.
class BurgerRig : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    Trigger("Grill", kGrillAt);
    Trigger("Cutter", kCutterAt);
  }
  GameObject* Trigger(const std::string& name, Vector3 at) {
    GameObject* g = Create(name);
    g->transform().set_position(at);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    return g;
  }
  GameObject* Inactive(const std::string& name, engine::Transform* parent = nullptr) {
    GameObject* g = Create(name, parent);
    g->SetActive(false);
    return g;
  }
  /// A kinematic body named `name` with one stage model per name, the first active.
  GameObject* Body(const std::string& name, const std::vector<std::string>& stages,
                   std::vector<engine::Ref<GameObject>>& out) {
    // `out` must come in empty: it collects the stages and also tells the loop which one is first.
    // With entries already in it, each new stage would start inactive.
    GameObject* body = Create(name);
    body->transform().set_position(kAway);
    body->AddComponent<engine::Rigidbody>()->isKinematic = true;
    for (const std::string& s : stages) {
      // The body has no collider of its own, so the box of the active stage is what meets the
      // triggers.
      GameObject* stage = Create(s, &body->transform());
      stage->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.3f, 0.8f};
      stage->SetActive(out.empty());
      out.push_back(stage);
    }
    return body;
  }
  burger::PattySwitcher* MakePatty() {
    std::vector<engine::Ref<GameObject>> stages;
    patty = Body("Patty", {"Raw", "Cooked", "Burnt"}, stages);
    auto* switcher = patty->AddComponent<burger::PattySwitcher>();
    // The fields are filled in after AddComponent, so a test must not step before this method
    // returns.
    switcher->pattyObjects = stages;
    switcher->failureObject = Inactive("Cut", &patty->transform());
    switcher->trailObject = Create("Trail", &patty->transform());
    switcher->failureUI = Inactive("FailureUI");
    return switcher;
  }
  void Put(GameObject* body, Vector3 at) { body->transform().set_position(at); }

  GameObject* patty = nullptr;
};

// Contact time does not add up across visits: 0.9 s and then 0.95 s on the grill leave the patty
// raw, and only 1.05 s in one visit cooks it.
TEST_F(BurgerRig, APattyOnTheGrillAdvancesAStagePerSecondOfContactAndStaysAtTheLast) {
  auto* switcher = MakePatty();
  StepFrames(1);
  Put(patty, kGrillAt);
  StepSeconds(0.9);
  Put(patty, kAway);  // leaves at 0.9 s: the 1 s starts again at the next contact
  StepSeconds(0.5);
  Put(patty, kGrillAt);
  StepSeconds(0.95);
  EXPECT_EQ(switcher->currentIndex, 0);
  StepSeconds(0.1);
  EXPECT_EQ(switcher->currentIndex, 1);
  EXPECT_TRUE(IsSceneObjectActive("Patty/Cooked"));
  EXPECT_FALSE(IsSceneObjectActive("Patty/Raw"));
  EXPECT_FALSE(patty->transform().Find("Raw")->gameObject().GetComponent<engine::BoxCollider>()->enabled());
  // 0.6 s of pop, then the timer restarts: burnt 1.6 s after cooked.
  StepSeconds(1.5);
  // About 2.55 s into this contact, just short of the 2.6 s at which it burns (1 s to cook, 0.6 s
  // of pop, 1 s more). The next 0.2 s passes that point.
  EXPECT_EQ(switcher->currentIndex, 1);
  StepSeconds(0.2);
  EXPECT_EQ(switcher->currentIndex, 2);
  // Several stage times long, so an index that ran past the last stage would show.
  StepSeconds(5);
  EXPECT_EQ(switcher->currentIndex, 2) << "the last stage stays";
  EXPECT_TRUE(IsSceneObjectActive("Patty/Burnt"));
}

TEST_F(BurgerRig, TheCutterFailsEvenACookedPattyAndTheScreenShowsAfterThePop) {
  auto* switcher = MakePatty();
  StepFrames(1);
  Put(patty, kGrillAt);
  // Long enough to cook (1 s) and finish the 0.6 s pop, yet well before the patty would burn at
  // 2.6 s, so the cutter meets a settled cooked patty.
  StepSeconds(1.7);
  ASSERT_EQ(switcher->currentIndex, 1);
  Put(patty, kCutterAt);
  StepFrames(2);
  EXPECT_TRUE(patty->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(IsSceneObjectActive("Patty/Cut"));
  EXPECT_FALSE(IsSceneObjectActive("Patty/Cooked"));
  EXPECT_FALSE(IsSceneObjectActive("Patty/Trail"));
  // This step and the next bracket the delay of the failure screen: still hidden 0.5 s after the
  // cut was seen, shown by 0.65 s.
  StepSeconds(0.5);
  EXPECT_FALSE(IsSceneObjectActive("FailureUI"));
  StepSeconds(0.15);
  EXPECT_TRUE(IsSceneObjectActive("FailureUI"));
  EXPECT_FLOAT_EQ(patty->transform().Find("Cut")->localScale().x, 1);
}

TEST_F(BurgerRig, ATomatoIsSlicedOnceForEachCutterEntryOutsideItsSlice) {
  std::vector<engine::Ref<GameObject>> stages;
  GameObject* tomato = Body("Tomato", {"Whole", "Half", "Sliced"}, stages);
  auto* switcher = tomato->AddComponent<burger::TomatoSwitcher>();
  switcher->tomatoObjects = stages;
  StepFrames(1);
  Put(tomato, kCutterAt);
  StepFrames(2);
  Put(tomato, kAway);
  StepFrames(2);
  Put(tomato, kCutterAt);  // back within the 0.6 s slice
  StepFrames(2);
  // Two entries but one slice: the second came while the first slice was still running, and it is
  // dropped, not queued.
  EXPECT_EQ(switcher->currentIndex, 1);
  EXPECT_TRUE(IsSceneObjectActive("Tomato/Half"));
  Put(tomato, kAway);
  // Outlasts the 0.6 s slice, so the next entry counts again.
  StepSeconds(0.7);
  Put(tomato, kCutterAt);
  StepFrames(2);
  EXPECT_EQ(switcher->currentIndex, 2);
  Put(tomato, kAway);
  StepSeconds(0.7);
  Put(tomato, kCutterAt);
  StepFrames(2);
  EXPECT_EQ(switcher->currentIndex, 2) << "the last stage is not sliced further";
}

TEST_F(BurgerRig, TheFlippersRaiseOnAPressAnywhereHoldAtTheirLimitsAndFallBackOnRelease) {
  // `raised` is the spring target expected on a press, and `limitAngle` is where the hinge stops.
  // The target lies far beyond the limit, so the spring keeps pushing against the stop.
  struct Side {
    const char* name;
    float raised;
    float limitAngle;
  };
  std::vector<engine::HingeJoint*> hinges;
  for (const Side side : {Side{"Left", 135, 45}, Side{"Right", -130, -45}}) {
    GameObject* f = Create(side.name);
    f->transform().set_position({side.raised > 0 ? -5.f : 5.f, 0, 0});
    f->AddComponent<engine::Rigidbody>()->useGravity = false;
    f->AddComponent<engine::BoxCollider>()->size = {2, 0.3f, 1};
    auto* hinge = f->AddComponent<engine::HingeJoint>();
    hinge->axis = {0, 0, 1};
    hinge->useLimits = true;
    // Limits go in as lower then upper, whatever the side: 45 gives 0 to 45 and -45 gives -45 to
    // 0.
    hinge->limits = {std::min(0.f, side.limitAngle), std::max(0.f, side.limitAngle), 0};
    // The sign of `raised` picks the side here, as it did for the position, so the order of the
    // list fixes hinges[0] as left and hinges[1] as right.
    if (side.raised > 0) f->AddComponent<burger::LeftFlipper>();
    else f->AddComponent<burger::RightFlipper>();
    hinges.push_back(hinge);
  }
  StepFrames(2);
  EXPECT_TRUE(hinges[0]->useSpring);
  // One press near a corner of the screen must raise both flippers. The targets are read straight
  // after it, before the test steps any further, while the angles below need time to follow.
  engine::testing::Pointer::Press({30, 1200});
  EXPECT_FLOAT_EQ(hinges[0]->spring.targetPosition, 135);
  EXPECT_FLOAT_EQ(hinges[1]->spring.targetPosition, -130);
  EXPECT_FLOAT_EQ(hinges[0]->spring.spring, 1000);
  EXPECT_FLOAT_EQ(hinges[0]->spring.damper, 130);
  StepSeconds(1);
  // The spring aims at 135 but the hinge stops at 45; the tolerance leaves room for the solver's
  // small error at the stop.
  EXPECT_NEAR(hinges[0]->angle(), 45, 1.5f) << "the limit wins over the spring";
  EXPECT_NEAR(hinges[1]->angle(), -45, 1.5f);
  engine::testing::Pointer::Release();
  EXPECT_FLOAT_EQ(hinges[0]->spring.targetPosition, 0);
  EXPECT_FLOAT_EQ(hinges[1]->spring.targetPosition, 0);
  StepSeconds(1.5);
  EXPECT_NEAR(hinges[0]->angle(), 0, 1.5f);
  EXPECT_NEAR(hinges[1]->angle(), 0, 1.5f);
}

// The collision is built by hand and passed straight to the handler, so the normal is exact. The
// bumper needs no collider, and the ball never has to hit anything.
TEST_F(BurgerRig, ABumperKicksABulletAwayAlongTheContactAndSpinsItAboutNCrossUp) {
  // With normal (1, 0, 0) the cross product with up is (0, 0, 1), so the ball spins about z. With
  // normal (0, 1, 0) the product is zero and there is no axis to spin about.
  struct Case {
    Vector3 normal;
    bool spins;
  } cases[] = {{{1, 0, 0}, true}, {{0, 1, 0}, false}};
  for (const Case& c : cases) {
    GameObject* bumper = Create("Bumper");
    auto* kick = bumper->AddComponent<burger::BumperObject>();
    GameObject* ball = Create("Ball");
    ball->set_tag("Bullet");
    auto* body = ball->AddComponent<engine::Rigidbody>();
    // Gravity would add downward speed during the 0.05 s step and break the 1e-3 comparison of the
    // velocity.
    body->useGravity = false;
    ball->AddComponent<engine::SphereCollider>();
    ball->transform().set_position({0, 30, 0});
    StepFrames(1);
    engine::Collision hit;
    hit.gameObject = ball;
    hit.rigidbody = body;
    hit.contacts.push_back({Vector3::zero(), c.normal});
    kick->OnCollisionEnter(hit);
    StepSeconds(0.05);
    // The kick goes against the normal at speed 10: normal (1, 0, 0) gives velocity (-10, 0, 0).
    EXPECT_NEAR((body->velocity() - c.normal * -10).magnitude(), 0, 1e-3f) << c.normal.ToString();
    const Vector3 axis = Vector3::Cross(c.normal, Vector3::up());
    // A zero axis has no direction to compare, so that case checks the size of the spin instead.
    if (c.spins) {
      EXPECT_NEAR(Vector3::Dot(body->angularVelocity().normalized(), axis.normalized()), 1, 1e-3f);
    } else {
      EXPECT_NEAR(body->angularVelocity().magnitude(), 0, 1e-4f);
    }
    StepSeconds(0.3);
    EXPECT_EQ(bumper->transform().localScale(), kick->originalScale) << "the pop settles back";
    // Both objects go before the next case, which builds a new pair at the same places; the extra
    // frame lets the removal take effect.
    engine::Destroy(bumper);
    engine::Destroy(ball);
    StepFrames(1);
  }
}

// Adds a dish to the rig. The patty here is a bare body without a switcher, so its stage stays as
// Judge sets it and only the dish's decision is under test.
class DishRig : public BurgerRig {
 protected:
  // Works for each dish type that has these fields. What the dish should reveal starts hidden, and
  // the empty plate and the bubble start visible, so a change in either direction can be seen.
  template <class Dish>
  Dish* MakeDish() {
    GameObject* plate = Trigger("Dish", kDishAt);
    auto* dish = plate->AddComponent<Dish>();
    dish->objectBefore = Create("Empty");
    dish->objectAfter = Inactive("Burger");
    dish->clearUI = Inactive("ClearUI");
    dish->gameOverUI = Inactive("GameOverUI");
    dish->wrongCross = Inactive("Cross");
    dish->startFukidashi = Create("Bubble");
    return dish;
  }
  /// A patty whose stages the dish judges: cooked wanted, raw and burnt wrong; `stage` active.
  template <class Dish>
  void Judge(Dish* dish, int stage) {
    std::vector<engine::Ref<GameObject>> stages;
    patty = Body("Patty", {"Raw", "Cooked", "Burnt"}, stages);
    // Replaces the choice made by Body, which leaves the first stage active: stage 1 turns Raw off
    // and Cooked on.
    for (int i = 0; i < 3; ++i) stages[i]->SetActive(i == stage);
    dish->failObject1 = stages[0];
    dish->targetObject = stages[1];
    dish->failObject2 = stages[2];
    dish->pattyObject = patty;
  }
};

TEST_F(DishRig, TheCookedPattyRestingTwoSecondsPopsTheBurgerAndClearsAndAReEntryRestartsTheCount) {
  auto* dish = MakeDish<burger::GoalDish>();
  Judge(dish, 1);
  StepSeconds(2.1);  // the opening shows the patty
  Put(patty, kDishAt);
  // Short of the 2 s rest. With the 1.9 s after the return, the patty has spent 3.4 s on the dish
  // without a result, which shows that leaving resets the count.
  StepSeconds(1.5);
  Put(patty, kAway);  // rolls off and lands again
  StepFrames(2);
  Put(patty, kDishAt);
  StepSeconds(1.9);
  EXPECT_FALSE(IsSceneObjectActive("Burger"));
  StepSeconds(0.2);
  ASSERT_TRUE(IsSceneObjectActive("Burger"));
  EXPECT_FALSE(IsSceneObjectActive("Empty"));
  EXPECT_FALSE(IsSceneObjectActive("Bubble"));
  engine::Transform& burger = Find("Burger").transform();
  // The pop is sampled at about 0.48, 0.73 and 1.03 s: it grows to 2, dips to 1.1 and settles at
  // 1.85. The first two checks are loose because the pop began somewhere inside the preceding 0.2
  // s step.
  StepSeconds(0.48);
  EXPECT_NEAR(burger.localScale().x, 2, 0.15f);
  StepSeconds(0.25);
  EXPECT_NEAR(burger.localScale().x, 1.1f, 0.15f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(burger.localScale().x, 1.85f);
  EXPECT_TRUE(IsSceneObjectActive("ClearUI"));
  EXPECT_FALSE(IsSceneObjectActive("GameOverUI"));
}

TEST_F(DishRig, ARawPattyRestingTwoSecondsEndsTheGameOnceWhileItsStaysGoOn) {
  auto* dish = MakeDish<burger::GoalDish>();
  Judge(dish, 0);
  StepSeconds(2.1);
  Put(patty, kDishAt);
  // Just past the 2 s rest, when the game over is still to come; it must show within the next half
  // second.
  StepSeconds(2.05);
  EXPECT_FALSE(IsSceneObjectActive("GameOverUI"));
  StepSeconds(0.5);
  EXPECT_TRUE(IsSceneObjectActive("GameOverUI"));
  EXPECT_TRUE(IsSceneObjectActive("Cross"));
  // Hidden by hand so that a second game over would turn it on again. The patty stays on the dish
  // for 3 s more, longer than a full count.
  Find("GameOverUI").SetActive(false);
  StepSeconds(3);
  EXPECT_FALSE(IsSceneObjectActive("GameOverUI")) << "the later stay reports start no second game over";
  EXPECT_FALSE(IsSceneObjectActive("ClearUI"));
}

TEST_F(DishRig, TheTwoStageDishWantsTheCookedPattyThenTheSlicedTomato) {
  auto* dish = MakeDish<burger::GoalDishSequence>();
  Judge(dish, 1);
  std::vector<engine::Ref<GameObject>> tomatoStages;
  GameObject* tomato = Body("Tomato", {"Whole", "Half", "Sliced"}, tomatoStages);
  // The tomato waits inactive until the dish brings it in, so its activeSelf shows when that
  // happens.
  tomato->SetActive(false);
  dish->tomatoFailObject1 = tomatoStages[0];
  dish->tomatoFailObject2 = tomatoStages[1];
  dish->tomatoTargetObject = tomatoStages[2];
  dish->tomatoObject = tomato;
  dish->grillObject = &Find("Grill");
  dish->cutterObject = Inactive("CutterModel");
  dish->tomatoFukidashi = Inactive("TomatoBubble");
  // Body left Whole active; swapping to Sliced gives the dish the stage it wants without using the
  // cutter.
  tomatoStages[0]->SetActive(false);
  tomatoStages[2]->SetActive(true);
  StepSeconds(2.1);
  Put(patty, kDishAt);
  StepSeconds(2.1);
  EXPECT_TRUE(dish->waitingForTomato);
  EXPECT_FALSE(IsSceneObjectActive("Grill"));
  EXPECT_TRUE(IsSceneObjectActive("CutterModel"));
  EXPECT_TRUE(IsSceneObjectActive("TomatoBubble"));
  EXPECT_FALSE(IsSceneObjectActive("Burger")) << "the patty alone does not finish the dish";
  // The patty's stay ended about 0.1 s before this step, so the drop is due about 1.4 s from here.
  // The tomato is still absent after 1.3 s and present after 1.6 s.
  StepSeconds(1.3);
  EXPECT_FALSE(tomato->activeSelf());
  StepSeconds(0.3);
  ASSERT_TRUE(tomato->activeSelf()) << "the tomato drops in 1.5 s after the patty's stay";
  // Sets the tomato on the dish directly, so its own 2 s count starts from a known moment.
  Put(tomato, kDishAt);
  StepSeconds(2.1);
  EXPECT_TRUE(IsSceneObjectActive("Burger"));
  EXPECT_FALSE(tomato->activeSelf());
  EXPECT_FALSE(IsSceneObjectActive("TomatoBubble"));
  StepSeconds(0.5);
  EXPECT_TRUE(IsSceneObjectActive("ClearUI"));
  EXPECT_FALSE(IsSceneObjectActive("GameOverUI"));
}

}  // namespace
