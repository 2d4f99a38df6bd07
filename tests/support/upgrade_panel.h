// Test support for the scenes that carry the kit's upgrade panel on their "Canvas": its button slides the panel up
// into view by its height and the panel's close button slides it back down.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/frame_loop.h"
#include "engine/input/testing/pointer.h"
#include "engine/testing/scene_lookup.h"
#include "engine/ui/rect_transform.h"
#include "kit/up_grade_ui.h"

namespace test_support {

/// Taps "Canvas/UpGradeButton", then "Canvas/UpGradeUI/CloseButton", each at its centre, and checks the panel after
/// its slide; the scene has run its first frame.
inline void ExpectUpgradePanelOpensAndCloses() {
  const auto tap = [](const std::string& path) {
    engine::GameObject* target = engine::testing::FindSceneObject(path);
    ASSERT_TRUE(target) << path;
    engine::testing::Pointer::Tap(target->GetComponent<engine::RectTransform>()->GetScreenRect().center());
  };
  engine::GameObject* panelObject = engine::testing::FindSceneObject("Canvas/UpGradeUI");
  ASSERT_TRUE(panelObject);
  auto* panel = panelObject->GetComponent<kit::UpGradeUI>();
  ASSERT_TRUE(panel) << "the panel is the kit's UpGradeUI";
  const float hidden = panelObject->transform().localPosition().y;
  const float height = panelObject->GetComponent<engine::RectTransform>()->sizeDelta.y;
  tap("Canvas/UpGradeButton");
  engine::FrameLoop::RunSeconds(kit::UpGradeUI::kShowSeconds + 0.1);
  EXPECT_TRUE(panel->IsUIOpen());
  EXPECT_FLOAT_EQ(panelObject->transform().localPosition().y, hidden + height);
  tap("Canvas/UpGradeUI/CloseButton");
  engine::FrameLoop::RunSeconds(kit::UpGradeUI::kHideSeconds + 0.1);
  EXPECT_FALSE(panel->IsUIOpen());
  EXPECT_FLOAT_EQ(panelObject->transform().localPosition().y, hidden);
}

}  // namespace test_support
