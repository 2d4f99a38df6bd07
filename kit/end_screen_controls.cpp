/*
 * Clears the upgrade controls away before an end screen appears, skipping whichever reference is
 * unset.
 */
#include "kit/end_screen_controls.h"

namespace kit {

void EndScreenControls::ShowEndScreen(const engine::Ref<engine::GameObject>& screen) const {
  if (UpGradeButton) UpGradeButton->SetActive(false);
  if (UpGradeUI) UpGradeUI->SetActive(false);
  if (screen) screen->SetActive(true);
}

}  // namespace kit
