/*
 * Maps points between screen pixels, the camera's viewport (0 to 1 across its rectangle) and the
 * world, and builds the matching view and projection matrices. Screen conversions go through
 * pixelRect and then the viewport conversions, which apply the camera's transform and its field of
 * view or orthographic size. In points, z is the distance along the camera's forward axis and
 * passes through unchanged.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/content/json.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

void FieldCodec<Rect>::Read(const Json& j, Rect& v, LoadContext&) {
  auto num = [&](const Json& e) {
    // The error describes the whole rectangle value, not just the element that is no number.
    if (!e.is_number()) detail::ThrowKind("a rectangle [x, y, width, height]", j);
    return e.get<float>();
  };
  if (j.is_array() && j.size() == 4) {
    v = Rect(num(j[0]), num(j[1]), num(j[2]), num(j[3]));
    return;
  }
  if (j.is_object()) {
    // Fields may be left out; those keep the value v already had.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "x") v.x = num(*it);
      else if (it.key() == "y") v.y = num(*it);
      else if (it.key() == "width") v.width = num(*it);
      else if (it.key() == "height") v.height = num(*it);
      else throw ContentError("unknown rectangle field '" + it.key() + "'");
    }
    return;
  }
  detail::ThrowKind("a rectangle [x, y, width, height]", j);
}

namespace {

// Below this distance from the camera plane a point counts as on it (avoids dividing by zero).
constexpr float kMinDepth = 1e-7f;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

// The first enabled camera tagged MainCamera wins, otherwise the first enabled one; null when none
// is enabled.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  // Lower depth comes first; the stable sort keeps cameras of equal depth in the order they were
  // found.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
  // The edges are clamped, not the size: x = -0.25 with width 1 spans 0 to 0.75, or 600 pixels of
  // an 800-pixel screen.
  float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
  return Rect(x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps the object's own scale out of the view.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 p;
  float n = nearClipPlane, f = farClipPlane;
  if (f - n == 0) f = n + 1e-3f;
  if (orthographic) {
    float size = orthographicSize != 0 ? orthographicSize : 1e-3f;
    p.m[0][0] = 1 / (size * aspect());
    p.m[1][1] = 1 / size;
    p.m[2][2] = 2 / (f - n);
    p.m[3][2] = -(f + n) / (f - n);
    return p;
  }
  float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  if (t == 0) t = 1e-4f;
  p.m[0][0] = 1 / (t * aspect());
  p.m[1][1] = 1 / t;
  // Maps the near plane to -1 and the far plane to 1 after the divide by w. With near 1 and far 3
  // the terms are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3.
  p.m[2][2] = (f + n) / (f - n);
  // Copies view depth into w, which makes distant things smaller; the constant w term is therefore
  // cleared below.
  p.m[2][3] = 1;
  p.m[3][2] = -2 * f * n / (f - n);
  p.m[3][3] = 0;
  return p;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width != 0 ? (s.x - r.x) / r.width : 0.f, r.height != 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1, d = v.z;
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, d};
  } else {
    float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // At a 90 degree field of view and aspect 1, t is 1, so viewport (1, 0.5) at distance 10
    // becomes local (10, 0, 10).
    local = {nx * t * aspect() * d, ny * t * d, d};
  }
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
  float nx, ny;
  if (orthographic) {
    nx = local.x / (orthographicSize * aspect());
    ny = local.y / orthographicSize;
  } else {
    float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Keeps the sign, so a point just behind the camera plane stays on its side.
    float z = std::abs(local.z) < kMinDepth ? (local.z < 0 ? -kMinDepth : kMinDepth) : local.z;
    nx = local.x / (z * t * aspect());
    ny = local.y / (z * t);
  }
  // The returned z is the unadjusted distance; a negative one means the point lies behind the
  // camera.
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays are parallel and differ only in origin.
  if (orthographic) return Ray(nearPoint, transform().forward());
  // Both points lie on one line through the camera position, so their difference gives the ray's
  // direction. The caller's z is ignored.
  Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
