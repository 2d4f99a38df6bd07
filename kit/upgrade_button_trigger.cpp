/*
 * Switches the button's whole game object on and off; start, entry and exit all go through
 * ShowButton, the one place that tests for an unset button.
 */
#include "kit/upgrade_button_trigger.h"

#include "engine/physics/collider.h"

namespace kit {

void UpgradeButtonTrigger::Start() { ShowButton(false); }

void UpgradeButtonTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) ShowButton(true);
}

void UpgradeButtonTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) ShowButton(false);
}

void UpgradeButtonTrigger::ShowButton(bool on) {
  if (upgradeButton) upgradeButton->gameObject().SetActive(on);
}

ENGINE_REGISTER_COMPONENT(UpgradeButtonTrigger)

}  // namespace kit
