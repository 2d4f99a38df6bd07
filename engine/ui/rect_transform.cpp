/*
 * Keeps a rectangle's anchoredPosition and its transform's localPosition in step, and derives
 * size, corners and screen mappings from the anchors. SettleSelf compares both positions with
 * those it saw last time to tell which one changed, and copies in that direction; Settle does so
 * for the whole chain of parent rectangles. Corner and point queries settle before they read,
 * while rect() and SizeNow compute from the current fields. The utility functions intersect a ray
 * with the rectangle's plane and build on each other: world point, local point, containment.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Non-null only when this very object carries a root canvas in screen space, the case where the
// screen dictates the rectangle.
Canvas* OwnRootScreenCanvas(const RectTransform& rt) {
  Canvas* c = rt.GetComponent<Canvas>();
  return c && c->isRootCanvas() && c->isScreenSpace() ? c : nullptr;
}

// The canvas whose tree holds the rectangle (its root canvas), or null.
Canvas* TreeCanvas(const RectTransform& rt) {
  Canvas* c = rt.gameObject().GetComponentInParent<Canvas>();
  return c ? c->rootCanvas() : nullptr;
}

// The caller's camera goes first, then the root canvas's worldCamera, then the main camera. The
// result can be null, so callers check it.
const Camera* EventCamera(const RectTransform& rt, const Camera* given) {
  if (given) return given;
  Canvas* c = TreeCanvas(rt);
  if (c && c->worldCamera) return c->worldCamera.get();
  return Camera::main();
}

}  // namespace

// Looks at the direct parent only: a plain Transform in between ends the chain of rectangles.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::drivenByCanvas() const { return OwnRootScreenCanvas(*this) != nullptr; }

// Recurses up through the parents and caches nothing. In a parent 800 wide, anchors 0 to 1 with
// sizeDelta -20 give 780; with equal anchors the parent's size drops out and sizeDelta is the
// size.
Vector2 RectTransform::SizeNow() const {
  if (Canvas* c = OwnRootScreenCanvas(*this)) {
    float s = c->ScaleFor(Screen::width(), Screen::height());
    return {Screen::width() / s, Screen::height() / s};
  }
  RectTransform* parent = parentRect();
  Vector2 ps = parent ? parent->SizeNow() : Vector2::zero();
  return Mul(ps, anchorMax - anchorMin) + sizeDelta;
}

// The point anchoredPosition is measured from, relative to the parent's pivot. A parent 800 wide
// with pivot 0.5 starts at -400; anchors 0 to 1 with an own pivot of 0.5 give -400 + 400 = 0, and
// both anchors at 1 give 400.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return Vector2::zero();
  Vector2 ps = parent->SizeNow();
  Vector2 parentMin = -Mul(parent->pivot, ps);
  return parentMin + Mul(ps, anchorMin + Mul(anchorMax - anchorMin, pivot));
}

Rect RectTransform::rect() const {
  Vector2 size = SizeNow();
  // The pivot is the origin, so a width of 100 with pivot 0.5 spans -50 to 50.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SettleSelf() const {
  // Const queries settle too, hence the cast for writing anchoredPosition.
  auto* self = const_cast<RectTransform*>(this);
  Transform& t = transform();
  if (Canvas* c = OwnRootScreenCanvas(*this)) {
    c->ApplyScreenLayout(Screen::width(), Screen::height());
    return;
  }
  Vector3 lp = t.localPosition();
  Vector2 local{lp.x, lp.y};
  if (!parentRect()) {
    // Without a parent rectangle the transform alone places it.
    self->anchoredPosition = local;
  } else {
    Vector2 ref = AnchorReference();
    bool write = false;
    // On the first settle a local position of zero counts as not yet placed, so anchoredPosition
    // is applied; any other position is kept and anchoredPosition is derived from it.
    if (!settled_) {
      if (local == Vector2::zero())
        write = true;
      else
        self->anchoredPosition = local - ref;
    } else if (local != lastLocal_) {
      // The transform was moved since the last settle, and it wins even if anchoredPosition
      // changed as well.
      self->anchoredPosition = local - ref;
    } else if (anchoredPosition != lastAnchored_ || ref != lastReference_) {
      // A parent's resize can shift the reference alone: when ref goes from 400 to 500 with an
      // anchoredPosition of -10, the local position follows from 390 to 490.
      write = true;
    }
    if (write) {
      Vector2 p = ref + anchoredPosition;
      if (p != local) t.set_localPosition({p.x, p.y, lp.z});
      // Read back because the next settle compares exactly with lastLocal_, which must hold what
      // the transform reports.
      lp = t.localPosition();
      local = {lp.x, lp.y};
    }
    lastReference_ = ref;
  }
  lastLocal_ = local;
  lastAnchored_ = anchoredPosition;
  settled_ = true;
}

void RectTransform::Settle() const {
  // Outermost first: world corners depend on every ancestor's place.
  std::vector<const RectTransform*> chain;
  for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SettleSelf();
}

void RectTransform::Awake() { SettleSelf(); }

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  Settle();
  Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  const Matrix4x4& m = transform().localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint(corners[i]);
}

Rect RectTransform::GetScreenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  Canvas* canvas = TreeCanvas(*this);
  if (canvas && !canvas->isScreenSpace()) {
    const Camera* cam = EventCamera(*this, nullptr);
    if (!cam) return {};
    for (auto& p : c) p = cam->WorldToScreenPoint(p);
  }
  // Takes the bounding box of the corners, so a rotated rectangle yields a larger upright one.
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 RectTransform::GetAnchoredPosition() const {
  Settle();
  return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  // Takes in a pending move of the transform first; otherwise the SettleSelf below would see that
  // move as the newer change and overwrite p.
  Settle();
  anchoredPosition = p;
  SettleSelf();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = parentRect();
  Vector2 ps = parent ? parent->SizeNow() : Vector2::zero();
  if (axis == 0)
    sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  rect.Settle();
  const Transform& t = rect.transform();
  Canvas* canvas = TreeCanvas(rect);
  bool screenSpace = !canvas || canvas->isScreenSpace();
  Ray ray;
  if (screenSpace) {
    // Screen-space canvases live in pixel space: a line straight along +z through the pixel.
    ray = Ray({screenPoint.x, screenPoint.y, t.position().z}, Vector3::forward());
  } else {
    const Camera* cam = EventCamera(rect, camera);
    if (!cam) return false;
    ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  }
  Vector3 normal = t.rotation() * Vector3::back();
  float denom = Vector3::Dot(normal, ray.direction);
  // A plane seen edge-on has no usable crossing point, and the division below would blow up.
  if (std::fabs(denom) < 1e-9f) return false;
  float dist = Vector3::Dot(normal, t.position() - ray.origin) / denom;
  // A plane behind the camera is a miss. In pixel space the line has no real start, so a tilted
  // rectangle may well be met at a negative distance.
  if (!screenSpace && dist < 0) return false;
  worldPoint = ray.GetPoint(dist);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 w;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, w)) return false;
  Vector3 l = rect.transform().InverseTransformPoint(w);
  localPoint = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  Rect r = rect.rect();
  // Inclusive on all four edges, unlike Rect::Contains, which leaves out the upper and right ones.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

ENGINE_REGISTER_COMPONENT(RectTransform)

}  // namespace engine
