/*
 * Turns a replay's JSON text into a time-sorted list of input events, and works out the scene key
 * of a replay. LoadFile reads a regular file of limited size and hands its text to Parse, which
 * checks the top level and passes each entry of "events" to ReadEvent. ReadEvent takes the fields
 * through an EventReader and appends one event or, for taps and drags, several. A problem in an
 * entry is thrown as an EventError and caught in Parse, which adds the source and the entry's
 * index and returns false. The output is cleared first and filled only after every check has
 * passed.
 */
#include "engine/input/replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/content/json_text.h"
#include "engine/content/registry.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A problem in one event: the field it is about ("" for the event as a whole) and what is wrong.
struct EventError {
  // Can be text from the file itself (OnlyFields puts an unknown key here), which is why Parse
  // quotes it through Excerpt. Points of a drag are named with their index, as "points[2]".
  std::string field;
  std::string message;
};

std::string KindOf(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

// A limit or count as plain digits ("86400", "100000").
std::string Limit(double v) {
  // Sizes reach here unbounded, since a tiny "step" makes a drag's step count huge. From 1e15 on,
  // the short exponent form keeps the text within the buffer, where plain digits would be cut off.
  char buf[48];
  std::snprintf(buf, sizeof buf, v < 1e15 ? "%.0f" : "%.3g", v);
  return buf;
}

// Typed access to one event's fields. It keeps a reference, so the JSON value must outlive the
// reader, and the value must be an object. Each getter tests the JSON type before converting: the
// JSON library's own exceptions are not EventErrors, and Parse's handler around ReadEvent would
// not catch them.
class EventReader {
 public:
  explicit EventReader(const Json& e) : e_(e) {}

  bool Has(const char* key) const { return e_.contains(key); }

  double Number(const char* key, bool required, double fallback = 0) const {
    // Only an absent key gets the fallback. A key set to null counts as present and fails the type
    // test below.
    if (!Has(key)) {
      if (required) throw EventError{key, "missing"};
      return fallback;
    }
    const Json& v = e_.at(key);
    if (!v.is_number()) throw EventError{key, "expected a number, got " + KindOf(v)};
    double d = v.get<double>();
    if (!std::isfinite(d)) throw EventError{key, "expected a finite number"};
    return d;
  }

  /// A number of seconds from 0 to kMaxReplaySeconds.
  double Seconds(const char* key, bool required, double fallback = 0) const {
    // The fallback passes through the same range checks as a value from the file. Zero is accepted
    // here; a caller that needs more, as a drag's duration does, tests for it.
    const double d = Number(key, required, fallback);
    if (d < 0) throw EventError{key, "must not be negative"};
    if (d > Replay::kMaxSeconds) throw EventError{key, "must be at most " + Limit(Replay::kMaxSeconds) + " s"};
    return d;
  }

  /// A coordinate: pixels or world units, at most kMaxCoordinate in size.
  float Coordinate(const char* key) const { return CoordinateValue(e_.at(key), key); }

  static float CoordinateValue(const Json& v, const std::string& field) {
    if (!v.is_number()) throw EventError{field, "expected a number, got " + KindOf(v)};
    const double d = v.get<double>();
    // Checked as a double, before the narrowing to float. The finite test is needed beside the
    // size test, because a comparison with NaN is false and would let it pass.
    if (!std::isfinite(d) || std::fabs(d) > Replay::kMaxCoordinate)
      throw EventError{field, "coordinates go from -" + Limit(Replay::kMaxCoordinate) + " to " +
                                  Limit(Replay::kMaxCoordinate)};
    return static_cast<float>(d);
  }

  bool Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const Json& v = e_.at(key);
    if (!v.is_boolean()) throw EventError{key, "expected true or false, got " + KindOf(v)};
    return v.get<bool>();
  }

  std::string String(const char* key) const {
    if (!Has(key)) throw EventError{key, "missing"};
    const Json& v = e_.at(key);
    if (!v.is_string()) throw EventError{key, "expected a string, got " + KindOf(v)};
    return v.get<std::string>();
  }

  int Button() const {
    if (!Has("button")) return 0;
    const Json& v = e_.at("button");
    // The integer test comes first so that the conversions after it cannot throw. A value written
    // as 1.0 is a floating-point number in JSON terms and is refused.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 2 ||
        (v.is_number_unsigned() && v.get<unsigned long long>() > 2))
      throw EventError{"button", "expected 0, 1 or 2"};
    return static_cast<int>(v.get<long long>());
  }

  /// The event's own point: "x" and "y", or "world". False when it has none and none is required.
  bool Point(bool required, ReplayPoint& p) const {
    // One of the two is enough to choose the pixel form, so an event with only "x" is told that
    // "y" is missing rather than that it has no point at all.
    bool hasXY = Has("x") || Has("y");
    if (hasXY && Has("world")) throw EventError{"world", "give either \"x\"/\"y\" or \"world\", not both"};
    if (Has("world")) {
      // The event's own "world" field holds the bare array [x, y, z]; the wrapped form {"world":
      // [...]} is for the points of a drag.
      p = PointValue(e_.at("world"), "world", true);
      return true;
    }
    if (hasXY) {
      p.world = false;
      if (!Has("x")) throw EventError{"x", "missing"};
      if (!Has("y")) throw EventError{"y", "missing"};
      // Coordinate looks its key up without a presence test, so both keys must have been checked
      // by now.
      p.pixels = {Coordinate("x"), Coordinate("y")};
      return true;
    }
    if (required) throw EventError{"x", "missing (give \"x\" and \"y\", or \"world\")"};
    return false;
  }

  /// A point value: [x, y] pixels or {"world": [x, y, z]} (or, with bareWorld, [x, y, z] itself).
  static ReplayPoint PointValue(const Json& v, const std::string& field, bool bareWorld) {
    ReplayPoint p;
    // Returns exactly n checked coordinates or throws, which is what makes the fixed indexes below
    // valid.
    auto numbers = [&](const Json& a, std::size_t n, const std::string& what) {
      if (!a.is_array() || a.size() != n) throw EventError{field, "expected " + what + ", got " + KindOf(a)};
      for (const auto& x : a)
        if (!x.is_number()) throw EventError{field, "expected " + what + " of numbers"};
      std::vector<float> out;
      for (const auto& x : a) out.push_back(CoordinateValue(x, field));
      return out;
    };
    if (bareWorld) {
      const auto c = numbers(v, 3, "[x, y, z]");
      p.world = true;
      p.worldPoint = {c[0], c[1], c[2]};
      return p;
    }
    if (v.is_object()) {
      // The size test refuses extra keys beside "world", which would otherwise be ignored without
      // a word.
      if (!v.contains("world") || v.size() != 1) throw EventError{field, "expected {\"world\": [x, y, z]}"};
      const auto c = numbers(v.at("world"), 3, "[x, y, z]");
      p.world = true;
      p.worldPoint = {c[0], c[1], c[2]};
      return p;
    }
    const auto c = numbers(v, 2, "[x, y] or {\"world\": [x, y, z]}");
    p.pixels = {c[0], c[1]};
    return p;
  }

  // Refuses any key outside the list, so a misspelt optional field is reported instead of quietly
  // leaving its default in force. "t", "type" and "comment" are allowed in every event.
  void OnlyFields(std::initializer_list<const char*> allowed) const {
    for (auto it = e_.begin(); it != e_.end(); ++it) {
      const std::string& k = it.key();
      if (k == "t" || k == "type" || k == "comment") continue;
      bool ok = false;
      for (const char* a : allowed) ok = ok || k == a;
      if (!ok) throw EventError{k, "unknown field for this event type"};
    }
  }

  const Json& json() const { return e_; }

 private:
  const Json& e_;
};

