/*
 * Implements the vector, quaternion, matrix, colour, plane and bounds arithmetic, plus scalar
 * helpers in Mathf. Quaternion products, slerps and matrix work convert to GLM types, compute
 * there and convert back; the rest is done directly. Angles are in degrees at the interface and
 * radians inside. Degenerate input such as zero vectors mostly yields a fixed fallback, zero or
 * identity, so that NaN does not spread. The functions keep no state: the smoothing ones carry
 * theirs in the caller's velocity.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cstdio>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {
// Vectors no longer than this normalize to zero, which other functions here test for to detect a
// missing direction.
constexpr float kNormalizeEpsilon = 1e-5f;
}

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > kNormalizeEpsilon ? *this / m : Vector2::zero();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > kNormalizeEpsilon ? *this / m : Vector3::zero();
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  // The zero test matters when maxDelta is negative: the first test then fails and the division
  // below would be by zero.
  if (dist <= maxDelta || dist == 0) return target;
  return current + d / dist * maxDelta;
}
float Vector3::Angle(Vector3 a, Vector3 b) {
  float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can push the cosine slightly past 1, where acos returns NaN.
  float d = Mathf::Clamp(Dot(a, b) / denom, -1.f, 1.f);
  return std::acos(d) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
  float unsignedAngle = Angle(a, b);
  // Sign(0) is 1, so parallel vectors, or an axis lying in their plane, give a non-negative angle.
  float sign = Mathf::Sign(Dot(axis, Cross(a, b)));
  return unsignedAngle * sign;
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  // Comparing squares avoids a square root for vectors already short enough.
  float sq = v.sqrMagnitude();
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
  float sq = n.sqrMagnitude();
  if (sq < Mathf::Epsilon) return v;
  // Dividing by the squared length of n means it need not be a unit vector. A near-zero n leaves v
  // unchanged here, while Project returns zero for it.
  return v - n * (Dot(v, n) / sq);
}
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
  float sq = n.sqrMagnitude();
  if (sq < Mathf::Epsilon) return zero();
  return n * (Dot(v, n) / sq);
}
// Unlike the projections above, this needs a unit-length n.
Vector3 Vector3::Reflect(Vector3 d, Vector3 n) { return d - n * (2.f * Dot(d, n)); }
Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
std::string Vector3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

namespace {
// The GLM constructor takes w first, while Quaternion lists x, y, z, w. Swapping the order would
// still compile and give wrong rotations.
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }
}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // Z first, then X, then Y: q = qy * qx * qz.
  Quaternion qx = AngleAxis(x, Vector3::right());
  Quaternion qy = AngleAxis(y, Vector3::up());
  Quaternion qz = AngleAxis(z, Vector3::forward());
  return qy * qx * qz;
}
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  // A quaternion stores half the angle: 90 degrees about Y gives sin and cos of 45, so (0, 0.7071,
  // 0, 0.7071).
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // The cross product vanishes when up is parallel to forward, and also when up is zero.
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking straight along up: pick any perpendicular right.
    r = Vector3::Cross(std::abs(f.y) < 0.999f ? Vector3::up() : Vector3::right(), f);
  }
  r = r.normalized();
  // f and r are perpendicular unit vectors, so u needs no normalizing. It may differ from the
  // given up, which only fixes the roll.
  Vector3 u = Vector3::Cross(f, r);
  // The columns are where the rotation sends the X, Y and Z axes: right, up and forward.
  glm::mat3 m;
  m[0] = ToGlm(r);
  m[1] = ToGlm(u);
  m[2] = ToGlm(f);
  return FromGlm(glm::normalize(glm::quat_cast(m)));
}
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  // The GLM call below expects unit vectors; lengths play no part in the result.
  Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  return FromGlm(glm::rotation(ToGlm(a), ToGlm(b)));
}
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), Mathf::Clamp01(t)));
}
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation. Flipping b when the dot product is negative makes the blend
  // take the shorter way round.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return r.normalized();
}
float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, so the angle lies between 0 and 180.
  float d = std::min(std::abs(Dot(a, b)), 1.f);
  // Close to 1, acos amplifies rounding noise, so angles below about 0.16 degrees count as 0.
  // RotateTowards then returns its target directly.
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  // The step becomes a fraction of the full angle: 30 of 90 degrees gives t = 1/3, and a larger
  // step stops at the target.
  return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), std::min(1.f, maxDegrees / angle)));
}
Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}
// In a * b, b is applied first and a second, which is the order Euler relies on.
Quaternion Quaternion::operator*(Quaternion o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }
Vector3 Quaternion::operator*(Vector3 v) const { return FromGlm(ToGlm(*this) * ToGlm(v)); }

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz, i.e. the matrix R = Ry * Rx * Rz.
  Quaternion q = normalized();
  glm::mat3 m = glm::mat3_cast(ToGlm(q));
  // m[col][row]; R(1,2) = -sin(x)
  float r12 = m[2][1];
  float ex, ey, ez;
  // The clamp keeps asin defined after rounding. X comes out between -90 and 90 before wrapping,
  // so Euler(120, 0, 0) reads back as other angles for the same rotation.
  float sx = Mathf::Clamp(-r12, -1.f, 1.f);
  ex = std::asin(sx);
  // When X nears 90 or -90 degrees its cosine goes to zero, and with it both arguments of each
  // atan2 here. Y and Z then turn about the same axis and only their combination can be recovered.
  if (std::abs(sx) < 0.99999f) {
    ey = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
    ez = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
  } else {
    // Gimbal lock: fold z into y.
    ey = std::atan2(-m[0][2], m[0][0]);
    ez = 0;
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    // fmod keeps the sign, so -30 stays negative and becomes 330. Values within 0.0001 of 360 snap
    // to 0 to avoid flicker between the two ends.
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
glm::mat4 ToGlm(const Matrix4x4& m) {
  glm::mat4 g;
  // Both types are indexed column first, so the elements copy across without a transpose.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) g[c][r] = m.m[c][r];
  return g;
}
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 m;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) m.m[c][r] = g[c][r];
  return m;
}
}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  glm::mat4 rot = glm::mat4_cast(ToGlm(r));
  Matrix4x4 out = FromGlm(rot);
  // Scaling the columns of the rotation equals rotation times scale: a point is scaled along its
  // local axes, then rotated, then moved by the translation in column 3.
  for (int row = 0; row < 3; ++row) {
    out.m[0][row] *= s.x;
    out.m[1][row] *= s.y;
    out.m[2][row] *= s.z;
  }
  out.m[3][0] = t.x;
  out.m[3][1] = t.y;
  out.m[3][2] = t.z;
  return out;
}
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1);
  // The divide matters only for projective matrices. With w of 1 it would change nothing, and w of
  // 0 is left undivided to avoid infinities.
  if (r.w != 1.f && r.w != 0.f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // A w of 0 cancels the translation column, so directions are only rotated and scaled.
  glm::vec4 r = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, 0);
  return {r.x, r.y, r.z};
}
// The matrix must be invertible; a TRS with a zero scale on one axis is not.
Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float vdot = Vector3::Dot(ray.direction, normal);
  // Points on the plane satisfy dot(p, normal) + distance = 0, and putting the ray into that gives
  // enter = ndot / vdot. From height 5 straight down onto the ground plane, -5 / -1 = 5.
  float ndot = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::abs(vdot) < 1e-12f) {
    enter = 0;
    return false;
  }
  enter = ndot / vdot;
  // A plane behind the origin returns false but leaves the negative distance in enter. An origin
  // exactly on the plane also returns false.
  return enter > 0;
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}
bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  // Boxes overlap when their ranges overlap on all three axes. Touching faces count.
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}
void Bounds::Encapsulate(Vector3 p) {
  // Both corners are computed from the old box before center and extents change, since min() and
  // max() depend on them.
  Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}
void Bounds::Encapsulate(const Bounds& b) {
  // Two opposite corners are enough to cover an axis-aligned box.
  Encapsulate(b.min());
  Encapsulate(b.max());
}
Vector3 Bounds::ClosestPoint(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  // A point already inside comes back unchanged.
  return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

namespace Mathf {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// Using floor instead of a remainder keeps negative input in range: Repeat(-30, 360) is -30 + 360
// = 330. The clamp catches rounding at the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
float DeltaAngle(float current, float target) {
  // Gives the shortest signed turn, above -180 and up to 180. From 350 to 10 it is 20; from 10 to
  // 350 the 340 becomes -20.
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The goal is current + delta, not target, so the step crosses the wrap point and may leave
  // 0..360: from 350 towards 10 by 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}
float PingPong(float t, float length) {
  // One period is there and back. With length 3, t = 4 gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.f);
  return length - std::abs(t - length);
}
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The curve 3t² - 2t³ has zero slope at both ends; t = 0.25 gives 0.15625.
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}
// Follows the target like a critically damped spring. The caller must keep velocity between calls
// and pass the same variable back, or the motion restarts at each step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // A cheap approximation of exp(-x), the decay over this step. It stays between 0 and 1 for
  // non-negative x, so long frames do not make the spring unstable.
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  // Limiting the distance still to cover is what limits the speed. The target is then moved to
  // match, so the real one is kept in originalTo.
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Detects overshoot in either direction: the target was above and the result is beyond it, or it
  // was not above and the result is not above it.
  if ((originalTo - current > 0.f) == (out > originalTo)) {
    out = originalTo;
    velocity = (out - originalTo) / deltaTime;
  }
  return out;
}
float Round(float v) { return std::nearbyint(v); }  // default rounding mode: half to even
// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000. The Epsilon term takes over
  // near zero, where a relative tolerance would vanish.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.f);
}
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
}  // namespace Mathf

// Uses the same spring as Mathf::SmoothDamp, but limits speed by the vector's length, so the
// direction is kept where clamping each axis would bend it.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 originalTo = target;
  change = Vector3::ClampMagnitude(change, maxSpeed * smoothTime);
  target = current - change;
  Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * e;
  Vector3 out = target + (change + temp) * e;
  // A positive dot product means the result lies beyond the target as seen from the start, so it
  // is pulled back onto it.
  if (Vector3::Dot(originalTo - current, out - originalTo) > 0) {
    out = originalTo;
    velocity = (out - originalTo) / deltaTime;
  }
  return out;
}

}  // namespace engine
