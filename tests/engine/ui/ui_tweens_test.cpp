/*
 * Starts fill, fade and colour tweens on widgets of one canvas, then steps the fixture's clock
 * partway and past their ends to compare the values reached. Further checks cover a fill target
 * beyond a full bar and an image destroyed in the middle of its fade.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui_test {
namespace {

using UiTweens = UiFixture;

TEST_F(UiTweens, FillFadeAndColourReachTheirEndsOnTime) {
  Canvas* canvas = MakeCanvas();
  Image* bar = MakeImage("Bar", canvas->transform(), {0, 0}, {100, 10});
  bar->fillAmount = 0;
  auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0;
  auto* label = MakeRect("Label", canvas->transform(), {0, 0}, {100, 10})->gameObject().AddComponent<Text>();

  Tweens::FillAmount(*bar, 0.4f, 0.2f);
  Tweens::Fade(*group, 1, 0.5f);
  Tweens::ToColor(*label, Color::red(), 0.5f);
  // Half of the 0.2 s fill: the bar must lie strictly between 0 and 0.4, whatever the easing.
  StepSeconds(0.1);
  EXPECT_GT(bar->fillAmount, 0);
  EXPECT_LT(bar->fillAmount, 0.4f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(label->color, Color::red());

  // A fill tween past the end stops at a full bar; a destroyed image ends its tween quietly.
  Tween t = Tweens::FillAmount(*bar, 5, 0.1f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
  Tween fade = Tweens::Fade(*bar, 0, 1);
  Destroy(&bar->gameObject());
  StepSeconds(0.1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(log.Contains("MissingReference"));
}

}  // namespace
}  // namespace engine::ui_test
