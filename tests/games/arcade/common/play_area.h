// Play-area checks for the arcade scene tests: a drag held toward an edge of the screen, watched frame by frame,
// and whether an effect still shows anything.
#pragma once

#include <functional>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/input/testing/pointer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace arcade_test {

/// The four edges of the portrait screen, as drags from its middle.
inline const engine::Vector2 kTowardEdges[] = {{330, 0}, {-330, 0}, {0, 600}, {0, -600}};

/// Presses in the middle of the screen, drags `toward` and holds for `frames` frames, checking `inside` after each;
/// releases and answers whether it held throughout.
inline bool HoldDragKeeps(engine::Vector2 toward, int frames, const std::function<bool()>& inside) {
  using engine::testing::Pointer;
  const engine::Vector2 middle{360, 640};
  Pointer::Press(middle);
  Pointer::MoveTo(middle + toward);
  bool held = inside();
  for (int i = 0; i < frames && held; ++i) {
    engine::FrameLoop::RunFrames(1);
    held = inside();
  }
  Pointer::Release();
  return held;
}

/// Whether anything under `effect` still draws: a live particle system or an enabled mesh renderer.
inline bool StillShows(engine::GameObject& effect) {
  if (!effect.activeInHierarchy()) return false;
  for (engine::ParticleSystem* ps : effect.GetComponentsInChildren<engine::ParticleSystem>())
    if (ps->IsAlive()) return true;
  for (engine::MeshRenderer* r : effect.GetComponentsInChildren<engine::MeshRenderer>())
    if (r->enabled()) return true;
  return false;
}

}  // namespace arcade_test
