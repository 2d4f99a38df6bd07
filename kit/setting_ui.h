// SettingUI: a reference-only component of the kit (what the scenes bind to it; no behaviour).
#pragma once

#include <string>

#include "engine/content/registry.h"
#include "engine/ui/image.h"

namespace kit {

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

}  // namespace kit
