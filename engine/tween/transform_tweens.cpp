/*
 * Builds the tweens that write a Transform's position, rotation or scale. A factory in Tweens
 * creates a core with its end values, sets a duration of at least zero and passes it to Make.
 * Startup then records the current pose, and Apply computes a new pose from that record and the
 * eased progress, not from the previous frame, so small errors do not add up. Apply therefore
 * depends on Startup having run. Punches and shakes share one core that walks a list of offsets
 * prepared by the factory.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/tween/detail/tween_state.h"

namespace engine {
namespace tween_internal {
namespace {

constexpr float kPi = 3.14159265358979f;

// The vector properties that Get and Set can reach, so that one core serves moves and scales
// alike.
enum class Prop { Position, LocalPosition, LocalScale };

Vector3 Get(const Transform& t, Prop p) {
  switch (p) {
    case Prop::Position: return t.position();
    case Prop::LocalPosition: return t.localPosition();
    case Prop::LocalScale: return t.localScale();
  }
  return {};
}

void Set(Transform& t, Prop p, Vector3 v) {
  switch (p) {
    case Prop::Position: t.set_position(v); break;
    case Prop::LocalPosition: t.set_localPosition(v); break;
    case Prop::LocalScale: t.set_localScale(v); break;
  }
}

// Interpolates along the arc between two rotations. `t` may leave [0, 1], which lets overshooting
// eases swing past the end. With a dot product of 0.5 the angle is 60 degrees, and at t = 0.5 both
// weights are 0.5 / 0.866, about 0.577.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Quaternion::Dot(a, b);
  // A quaternion and its negation are the same rotation; flipping one when the dot product is
  // negative picks the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  // For nearly equal rotations sin(theta) approaches zero and the division below would lose
  // precision, so plain linear weights are used and the final normalization restores unit length.
  if (d > 0.9995f) {
    wa = 1.f - t;
    wb = t;
  } else {
    const float theta = std::acos(std::min(d, 1.f));
    const float s = std::sin(theta);
    wa = std::sin((1.f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  return r.normalized();
}

// Base of every transform tween: holds the transform and makes it the target.
class TransformCore : public Core {
 public:
  explicit TransformCore(Transform& t) : tr(&t) {
    SetTarget(&t);
    subjectLife = tr.life().get();
    // A pose write touches the transform's own fields, which follow the component base.
    prefetchHint = reinterpret_cast<const char*>(&t) + sizeof(Component);
  }
  Ref<Transform> tr;

 protected:
  // The live case inline; a destroyed transform goes through the Ref for its MissingReference.
  Transform& T() const {
    if (Transform* t = tr.get()) return *t;
    return *tr;
  }
};

// Moves one vector property, whole or on a single axis. `end` keeps the value as given, while `to`
// is the absolute goal that Startup works out from it.
class VectorCore final : public TransformCore {
 public:
  VectorCore(Transform& t, Prop p, int ax, Vector3 e) : TransformCore(t), prop(p), axis(ax), end(e) {}
  Prop prop;
  int axis;  // -1 all axes
  Vector3 end, start, to;

 protected:
  void Startup() override {
    start = Get(T(), prop);
    if (relative) {
      to = start + end;
    } else if (axis < 0) {
      to = end;
    } else {
      // Only the chosen component of `to` is read for an axis tween; the others are filled from
      // the start pose.
      to = start;
      to[axis] = end[axis];
    }
  }
  void Apply(float e, int loopIndex, float) override {
    // Increments adds whole travels for later loops: going from 0 to 2, an increment of 1 at e =
    // 0.5 gives k = 1.5 and a value of 3.
    const float k = e + static_cast<float>(Increments(loopIndex));
    Transform& t = T();
    if (axis < 0) {
      Set(t, prop, start + (to - start) * k);
      return;
    }
    // The vector is read again on each step and only one component replaced, so what other tweens
    // wrote to the other axes survives.
    Vector3 v = Get(t, prop);
    v[axis] = start[axis] + (to[axis] - start[axis]) * k;
    Set(t, prop, v);
  }
};

// Adds parabolic hops on y to a straight travel. At least one hop is made, whatever count is
// passed.
class JumpCore final : public TransformCore {
 public:
  JumpCore(Transform& t, bool l, Vector3 e, float h, int n)
      : TransformCore(t), local(l), end(e), height(h), jumps(std::max(1, n)) {}
  bool local;
  Vector3 end, start, to;
  float height;
  int jumps;

 protected:
  void Startup() override {
    start = local ? T().localPosition() : T().position();
    to = relative ? start + end : end;
  }
  void Apply(float e, int loopIndex, float) override {
    Vector3 p = start + (to - start) * (e + static_cast<float>(Increments(loopIndex)));
    // The hop phase is clamped although the travel is not, so an overshooting ease adds no extra
    // hops. With 2 jumps, e = 0.25 gives hop = 0.5 and u = 0.5, and 4 * u * (1 - u) is 1, the top
    // of the first hop.
    const float hop = std::clamp(e, 0.f, 1.f) * static_cast<float>(jumps);
    const float u = e >= 1.f ? 0.f : hop - std::floor(hop);
    p.y += height * 4.f * u * (1.f - u);
    if (local)
      T().set_localPosition(p);
    else
      T().set_position(p);
  }
};

// Follows a list of points at a speed even along the length. Startup builds two parallel tables,
// `samples` and `lengths`, and At looks positions up in them.
class PathCore final : public TransformCore {
 public:
  // A resolution of at least 1 keeps the division in Startup valid and gives every curve segment a
  // sample.
  PathCore(Transform& t, bool l, std::vector<Vector3> p, PathType ty, int res)
      : TransformCore(t), local(l), points(std::move(p)), type(ty), resolution(std::max(1, res)) {}
  bool local;
  std::vector<Vector3> points;
  PathType type;
  int resolution;

 protected:
  void Startup() override {
    const Vector3 origin = local ? T().localPosition() : T().position();
    // Works on a copy so that `points` stays as given; running Startup again would otherwise add
    // the origin to relative points a second time.
    pts = points;
    if (relative)
      for (auto& p : pts) p += origin;
    // The path has to begin at the current position. The origin is left out when the first point
    // is already there, and with no points at all it becomes the only one.
    if (pts.empty() || Vector3::Distance(origin, pts.front()) > 1e-5f) pts.insert(pts.begin(), origin);
    // Arc-length table: sample points and the distance along the path to each.
    samples.clear();
    lengths.clear();
    // A curve is followed along its samples, so the speed is even over the measured length.
    if (type == PathType::Linear || pts.size() < 3) {
      samples = pts;
    } else {
      // Each segment adds its start but not its end, which the next segment supplies, so no sample
      // is doubled. Three points at resolution 10 give 2 * 10 + 1 = 21 samples.
      for (std::size_t seg = 0; seg + 1 < pts.size(); ++seg)
        for (int k = 0; k < resolution; ++k)
          samples.push_back(Spline(seg, static_cast<float>(k) / static_cast<float>(resolution)));
      samples.push_back(pts.back());
    }
    float sum = 0;
    lengths.push_back(0);
    // lengths[i] belongs to samples[i] and never decreases, as the binary search in At requires.
    for (std::size_t i = 1; i < samples.size(); ++i) {
      sum += Vector3::Distance(samples[i - 1], samples[i]);
      lengths.push_back(sum);
    }
  }

  void Apply(float e, int loopIndex, float) override {
    // Progress is clamped, so an overshooting ease stops at the path's ends instead of leaving it.
    Vector3 p = At(std::clamp(e, 0.f, 1.f));
    // Each increment shifts the path by its end-to-end displacement, so the next loop begins where
    // the last one ended.
    if (int inc = Increments(loopIndex)) p += (pts.back() - pts.front()) * static_cast<float>(inc);
    if (local)
      T().set_localPosition(p);
    else
      T().set_position(p);
  }

 private:
  // Catmull-Rom curve between pts[seg] and pts[seg + 1]: t = 0 gives the first and t = 1 the
  // second. Missing neighbours at either end are replaced by the end point itself. `seg + 1` must
  // be a valid index.
  Vector3 Spline(std::size_t seg, float t) const {
    const std::size_t n = pts.size();
    const Vector3& p0 = pts[seg == 0 ? 0 : seg - 1];
    const Vector3& p1 = pts[seg];
    const Vector3& p2 = pts[seg + 1];
    const Vector3& p3 = pts[std::min(seg + 2, n - 1)];
    const float t2 = t * t, t3 = t2 * t;
    const Vector3 a = p0 * 2.f - p1 * 5.f + p2 * 4.f - p3;
    const Vector3 b = p1 * 3.f - p0 - p2 * 3.f + p3;
    return (p1 * 2.f + (p2 - p0) * t + a * t2 + b * t3) * 0.5f;
  }

  // Maps a share of the total length to a point. With lengths 0, 1, 3 and e = 0.5, d is 1.5, which
  // falls in the piece from 1 to 3, a quarter of the way along. A path without length goes
  // straight to its last point.
  Vector3 At(float e) const {
    if (samples.size() < 2 || e >= 1.f || lengths.back() <= 0) return pts.back();
    const float d = e * lengths.back();
    std::size_t i = static_cast<std::size_t>(std::upper_bound(lengths.begin(), lengths.end(), d) - lengths.begin());
    // upper_bound finds the first length beyond d; the clamp and the -1 turn that into the start
    // of a piece, so `i + 1` is valid even when d reaches the total.
    i = std::clamp<std::size_t>(i, 1, lengths.size() - 1) - 1;
    // Repeated points make a piece of zero length, which must not be divided by.
    const float segLen = lengths[i + 1] - lengths[i];
    const float f = segLen > 0 ? (d - lengths[i]) / segLen : 0.f;
    return Vector3::LerpUnclamped(samples[i], samples[i + 1], f);
  }

  std::vector<Vector3> pts, samples;
  std::vector<float> lengths;
};

// Turns a transform in world or local space. Startup reduces the three kinds of goal to q1; Euler
// goals also keep their angles, because the modes other than Shortest interpolate numbers instead
// of quaternions.
class RotateCore final : public TransformCore {
 public:
  enum class Kind { Euler, Quat, LookAt };
  RotateCore(Transform& t, bool l, Kind k) : TransformCore(t), local(l), kind(k) {}
  bool local;
  Kind kind;
  RotateMode mode = RotateMode::Shortest;
  Vector3 endEuler, lookPoint, up;
  Quaternion endQ;

 protected:
  void Startup() override {
    q0 = local ? T().localRotation() : T().rotation();
    e0 = q0.eulerAngles();
    switch (kind) {
      // A relative goal is multiplied on the right, so it turns about the object's own axes.
      case Kind::Quat: q1 = relative ? q0 * endQ : endQ; break;
      case Kind::LookAt: {
        const Vector3 dir = lookPoint - T().position();
        // A target almost at the transform's own position gives no usable direction, so the
        // current rotation is kept.
        q1 = dir.sqrMagnitude() > 1e-10f ? Quaternion::LookRotation(dir, up) : q0;
        break;
      }
      case Kind::Euler:
        e1 = relative ? e0 + endEuler : endEuler;
        q1 = Quaternion::Euler(e1);
        break;
    }
  }
  void Apply(float e, int loopIndex, float) override {
    const float k = e + static_cast<float>(Increments(loopIndex));
    Quaternion q;
    if (kind != Kind::Euler || mode == RotateMode::Shortest) {
      q = SlerpUnclamped(q0, q1, e);
    } else if (mode == RotateMode::FullTurn) {
      // Angles are blended as plain numbers: from 0 to 360, k = 0.5 gives 180, where a quaternion
      // blend would see no turn at all.
      q = Quaternion::Euler(e0 + (e1 - e0) * k);
    } else if (mode == RotateMode::LocalAxisAdd) {
      // The order of the product picks the axes: the start rotation on the left turns about the
      // object's own axes, on the right about the outer ones.
      q = q0 * Quaternion::Euler(endEuler * k);
    } else {
      q = Quaternion::Euler(endEuler * k) * q0;
    }
    if (local)
      T().set_localRotation(q);
    else
      T().set_rotation(q);
  }

 private:
  Quaternion q0, q1;
  Vector3 e0, e1;
};

// Punches and shakes: offsets from the start pose through a list of keys, the last one zero.
class KeyCore final : public TransformCore {
 public:
  enum class Kind { Position, Scale, Rotation };
  KeyCore(Transform& t, Kind k, std::vector<Vector3> ks) : TransformCore(t), kind(k), keys(std::move(ks)) {}
  Kind kind;
  std::vector<Vector3> keys;

 protected:
  void Startup() override {
    startV = kind == Kind::Position ? T().localPosition() : T().localScale();
    startQ = T().localRotation();
  }
  void Apply(float e, int, float) override {
    Transform& t = T();
    // The end writes the recorded pose itself, so no rounding from the offsets remains.
    if (e >= 1.f || keys.empty()) {
      if (kind == Kind::Rotation)
        t.set_localRotation(startQ);
      else
        Set(t, kind == Kind::Position ? Prop::LocalPosition : Prop::LocalScale, startV);
      return;
    }
    const float m = static_cast<float>(keys.size());
    const float x = std::max(0.f, e) * m;
    // Keys are spread evenly over the progress. With 4 keys, e = 0.375 gives x = 1.5, so seg = 1
    // and f = 0.5: halfway from keys[0] to keys[1]. The min keeps the index valid if x rounds up
    // to the key count.
    const std::size_t seg = std::min(static_cast<std::size_t>(x), keys.size() - 1);
    const float f = x - static_cast<float>(seg);
    // The list does not hold the start pose, so the first segment sets out from a zero offset.
    const Vector3 from = seg == 0 ? Vector3::zero() : keys[seg - 1];
    // A half cosine wave goes from 0 to 1 with no speed at either end, so the motion turns
    // smoothly at each key.
    const float s = 0.5f - 0.5f * std::cos(kPi * f);
    const Vector3 off = from + (keys[seg] - from) * s;
    if (kind == Kind::Rotation)
      t.set_localRotation(startQ * Quaternion::Euler(off));
    else
      Set(t, kind == Kind::Position ? Prop::LocalPosition : Prop::LocalScale, startV + off);
  }

 private:
  Vector3 startV;
  Quaternion startQ;
};

// Swing count for the whole duration, at least two: vibrato 10 over 0.5 s gives 5, and a zero
// duration still gives 2.
int Swings(float duration, int vibrato) {
  return std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

// Alternates the push with a swing back scaled by the elasticity, both fading linearly. With n = 4
// and elasticity 0.5 the keys are the punch times 1, -0.375, 0.5, -0.125, and then zero.
std::vector<Vector3> PunchKeys(Vector3 punch, float duration, int vibrato, float elasticity) {
  const int n = Swings(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  std::vector<Vector3> keys;
  for (int i = 0; i < n; ++i) {
    const float decay = static_cast<float>(n - i) / static_cast<float>(n);
    keys.push_back(punch * (decay * (i % 2 == 0 ? 1.f : -elasticity)));
  }
  keys.push_back(Vector3::zero());
  return keys;
}

// A direction within `degrees` of `v`, turned about a random axis across it.
Vector3 Deviate(Vector3 v, float degrees) {
  Vector3 axis;
  // A random direction almost parallel to `v` gives a near-zero cross product and no usable axis,
  // so another is drawn. `v` must not be zero, or no draw would pass.
  do axis = Vector3::Cross(v, Random::onUnitSphere());
  while (axis.sqrMagnitude() < 1e-6f);
  return Quaternion::AngleAxis(Random::Range(-degrees, degrees), axis) * v;
}

std::vector<Vector3> ShakeKeys(float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                               bool fadeOut) {
  const int n = Swings(duration, vibrato);
  randomness = std::clamp(randomness, 0.f, 180.f);
  std::vector<Vector3> keys;
  Vector3 dir = Random::onUnitSphere();
  for (int i = 0; i < n; ++i) {
    // `dir` stays free of strength, fading and rounding, so each new direction is derived from the
    // previous one unscaled.
    if (i > 0) dir = Deviate(-dir, randomness);
    const float mag = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.f;
    Vector3 off = Vector3::Scale(dir, strength) * mag;
    // Rounds to whole units after fading: 0.6 becomes 1 and 0.4 becomes 0, so weak late shakes can
    // vanish.
    if (snapping) off = {std::round(off.x), std::round(off.y), std::round(off.z)};
    keys.push_back(off);
  }
  keys.push_back(Vector3::zero());
  return keys;
}

// Sets the duration before Make receives the core; a negative one becomes zero. Fits cores whose
// constructor takes everything else they need.
template <class C, class... A>
Tween Build(float duration, A&&... args) {
  auto c = std::make_shared<C>(std::forward<A>(args)...);
  c->duration = std::max(0.f, duration);
  return Make(std::move(c));
}

Tween VectorTween(Transform& t, Prop p, int axis, Vector3 end, float duration) {
  return Build<VectorCore>(duration, t, p, axis, end);
}

Vector3 OnAxis(int axis, float v) {
  Vector3 e;
  e[axis] = v;
  return e;
}

// Not made through Build, because the goal and mode are set on the core before Make receives it.
Tween Rotation(Transform& t, bool local, Vector3 endEuler, float duration, RotateMode mode) {
  auto c = std::make_shared<RotateCore>(t, local, RotateCore::Kind::Euler);
  c->duration = std::max(0.f, duration);
  c->endEuler = endEuler;
  c->mode = mode;
  return Make(std::move(c));
}

Tween Rotation(Transform& t, bool local, Quaternion end, float duration) {
  auto c = std::make_shared<RotateCore>(t, local, RotateCore::Kind::Quat);
  c->duration = std::max(0.f, duration);
  c->endQ = end;
  return Make(std::move(c));
}

}  // namespace
}  // namespace tween_internal

namespace Tweens {

using tween_internal::Build;
using tween_internal::KeyCore;
using tween_internal::OnAxis;
using tween_internal::Prop;
using tween_internal::VectorTween;

// Axis -1 moves the whole vector; 0, 1 and 2 in the calls below select x, y and z.
Tween Move(Transform& t, Vector3 end, float d) { return VectorTween(t, Prop::Position, -1, end, d); }
Tween MoveX(Transform& t, float end, float d) { return VectorTween(t, Prop::Position, 0, OnAxis(0, end), d); }
Tween MoveY(Transform& t, float end, float d) { return VectorTween(t, Prop::Position, 1, OnAxis(1, end), d); }
Tween MoveZ(Transform& t, float end, float d) { return VectorTween(t, Prop::Position, 2, OnAxis(2, end), d); }
Tween LocalMove(Transform& t, Vector3 end, float d) { return VectorTween(t, Prop::LocalPosition, -1, end, d); }
Tween LocalMoveX(Transform& t, float end, float d) {
  return VectorTween(t, Prop::LocalPosition, 0, OnAxis(0, end), d);
}
Tween LocalMoveY(Transform& t, float end, float d) {
  return VectorTween(t, Prop::LocalPosition, 1, OnAxis(1, end), d);
}
Tween LocalMoveZ(Transform& t, float end, float d) {
  return VectorTween(t, Prop::LocalPosition, 2, OnAxis(2, end), d);
}

// The flag after the transform selects the space: false writes the world position, true the local
// one.
Tween Jump(Transform& t, Vector3 end, float height, int jumps, float d) {
  return Build<tween_internal::JumpCore>(d, t, false, end, height, jumps);
}
Tween LocalJump(Transform& t, Vector3 end, float height, int jumps, float d) {
  return Build<tween_internal::JumpCore>(d, t, true, end, height, jumps);
}

Tween Path(Transform& t, std::vector<Vector3> points, float d, PathType type, int resolution) {
  return Build<tween_internal::PathCore>(d, t, false, std::move(points), type, resolution);
}
Tween LocalPath(Transform& t, std::vector<Vector3> points, float d, PathType type, int resolution) {
  return Build<tween_internal::PathCore>(d, t, true, std::move(points), type, resolution);
}

Tween Rotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) {
  return tween_internal::Rotation(t, false, endEuler, d, mode);
}
Tween LocalRotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) {
  return tween_internal::Rotation(t, true, endEuler, d, mode);
}
Tween Rotate(Transform& t, Quaternion end, float d) { return tween_internal::Rotation(t, false, end, d); }
Tween LocalRotate(Transform& t, Quaternion end, float d) { return tween_internal::Rotation(t, true, end, d); }

// World space is used because Startup measures the direction from the world position.
Tween LookAt(Transform& t, Vector3 point, float d, Vector3 up) {
  auto c = std::make_shared<tween_internal::RotateCore>(t, false, tween_internal::RotateCore::Kind::LookAt);
  c->duration = std::max(0.f, d);
  c->lookPoint = point;
  c->up = up;
  return tween_internal::Make(std::move(c));
}

Tween Scale(Transform& t, Vector3 end, float d) { return VectorTween(t, Prop::LocalScale, -1, end, d); }
Tween Scale(Transform& t, float uniform, float d) {
  return VectorTween(t, Prop::LocalScale, -1, {uniform, uniform, uniform}, d);
}
Tween ScaleX(Transform& t, float end, float d) { return VectorTween(t, Prop::LocalScale, 0, OnAxis(0, end), d); }
Tween ScaleY(Transform& t, float end, float d) { return VectorTween(t, Prop::LocalScale, 1, OnAxis(1, end), d); }
Tween ScaleZ(Transform& t, float end, float d) { return VectorTween(t, Prop::LocalScale, 2, OnAxis(2, end), d); }

// The keys are built here from the same `d` that becomes the tween's duration, since the swing
// count depends on it.
Tween PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Build<KeyCore>(d, t, KeyCore::Kind::Position, tween_internal::PunchKeys(punch, d, vibrato, elasticity));
}
Tween PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Build<KeyCore>(d, t, KeyCore::Kind::Scale, tween_internal::PunchKeys(punch, d, vibrato, elasticity));
}
Tween PunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Build<KeyCore>(d, t, KeyCore::Kind::Rotation, tween_internal::PunchKeys(punch, d, vibrato, elasticity));
}

// The random keys are drawn once, here, so a looping shake repeats the same motion.
Tween ShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  return Build<KeyCore>(d, t, KeyCore::Kind::Position,
                        tween_internal::ShakeKeys(d, strength, vibrato, randomness, snapping, fadeOut));
}
Tween ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  // Passing a Vector3 selects the overload above; passing the float on would call this one again.
  return ShakePosition(t, d, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}
// Snapping is fixed to false, since rounding to whole units is offered for positions only.
Tween ShakeScale(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Build<KeyCore>(d, t, KeyCore::Kind::Scale,
                        tween_internal::ShakeKeys(d, strength, vibrato, randomness, false, fadeOut));
}
Tween ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, d, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
// The strength is in degrees here, because KeyCore reads rotation keys as Euler angles applied on
// top of the start rotation.
Tween ShakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Build<KeyCore>(d, t, KeyCore::Kind::Rotation,
                        tween_internal::ShakeKeys(d, strength, vibrato, randomness, false, fadeOut));
}
Tween ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(t, d, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

}  // namespace Tweens
}  // namespace engine
