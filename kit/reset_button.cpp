#include "kit/reset_button.h"

#include "engine/core/scene.h"
#include "engine/platform/player_prefs.h"

namespace kit {

void ResetButton::ResetButtonPress() {
  if (saveDataManager) {
    engine::PlayerPrefs::DeleteAll();
    saveDataManager->LoadData();
  }
  const engine::Scene& scene = engine::SceneManager::GetActiveScene();
  // A scene opened from a file outside the build list has no name to load by; its file serves instead.
  engine::SceneManager::LoadScene(scene.buildIndex() >= 0 || scene.path().empty() ? scene.name() : scene.path());
}

ENGINE_REGISTER_COMPONENT(ResetButton)

}  // namespace kit
