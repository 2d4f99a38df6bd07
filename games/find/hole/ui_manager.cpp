/*
 * Ties the menu panel to the game-wide state event. Start subscribes and OnDestroy unsubscribes,
 * because the handler captures this component and must not outlive it.
 */
#include "games/find/hole/ui_manager.h"

#include "engine/core/game_object.h"

namespace hole {

void UIManager::Start() {
  listener_ = kit::GameManager::onStateChanged.Add(this, [this](kit::GameState s) { OnStateChanged(s); });
}

void UIManager::OnDestroy() {
  // A zero listener_ means Start never subscribed.
  if (listener_) kit::GameManager::onStateChanged.Remove(listener_);
  listener_ = 0;
}

void UIManager::OnStateChanged(kit::GameState state) {
  // States other than MENU and GAME leave the panel as it is.
  if (!menuPanel) return;
  if (state == kit::GameState::MENU) menuPanel->SetActive(true);
  if (state == kit::GameState::GAME) menuPanel->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(UIManager)

}  // namespace hole
