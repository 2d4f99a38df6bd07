/*
 * Loads whole scene files from the fixtures folder and checks the result end to end: layout on a
 * 720 x 1280 screen, the collected draw list, and a tap that travels from a label through its
 * button to a ClickSink. A second load has to fail with an error that names the file, the field
 * and the missing target.
 */
#include <gtest/gtest.h>

#include "engine/content/scene_file.h"
#include "engine/input/testing/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui_test {

namespace {

const std::string kFixtures = std::string(VELTRA_SOURCE_DIR) + "/tests/engine/ui/fixtures/";

using UiContent = UiFixture;

TEST_F(UiContent, AMenuSceneLoadsLaysOutAndClicksThroughItsBoundCalls) {
  std::string error;
  ASSERT_TRUE(LoadSceneFile(kFixtures + "menu_scene.json", error)) << error;
  StepFrames(1);
  // 720 x 1280 against 1080 x 1920: two thirds.
  RectTransform* play = Find("Canvas/Play").GetComponent<RectTransform>();
  Rect r = play->GetScreenRect();
  EXPECT_NEAR(r.x, 160, 1e-3f);
  EXPECT_NEAR(r.y, 100, 1e-3f);
  EXPECT_NEAR(r.width, 400, 1e-3f);
  EXPECT_NEAR(r.height, 160, 1e-3f);
  Rect bar = Find("Canvas/Bar").GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(bar.x, 40, 1e-3f);
  EXPECT_NEAR(bar.yMax(), 1240, 1e-3f);

  auto list = CollectUiDrawList(720, 1280);
  // This check is fatal because the lines below index the list. The expected order is the button
  // image, its label, then the filled image.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].sprite, "ui/button");
  EXPECT_NEAR(list[0].color.a, 0.5f, 1e-6f);
  EXPECT_EQ(list[1].text, "PLAY");
  EXPECT_NEAR(list[1].fontSize, 40, 1e-3f);
  EXPECT_EQ(list[2].imageType, ImageType::Filled);
  EXPECT_FLOAT_EQ(list[2].fillAmount, 0.25f);

  // The tap hits the centre of the Play rectangle checked above: 160 + 400 / 2 and 100 + 160 / 2.
  engine::testing::Pointer::Tap({360, 180});  // on the label: the press bubbles up to the button
  auto* sink = Find("Game").GetComponent<ClickSink>();
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->clicks, 1);
  EXPECT_EQ(sink->lastArgument, "Play (Transform)");
}

TEST_F(UiContent, ADanglingClickTargetFailsTheLoadNamingTheField) {
  std::string error;
  EXPECT_FALSE(LoadSceneFile(kFixtures + "bad_button.json", error));
  EXPECT_NE(error.find("bad_button.json"), std::string::npos) << error;
  EXPECT_NE(error.find("onClick"), std::string::npos) << error;
  EXPECT_NE(error.find("@/Nowhere"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::ui_test
