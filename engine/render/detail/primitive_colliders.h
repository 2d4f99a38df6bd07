// The collider a primitive object gets from CreatePrimitive. Internal to engine/render.
#pragma once

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"

namespace engine::render_detail {

/// Adds the physics collider matching a primitive's shape to `go`.
void AddPrimitiveCollider(GameObject& go, PrimitiveType type);

}  // namespace engine::render_detail
