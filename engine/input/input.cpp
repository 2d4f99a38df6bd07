/*
 * Turns queued pointer, key and scroll events into per-frame state that the static getters read.
 * Feed calls and due replay events only append to one queue; Sample, hooked into the Input phase,
 * clears the old edges, drains the queue in order, routes button 0 to PointerRouter and then steps
 * the smoothed axes. A second hook, after each physics step, marks the physics edges as seen so
 * that the next Sample may drop them. All of it shares the single InputState behind state().
 */
#include "engine/input/input.h"

#include <array>
#include <cmath>
#include <set>
#include <variant>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/pointer_router.h"
#include "engine/input/replay.h"
#include "engine/render/camera.h"
#include "engine/ui/detail/ui_tree.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);
// At 3 per second a held key takes a third of a second to bring its axis from 0 to 1.
constexpr float kAxisSensitivity = 3;  // units per second toward the pressed direction
constexpr float kAxisGravity = 3;      // units per second back to rest
constexpr float kMouseAxisScale = 0.1f;

struct PointerEvent {
  enum Kind { Down, Move, Up } kind;
  Vector2 px;
  int button;
};
struct KeyEvent {
  KeyCode key;
  bool down;
};
struct ScrollEvent {
  float notches;
};
using Event = std::variant<PointerEvent, KeyEvent, ScrollEvent>;

// Edges seen by Update-time readers (this frame) and by physics-time readers (since the last frame that stepped).
template <int N>
struct Edges {
  // Set writes each edge twice: down and up last one sample, while physDown and physUp stay until
  // a sample that follows a physics step.
  std::array<bool, N> held{}, down{}, up{}, physDown{}, physUp{};
  void ClearFrame() {
    down.fill(false);
    up.fill(false);
  }
  void ClearPhysics() {
    physDown.fill(false);
    physUp.fill(false);
  }
  bool Down(int i) const { return FrameLoop::inFixedStep() ? physDown[i] : down[i]; }
  bool Up(int i) const { return FrameLoop::inFixedStep() ? physUp[i] : up[i]; }
  // Including Down makes a press and release within one frame still read as held for that frame.
  bool Held(int i) const { return held[i] || Down(i); }
  // Answers whether the state changed (a repeated down or an up without down is ignored).
  bool Set(int i, bool on) {
    // PointerRouter is called only when this answers true for button 0, so a repeated down cannot
    // route a second press.
    if (held[i] == on) return false;
    held[i] = on;
    (on ? down : up)[i] = true;
    (on ? physDown : physUp)[i] = true;
    return true;
  }
};

struct InputState {
  Edges<kButtons> buttons;
  Edges<kKeys> keys;
  Vector2 position;
  Vector2 frameStartPosition;
  Vector2 delta;
  float scroll = 0;
  // Set after a step but acted on only by the next Sample, so all steps of one frame see the same
  // edges.
  bool physicsSawEdges = false;
  float horizontal = 0, vertical = 0;
  std::vector<Event> queue;
  Replay replay;
  std::size_t replayNext = 0;
  std::int64_t replayStartMicros = 0;
  std::set<std::string> unknownAxes;
};

InputState& state() {
  static InputState s;
  return s;
}

// Leaves px untouched when it fails. A world point is projected with the main camera as it stands
// when the event falls due, not when the replay was loaded.
bool ResolvePoint(const ReplayPoint& p, Vector2& px) {
  if (!p.world) {
    px = p.pixels;
    return true;
  }
  // Every world-point event fails the same way while the scene has no camera; say it once, then count.
  static RepeatedLog noCamera(LogLevel::Error);
  Camera* cam = Camera::main();
  if (!cam) {
    noCamera.Write("Replay: no main camera to turn the world point " + p.worldPoint.ToString() + " into a screen point",
                   "no main camera");
    return false;
  }
  noCamera.End("no main camera");
  Vector3 s = cam->WorldToScreenPoint(p.worldPoint);
  px = {s.x, s.y};
  return true;
}

