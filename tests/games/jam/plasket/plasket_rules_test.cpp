// The rules of Plasket on its shipped scene, played through the pointer on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/instantiate.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "tests/games/jam/plasket/plasket_scene_rig.h"

namespace plasket::testing {
namespace {

using engine::Ref;

using LetterSlots = PlasketScene;

// Two blocks with the same letter must take different slots even when the second arrives before
// the first has landed. The drags run at 18, just under the blocks' cap of 20, to fit both into
// one glide. Goal 1 is ZOO, so slot 0 is the Z and slots 1 and 2 are the Os.
TEST_F(LetterSlots, TwoOBlocksWithinOneGlideFillBothOSlotsAndAThirdBouncesBack) {
  BlockDragPhysics* first = Block("BlockO1");
  BlockDragPhysics* second = Block("BlockO2");
  // A block is destroyed when its glide ends, so its raw pointer must not be used after the wait.
  // The Refs tell that it is gone.
  const Ref<BlockDragPhysics> firstRef(first), secondRef(second);
  DragInto(first, "ZOO", 18);
  ASSERT_TRUE(first->IsSettingLetter());
  DragInto(second, "ZOO", 18);
  ASSERT_TRUE(second->IsSettingLetter()) << "the second O arrived while the first was still gliding";
  StepSeconds(1);
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(Open(1, 0)) << "Z is still closed";
  EXPECT_TRUE(Open(1, 1));
  EXPECT_TRUE(Open(1, 2));
  EXPECT_TRUE(Shown("GoalZOO/Slots/Slot2/Open"));
  EXPECT_TRUE(Shown("GoalZOO/Slots/Slot3/Open"));

  // Both O blocks are used up by now, so the third is a copy of the Z block with its letter
  // changed. The change comes before the drag, as the letter decides which slot fits.
  engine::GameObject* copy =
      engine::Instantiate(Find("Blocks/BlockZ"), {4.6f, 0.45f, -4}, engine::Quaternion::identity());
  BlockDragPhysics* third = copy->GetComponent<BlockDragPhysics>();
  third->letter = "O";
  StepFrames(1);
  DragInto(third, "ZOO");
  EXPECT_TRUE(third->HasKnockback());
  StepSeconds(1);
  EXPECT_FALSE(third->HasKnockback());
  // The knockback needs a dynamic body; once it is over the block must be kinematic again.
  EXPECT_TRUE(third->Body()->isKinematic);
  EXPECT_FALSE(Open(1, 0)) << "a third O does not take the Z slot";
}

// One block that must be refused by one goal, with an optional letter to put in place of its own.
struct Bounce {
  std::string block;
  std::string letter;  // empty: the block's own
  std::string goal;
};
void PrintTo(const Bounce& b, std::ostream* os) { *os << b.block << " '" << b.letter << "' into " << b.goal; }

class Bounces : public PlasketScene, public ::testing::WithParamInterface<Bounce> {};

TEST_P(Bounces, ABlockWithoutAClosedSlotOfItsExactLetterBouncesStraightBack) {
  const Bounce& c = GetParam();
  BlockDragPhysics* block = Block(c.block);
  if (!c.letter.empty()) block->letter = c.letter;
  DragInto(block, c.goal);
  ASSERT_TRUE(block->HasKnockback());
  EXPECT_FALSE(block->IsSettingLetter());
  // Measured right after the release, before another step moves the block, so it matches the
  // direction that the knockback has just used.
  const engine::Vector3 away = block->transform().position() - Find("Goal" + c.goal).transform().position();
  EXPECT_NEAR(engine::Vector3::Distance(block->Body()->velocity(), away.normalized() * block->knockbackForce), 0,
              1e-3f)
      << "straight away from the goal, height included";
  StepSeconds(0.6);
  EXPECT_FALSE(block->HasKnockback());
  // Both words are checked, since a refused block must not open a slot in the other goal either.
  for (int goal = 0; goal < 2; ++goal)
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Open(goal, i));
}

// Three ways not to fit: a letter that is in neither word, the right letter in the wrong case, and
// a letter that belongs to the other word.
INSTANTIATE_TEST_SUITE_P(Letters, Bounces,
                         ::testing::Values(Bounce{"BlockX", "", "CAT"}, Bounce{"BlockA", "a", "CAT"},
                                           Bounce{"BlockT", "", "ZOO"}),
                         [](const ::testing::TestParamInfo<Bounce>& info) {
                           // The suffix marks the case that replaces the letter, giving
                           // BlockALowerCase.
                           return info.param.block + (info.param.letter.empty() ? "" : "LowerCase");
                         });

TEST_F(LetterSlots, ABlockPressedMidGlideIsGrabbedButGlidesIntoItsSlot) {
  BlockDragPhysics* c = Block("BlockC");
  const Ref<BlockDragPhysics> ref(c);
  DragInto(c, "CAT");
  ASSERT_TRUE(c->IsSettingLetter());
  // The press takes hold of the block, yet the glide already under way must still finish and open
  // the slot.
  engine::testing::Pointer::PressWorld(c->transform().position());
  EXPECT_TRUE(c->IsDragging());
  StepSeconds(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Open(0, 0));
  // The block is gone but the finger is still down, so it is lifted to leave no press behind.
  engine::testing::Pointer::Release();
}

TEST_F(LetterSlots, ASlotHeldByABlockThatIsGoneIsFreeAgain) {
  BlockDragPhysics* first = Block("BlockO1");
  DragInto(first, "ZOO", 18);
  ASSERT_TRUE(first->IsSettingLetter());
  // Destroys the block while its slot is promised but not yet open. The frame after this lets the
  // removal take effect before the next block arrives.
  engine::Destroy(&first->gameObject());
  StepFrames(1);
  BlockDragPhysics* second = Block("BlockO2");
  DragInto(second, "ZOO");
  StepSeconds(1);
  EXPECT_TRUE(Open(1, 1)) << "the second O takes the first O slot";
  EXPECT_FALSE(Open(1, 2));
}

using Stage = PlasketScene;

TEST_F(Stage, TheClearScreenComesOneSecondAfterTheLastCompletionStarts) {
  // The two arrays run in parallel: block names[i] goes to goal words[i]. CAT is complete after
  // the third drag, and ZOO is left one O short, so the final drag decides the moment of the
  // clear.
  const char* words[] = {"CAT", "CAT", "CAT", "ZOO", "ZOO"};
  const char* names[] = {"BlockC", "BlockA", "BlockT", "BlockZ", "BlockO1"};
  for (int i = 0; i < 5; ++i) {
    DragInto(Block(names[i]), words[i]);
    // The pause lets a block finish its glide before the next drag starts.
    StepSeconds(0.8);
  }
  EXPECT_TRUE(log.Contains("Goal Completed: GoalCAT"));
  EXPECT_TRUE(Shown("MiniCAT/After"));
  EXPECT_FALSE(Shown("MiniCAT/Before"));
  EXPECT_FALSE(Shown("ClearCanvas")) << "ZOO is still open";
  DragInto(Block("BlockO2"), "ZOO");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Goal Completed: GoalZOO"); }, 2));
  // Taken as soon as the log line appears, so the difference below measures the delay alone. Its
  // tolerance of 0.02 s is a little more than one frame at 60 frames a second.
  const float completed = engine::Time::time();
  EXPECT_TRUE(Shown("CompleteZOO"));
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 2));
  EXPECT_NEAR(engine::Time::time() - completed, 1.f, 0.02f);
  EXPECT_TRUE(log.Contains("All goals completed. ClearCanvas activated after delay."));
  EXPECT_FALSE(engine::testing::FindSceneObject("CompleteZOO")) << "slid in and out in 0.9 s, then destroyed";
}

TEST_F(Stage, WithoutTheCompletionPositionsTheWordsCompleteButTheStageNeverClears) {
  // Removed before the first drag, so both words complete without it.
  manager->completeOutPosition.reset();
  const char* words[] = {"CAT", "CAT", "CAT", "ZOO", "ZOO", "ZOO"};
  const char* names[] = {"BlockC", "BlockA", "BlockT", "BlockZ", "BlockO1", "BlockO2"};
  for (int i = 0; i < 6; ++i) {
    DragInto(Block(names[i]), words[i]);
    StepSeconds(0.8);
  }
  // Longer than the one-second delay of a normal clear, so a screen that was merely late would be
  // caught.
  StepSeconds(2);
  EXPECT_TRUE(manager->AreAllGoalsCompleted());
  // Logged twice, once for each completed word. The words still count as complete; what is missing
  // is the clear that would follow their animation.
  EXPECT_EQ(log.Count("Global Animation Positions or completeObject are not properly assigned"), 2);
  EXPECT_FALSE(Shown("ClearCanvas"));
}

}  // namespace
}  // namespace plasket::testing
