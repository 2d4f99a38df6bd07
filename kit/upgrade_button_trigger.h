// UpgradeButtonTrigger: a trigger zone that shows an upgrade button while the player stands in it.
//
// The button is hidden on the first frame, shown when a collider tagged "Player" enters and hidden when one leaves
// (entries are not counted: one exit hides it). An unset button is left alone everywhere.
#pragma once

#include "engine/content/registry.h"
#include "engine/ui/button.h"

namespace kit {

class UpgradeButtonTrigger final : public engine::Component {
 public:
  engine::Ref<engine::Button> upgradeButton;  ///< shown while the player stands in the zone

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(UpgradeButtonTrigger, (engine::Component), (upgradeButton), (), ())

 private:
  void ShowButton(bool on);
};

}  // namespace kit
