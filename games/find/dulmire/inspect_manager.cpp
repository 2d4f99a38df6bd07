/*
 * Keeps the list of items still to remove and starts the clear when a removal empties it. Items
 * register through Instance before they are removed: registering runs no clear test.
 */
#include "games/find/dulmire/inspect_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace dulmire {

using engine::GameObject;
using engine::Ref;

namespace {
constexpr float kClearDelaySeconds = 0.7f;
}

Ref<InspectManager> InspectManager::Instance;

void InspectManager::Awake() {
  if (Instance) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void InspectManager::RegisterCorrectItem(GameObject* item) {
  if (std::find(correctItems.begin(), correctItems.end(), item) == correctItems.end()) correctItems.emplace_back(item);
}

void InspectManager::RemoveCorrectItem(GameObject* item) {
  const auto it = std::find(correctItems.begin(), correctItems.end(), item);
  if (it == correctItems.end()) return;
  correctItems.erase(it);
  CheckGameClear();
}

// Tests only for an empty list, so a direct call before any item registers starts the clear too.
void InspectManager::CheckGameClear() {
  if (!correctItems.empty()) return;
  engine::Log::Info("InspectManager: every marked item is in the dust box; the clear screen follows.");
  if (fingerUI) fingerUI->SetActive(false);
  // The callback holds its own handle to the canvas, so it reads nothing from the manager 0.7 s
  // later.
  Ref<GameObject> canvas = clearCanvas;
  engine::Tweens::DelayedCall(
      kClearDelaySeconds,
      [canvas] {
        if (canvas) canvas->SetActive(true);
      },
      true);
}

ENGINE_REGISTER_COMPONENT(InspectManager)

}  // namespace dulmire
