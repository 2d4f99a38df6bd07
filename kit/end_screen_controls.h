// EndScreenControls: the references an end of the game takes over, shared by every component that ends a game (an
// arriving enemy, a falling castle): the upgrade button and panel that hide, then the end screen that shows.
//
// A component holds it as a described base, so its content keeps the fields "UpGradeButton" and "UpGradeUI".
#pragma once

#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace kit {

struct EndScreenControls {
  engine::Ref<engine::GameObject> UpGradeButton;  ///< the game's upgrade button, hidden at the end
  engine::Ref<engine::GameObject> UpGradeUI;      ///< the game's upgrade panel, hidden at the end

  /// Hides the upgrade button and the panel, then shows `screen` (each one when set).
  void ShowEndScreen(const engine::Ref<engine::GameObject>& screen) const;

  BOOST_DESCRIBE_CLASS(EndScreenControls, (), (UpGradeButton, UpGradeUI), (), ())
};

}  // namespace kit
