// The rules of a Quorvel level, played through the pointer on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "tests/games/jam/quorvel/quorvel_level.h"

namespace quorvel::testing {
namespace {

using engine::Time;

// Checks the match rules by building a small level, tapping rolls and stepping the clock until a
// state or log line appears. A tapped roll puts a paper on the bar, the manager's repeated colour
// pass pairs it with a seated character, the paper flies over, the win plays, and the freed toilet
// goes to the front of the waiting line. Build comes first, then the rolls, then StartGame, or
// plain stepping where the start itself is under test. Many checks read exact log texts, so
// rewording a message in the game breaks them.
constexpr float kFrame = 1.f / 60.f;

class ColourPass : public QuorvelLevel {};

// Toilet0 and Toilet1 both want red and there is one red paper, so the outcome depends purely on
// the order in which the pass visits the toilets.
TEST_F(ColourPass, EarlierToiletTakesTheSharedColour) {
  Build(3, 7, {PaperColor::Red, PaperColor::Red, PaperColor::Blue});
  ToiletPaperRoll* red = AddRoll(PaperColor::Red, {0, 0, -4});
  StartGame();
  // Both pointers are taken before the match, because At(0) turns null when the winner leaves and
  // the later check must show that the same second character still sits at Toilet1.
  ToiletCharacter* first = At(0);
  ToiletCharacter* second = At(1);
  Tap(red);
  ASSERT_TRUE(StepUntil([&] { return first->CurrentState() == CharacterState::Win; }, 4));
  EXPECT_TRUE(log.Contains("  ✓ MATCH FOUND: Toilet Spot Toilet0 - Character Red with Paper Red at Spot0"));
  StepSeconds(2);
  EXPECT_EQ(At(1), second);
  EXPECT_EQ(second->CurrentState(), CharacterState::Sit);
  EXPECT_EQ(At(0), nullptr) << "the winner left and nobody waits";
  EXPECT_FALSE(paperSpots[0]->IsFilled());
  // Three characters were built and two remain, so the winner has left the scene as well as its
  // toilet.
  EXPECT_EQ(engine::FindObjectsOfType<ToiletCharacter>().size(), 2u);
}

TEST_F(ColourPass, PaperEarlierInTheBarGoesAndTheOtherStays) {
  Build(3, 7, {PaperColor::Red, PaperColor::Blue, PaperColor::Yellow});
  ToiletPaperRoll* a = AddRoll(PaperColor::Red, {-3, 0, -4});
  ToiletPaperRoll* b = AddRoll(PaperColor::Red, {3, 0, -4});
  StartGame();
  // Both rolls run side by side, so two reds compete for the one red character; tapped far apart,
  // the first could be gone before the second arrived.
  TapInOneFrame({a, b});
  ASSERT_TRUE(StepUntil([&] { return log.Contains("MATCH FOUND"); }, 3));
  EXPECT_TRUE(log.Contains("  ✓ MATCH FOUND: Toilet Spot Toilet0 - Character Red with Paper Red at Spot0"));
  EXPECT_FALSE(log.Contains("with Paper Red at Spot1"));
  // Leaves time for the win and the exit. Blue and Yellow are still seated and want no red, so the
  // second paper has to stay at Spot1.
  StepSeconds(3);
  EXPECT_FALSE(paperSpots[0]->IsFilled());
  EXPECT_TRUE(paperSpots[1]->IsActuallyFilled());
  EXPECT_EQ(paperSpots[1]->CurrentColor(), PaperColor::Red);
  EXPECT_EQ(At(0), nullptr);
}

TEST_F(ColourPass, NewcomerWhosePaperWaitsIsPromisedItAndWinsOneFrameAfterSitting) {
  // Toilet0 serves Blue, then the red newcomer walks in; Spot0 frees during that and is refilled with red, so two
  // reds lie on the bar: the newer one in Spot0, the older in Spot1.
  Build(2, 7, {PaperColor::Blue, PaperColor::Yellow, PaperColor::Green /* no third toilet */, PaperColor::Red});
  ToiletPaperRoll* blue = AddRoll(PaperColor::Blue, {-4, 0, -4});
  ToiletPaperRoll* red1 = AddRoll(PaperColor::Red, {0, 0, -4});
  ToiletPaperRoll* red2 = AddRoll(PaperColor::Red, {4, 0, -4});
  StartGame();
  Tap(blue);
  Tap(red1);
  ASSERT_TRUE(StepUntil([&] { return log.Contains("with Paper Blue at Spot0"); }, 3));
  // The second red has to reach the bar after the blue paper has left Spot0. If Spot0 were still
  // taken it would land elsewhere, and the newer red would no longer lie before the older one.
  StepSeconds(0.3);
  Tap(red2);
  ASSERT_EQ(manager->WaitingCharacters().size(), 1u);
  ToiletCharacter* newcomer = manager->WaitingCharacters().front().character.get();
  ASSERT_TRUE(StepUntil([&] { return At(0) == newcomer; }, 4));
  EXPECT_TRUE(log.Contains("Found matching paper for new character: Spot0"));
  // The promise is kept by marking the spot as processing before the newcomer sits, which is what
  // makes the passes for other characters leave this paper alone.
  EXPECT_TRUE(manager->IsPaperSpotProcessing(paperSpots[0]));

  // While it walks in, the seated Yellow skips the promised paper and compares the other.
  log.Clear();
  // The log was just emptied, so the lines below can come only from passes that ran during the
  // walk; the wait has to cover at least one pass.
  StepSeconds(0.3);
  EXPECT_TRUE(log.Contains("  Skipping paper spot Spot0 - already processing"));
  EXPECT_TRUE(log.Contains("  ✗ No match: Character Yellow != Paper Red"));

  ASSERT_TRUE(StepUntil([&] { return newcomer->CurrentState() == CharacterState::Sit; }, 2));
  EXPECT_TRUE(paperSpots[0]->IsMovingToHolder()) << "the paper flies the moment it sits";
  // The paper is already in the air when it is asked to move again, so the request is refused and
  // logged. The refusal does not cancel the match: the win starts one frame later.
  EXPECT_EQ(log.Count("Paper Red is already moving to holder!"), 2);
  EXPECT_TRUE(
      log.Contains("Cannot move paper to holder: IsFilled=True, CanMoveToHolder=False, currentPaper=True, "
                   "isMovingToHolder=True"));
  EXPECT_FALSE(log.Contains("Starting win animation for character at Toilet0"));
  StepFrames(1);
  EXPECT_TRUE(log.Contains("Starting win animation for character at Toilet0"));
  EXPECT_TRUE(paperSpots[0]->IsMovingToHolder()) << "the win starts while the paper is still in the air";

  StepSeconds(2.5);
  EXPECT_FALSE(paperSpots[0]->IsFilled());
  EXPECT_EQ(paperSpots[1]->CurrentColor(), PaperColor::Red) << "the older red stays on the bar";
}

// Measures delays between two observed events, such as full bar to loss, so the time taken by
// rolling and flying does not enter the result.
class EndOfGame : public QuorvelLevel {
 protected:
  /// Steps frame by frame until `pred` holds; answers the game time then (or -1).
  float TimeWhen(const std::function<bool()>& pred, double maxSeconds) {
    // A timeout gives -1, which the callers' ASSERT_GT against 0 turns into a failure before any
    // difference is computed from it.
    return StepUntil(pred, maxSeconds) ? Time::time() : -1.f;
  }
};

TEST_F(EndOfGame, FullBarWithoutMatchLosesAfterHalfASecondAndShowsTheScreenHalfASecondLater) {
  Build(2, 3, {PaperColor::Red, PaperColor::Blue});
  std::vector<ToiletPaperRoll*> rolls;
  // Four rolls for three spots, at x = -6, -2, 2 and 6, far enough apart not to block each other.
  // The fourth is kept back for the full-bar check at the end.
  for (int i = 0; i < 4; ++i) rolls.push_back(AddRoll(PaperColor::Yellow, {-6.f + 4.f * i, 0, -4}));
  StartGame();
  for (int i = 0; i < 3; ++i) Tap(rolls[i]);
  const float full = TimeWhen(
      [&] {
        return std::all_of(paperSpots.begin(), paperSpots.end(), [](PaperSpot* s) { return s->IsActuallyFilled(); });
      },
      3);
  ASSERT_GT(full, 0);
  // A full bar is not yet a loss; the count has only begun.
  EXPECT_FALSE(manager->IsGameOver());
  const float lost = TimeWhen([&] { return manager->IsGameOver(); }, 2);
  ASSERT_GT(lost, 0);
  // The tolerance is 2.5 frames, about 0.042 s, since both moments are seen only at frame steps
  // and may each be late.
  EXPECT_NEAR(lost - full, 0.5f, 2.5f * kFrame);
  const float shown = TimeWhen([&] { return Active(gameOverCanvas); }, 2);
  ASSERT_GT(shown, 0);
  EXPECT_NEAR(shown - lost, 0.5f, 1.5f * kFrame);
  EXPECT_FALSE(Active(finger));
  EXPECT_FALSE(Active(clearCanvas));

  // A reset hides the screen but restores nothing else: the bar is still full, so the loss comes back.
  manager->ResetGame();
  EXPECT_FALSE(Active(gameOverCanvas));
  EXPECT_FALSE(manager->IsGameOver());
  const float reset = Time::time();
  ASSERT_TRUE(StepUntil([&] { return Active(gameOverCanvas); }, 2));
  // One second is the whole sequence again: half a second of counting on the full bar, then half a
  // second until the screen.
  EXPECT_NEAR(Time::time() - reset, 1.0f, 2.5f * kFrame);

  // A roll that rolls up onto a full bar springs back and stays on the board.
  Tap(rolls[3]);
  // The game is over again by now, yet the tap still plays the roll; it is the search for a free
  // spot afterwards that fails.
  StepSeconds(1.6);
  EXPECT_TRUE(log.Contains("No available paper spot found or spot is actually filled!"));
  EXPECT_TRUE(rolls[3] != nullptr && engine::IsSet(Ref<ToiletPaperRoll>(rolls[3])));
  EXPECT_FALSE(rolls[3]->IsProcessing());
}

// The yellows fill Spot0 and Spot1 and match nobody who is seated, while Spot2 holds first the red
// paper and then the third yellow. The bar is therefore full both during the match and while Green
// walks in.
TEST_F(EndOfGame, NoLossIsCountedWhileAMatchIsHandledOrANewcomerWalksIn) {
  Build(2, 3, {PaperColor::Red, PaperColor::Blue, PaperColor::Yellow /* no third toilet */, PaperColor::Green});
  ToiletPaperRoll* y1 = AddRoll(PaperColor::Yellow, {-6, 0, -4});
  ToiletPaperRoll* y2 = AddRoll(PaperColor::Yellow, {-2, 0, -4});
  ToiletPaperRoll* red = AddRoll(PaperColor::Red, {2, 0, -4});
  ToiletPaperRoll* y3 = AddRoll(PaperColor::Yellow, {6, 0, -4});
  StartGame();
  Tap(y1);
  Tap(y2);
  Tap(red);
  ASSERT_TRUE(StepUntil([&] { return log.Contains("with Paper Red at Spot2"); }, 3));
  StepSeconds(0.1);
  Tap(y3);  // refills Spot2 once the red paper has flown, while Toilet0 is still being served

  // These flags prove that the loop really met the situations it guards; without them its
  // assertions could pass by never being reached.
  bool sawFullWhileHandled = false;
  bool sawNewcomerWalking = false;
  float cleared = -1;
  // At most 600 frames, 10 s of game time, ending early once the moment is found from which a loss
  // may be counted.
  for (int frame = 0; frame < 600 && cleared < 0; ++frame) {
    StepFrames(1);
    const bool full =
        std::all_of(paperSpots.begin(), paperSpots.end(), [](PaperSpot* s) { return s->IsActuallyFilled(); });
    const bool handled = manager->IsSpotProcessing(Toilet(0)) || manager->IsSpotProcessing(Toilet(1));
    if (full && handled) {
      sawFullWhileHandled = true;
      // The timer must be exactly 0 on each such frame: it is held at zero, not just paused, so no
      // earlier waiting time carries over.
      ASSERT_EQ(manager->NoMatchTimer(), 0.f) << "at " << Time::time();
      ASSERT_FALSE(manager->IsGameOver());
      if (At(0) && At(0)->CurrentState() != CharacterState::Sit) sawNewcomerWalking = true;
    }
    // First frame with a full bar, no toilet being handled and Green at Toilet0. No green paper
    // exists, so from here nothing can stop the count.
    if (full && !handled && At(0) && At(0)->CharacterColor() == PaperColor::Green) cleared = Time::time();
  }
  ASSERT_GT(cleared, 0);
  EXPECT_TRUE(sawFullWhileHandled);
  EXPECT_TRUE(sawNewcomerWalking);
  ASSERT_TRUE(StepUntil([&] { return manager->IsGameOver(); }, 2));
  EXPECT_NEAR(Time::time() - cleared, 0.5f, 2.5f * kFrame) << "the count starts again from 0";
  ASSERT_TRUE(StepUntil([&] { return Active(gameOverCanvas); }, 2));
  // The two half-second waits add up, and so do their frame errors, hence the wider tolerance of
  // 3.5 frames, about 0.058 s.
  EXPECT_NEAR(Time::time() - cleared, 1.0f, 3.5f * kFrame);
}

TEST_F(EndOfGame, LastCharacterServedClearsOneSecondAfterItStartsToLeave) {
  Build(1, 3, {PaperColor::Red});
  ToiletPaperRoll* red = AddRoll(PaperColor::Red, {0, 0, -4});
  StartGame();
  Tap(red);
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Win animation complete, character exiting from Toilet0"); }, 4));
  const float leaving = Time::time();
  // The character is dropped from the active list as it starts to walk out, not when it has gone,
  // which lets the clear begin during the exit.
  EXPECT_TRUE(manager->ActiveCharacters().empty());
  StepFrames(1);
  // IsGameOver is also true for a won game; which canvas becomes active tells the two endings
  // apart.
  EXPECT_TRUE(manager->IsGameOver()) << "the clear sequence starts as it leaves";
  ASSERT_TRUE(StepUntil([&] { return Active(clearCanvas); }, 2));
  EXPECT_NEAR(Time::time() - leaving, 1.0f, 2.5f * kFrame);
  EXPECT_FALSE(Active(finger));
  EXPECT_FALSE(Active(gameOverCanvas));
}

TEST_F(EndOfGame, AFailedStepOfAMatchIsLoggedAndReleasesTheToilet) {
  Build(1, 3, {PaperColor::Red});
  // Takes away the place the paper should fly to, so the match is found normally and then fails in
  // its movement step.
  manager->toiletSpots[0].holderSpot.reset();
  ToiletPaperRoll* red = AddRoll(PaperColor::Red, {0, 0, -4});
  StartGame();
  Tap(red);
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Exception during paper movement: "); }, 3));
  EXPECT_TRUE(log.Contains("Cleaning up processing state for spot Toilet0"));
  EXPECT_TRUE(log.Contains("Cleaning up processing state for paper spot"));
  // Both marks have to go. A spot left marked would be skipped by later passes as already
  // processing, and its paper and character could not be matched again.
  EXPECT_FALSE(manager->IsSpotProcessing(Toilet(0)));
  EXPECT_FALSE(manager->IsPaperSpotProcessing(paperSpots[0]));
  EXPECT_EQ(At(0)->CurrentState(), CharacterState::Sit) << "the character stays seated, its paper on the bar";
  EXPECT_TRUE(paperSpots[0]->IsActuallyFilled());
}

class Seating : public QuorvelLevel {};

// The first three colours belong to the three toilet places even when fewer toilets exist, and the
// line starts at the fourth. With two toilets Red and Blue sit, Yellow is dropped and Green heads
// the line.
TEST_F(Seating, WithFewerThanThreeToiletsTheTemplatesMeantForTheMissingOnesAreNotUsed) {
  Build(2, 7, {PaperColor::Red, PaperColor::Blue, PaperColor::Yellow, PaperColor::Green});
  // Two frames are enough for the initial seating but end before the first colour pass, so nobody
  // has been moved from the line yet.
  StepFrames(2);
  ASSERT_NE(At(0), nullptr);
  ASSERT_NE(At(1), nullptr);
  EXPECT_EQ(At(0)->CharacterColor(), PaperColor::Red);
  EXPECT_EQ(At(1)->CharacterColor(), PaperColor::Blue);
  EXPECT_EQ(At(0)->CurrentState(), CharacterState::Sit);
  ASSERT_EQ(manager->WaitingCharacters().size(), 1u);
  const WaitingCharacterData& front = manager->WaitingCharacters().front();
  EXPECT_EQ(front.character->CharacterColor(), PaperColor::Green);
  EXPECT_EQ(front.queuePosition, 0);
  EXPECT_EQ(front.character->transform().position(), (Vector3{8, 0, 10}));
  EXPECT_EQ(front.character->CurrentState(), CharacterState::Idle);
  // Searches the whole scene, so Yellow is shown never to have been created rather than just left
  // unseated.
  for (ToiletCharacter* c : engine::FindObjectsOfType<ToiletCharacter>())
    EXPECT_NE(c->CharacterColor(), PaperColor::Yellow);
}

TEST_F(Seating, ExtraToiletsStartEmptyAndTheFirstPassSeatsTheFrontOfTheLine) {
  Build(4, 7, {PaperColor::Red, PaperColor::Blue, PaperColor::Yellow, PaperColor::Green, PaperColor::Red});
  StepFrames(2);
  EXPECT_EQ(At(3), nullptr);
  ToiletCharacter* green = manager->WaitingCharacters().front().character.get();
  ASSERT_EQ(green->CharacterColor(), PaperColor::Green);
  // With the two frames before it this reaches about 0.43 s; the next step allows 0.3 s more, so
  // the first pass must fall between 0.43 and 0.73 s.
  StepSeconds(0.4);
  EXPECT_EQ(At(3), nullptr) << "nothing happens before the start delay";
  ASSERT_TRUE(StepUntil([&] { return At(3) != nullptr; }, 0.3));
  EXPECT_EQ(At(3), green);
  EXPECT_TRUE(log.Contains("Placed new character CharacterGreen(Clone) (Green) in spot"));
  StepSeconds(1.5);
  EXPECT_EQ(green->CurrentState(), CharacterState::Sit);
  EXPECT_LT(Vector3::Distance(green->transform().position(), Toilet(3).sitSpot->position()), 1e-3f);
  // Red stood second and now stands at x = 8, the front place, so seating Green also moved the
  // line up.
  ASSERT_EQ(manager->WaitingCharacters().size(), 1u);
  EXPECT_EQ(manager->WaitingCharacters().front().character->transform().position(), (Vector3{8, 0, 10}));
}

TEST_F(Seating, TwoToiletsFreedWithinHalfASecondSeatBothAndTheLineMovesUpOnce) {
  Build(3, 7,
        {PaperColor::Red, PaperColor::Blue, PaperColor::Yellow, PaperColor::Green, PaperColor::Green,
         PaperColor::Green, PaperColor::Green});
  ToiletPaperRoll* red = AddRoll(PaperColor::Red, {-3, 0, -4});
  ToiletPaperRoll* blue = AddRoll(PaperColor::Blue, {3, 0, -4});
  StartGame();
  // A copy, because the manager's own list shrinks as characters are seated and the checks below
  // need the original order.
  const std::vector<WaitingCharacterData> line = manager->WaitingCharacters();
  Tap(red);
  Tap(blue);
  ASSERT_TRUE(StepUntil([&] { return At(0) == line[0].character.get(); }, 4));
  ASSERT_TRUE(StepUntil([&] { return At(1) == line[1].character.get(); }, 0.5));
  EXPECT_TRUE(manager->IsMovingWaitingLine()) << "the second newcomer is taken while the line moves";
  EXPECT_EQ(line[1].character->CurrentState(), CharacterState::Move);

  StepSeconds(1.5);
  for (int t = 0; t < 2; ++t) {
    ToiletCharacter* c = At(t);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->CurrentState(), CharacterState::Sit) << "toilet " << t;
    EXPECT_LT(Vector3::Distance(c->transform().position(), Toilet(t).sitSpot->position()), 1e-3f) << "toilet " << t;
  }
  // Four waited and two were taken, but the line moved up once. The third and fourth go from
  // positions 2 and 3 to 1 and 2, at x = 8 + 2 * position, that is 10 and 12, and the front place
  // stays empty.
  const auto& rest = manager->WaitingCharacters();
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0].queuePosition, 1);
  EXPECT_EQ(rest[1].queuePosition, 2);
  EXPECT_EQ(rest[0].character->transform().position(), (Vector3{10, 0, 10}));
  EXPECT_EQ(rest[1].character->transform().position(), (Vector3{12, 0, 10}));
  EXPECT_EQ(rest[0].character->CurrentState(), CharacterState::Idle);
}

