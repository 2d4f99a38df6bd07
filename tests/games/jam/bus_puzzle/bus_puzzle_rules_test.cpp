// The rules of Bus Puzzle on its shipped scene: moves, turns and lanes, boarding, the goal and the crash.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"
#include "tests/games/jam/bus_puzzle/bus_puzzle_scene_rig.h"

namespace bus_puzzle::testing {
namespace {

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

using Moves = BusPuzzleScene;

TEST_F(Moves, AMoveLastsItsDistanceClampedToBetweenPointSixAndOneSecond) {
  StepFrames(1);
  struct Case {
    float distance, seconds;
  };
  // The seconds equal the distance, held between 0.6 and 1: 0.3 is raised to 0.6, 0.8 stays as it
  // is, and 2.5 is cut to 1.
  for (const Case c : {Case{0.3f, 0.6f}, Case{0.8f, 0.8f}, Case{2.5f, 1}}) {
    engine::GameObject* target = Create("Target");
    // The target is placed relative to where the mover stands now, because each case begins where
    // the one before it ended.
    target->transform().set_position(mover->transform().position() - Vector3(c.distance, 0, 0));
    const float start = Time::time();
    mover->StartRoutine(mover->MoveToSpot(&target->transform(), {-1, 0, 0}));
    // No frame has run yet, so the routine must block further swipes in its very first stretch.
    EXPECT_FALSE(mover->canFlick);
    const Vector3 end = target->transform().position();
    // The comparison is exact: the move has to finish on the target itself and not merely close to
    // it.
    ASSERT_TRUE(StepUntil([&] { return mover->transform().position() == end; }, 2));
    EXPECT_NEAR(Time::time() - start, c.seconds, 0.02f) << c.distance;
    // The position is reached slightly before the move counts as over, so the new spot and the
    // freed swipe are checked only after isMoving drops.
    ASSERT_TRUE(StepUntil([&] { return !mover->isMoving; }, 0.1));
    EXPECT_EQ(mover->currentSpot.get(), &target->transform());
    EXPECT_TRUE(mover->canFlick);
  }
}

TEST_F(Moves, TheHeadingReadsBackAsTheYAngleAtPitchMinusNinety) {
  engine::Transform& model = *mover->busTransform;
  for (int t : {0, 90, 180, -90, 45}) {
    model.set_rotation(Quaternion::Euler(-90, static_cast<float>(t), 0));
    // Headings read back as whole degrees from 0 to 359, so -90 is expected as 270 while 45 stays
    // 45.
    EXPECT_EQ(ObjectMover::ReadHeading(model), (t + 360) % 360) << t;
  }
}

TEST_F(Moves, TheBusTurnsWhenItsHeadingDiffersAndShiftsToItsLane) {
  struct Case {
    int heading;
    bool turns;
    float offset;
  };
  engine::Transform& model = *mover->busTransform;
  // A move toward +x wants heading 180. The lane offset follows the heading the bus had before the
  // turn: 180 gives 0.353, 90 gives -0.353, and 45 gives no offset.
  for (const Case c : {Case{180, false, 0.353f}, Case{90, true, -0.353f}, Case{45, true, 0}}) {
    model.set_rotation(Quaternion::Euler(-90, static_cast<float>(c.heading), 0));
    // Starting at 0.1, which is none of the expected offsets, makes a shift that never ran show
    // up, even in the case that ends at 0.
    model.set_localPosition({0.1f, 0, 0});
    mover->RotateBusTowards({1, 0, 0});
    // A quarter second lands in the middle of a turn, when the heading matches neither end. After
    // 0.3 s more both the turn and the shift are done.
    StepSeconds(0.25);
    EXPECT_EQ(ObjectMover::ReadHeading(model) != c.heading, c.turns) << c.heading << ": turning halfway";
    StepSeconds(0.3);
    EXPECT_EQ(ObjectMover::ReadHeading(model), c.turns ? 180 : c.heading) << c.heading;
    EXPECT_NEAR(model.localPosition().x, c.offset, 1e-4f) << c.heading;
  }
}

TEST_F(Moves, MinusNinetyReadsTwoSeventySoTheBusTurnsToWhereItIs) {
  engine::Transform& model = *mover->busTransform;
  struct Case {
    int heading;
    Vector3 direction;
    int tweens;  ///< the lane shift, and the turn when there is one
  };
  for (const Case c : {Case{180, {1, 0, 0}, 1}, Case{270, {0, 0, -1}, 2}}) {
    model.set_rotation(Quaternion::Euler(-90, static_cast<float>(c.heading), 0));
    mover->RotateBusTowards(c.direction);
    // Kill returns how many tweens it stopped. No frame has run since the call, so that is the
    // number just started, and the model is free for the next case.
    EXPECT_EQ(engine::Tweens::Kill(&model), c.tweens) << c.heading;
  }
}

TEST_F(Moves, ASwipeAgainstTheMoveKeepsHeadingAndLane) {
  engine::Transform& model = *mover->busTransform;
  StepFrames(1);
  const Vector3 lane = model.localPosition();
  mover->StartRoutine(mover->MoveToSpot(Spot(1, 0), {0, 0, -1}));
  ASSERT_TRUE(StepUntil([&] { return !mover->isMoving; }, 2));
  EXPECT_EQ(ObjectMover::ReadHeading(model), 180);
  // The exact match with the position noted before the move shows that the lane was not shifted at
  // all.
  EXPECT_EQ(model.localPosition(), lane);
}

TEST_F(Moves, ArrivalMarksTheSpotCorrectForItsObjectAndLeavingClearsIt) {
  StepFrames(1);
  SpotManagerHuman& spots = *SpotManagerHuman::Instance;
  SpotConnectionHuman* target = spots.GetSpotConnection(Spot(0, 1));
  ASSERT_TRUE(target);
  // The stage is clear only when the bus stands on a spot that names it as its object, so the
  // target is given the bus here.
  target->correctObject = &mover->gameObject();
  EXPECT_FALSE(spots.CheckStageClear()) << "the bus stands on a spot without an object of its own";
  mover->StartRoutine(mover->MoveToSpot(Spot(0, 1), {1, 0, 0}));
  ASSERT_TRUE(StepUntil([&] { return !mover->isMoving; }, 2));
  EXPECT_TRUE(target->isCorrect);
  EXPECT_TRUE(spots.IsCorrectSpot(Spot(0, 1), &mover->gameObject()));
  EXPECT_TRUE(spots.CheckStageClear());
  // Starting the next move is enough to clear the mark: both checks below run before another frame
  // passes.
  mover->StartRoutine(mover->MoveToSpot(Spot(1, 1), {0, 0, 1}));
  EXPECT_FALSE(target->isCorrect) << "cleared as the bus leaves";
  EXPECT_FALSE(spots.CheckStageClear());
}

using Stops = BusPuzzleScene;

TEST_F(Stops, EveryWaitingPassengerBoardsTogetherPointTwoSecondsAfterTheBusTouchesTheStop) {
  StepSeconds(3);  // the play camera is on
  mover->HandleFlick({1, 0});
  // The wait is for the second passenger's line. The first one's must be there by then, which
  // shows that one touch of the stop calls both.
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Boarding passenger: Waiting2"); }, 2));
  EXPECT_TRUE(log.Contains("Boarding passenger: Waiting1"));
  const float touched = Time::time();
  ASSERT_TRUE(StepUntil([&] { return Rider(1); }, 1));
  EXPECT_NEAR(Time::time() - touched, 0.2f, 0.02f);
  EXPECT_TRUE(Rider(2));
  // Only the two passengers waiting at this stop get on, so the third seat stays empty.
  EXPECT_FALSE(Rider(3));
  EXPECT_FALSE(Shown("Passengers/Waiting1"));
  EXPECT_TRUE(log.Contains("Activating inside bus passenger: Rider2"));
  ASSERT_TRUE(StepUntil([&] { return !Shown("Stops/Stop1"); }, 1)) << "the stop goes once it has served";
}

TEST_F(Stops, TheGoalWithARiderMissingOnlyLogsAndClearsOnTheNextEntryWhenAllAreAboard) {
  StepFrames(1);
  Find("Bus/BusModel/Rider1").SetActive(true);
  Find("Bus/BusModel/Rider2").SetActive(true);
  const Vector3 goal = Find("Goal").transform().position();
  mover->transform().set_position(goal);
  // The bus stands in the goal for a whole second, yet the message appears once, because the test
  // runs on entry and not in every frame.
  StepSeconds(1);
  EXPECT_EQ(log.Count("Not all passengers are on board."), 1);
  EXPECT_EQ(log.Count("Game Clear!"), 0);
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_FALSE(Find("ClearCamera").GetComponent<engine::VirtualCamera>()->IsLive());
  Find("Bus/BusModel/Rider3").SetActive(true);
  StepSeconds(1);
  EXPECT_FALSE(Shown("ClearCanvas")) << "only an entry tests";
  // Two frames well away from the goal let the exit register, so that coming back counts as a new
  // entry.
  mover->transform().set_position(goal + Vector3(0, 0, 3));
  StepFrames(2);
  mover->transform().set_position(goal);
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 1));
  EXPECT_EQ(log.Count("Game Clear!"), 1);
}

