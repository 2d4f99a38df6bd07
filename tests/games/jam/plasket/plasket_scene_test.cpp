// The shipped Plasket scene, played by its replay file as a player would, to its clear screen (it cannot be lost).
#include <gtest/gtest.h>

#include <string>

#include "tests/games/jam/plasket/plasket_scene_rig.h"

namespace plasket::testing {
namespace {

TEST_F(PlasketScene, TheClearReplayBouncesTheXThenSpellsBothWords) {
  Play("replays/plasket_clear.json");
  BlockDragPhysics* x = Block("BlockX");
  // Awaited before the clear canvas, so a replay in which X never bounces fails within 3 seconds.
  ASSERT_TRUE(StepUntil([&] { return x->HasKnockback(); }, 3)) << "X has no slot in CAT";
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 30));
  EXPECT_TRUE(manager->AreAllGoalsCompleted());
  for (const char* slot : {"GoalCAT/Slots/Slot1/Open", "GoalCAT/Slots/Slot3/Open", "GoalZOO/Slots/Slot1/Open",
                           "GoalZOO/Slots/Slot3/Open", "MiniCAT/After", "MiniZOO/After"})
    EXPECT_TRUE(Shown(slot)) << slot;
  EXPECT_EQ(engine::FindObjectsOfType<BlockDragPhysics>().size(), 1u) << "only the X is left";
  // The scene loads anew here, so x and manager belong to the old one; the checks below look their
  // objects up afresh.
  TapRetry();
  EXPECT_FALSE(Shown("ClearCanvas")) << "Retry starts the scene again";
  EXPECT_EQ(engine::FindObjectsOfType<BlockDragPhysics>().size(), 7u);
}

TEST_F(PlasketScene, TheWholeTableWithItsWallsIsInViewBelowTheTitle) {
  StepFrames(1);
  // The bounds form one box around the drawn parts, and its eight corners must all stay on screen,
  // 160 pixels or more below the top edge.
  for (const char* part : {"Room/Table", "Room/WallLeft", "Room/WallRight", "Room/WallBack", "Room/WallFront"})
    EXPECT_TRUE(InView(DrawnBounds(part), 160)) << part;
}

}  // namespace
}  // namespace plasket::testing