void QueueReplayEvent(const ReplayEvent& e) {
  InputState& s = state();
  switch (e.type) {
    case ReplayEvent::Type::Key:
      s.queue.emplace_back(KeyEvent{e.key, e.down});
      return;
    case ReplayEvent::Type::Scroll:
      s.queue.emplace_back(ScrollEvent{e.scroll});
      return;
    default:
      break;
  }
  // The fallback for an event that carries no point: the pointer position applied so far.
  Vector2 px = s.position;
  if (e.interpolated) {
    Vector2 a, b;
    if (!ResolvePoint(e.from, a) || !ResolvePoint(e.to, b)) return;
    // Both ends are resolved to pixels before blending: from (100, 0) to (300, 0) with blend 0.25
    // gives (150, 0).
    px = a + (b - a) * e.blend;
  } else if (e.hasPoint && !ResolvePoint(e.point, px)) {
    return;
  }
  PointerEvent::Kind k = e.type == ReplayEvent::Type::Down ? PointerEvent::Down
                         : e.type == ReplayEvent::Type::Up ? PointerEvent::Up
                                                           : PointerEvent::Move;
  s.queue.emplace_back(PointerEvent{k, px, e.button});
}

// With value 0.5, target -1 and dt 0.1, the value first drops to 0 and then moves to -0.3.
// MoveTowards stops at the target, so a long frame cannot overshoot.
float StepAxis(float value, float target, float dt) {
  // Reversing snaps through zero; releasing falls back to rest.
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
  if (target == 0) return Mathf::MoveTowards(value, 0, kAxisGravity * dt);
  return Mathf::MoveTowards(value, target, kAxisSensitivity * dt);
}

// Opposite directions cancel to 0, and holding both keys of one direction still counts once.
float RawKeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
  float v = 0;
  if (Input::GetKey(neg1) || Input::GetKey(neg2)) v -= 1;
  if (Input::GetKey(pos1) || Input::GetKey(pos2)) v += 1;
  return v;
}

void Sample() {
  InputState& s = state();
  // Must run before this frame's events are applied. A press in a frame without steps survives
  // here until a step has run; the sample after that clears it.
  if (s.physicsSawEdges) {
    s.buttons.ClearPhysics();
    s.keys.ClearPhysics();
    s.physicsSawEdges = false;
  }
  s.buttons.ClearFrame();
  s.keys.ClearFrame();
  s.scroll = 0;
  s.frameStartPosition = s.position;

  // Replay events due by now join the queue after what the hosts fed.
  if (s.replayNext < s.replay.events.size()) {
    const std::int64_t elapsed = Time::realMicros() - s.replayStartMicros;
    // Stops at the first event not yet due, so events are expected in time order. An event at 0.05
    // s is 50000 microseconds: it plays at elapsed 49999 but waits at 49998.
    while (s.replayNext < s.replay.events.size()) {
      const ReplayEvent& e = s.replay.events[s.replayNext];
      // A microsecond of slack: frame times of 1/60 s land a hair under whole milliseconds.
      if (static_cast<std::int64_t>(std::llround(e.t * 1e6)) > elapsed + 1) break;
      // Advancing first means an event whose point cannot be resolved is dropped, not tried again
      // next frame.
      ++s.replayNext;
      QueueReplayEvent(e);
    }
  }

  // Layout is settled before any press is routed, so UI is looked up at its current place.
  ui_detail::SettleLayout(Screen::width(), Screen::height());
  bool pressed = false;
  std::vector<Event> events;
  // Handlers called by the router may feed new events; the swap leaves those for the next frame
  // and keeps this loop's vector unchanged.
  events.swap(s.queue);
  for (const Event& ev : events) {
    if (const auto* p = std::get_if<PointerEvent>(&ev)) {
      // Stored before routing, so a handler reading mousePosition gets this event's point.
      // mouseDelta still holds the previous frame's value until the loop ends.
      s.position = p->px;
      // Set comes before the test for button 0 in the condition below, so the other buttons record
      // their edges too but are never routed.
      const int b = p->button;
      if (p->kind == PointerEvent::Move) {
        PointerRouter::Move(p->px);
      } else if (b >= 0 && b < kButtons && s.buttons.Set(b, p->kind == PointerEvent::Down) && b == 0) {
        if (p->kind == PointerEvent::Down) {
          pressed = true;
          PointerRouter::Press(p->px);
        } else {
          PointerRouter::Release(p->px);
        }
      }
    } else if (const auto* k = std::get_if<KeyEvent>(&ev)) {
      const int i = static_cast<int>(k->key);
      // Index 0 is refused here and in the getters, so it never counts as a key.
      if (i > 0 && i < kKeys) s.keys.Set(i, k->down);
    } else if (const auto* sc = std::get_if<ScrollEvent>(&ev)) {
      s.scroll += sc->notches;
    }
  }
  s.delta = s.position - s.frameStartPosition;
  const float dt = Time::unscaledDeltaTime();
  // Needs the key states applied above. The unscaled dt keeps the axes independent of time scale.
  s.horizontal = StepAxis(s.horizontal, Input::GetAxisRaw("Horizontal"), dt);
  s.vertical = StepAxis(s.vertical, Input::GetAxisRaw("Vertical"), dt);
  // Uses held itself, not Held(), so a press already released within this frame is skipped.
  if (s.buttons.held[0]) PointerRouter::EndOfFrameEvents(pressed);
}