// Appends to `out` in file order, not time order; Parse sorts at the end. A throw may leave
// earlier entries' events in `out`, which is harmless as Parse then drops its local list.
void ReadEvent(const Json& e, std::vector<ReplayEvent>& out) {
  if (!e.is_object()) throw EventError{"", "expected an object, got " + KindOf(e)};
  EventReader r(e);
  const double t = r.Seconds("t", true);
  const std::string type = r.String("type");
  ReplayEvent ev;
  ev.t = t;
  if (type == "down" || type == "move" || type == "up") {
    r.OnlyFields({"x", "y", "world", "button"});
    ev.type = type == "down"   ? ReplayEvent::Type::Down
              : type == "move" ? ReplayEvent::Type::Move
                               : ReplayEvent::Type::Up;
    // The field list above is shared by the three types, and "button" belongs only to down and up.
    if (type == "move" && r.Has("button")) throw EventError{"button", "unknown field for this event type"};
    // Only a release may leave out its point; hasPoint records whether one was given.
    ev.hasPoint = r.Point(type != "up", ev.point);
    ev.button = r.Button();
    out.push_back(ev);
  } else if (type == "tap") {
    r.OnlyFields({"x", "y", "world", "button", "hold"});
    // A hold of 0 is valid: down and up then share one time, and the stable sort in Parse keeps
    // them in this order.
    const double hold = r.Seconds("hold", false, 0.05);
    ev.hasPoint = r.Point(true, ev.point);
    ev.button = r.Button();
    ev.type = ReplayEvent::Type::Down;
    out.push_back(ev);
    ev.type = ReplayEvent::Type::Up;
    ev.t = t + hold;
    out.push_back(ev);
  } else if (type == "drag") {
    r.OnlyFields({"from", "to", "points", "duration", "step", "press", "release"});
    std::vector<ReplayPoint> pts;
    if (r.Has("points")) {
      if (r.Has("from") || r.Has("to")) throw EventError{"points", "give either \"points\" or \"from\"/\"to\""};
      const Json& a = e.at("points");
      // Two points at least, so that there is one segment or more to interpolate along.
      if (!a.is_array() || a.size() < 2) throw EventError{"points", "expected an array of at least two points"};
      for (std::size_t i = 0; i < a.size(); ++i)
        pts.push_back(EventReader::PointValue(a[i], "points[" + std::to_string(i) + "]", false));
    } else {
      if (!r.Has("from")) throw EventError{"from", "missing (give \"from\" and \"to\", or \"points\")"};
      if (!r.Has("to")) throw EventError{"to", "missing"};
      pts.push_back(EventReader::PointValue(e.at("from"), "from", false));
      pts.push_back(EventReader::PointValue(e.at("to"), "to", false));
    }
    const double duration = r.Seconds("duration", false, 0.5);
    if (duration <= 0) throw EventError{"duration", "must be greater than 0"};
    const double step = r.Number("step", false, 1.0 / 60.0);
    if (step <= 0) throw EventError{"step", "must be greater than 0"};
    // Checked as a double first: the step count is what gets allocated.
    const double wantedSteps = std::ceil(duration / step - 1e-9);
    // Written as a negated "at most" so that NaN would fail too; an infinite quotient from a tiny
    // step is also stopped here, before the casts to integer types below.
    if (!(wantedSteps <= Replay::kMaxDragSteps))
      throw EventError{"step", "the drag would take " + Limit(wantedSteps) + " steps; at most " +
                                   Limit(Replay::kMaxDragSteps) + " are allowed (make \"step\" longer)"};
    // Tested before anything is appended, as one drag can add thousands of events. The 2 stands
    // for the press and the release, and is counted even when they are switched off.
    if (out.size() + static_cast<std::size_t>(wantedSteps) + 2 > Replay::kMaxEvents)
      throw EventError{"", "the replay would hold more than " + Limit(Replay::kMaxEvents) + " events"};
    const bool press = r.Bool("press", true), release = r.Bool("release", true);
    if (press) {
      ReplayEvent d;
      d.type = ReplayEvent::Type::Down, d.t = t, d.hasPoint = true, d.point = pts.front();
      out.push_back(d);
    }
    // A duration far shorter than the step can round to 0 steps; one move is still made, and the
    // divisions by `steps` stay valid.
    const int steps = std::max(1, static_cast<int>(wantedSteps));
    const int segments = static_cast<int>(pts.size()) - 1;
    for (int k = 1; k <= steps; ++k) {
      // Position along the path, measured in segments, each of which gets an equal share of the
      // time whatever its length. With 3 points and 4 steps, k = 1 gives s = 0.5 (halfway along
      // segment 0) and k = 2 gives s = 1 (the start of segment 1).
      double s = static_cast<double>(k) / steps * segments;
      // The last step has s equal to `segments`, one past the last index. The clamp keeps it on
      // the last segment with a blend of 1, so k = 4 in that example ends exactly on the third
      // point.
      int seg = std::min(segments - 1, static_cast<int>(std::floor(s)));
      ReplayEvent m;
      m.type = ReplayEvent::Type::Move;
      m.t = t + duration * k / steps;
      m.hasPoint = true;
      m.interpolated = true;
      // Both ends are kept along with the blend, not a mixed point, since one end may be in pixels
      // and the other in world units.
      m.from = pts[seg];
      m.to = pts[seg + 1];
      m.blend = static_cast<float>(s - seg);
      m.point = m.blend >= 1 ? m.to : m.from;
      out.push_back(m);
    }
    if (release) {
      ReplayEvent u;
      u.type = ReplayEvent::Type::Up, u.t = t + duration, u.hasPoint = true, u.point = pts.back();
      out.push_back(u);
    }
  } else if (type == "key") {
    r.OnlyFields({"key", "down"});
    const std::string name = r.String("key");
    ev.type = ReplayEvent::Type::Key;
    ev.key = KeyCodeFromName(name);
    // None is the answer for an unknown name; Count is the enumerator after the last key and no
    // key itself.
    if (ev.key == KeyCode::None || ev.key == KeyCode::Count)
      throw EventError{"key", "unknown key \"" + Excerpt(name) + "\" (names as \"Space\", \"Q\", \"LeftControl\")"};
    ev.down = r.Bool("down", true);
    out.push_back(ev);
  } else if (type == "scroll") {
    r.OnlyFields({"delta"});
    ev.type = ReplayEvent::Type::Scroll;
    const double delta = r.Number("delta", true);
    if (std::fabs(delta) > Replay::kMaxCoordinate)
      throw EventError{"delta", "must be at most " + Limit(Replay::kMaxCoordinate) + " notches either way"};
    ev.scroll = static_cast<float>(delta);
    out.push_back(ev);
  } else {
    throw EventError{
        "type", "unknown event type \"" + Excerpt(type) + "\" (expected down, move, up, tap, drag, key or scroll)"};
  }
}

}  // namespace

