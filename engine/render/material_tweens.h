// Tween shortcuts for material colours, on the generic tweens of engine/tween. Each tween targets its material,
// so Tweens::Kill(material) stops it and a destroyed material ends it quietly.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"

namespace engine::Tweens {

/// Tweens the main colour to `end` over `duration` seconds.
Tween MaterialColor(Material& material, engine::Color end, float duration);
/// Tweens a named colour property ("_EmissionColor") to `end`.
Tween MaterialColor(Material& material, const std::string& property, engine::Color end, float duration);
/// Tweens only the alpha of the main colour to `endAlpha`.
Tween MaterialFade(Material& material, float endAlpha, float duration);
/// Tweens only the alpha of a named colour property to `endAlpha`.
Tween MaterialFade(Material& material, const std::string& property, float endAlpha, float duration);

}  // namespace engine::Tweens