// Initialising this constant registers the hooks at program start; its value is never read.
[[maybe_unused]] const bool g_installed = [] {
  FrameLoop::AddHook(FramePhase::Input, 0, [] { Sample(); });
  // Runs after each step's simulation: the edges latched for physics have now been seen.
  FrameLoop::AddHook(FramePhase::PhysicsStep, 1000, [] { state().physicsSawEdges = true; });
  World::AddResetHandler([] { Input::ResetState(); });
  return true;
}();

}  // namespace

// The range check comes first because the edge arrays are indexed without one.
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < kButtons && state().buttons.Down(button); }
bool Input::GetMouseButton(int button) { return button >= 0 && button < kButtons && state().buttons.Held(button); }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < kButtons && state().buttons.Up(button); }
Vector3 Input::mousePosition() { return {state().position.x, state().position.y, 0}; }
Vector2 Input::mouseDelta() { return state().delta; }
int Input::touchCount() { return state().buttons.held[0] ? 1 : 0; }
Vector2 Input::mouseScrollDelta() { return {0, state().scroll}; }

bool Input::GetKey(KeyCode key) {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeys && state().keys.Held(i);
}
bool Input::GetKeyDown(KeyCode key) {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeys && state().keys.Down(i);
}
bool Input::GetKeyUp(KeyCode key) {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeys && state().keys.Up(i);
}
bool Input::anyKey() {
  for (int i = 1; i < kKeys; ++i)
    if (state().keys.Held(i)) return true;
  // Inside a fixed step Held also counts latched presses, so a tap from an earlier frame without
  // steps still answers true.
  for (int b = 0; b < kButtons; ++b)
    if (state().buttons.Held(b)) return true;
  return false;
}

float Input::GetAxisRaw(const std::string& name) {
  if (name == "Horizontal") return RawKeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
  if (name == "Vertical") return RawKeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
  if (name == "Mouse X") return state().delta.x * kMouseAxisScale;
  if (name == "Mouse Y") return state().delta.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return state().scroll * kMouseAxisScale;
  // insert reports true only for a name not met before, which limits the error to once per name
  // until ResetState empties the set.
  if (state().unknownAxes.insert(name).second) Log::Error("Input Axis " + name + " is not setup.");
  return 0;
}

float Input::GetAxis(const std::string& name) {
  if (name == "Horizontal") return state().horizontal;
  if (name == "Vertical") return state().vertical;
  // Only the two key axes are smoothed; other names, unknown ones included, are answered by
  // GetAxisRaw.
  return GetAxisRaw(name);
}

void Input::FeedPointerDown(Vector2 px, int button) {
  state().queue.emplace_back(PointerEvent{PointerEvent::Down, px, button});
}
void Input::FeedPointerMove(Vector2 px) { state().queue.emplace_back(PointerEvent{PointerEvent::Move, px, 0}); }
void Input::FeedPointerUp(Vector2 px, int button) {
  state().queue.emplace_back(PointerEvent{PointerEvent::Up, px, button});
}
void Input::FeedKey(KeyCode key, bool down) { state().queue.emplace_back(KeyEvent{key, down}); }
void Input::FeedScroll(float notches) { state().queue.emplace_back(ScrollEvent{notches}); }

bool Input::LoadReplayFile(const std::string& path, std::string& error) {
  Replay r;
  // Parsing into a local leaves a replay already running undisturbed when the file fails to load.
  if (!Replay::LoadFile(path, r, error)) return false;
  PlayReplay(r);
  return true;
}

// Replaces any replay in progress, but keeps held buttons and keys as well as events already
// queued.
void Input::PlayReplay(const Replay& replay) {
  InputState& s = state();
  s.replay = replay;
  s.replayNext = 0;
  s.replayStartMicros = Time::realMicros();
}

// Turns false once the last event has been taken from the replay, and is false from the start for
// an empty one.
bool Input::replayRunning() { return state().replayNext < state().replay.events.size(); }

void Input::ResetState() {
  // Also discards queued events that were not applied yet. The router keeps its state apart from
  // InputState, so it is reset separately.
  state() = InputState{};
  PointerRouter::Reset();
}

}  // namespace engine