using Crash = BusPuzzleScene;

TEST_F(Crash, TheFirstTouchWrecksTheBusAndStopsTheObstacleWhereItIs) {
  StepFrames(1);
  // With only the first rider aboard, the crash must show that rider's ragdoll and leave the
  // second one hidden.
  Find("Bus/BusModel/Rider1").SetActive(true);
  mover->transform().set_position(Spot(1, 1)->position());
  Obstacle* obstacle = Find("Obstacle").GetComponent<Obstacle>();
  ASSERT_TRUE(StepUntil([&] { return bus->hasCollided; }, 5));
  const float crashed = Time::time();
  EXPECT_FALSE(obstacle->isMoving);
  const Vector3 stopped = obstacle->transform().position();
  EXPECT_GT(stopped.x, -2.f) << "touched on its way across";
  EXPECT_LT(stopped.x, 2.f);
  EXPECT_FALSE(Shown("Bus/BusModel/Body"));
  EXPECT_FALSE(Shown("Bus/BusModel/Roof"));
  EXPECT_TRUE(Shown("Bus/BusModel/Wreck"));
  EXPECT_FALSE(Rider(1));
  EXPECT_TRUE(Shown("Bus/BusModel/Ragdoll1"));
  EXPECT_FALSE(Shown("Bus/BusModel/Ragdoll2")) << "a rider not aboard has no ragdoll to show";
  ASSERT_TRUE(StepUntil([&] { return Shown("GameOverCanvas"); }, 1));
  EXPECT_NEAR(Time::time() - crashed, 0.5f, 0.02f);
  EXPECT_TRUE(Shown("Bus/CrashEffect"));
  StepSeconds(2);
  // Two seconds later the position is still exactly the same, so the obstacle has not crept on.
  EXPECT_EQ(obstacle->transform().position(), stopped) << "the route never resumes";

  // The screen is hidden by hand so that a second crash, if one were handled, would be seen
  // bringing it back.
  Find("GameOverCanvas").SetActive(false);
  mover->transform().set_position(stopped + Vector3(0, 0, 4));
  StepFrames(2);
  mover->transform().set_position(stopped);
  StepSeconds(1);
  EXPECT_FALSE(Shown("GameOverCanvas")) << "a second touch changes nothing";

  mover->transform().set_position(Spot(1, 1)->position());
  // Setting the position by hand leaves currentSpot behind, so it is set to match before the
  // swipe.
  mover->currentSpot = Spot(1, 1);
  mover->HandleFlick({1, 0});
  EXPECT_TRUE(mover->isMoving) << "swipes still drive the wreck";
}

