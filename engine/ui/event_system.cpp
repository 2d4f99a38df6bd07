/*
 * Finds the graphics under a screen point. Both raycasts collect the nodes afresh, which also
 * settles the layout, and read the list from its end, so what is drawn last is tested first;
 * RaycastAll keeps each hit, while Raycast stops at the first. The pointer queries are built on
 * Raycast. The drag threshold is separate file-level state that goes back to its default on a
 * world reset.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_tree.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

constexpr int kDefaultDragThreshold = 10;
int g_dragThreshold = kDefaultDragThreshold;

// The bool exists so that its initialiser runs during static initialisation and registers the
// reset handler.
[[maybe_unused]] const bool g_resetRegistered = [] {
  World::AddResetHandler([] { g_dragThreshold = kDefaultDragThreshold; });
  return true;
}();

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Inclusive point-in-convex-quad test in the screen plane; works for rotated and mirrored rectangles.
bool QuadContains(const Vector3 c[4], Vector2 p) {
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    Vector2 a{c[i].x, c[i].y}, b{c[(i + 1) % 4].x, c[(i + 1) % 4].y};
    float s = Cross(b - a, p - a);
    pos = pos || s > 0;
    neg = neg || s < 0;
  }
  // An inside point lies on the same side of all four edges, whichever way the corners wind, so
  // only mixed signs mean outside. A point on an edge gives zero there and sets neither flag.
  return !(pos && neg);
}

bool HitNode(const ui_detail::UiNode& n, Vector2 p, RaycastResult& hit) {
  hit.gameObject = &n.graphic->gameObject();
  hit.screenPosition = p;
  if (!n.worldSpace) {
    if (!QuadContains(n.corners, p)) return false;
    hit.worldPosition = {p.x, p.y, n.corners[0].z};
    hit.worldNormal = Vector3::back();
    hit.distance = 0;
    return true;
  }
  RectTransform* rt = n.graphic->rectTransform();
  // The root canvas's worldCamera goes before the main camera; with neither, the node cannot be
  // hit.
  const Camera* cam = n.canvas->worldCamera ? n.canvas->worldCamera.get() : Camera::main();
  if (!rt || !cam || !RectTransformUtility::RectangleContainsScreenPoint(*rt, p, cam)) return false;
  Vector3 w;
  if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, p, cam, w)) return false;
  hit.worldPosition = w;
  hit.worldNormal = rt->transform().rotation() * Vector3::back();
  hit.distance = Vector3::Distance(cam->transform().position(), w);
  return true;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  auto nodes = ui_detail::CollectNodes(Screen::width(), Screen::height());
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    RaycastResult hit;
    if (HitNode(*it, screenPoint, hit)) out.push_back(hit);
  }
  return out;
}

bool EventSystem::Raycast(Vector2 screenPoint, RaycastResult& hit) {
  auto nodes = ui_detail::CollectNodes(Screen::width(), Screen::height());
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    if (HitNode(*it, screenPoint, hit)) return true;
  }
  // HitNode fills in gameObject and screenPosition before its tests, so without this reset a miss
  // would leave the last graphic tried in hit.
  hit = RaycastResult{};
  return false;
}

bool EventSystem::IsPointerOverGameObject() {
  Vector3 p = Input::mousePosition();
  RaycastResult hit;
  return Raycast({p.x, p.y}, hit);
}

bool EventSystem::IsPointerOverGameObject(int) { return IsPointerOverGameObject(); }

int EventSystem::pixelDragThreshold() { return g_dragThreshold; }
void EventSystem::set_pixelDragThreshold(int pixels) { g_dragThreshold = pixels < 0 ? 0 : pixels; }

}  // namespace engine
