/*
 * Drives the pointer by feeding Input one event and then running a frame, so the event is routed
 * before the call returns. World variants turn their point into a pixel with ScreenOf and hand it
 * to the pixel version; taps and drags are chains of the single steps.
 */
#include "engine/input/testing/pointer.h"

#include <algorithm>

#include "engine/core/frame_loop.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace engine::testing {

Vector2 Pointer::ScreenOf(Vector3 world) {
  Camera* cam = Camera::main();
  if (!cam) return {};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

void Pointer::Press(Vector2 px) {
  Input::FeedPointerDown(px);
  FrameLoop::Frame();
}
void Pointer::PressWorld(Vector3 world) { Press(ScreenOf(world)); }

void Pointer::MoveTo(Vector2 px) {
  Input::FeedPointerMove(px);
  FrameLoop::Frame();
}
void Pointer::MoveToWorld(Vector3 world) { MoveTo(ScreenOf(world)); }

void Pointer::Release() {
  Vector3 p = Input::mousePosition();
  Release({p.x, p.y});
}
void Pointer::Release(Vector2 px) {
  Input::FeedPointerUp(px);
  FrameLoop::Frame();
}
void Pointer::ReleaseWorld(Vector3 world) { Release(ScreenOf(world)); }

void Pointer::Tap(Vector2 px) {
  Press(px);
  Release(px);
}
void Pointer::TapWorld(Vector3 world) { Tap(ScreenOf(world)); }

void Pointer::Drag(Vector2 from, Vector2 to, int frames) {
  Press(from);
  // A count of zero or less still makes one move to `to`; with 4 the stops lie at 1/4, 1/2, 3/4
  // and the end.
  frames = std::max(frames, 1);
  for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
  Release(to);
}
// Both ends are projected before the press, so a camera that moves during the drag does not bend
// it.
void Pointer::DragWorld(Vector3 from, Vector3 to, int frames) { Drag(ScreenOf(from), ScreenOf(to), frames); }

}  // namespace engine::testing
