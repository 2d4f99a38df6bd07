/*
 * Holds a scene's phase, announces each change and maps the phase to four screen layers. The
 * public setters all go through SetState, while Start enters GAME on a path of its own. Layers are
 * chosen from the stored phase, so the two agree once a change has finished.
 */
#include "kit/game_manager.h"

#include "engine/core/world.h"

namespace kit {

const char* ToString(GameState state) {
  // There is no default label, so a compiler can warn when a new phase has no name here.
  switch (state) {
    case GameState::MOVIE: return "MOVIE";
    case GameState::MENU: return "MENU";
    case GameState::GAME: return "GAME";
    case GameState::LEVELCOMPLETE: return "LEVELCOMPLETE";
    case GameState::GAMEOVER: return "GAMEOVER";
    case GameState::GAMEOVERCAM: return "GAMEOVERCAM";
  }
  return "unknown";
}

void GameManager::Start() {
  gameState = kit::GameState::GAME;
  // The layers go first here, unlike in SetState. A listener that then calls a setter gets its
  // layers shown by SetState, so nothing has to be redone after the broadcast.
  ShowLayers(gameState);
  if (onStateChanged.HasListeners()) onStateChanged.Invoke(gameState);
}

void GameManager::SetGameState() { SetState(kit::GameState::GAME); }
void GameManager::SetMenuState() { SetState(kit::GameState::MENU); }
void GameManager::SetLevelCompleteState() { SetState(kit::GameState::LEVELCOMPLETE); }
void GameManager::SetGameOverState() { SetState(kit::GameState::GAMEOVER); }
void GameManager::SetGameOverCamState() { SetState(kit::GameState::GAMEOVERCAM); }

void GameManager::SetState(kit::GameState state) {
  gameState = state;
  // A listener may switch the phase again; the layers follow the phase it leaves behind.
  if (onStateChanged.HasListeners()) onStateChanged.Invoke(state);
  // If a GAMEOVER listener calls SetMenuState, the inner call shows the MENU layers and this outer
  // one shows them again. Passing the parameter instead would bring the game-over layer back over
  // the menu.
  ShowLayers(gameState);
}

void GameManager::ShowLayers(kit::GameState state) {
  switch (state) {
    case kit::GameState::MENU:
    case kit::GameState::GAME:
      menuUI->SetActive(true);
      gameClearUI->SetActive(false);
      gameOverUI->SetActive(false);
      tapButtonUI->SetActive(true);
      break;
    // The menu and game-over layers are not touched in this phase and stay as the previous one
    // left them: coming from GAME, the menu layer remains on beside the clear screen.
    case kit::GameState::LEVELCOMPLETE:
      gameClearUI->SetActive(true);
      tapButtonUI->SetActive(false);
      break;
    case kit::GameState::GAMEOVER:
      menuUI->SetActive(false);
      gameClearUI->SetActive(false);
      gameOverUI->SetActive(true);
      tapButtonUI->SetActive(false);
      break;
    case kit::GameState::MOVIE:
    case kit::GameState::GAMEOVERCAM:
      menuUI->SetActive(false);
      gameClearUI->SetActive(false);
      gameOverUI->SetActive(false);
      tapButtonUI->SetActive(false);
      break;
  }
}

ENGINE_REGISTER_COMPONENT(GameManager)

namespace {
// Tests start every process-wide state fresh with the engine's reset.
[[maybe_unused]] const bool resetRegistered = [] {
  // The event is static and outlives every manager, so a listener left by one test would otherwise
  // be called in the next.
  engine::World::AddResetHandler([] { GameManager::onStateChanged.Clear(); });
  return true;
}();
}  // namespace

}  // namespace kit
