// What both Knife cutters share: the cutting plane of a blade line moving at a velocity, and the physics of a new
// hull.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace knife {

/// The plane normal of a blade from `start` to `end` moving at `velocity`: normalise((end - start) x velocity),
/// zero when that cross product is 1e-5 long or less (a blade at rest or moving along itself).
engine::Vector3 BladeNormal(engine::Vector3 start, engine::Vector3 end, engine::Vector3 velocity);

/// Gives a hull a body and a convex collider of its own mesh, then pushes it by an explosion force of `force`
/// centred on its own position: its mass sits at its volume centroid, so each half flies off its own side.
void SetUpHullBody(engine::GameObject& hull, float force, float radius);

}  // namespace knife
