// A scene's game phase, its screen layers and the phase-change broadcast.
//
// At most one GameManager per scene. On its first frame it enters GAME, shows the GAME layers and then notifies the
// listeners of onStateChanged. Every setter stores its phase, notifies the listeners first (a listener may call
// another setter), then reads the phase back and shows the layers of that phase. onStateChanged is class-wide: a
// listener stays across scenes until it removes itself. The four layer objects must be set in the scene.
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

#include "engine/content/registry.h"
#include "engine/core/event.h"

namespace kit {

enum class GameState : std::int32_t { MOVIE = 0, MENU = 1, GAME = 2, LEVELCOMPLETE = 3, GAMEOVER = 4, GAMEOVERCAM = 5 };
BOOST_DESCRIBE_ENUM(GameState, MOVIE, MENU, GAME, LEVELCOMPLETE, GAMEOVER, GAMEOVERCAM)

/// Enum text as logs write it ("LEVELCOMPLETE"); the number for a value outside the enumeration.
const char* ToString(GameState state);

class GameManager final : public engine::Component {
 public:
  /// The phase-change broadcast, called with the new phase.
  static inline engine::Event<kit::GameState> onStateChanged;

  engine::Ref<engine::GameObject> menuUI;       ///< menu screen layer
  engine::Ref<engine::GameObject> gameClearUI;  ///< clear screen layer
  engine::Ref<engine::GameObject> gameOverUI;   ///< game-over screen layer
  engine::Ref<engine::GameObject> tapButtonUI;  ///< tap-to-play button layer
  kit::GameState gameState = kit::GameState::MOVIE;  ///< the current phase

  /// The current phase.
  kit::GameState GameState() const { return gameState; }

  /// @name Phase setters (bindable to screen buttons)
  ///@{
  void SetGameState();
  void SetMenuState();
  void SetLevelCompleteState();
  void SetGameOverState();
  void SetGameOverCamState();
  ///@}

  BOOST_DESCRIBE_CLASS(GameManager, (engine::Component),
                       (menuUI, gameClearUI, gameOverUI, tapButtonUI, gameState, SetGameState, SetMenuState,
                        SetLevelCompleteState, SetGameOverState, SetGameOverCamState),
                       (), ())

  void Start() override;

 private:
  void SetState(kit::GameState state);
  /// Switches the four layers for `state`, in the order menu, clear, game over, tap button.
  void ShowLayers(kit::GameState state);
};

}  // namespace kit