class Rolls : public QuorvelLevel {};

// At 1.5 apart the two rolls touch at rest. The single character wants blue, so a red paper that
// did reach the bar would stay there and be noticed.
TEST_F(Rolls, TouchingRollsBlockEachOtherAndBumpBack) {
  Build(1, 3, {PaperColor::Blue});
  ToiletPaperRoll* a = AddRoll(PaperColor::Red, {-3, 0, -4}, "RollA");
  ToiletPaperRoll* b = AddRoll(PaperColor::Red, {-1.5f, 0, -4}, "RollB");
  StartGame();
  ASSERT_EQ(a->OverlappingPapers().size(), 1u);
  EXPECT_EQ(a->OverlappingPapers()[0].get(), b);
  EXPECT_EQ(b->OverlappingPapers()[0].get(), a);
  const Vector3 coreAtRest = a->paperCore->localScale();

  Tap(a);
  StepSeconds(0.5);
  EXPECT_GT(a->paperCore->localScale().y, coreAtRest.y) << "a smaller roll plays";
  Tap(a);
  // The tap in mid-roll is refused, so it must not start a second roll or add further bumps to the
  // count below.
  EXPECT_TRUE(log.Contains("[RollA] Ignoring tap - isProcessing: True, isRolling: True"));
  StepSeconds(1.5);
  EXPECT_EQ(engine::AudioLog::Count("bump"), 2) << "once when the short roll ends, once inside the spring-back";
  EXPECT_EQ(a->paperCore->localScale(), coreAtRest);
  EXPECT_FALSE(a->IsProcessing());
  EXPECT_FALSE(paperSpots[0]->IsFilled());

  Tap(b);
  StepSeconds(2);
  // Two bumps for each blocked roll, 2 + 2; the ignored tap added none.
  EXPECT_EQ(engine::AudioLog::Count("bump"), 4);
  EXPECT_FALSE(paperSpots[0]->IsFilled()) << "neither can be taken while both are on the board";
  EXPECT_EQ(engine::FindObjectsOfType<ToiletPaperRoll>().size(), 2u);
}

