// BURGER after Retry: the table's endless swings belong to the scene that made them, so a reload leaves nothing of
// the old table running.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/testing/scene_fixture.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::testing::IsSceneObjectActive;

class BurgerRetry : public test_support::ReplayScene {
 protected:
  BurgerRetry() : ReplayScene("BURGER") {}
};

TEST_F(BurgerRetry, RetryAfterTheGameOverLeavesNoTweenOfTheOldTableRunning) {
  Play("replays/burger_gameover.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 20)) << Story();
  StepSeconds(1.7);  // the cutter between its turns
  TapRetry();
  ASSERT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  const float before = Find("Cutter").transform().eulerAngles().z;
  StepSeconds(8);  // more than two swings of the new cutter
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_NE(Find("Cutter").transform().eulerAngles().z, before) << "the new table's cutter swings";
}

}  // namespace