bool Replay::Parse(const std::string& text, const std::string& rawSource, Replay& out, std::string& error) {
  out.events.clear();
  out.scene.clear();
  const std::string source = Excerpt(rawSource, kMaxPathQuoted);
  // Counted before the parse, which would hold every event of the file at once: the events are the objects in the
  // top-level arrays.
  if (MoreObjectsAt(text, 3, Replay::kMaxEvents)) {
    error = source + ": field 'events': more than " + Limit(Replay::kMaxEvents) + " events";
    return false;
  }
  Json j;
  try {
    j = ParseJsonText(text);
  } catch (const ContentError& e) {
    error = source + ": JSON error: " + e.what();
    return false;
  }
  if (!j.is_object()) {
    error = source + ": expected an object with \"events\", got " + KindOf(j);
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "events" && it.key() != "comment" && it.key() != "scene") {
      error = source + ": field '" + Excerpt(it.key()) + "': unknown field (expected \"events\")";
      return false;
    }
  // An empty name is refused because SceneKey reads an empty scene as "none given" and falls back
  // to the file name.
  if (j.contains("scene") && (!j["scene"].is_string() || j["scene"].get<std::string>().empty())) {
    error = source + ": field 'scene': expected a scene name, got " +
            (j["scene"].is_string() ? std::string("an empty string") : KindOf(j["scene"]));
    return false;
  }
  // The presence test must come first: operator[] on a non-const object adds a missing key as
  // null.
  if (!j.contains("events") || !j["events"].is_array()) {
    error = source + ": field 'events': " +
            (j.contains("events") ? "expected an array, got " + KindOf(j["events"]) : std::string("missing"));
    return false;
  }
  std::vector<ReplayEvent> events;
  const Json& list = j["events"];
  // Limits the entries as written. The check in the loop limits the events they expand to, as a
  // tap counts for two.
  if (list.size() > Replay::kMaxEvents) {
    error = source + ": field 'events': more than " + Limit(Replay::kMaxEvents) + " events";
    return false;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    try {
      ReadEvent(list[i], events);
      if (events.size() > Replay::kMaxEvents)
        throw EventError{"", "the replay would hold more than " + Limit(Replay::kMaxEvents) + " events"};
    } catch (const EventError& e) {
      // The index is the entry's place in the file's array, not in the expanded list.
      error = source + ": events[" + std::to_string(i) +
              "]: " + (e.field.empty() ? e.message : "field '" + Excerpt(e.field) + "': " + e.message);
      return false;
    }
  }
  // Entries may overlap in time: a tap at 1 s held for 0.05 s releases after a key at 1.02 s that
  // follows it in the file. Stability matters for equal times, which must keep file order so that
  // a press stays ahead of its own release.
  std::stable_sort(events.begin(), events.end(), [](const ReplayEvent& a, const ReplayEvent& b) { return a.t < b.t; });
  out.events = std::move(events);
  if (j.contains("scene")) out.scene = j["scene"].get<std::string>();
  return true;
}