// At rest the two do not overlap, so the tap is accepted and a full roll plays. The overlap
// appears only when Under has unrolled into Over, and is looked for once the animation ends.
TEST_F(Rolls, ARollLyingOnAnothersStripMustGoFirst) {
  Build(1, 3, {PaperColor::Blue});
  ToiletPaperRoll* under = AddRoll(PaperColor::Red, {0, 0, -5}, "Under");
  ToiletPaperRoll* over = AddRoll(PaperColor::Yellow, {0, 0.2f, -3.8f}, "Over");
  StartGame();
  ASSERT_TRUE(under->OverlappingPapers().empty());

  Tap(under);
  StepSeconds(1.6);
  EXPECT_TRUE(log.Contains("[Under] Overlap detected after normal roll animation, resetting roll"));
  EXPECT_FALSE(paperSpots[0]->IsFilled());
  EXPECT_TRUE(under->OverlappingPapers().empty()) << "the core shrank back out of the other roll";

  Tap(over);
  StepSeconds(1.6);
  EXPECT_EQ(paperSpots[0]->CurrentColor(), PaperColor::Yellow);
  // The same roll that was just sent back now gets through, since Over has left the board, and
  // takes the next free spot.
  Tap(under);
  StepSeconds(1.6);
  EXPECT_EQ(paperSpots[1]->CurrentColor(), PaperColor::Red);
  EXPECT_TRUE(engine::FindObjectsOfType<ToiletPaperRoll>().empty());
}

TEST_F(Rolls, AColourWithoutAPaperTemplateLeavesTheSpotEmptyAndTheRollGone) {
  Build(1, 3, {PaperColor::Blue});
  // Only Spot0 loses its green entry, which is enough because the first roll to finish goes there.
  paperSpots[0]->colorPrefabs.erase(paperSpots[0]->colorPrefabs.begin() + 3);  // no green paper
  ToiletPaperRoll* green = AddRoll(PaperColor::Green, {0, 0, -4});
  StartGame();
  Tap(green);
  StepSeconds(1.6);
  EXPECT_TRUE(log.Contains("No paper prefab defined for color Green"));
  EXPECT_FALSE(paperSpots[0]->IsFilled());
  // The spot was not filled even for a moment: the missing template is found before it is marked,
  // though the roll is used up all the same.
  EXPECT_FALSE(paperSpots[0]->HasEverBeenFilled());
  EXPECT_TRUE(engine::FindObjectsOfType<ToiletPaperRoll>().empty());
}

}  // namespace
}  // namespace quorvel::testing
