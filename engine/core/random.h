// The one seedable random source of the engine (--seed N). Every random draw of the games and the tween shakes
// comes from here, so a fixed seed plays the same game.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  /// Float in [min, max] (both ends included).
  static float Range(float min, float max);
  /// Integer in [min, max) (max excluded); min when max <= min.
  static int Range(int min, int max);
  /// Float in [0, 1].
  static float value();
  /// Point inside the unit sphere / circle; unit vector on the sphere.
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
};

}  // namespace engine