// Uses the scene named in the replay, or else the file name up to its first underscore, in lower
// case either way: "Menu_click.json" gives "menu". Without an underscore the whole stem is used,
// as substr takes npos as "to the end".
std::string Replay::SceneKey(const std::string& path) const {
  std::string key = scene;
  if (key.empty()) {
    key = std::filesystem::path(path).stem().string();
    key = key.substr(0, key.find('_'));
  }
  // The cast to unsigned char is required: tolower is undefined for the negative values that a
  // plain char can hold.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

bool Replay::LoadFile(const std::string& path, Replay& out, std::string& error) {
  out.events.clear();
  out.scene.clear();
  // The size is checked before anything is read: parsing takes many times the file's size in memory.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  // The checks are made on the open descriptor, so they describe the very file that is read below.
  // Directories, pipes and devices are refused; the non-blocking open keeps a pipe without a
  // writer from hanging the call before this test is reached.
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    error = Excerpt(path, kMaxPathQuoted) + ": cannot read the file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    error = Excerpt(path, kMaxPathQuoted) + ": the file is larger than " + Limit(static_cast<double>(kMaxFileBytes)) +
            " bytes (the limit for a replay of " + Limit(static_cast<double>(kMaxEvents)) + " events)";
    return false;
  }
  std::string text;
  // Bounded by the size check above. It is only a hint, as the loop reads to the end of the file
  // whatever its size was.
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before it delivered anything; trying again loses no data.
    if (n < 0 && errno == EINTR) continue;
    // The sign is tested first because -1 cast to size_t would wrap around. The limit is applied
    // again for each block, as the file can grow after its size was taken; a file of exactly
    // kMaxFileBytes passes.
    if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {  // a read error, or it grew
      ::close(fd);
      error =
          Excerpt(path, kMaxPathQuoted) + (n < 0 ? ": cannot read the file" : ": grew past the size limit while read");
      return false;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return Parse(text, path, out, error);
}

}  // namespace engine
