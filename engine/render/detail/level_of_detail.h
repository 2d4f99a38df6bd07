// Lighter stand-ins for the round primitives when they are small on screen (the software rasteriser pays per
// vertex). Internal to engine/render.
#pragma once

#include "engine/render/mesh.h"

namespace engine::render_detail {

/// At or above this radius on screen (pixels) the full mesh is drawn.
inline constexpr float kFullDetailPixels = 48;
/// At or above this radius the middle form is drawn, below it the lightest.
inline constexpr float kMidDetailPixels = 16;

/// The mesh to draw for `mesh` covering `pixelRadius` pixels: a lighter form of a round primitive, else `mesh`.
const Mesh* LevelOfDetail(const Mesh& mesh, float pixelRadius);

}  // namespace engine::render_detail
