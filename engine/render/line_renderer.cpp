/*
 * Guards access to a line's points by index and rebuilds the world-space points and bounding box
 * from them on each call, so edits to the list show at the next query.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedErrors(LogLevel::Error);
}  // namespace


ENGINE_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::set_positionCount(int n) { positions.resize(n > 0 ? n : 0); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    repeatedErrors.Write("LineRenderer.SetPosition index out of bounds: " + std::to_string(index) + " (" +
               std::to_string(positionCount()) + " points) on " + gameObject().name());
    return;
  }
  positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions[index];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<Vector3> out;
  out.reserve(positions.size());
  const Matrix4x4& m = transform().localToWorldMatrix();
  for (const auto& p : positions) out.push_back(m.MultiplyPoint(p));
  return out;
}

Bounds LineRenderer::bounds() const {
  auto pts = WorldPositions();
  // Without points there is no pts[0] to start the box from, so the base class answers.
  if (pts.empty()) return Renderer::bounds();
  Bounds b(pts[0], Vector3::zero());
  for (const auto& p : pts) b.Encapsulate(p);
  // Half the widest end pads all three axes, since the ribbon may turn any way to face the camera:
  // widths 0.2 and 0.6 with multiplier 2 give 0.6.
  float w = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  b.extents += Vector3(w, w, w);
  return b;
}

}  // namespace engine
