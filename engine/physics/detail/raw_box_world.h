// Internal: the physics benchmark's reference, a world of boxes straight on Bullet with no engine objects, set up
// as the engine sets up its own world (solver settings, margins, materials). Bullet-free interface, because the
// benchmark programs do not see Bullet's headers.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine::physics_detail {

class RawBoxWorld {
 public:
  /// Unit boxes of 1 kg at `boxes`, and a static ground box of half-size `groundHalf` at `groundCenter`.
  RawBoxWorld(const std::vector<Vector3>& boxes, Vector3 groundCenter, Vector3 groundHalf);
  ~RawBoxWorld();
  void Step(float seconds);
  Vector3 Position(int box) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics_detail
