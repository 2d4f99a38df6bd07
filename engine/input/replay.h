// Replays: scripted pointer and key input played on the unscaled game clock (the app's --replay FILE, tests).
//
// A replay file is JSON:
//   {"scene": "Grumbel",                                        optional: the build-list scene it plays
//    "events": [
//     {"t": 1.0, "type": "down", "x": 360, "y": 640},           press the primary pointer at a pixel
//     {"t": 1.2, "type": "move", "x": 400, "y": 640},           move it (held or not)
//     {"t": 1.5, "type": "up"},                                 release it (where it is, or at "x"/"y")
//     {"t": 2.0, "type": "tap", "x": 100, "y": 200, "hold": 0.05},                 down, then up after "hold" s
//     {"t": 3.0, "type": "drag", "from": [100, 200], "to": [300, 200], "duration": 0.5},
//     {"t": 3.0, "type": "drag", "points": [[100, 200], [300, 200], [300, 600]], "duration": 1},
//     {"t": 4.0, "type": "down", "world": [0, 1, 2]},            a world point seen through the main camera
//     {"t": 5.0, "type": "key", "key": "Space", "down": true},   a key goes down (false: up)
//     {"t": 5.5, "type": "scroll", "delta": 1}                    scroll wheel notches (up positive)
//   ]}
// "t" is seconds of unscaled game clock from the start of play (the app: from launch), >= 0; events apply in the
// first frame whose clock has reached their time, in time order (file order for equal times).
// Pixels have the origin at the bottom-left, y up. A point is "x" and "y", or "world": [x, y, z] (resolved through
// the main camera when the event applies); in "from", "to" and "points" a point is [x, y] or {"world": [x, y, z]}.
// "drag" presses at its first point (unless "press": false), moves along its points over "duration" seconds
// (default 0.5) in steps of "step" seconds (default 1/60), and releases at the last point (unless "release":
// false). "tap" holds for "hold" seconds (default 0.05). "button" (0 primary, 1 right, 2 middle) is optional on
// down, up and tap. Unknown fields and types are errors, reported with the file, the event index and the field:
//   "replays/quorvel.json: events[3]: field 'x': expected a number, got a string".
// Limits (Replay::kMax...): times up to 86400 s, coordinates up to 1e7 in size, 100000 steps in one drag, 1000000
// events in all (taps and drags expanded), arrays and objects nested at most 256 deep, and a file of at most 64 MiB
// (checked before it is read).
// The scene a replay plays is its "scene" field or, without one, follows from its file name: the name's first
// '_'-separated word is the scene's name in lower case (content/replays/grumbel_play.json plays Grumbel).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

/// A point of a replay event: pixels, or a world point resolved through the main camera when it applies.
struct ReplayPoint {
  bool world = false;
  Vector2 pixels;
  Vector3 worldPoint;
};

struct ReplayEvent {
  enum class Type { Down, Move, Up, Key, Scroll };
  Type type = Type::Move;
  /// Seconds of unscaled clock from the start of play.
  double t = 0;
  bool hasPoint = false;
  ReplayPoint point;
  /// A move interpolated between two points (drags): the point is `from` + (`to` - `from`) x `blend`, each resolved
  /// when the move applies.
  bool interpolated = false;
  ReplayPoint from, to;
  float blend = 0;
  int button = 0;
  KeyCode key = KeyCode::None;
  bool down = false;
  float scroll = 0;
};

class Replay {
 public:
  /// Limits a replay file must keep: event times, holds and durations in seconds; pixel and world coordinates and
  /// scroll notches in size; steps of one drag; expanded events of the whole file.
  static constexpr double kMaxSeconds = 86400;
  static constexpr double kMaxCoordinate = 1e7;
  static constexpr double kMaxDragSteps = 100000;
  static constexpr std::size_t kMaxEvents = 1000000;
  /// Largest replay file read: kMaxEvents events as they are written take about 60 bytes each.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  /// Parses replay text; `source` names the file in errors. False with `error` set; `out` is then empty.
  static bool Parse(const std::string& text, const std::string& source, Replay& out, std::string& error);
  /// Reads and parses a file: a regular file of at most kMaxFileBytes, refused unread when larger.
  static bool LoadFile(const std::string& path, Replay& out, std::string& error);

  /// The scene it plays as the file names it ("scene"); "" when the file does not say.
  std::string scene;
  /// Expanded events (taps and drags become downs, moves and ups), in time order.
  std::vector<ReplayEvent> events;
  /// The scene it plays, in lower case: `scene`, else the first '_'-separated word of the file name at `path`.
  std::string SceneKey(const std::string& path) const;
  /// Time of the last event, seconds.
  double duration() const { return events.empty() ? 0 : events.back().t; }
};

}  // namespace engine