TEST_F(Crash, ACrashedBusDrivenIntoTheGoalShowsNoClearScreen) {
  StepFrames(1);
  mover->transform().set_position(Spot(1, 1)->position());
  ASSERT_TRUE(StepUntil([&] { return bus->hasCollided; }, 5));
  // The crash hides the riders, so they are switched on only after it. With all three aboard, the
  // crash is the one thing left that can keep the goal from clearing.
  for (int k = 1; k <= 3; ++k) Find("Bus/BusModel/Rider" + std::to_string(k)).SetActive(true);  // boarded later
  ASSERT_TRUE(bus->AllPassengersActive());
  mover->transform().set_position(Find("Goal").transform().position());
  StepSeconds(1.5);
  EXPECT_TRUE(Shown("GameOverCanvas"));
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_FALSE(bus->hasCleared);
  EXPECT_EQ(log.Count("Game Clear!"), 0);
}

TEST_F(Crash, ABusThatHasClearedIsNotWreckedByAnObstacle) {
  StepFrames(1);
  for (int k = 1; k <= 3; ++k) Find("Bus/BusModel/Rider" + std::to_string(k)).SetActive(true);
  mover->transform().set_position(Find("Goal").transform().position());
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 1));
  mover->transform().set_position(Spot(1, 1)->position());
  Obstacle* obstacle = Find("Obstacle").GetComponent<Obstacle>();
  // The obstacle stopping proves that the two really touched; without that, the checks below could
  // pass simply because they never met.
  ASSERT_TRUE(StepUntil([&] { return !obstacle->isMoving; }, 5)) << "the obstacle still meets the bus";
  // One second outlasts the half-second delay of the game-over screen, so a late one would be
  // caught.
  StepSeconds(1);
  EXPECT_FALSE(bus->hasCollided);
  EXPECT_FALSE(Shown("GameOverCanvas"));
  EXPECT_TRUE(Shown("Bus/BusModel/Body"));
  EXPECT_TRUE(Shown("ClearCanvas"));
}

}  // namespace
}  // namespace bus_puzzle::testing
