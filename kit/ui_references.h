// Reference-only interface components of the kit: they hold what the scenes bind to them and have no behaviour.
#pragma once

#include <string>

#include "engine/content/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kit {

/// Marks an upgrade button.
class UpGradeButton final : public engine::Component {
 public:
  BOOST_DESCRIBE_CLASS(UpGradeButton, (engine::Component), (), (), ())
};

/// A price-table data asset (no fields).
class UpgradePrice final : public engine::Asset {
 public:
  std::string TypeName() const override { return "UpgradePrice"; }
  BOOST_DESCRIBE_CLASS(UpgradePrice, (engine::Asset), (), (), ())
};

/// The coin counter label.
class CoinUI final : public engine::Component {
 public:
  engine::Ref<engine::Text> coinText;  ///< the label
  BOOST_DESCRIBE_CLASS(CoinUI, (engine::Component), (coinText), (), ())
};

/// The "got an item" screen.
class GetItemUI final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _getAxe;  ///< the item shown
  BOOST_DESCRIBE_CLASS(GetItemUI, (engine::Component), (_getAxe), (), ())
};

/// The settings screen: two toggle images and their on and off pictures (sprite names).
class SettingUI final : public engine::Component {
 public:
  engine::Ref<engine::Image> _haptic;  ///< the vibration toggle
  engine::Ref<engine::Image> _sound;   ///< the sound toggle
  std::string _soundOn;                ///< sprite names of the two states of each toggle
  std::string _soundOff;
  std::string _hapticOn;
  std::string _hapticOff;
  BOOST_DESCRIBE_CLASS(SettingUI, (engine::Component), (_haptic, _sound, _soundOn, _soundOff, _hapticOn, _hapticOff),
                       (), ())
};

/// An empty script kept for the scenes that carry it.
class NewBehaviourScript final : public engine::Component {
 public:
  BOOST_DESCRIBE_CLASS(NewBehaviourScript, (engine::Component), (), (), ())
};

/// An empty input holder kept for the scenes that carry it.
class InputManager1 final : public engine::Component {
 public:
  BOOST_DESCRIBE_CLASS(InputManager1, (engine::Component), (), (), ())
};

}  // namespace kit
