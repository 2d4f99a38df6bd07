// The wrong-move marker of every shipped game that shows one, as the player sees it: it grows from nothing to
// three quarters of its drawn size over half a second, then goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/find/common/organizer_manager.h"
#include "games/find/cravint/drag_items.h"
#include "games/find/ferlith/object_piece_drag.h"
#include "games/find/nirvex/stage_controller1.h"
#include "games/find/oblenth/object_piece.h"
#include "tests/support/replay_scene.h"

namespace find_test {
namespace {

class WrongMarkerScene : public test_support::ReplayScene {};

/// Drawn width of the marker's cross, screen pixels (0 while hidden).
float CrossWidth(engine::GameObject& marker) {
  if (!marker.activeInHierarchy()) return 0;
  auto* cross = marker.transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
  return cross->GetScreenRect().width;
}

TEST_F(WrongMarkerScene, TheMarkerPopsFromNothingToThreeQuartersOfItsSizeInEveryGameThatShowsIt) {
  struct Case {
    const char* scene;
    std::function<void()> showWrong;  // the game's own ShowWrongMarker
  };
  const Case cases[] = {
      {"Oblenth", [] { engine::FindObjectOfType<oblenth::ObjectPiece>()->ShowWrongMarker(); }},
      {"Ferlith", [] { engine::FindObjectOfType<ferlith::ObjectPieceDrag>()->ShowWrongMarker(); }},
      {"Nirvex", [] { engine::FindObjectOfType<nirvex::StageController1>()->ShowWrongMarker(); }},
      {"Cravint", [] { engine::FindObjectOfType<find::OrganizerManager>()->ShowWrongMarker(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Load(c.scene);
    StepFrames(1);
    engine::GameObject& marker = Find("WrongMarker");
    ASSERT_EQ(marker.transform().childCount(), 1);
    const float full = marker.transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x *
                       marker.GetComponentInParent<engine::Canvas>()->rootCanvas()->scale();
    c.showWrong();
    StepFrames(6);  // 0.1 s into the pop
    const float early = CrossWidth(marker);
    EXPECT_GT(early, 0.1f * full);
    EXPECT_LT(early, 0.7f * full);
    StepSeconds(0.5);
    EXPECT_NEAR(CrossWidth(marker), 0.75f * full, 0.5f);
    StepSeconds(0.2);
    EXPECT_FALSE(marker.activeInHierarchy());
  }
}

}  // namespace
}  // namespace find_test
