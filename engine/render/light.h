// Lights and the scene's ambient light.
//
// The renderer lights lit materials with one directional light (the first enabled `Light` of type Directional on
// an active object) plus the ambient colour; no shadows. A light shines along its transform's +z. Without any
// light, a default white light turned by (50, -30, 0) degrees shines, so a scene without one is still readable.
// Point and spot lights are accepted in content and not drawn.
#pragma once

#include <boost/describe.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
BOOST_DESCRIBE_ENUM(LightType, Spot, Directional, Point)

class Light final : public Component {
 public:
  /// @name Serialized fields
  ///@{
  LightType lightType = LightType::Directional;  ///< ("type" names the component in content files)
  Color color = Color::white();
  float intensity = 1;
  float range = 10;  ///< world units (point and spot; not drawn)
  ///@}

  /// The light the renderer uses, or null (then the default light shines).
  static Light* mainLight();

  std::string TypeName() const override { return "Light"; }
  BOOST_DESCRIBE_CLASS(Light, (Component), (lightType, color, intensity, range), (), ())
};

/// Scene-wide lighting values (reset with the world).
class RenderSettings {
 public:
  /// Ambient light added to every lit surface (default 0.4, 0.4, 0.45).
  static Color ambientLight();
  static void set_ambientLight(Color c);
};

}  // namespace engine
