// LineRenderer: a ribbon through a list of points, turned to face the camera, unlit.
//
// Points are world positions (or local to the object when `useWorldSpace` is false). The width runs from
// `startWidth` to `endWidth` along the line (times `widthMultiplier`), the colour from `startColor` to
// `endColor`, multiplied by the material's main colour when a material is set. `loop` joins the last point to
// the first. Fewer than two points draw nothing.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
 public:
  /// @name Serialized fields
  ///@{
  std::vector<Vector3> positions;
  float startWidth = 0.1f;  ///< world units
  float endWidth = 0.1f;    ///< world units
  float widthMultiplier = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;
  ///@}

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Resizes the point list; new points are at the origin.
  void set_positionCount(int n);
  /// Sets point i; ignored (with a logged error) outside 0..positionCount-1.
  void SetPosition(int index, Vector3 p);
  /// Point i, or zero outside the list.
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points) { positions = points; }
  /// The points in world space.
  std::vector<Vector3> WorldPositions() const;
  Bounds bounds() const override;

  std::string TypeName() const override { return "LineRenderer"; }
  BOOST_DESCRIBE_CLASS(LineRenderer, (Renderer),
                       (positions, startWidth, endWidth, widthMultiplier, startColor, endColor, useWorldSpace, loop),
                       (), ())
};

}  // namespace engine
