// The Knife scene as shipped, played by its replay: six objects cut in turn, the money collected and paid into the
// first pad, which raises the knife to level 1 and shows the second pad.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "games/arcade/knife/knife_object_unlock.h"
#include "games/arcade/knife/knife_player_controller.h"
#include "tests/games/arcade/common/play_area.h"

namespace knife_test {
namespace {

// Loads the scene muted, keeps a pointer to the knife's controller, and steps the engine under
// three kinds of input: none, a recorded replay, and a drag held in one direction. The pointer
// belongs to the scene loaded last, so a test that loads the scene again has to fetch it again
// before use.
class KnifeSceneTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene("Knife");
    knife = Find("Knife").GetComponent<knife::KnifePlayerController>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pointer
    // without checking it.
    ASSERT_NE(knife, nullptr);
  }
  static bool Present(const std::string& name) { return engine::testing::FindSceneObject(name) != nullptr; }
  knife::KnifePlayerController* knife = nullptr;
};

TEST_F(KnifeSceneTest, TheKnifeStartsAtLevelZeroAndHopsOffTheFloor) {
  StepSeconds(2);
  EXPECT_TRUE(log.Contains("Knife for Level 0 activated: KnifeModel0"));
  EXPECT_TRUE(log.Contains("Camera for Level 0 activated: Camera0"));
  EXPECT_TRUE(Find("Knife/KnifeModel0").activeSelf());
  EXPECT_FALSE(Find("Knife/KnifeModel1").activeSelf());
  // Compares addresses, not positions: the controller must hold level 0's own slice point.
  EXPECT_EQ(knife->startSlicePoint.get(), &Find("Knife/StartSlicePoint0").transform());
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(Present("Target" + std::to_string(i)));
  EXPECT_GT(knife->transform().position().y, 1.5f);  // in the air: it hops by itself
}

TEST_F(KnifeSceneTest, TheReplayCutsSixObjectsAndPaysTheFirstPad) {
  std::string error;
  ASSERT_TRUE(engine::Input::LoadReplayFile(engine::AssetDatabase::contentRoot() + "/replays/knife_play.json", error))
      << error;
  // The hulls are short-lived, so both are checked as soon as the sixth cut shows, before the long
  // step below.
  ASSERT_TRUE(StepUntil([&] { return Present("Target6_LowerHull"); }, 60));
  EXPECT_TRUE(Present("Target6_UpperHull"));
  StepSeconds(60);
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(Present("Target" + std::to_string(i))) << i;
  // With 1 to 6 gone, these two prove that the replay cut no more than six.
  EXPECT_TRUE(Present("Target7"));
  EXPECT_TRUE(Present("Target8"));
  EXPECT_FALSE(Present("Target6_LowerHull"));  // hulls go after 5 s
  EXPECT_EQ(knife->currentLevel, 1);
  EXPECT_TRUE(Find("Knife/KnifeModel1").activeSelf());
  EXPECT_FALSE(Find("Knife/KnifeModel0").activeSelf());
  EXPECT_FALSE(Find("KnifePad1").activeSelf());
  EXPECT_TRUE(Find("KnifePad2").activeSelf());
  EXPECT_TRUE(Find("KnifePad1Effect").activeSelf());
  EXPECT_FALSE(arcade_test::StillShows(Find("KnifePad1Effect")));  // the unlock burst has ended
  // The second pad is on show but nothing has been paid into it, which is why the level stops at
  // 1.
  EXPECT_EQ(Find("KnifePad2").GetComponent<knife::KnifeObjectUnlock>()->currentUnlockValue, 0);
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST_F(KnifeSceneTest, ADragHeldTowardEachWallKeepsTheKnifeInTheKitchen) {
  for (engine::Vector2 toward : arcade_test::kTowardEdges) {
    SCOPED_TRACE(testing::Message() << toward.x << ", " << toward.y);
    // SetUp has loaded the scene once already; loading it for each direction starts every drag
    // from the same place.
    LoadScene("Knife");
    knife = Find("Knife").GetComponent<knife::KnifePlayerController>();
    auto inKitchen = [&] {
      const engine::Vector3 p = knife->transform().position();
      // The bounds are exclusive and uneven along z: z = 17.9 is inside, z = 18 is not, and
      // neither is z = -14.
      return std::fabs(p.x) < 10 && p.z > -14 && p.z < 18 && p.y > 0 && p.y < 25;
    };
    // The position is printed only on failure, and is read after the drag has been tried.
    EXPECT_TRUE(arcade_test::HoldDragKeeps(toward, 600, inKitchen)) << knife->transform().position().ToString();
  }
}

}  // namespace
}  // namespace knife_test
