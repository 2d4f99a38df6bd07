/*
 * Turns pointer presses, moves and releases into hook calls on components, along two tracks, one
 * for UI and one for colliders, that share one static state. Press fills a track from a raycast,
 * Move only stores the position, EndOfFrameEvents turns the stored position into drag hooks, and
 * Release clears the track and sends the closing hooks. Both tracks are active at once when a
 * press passes through UI to a marked collider. Hooks may start or forget a press, so releases
 * work on a copy and the drag step checks again whether the track is active.
 */
#include "engine/input/pointer_router.h"

#include <string>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/detail/handler_probe.h"
#include "engine/input/pointer_event_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

using input_detail::FindHandler;
using input_detail::HandlesHook;
using input_detail::PointerHook;

constexpr int kIgnoreRaycastLayer = 2;
constexpr float kDoubleClickSeconds = 0.3f;

struct UiPress {
  bool active = false;
  PointerEventData ev;
  Ref<GameObject> dragHandler;
};

struct ColliderPress {
  bool active = false;
  PointerEventData ev;
  Ref<Collider> collider;
  std::vector<Ref<GameObject>> targets;  // the collider's object, then its body's object when different
};

// The last-press fields sit outside the two tracks because they must outlive a release: the next
// press is compared with them to count clicks.
struct RouterState {
  UiPress ui;
  ColliderPress col;
  Vector2 pointer;
  Ref<GameObject> lastPressObject;
  float lastPressTime = -1;
  int lastClickCount = 0;
};

RouterState& state() {
  static RouterState s;
  return s;
}

// The bool exists for its initialiser, which registers the reset handler during static
// initialisation; nothing reads the value.
[[maybe_unused]] const bool g_resetRegistered = [] {
  World::AddResetHandler([] { PointerRouter::Reset(); });
  return true;
}();

// Runs `hook` on every component of the object (snapshot, so hooks may add or destroy components).
template <class F>
void SendAll(GameObject* obj, const char* hook, F&& f) {
  // An object waiting for its destroy already counts as gone, as it does for queries.
  if (!obj || !obj->activeInHierarchy() || obj->IsPendingDestroy()) return;
  std::vector<Ref<Component>> comps;
  for (const auto& c : obj->components()) comps.emplace_back(c.get());
  for (const Ref<Component>& ref : comps) {
    // An earlier hook in this loop may have removed the component or deactivated the object, so
    // both are checked again for each one.
    Component* c = ref.get();
    if (!c || !obj->activeInHierarchy()) continue;
    const std::string where = std::string(hook) + " of " + c->gameObject().name() + " (" + c->TypeName() + ")";
    // Each component gets a Guard of its own, labelled with hook, object and type, so a failure in
    // one does not keep the next from running.
    World::Guard(where.c_str(), [&] { f(*c); });
  }
}

void SendAll(const std::vector<Ref<GameObject>>& objs, const char* hook, const std::function<void(Component&)>& f) {
  for (const Ref<GameObject>& o : objs) SendAll(o.get(), hook, f);
}

// Compares this press with the previous one and then replaces it, so a second call for the same
// press would count as another click. Presses on one object at 1.0, 1.2 and 1.4 s count 1, 2 and
// 3, since each gap is measured from the press just before; the next at 1.8 s starts again at 1.
int ClickCountFor(GameObject* obj) {
  RouterState& s = state();
  const float now = Time::unscaledTime();
  int count = 1;
  if (obj && s.lastPressObject.get() == obj && now - s.lastPressTime <= kDoubleClickSeconds)
    count = s.lastClickCount + 1;
  s.lastPressObject = obj;
  s.lastPressTime = now;
  s.lastClickCount = count;
  return count;
}

PointerEventData NewEvent(Vector2 px, const RaycastResult& hit) {
  PointerEventData ev;
  // Both positions start at the press point, so the first delta and the drag distance are measured
  // from there.
  ev.position = ev.pressPosition = px;
  ev.pressTime = Time::unscaledTime();
  ev.eligibleForClick = true;
  ev.pointerPressRaycast = ev.pointerCurrentRaycast = hit;
  ev.pointerEnter = hit.gameObject;
  return ev;
}

// Without a main camera this is false, so no collider can take a press or count as under the
// pointer at release.
bool CameraRay(Vector2 px, RaycastHit& hit) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  Ray ray = cam->ScreenPointToRay({px.x, px.y, 0});
  return Physics::Raycast(ray, hit, Mathf::Infinity, LayerMask(~(1u << kIgnoreRaycastLayer)),
                          QueryTriggerInteraction::UseGlobal);
}

bool PassesThroughUI(const std::vector<Ref<GameObject>>& targets) {
  for (const auto& t : targets)
    if (t && t->GetComponent<PointerThroughUI>()) return true;
  return false;
}

// Measures from the press point, not from the last frame, so a slow drag adds up. Squares are
// compared: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and just reaches it.
bool DragThresholdReached(const PointerEventData& ev) {
  const float th = static_cast<float>(EventSystem::pixelDragThreshold());
  return (ev.position - ev.pressPosition).sqrMagnitude() >= th * th;
}

void PressUI(Vector2 px, const RaycastResult& hit) {
  UiPress& ui = state().ui;
  ui = UiPress{};
  ui.active = true;
  ui.ev = NewEvent(px, hit);
  GameObject* downHandler = FindHandler(hit.gameObject.get(), PointerHook::Down);
  GameObject* clickHandler = FindHandler(hit.gameObject.get(), PointerHook::Click);
  GameObject* dragHandler = FindHandler(hit.gameObject.get(), PointerHook::Drag);
  // An object that handles only OnBeginDrag can still take the drag.
  if (!dragHandler) dragHandler = FindHandler(hit.gameObject.get(), PointerHook::BeginDrag);
  // An element with a click handler but no down handler still takes the press; it just gets no
  // OnPointerDown.
  ui.ev.pointerPress = downHandler ? downHandler : clickHandler;
  ui.ev.pointerDrag = dragHandler;
  ui.dragHandler = dragHandler;
  ui.ev.clickCount = ClickCountFor(ui.ev.pointerPress.get());
  const PointerEventData& ev = ui.ev;
  if (downHandler) SendAll(downHandler, "OnPointerDown", [&](Component& c) { c.OnPointerDown(ev); });
}

void PressCollider(Vector2 px, bool overUI) {
  RaycastHit hit;
  if (!CameraRay(px, hit) || !hit.collider) return;
  std::vector<Ref<GameObject>> targets;
  GameObject* own = &hit.collider->gameObject();
  targets.emplace_back(own);
  // The body's object is added only when it differs, or a collider on the body itself would get
  // each hook twice.
  if (hit.rigidbody && &hit.rigidbody->gameObject() != own) targets.emplace_back(&hit.rigidbody->gameObject());
  // The ray is cast even under UI, because only the objects it hits can tell whether they let the
  // press through.
  if (overUI && !PassesThroughUI(targets)) return;

  ColliderPress& col = state().col;
  col = ColliderPress{};
  col.active = true;
  col.collider = hit.collider;
  col.targets = targets;
  RaycastResult r;
  r.gameObject = own;
  r.worldPosition = hit.point;
  r.worldNormal = hit.normal;
  r.distance = hit.distance;
  r.screenPosition = px;
  col.ev = NewEvent(px, r);
  col.ev.pointerPress = own;
  col.ev.pointerDrag = own;
  col.ev.clickCount = ClickCountFor(own);
  const PointerEventData& ev = col.ev;
  // The collider's object gets both hooks before the body's object gets its first. The loop walks
  // the local list, since a hook may replace the one in the shared state.
  for (const auto& t : targets) {
    SendAll(t.get(), "OnMouseDown", [](Component& c) { c.OnMouseDown(); });
    SendAll(t.get(), "OnPointerDown", [&](Component& c) { c.OnPointerDown(ev); });
  }
}

void ReleaseUI(Vector2 px) {
  UiPress& ui = state().ui;
  if (!ui.active) return;
  UiPress done = ui;  // hooks may start a new press; finish this one from a copy
  ui = UiPress{};
  PointerEventData& ev = done.ev;
  ev.delta = px - ev.position;
  ev.position = px;
  RaycastResult cur;
  EventSystem::Raycast(px, cur);
  ev.pointerCurrentRaycast = cur;
  ev.pointerEnter = cur.gameObject;
  GameObject* press = ev.pointerPress.get();
  if (press) SendAll(press, "OnPointerUp", [&](Component& c) { c.OnPointerUp(ev); });
  // The comparison is between handlers, not hit objects: pressing a button's label and releasing
  // on its icon both lead up to the button and make a click.
  GameObject* clickUnder = cur.gameObject ? FindHandler(cur.gameObject.get(), PointerHook::Click) : nullptr;
  if (press && ev.eligibleForClick && clickUnder == press)
    SendAll(press, "OnPointerClick", [&](Component& c) { c.OnPointerClick(ev); });
  if (ev.dragging && done.dragHandler)
    SendAll(done.dragHandler.get(), "OnEndDrag", [&](Component& c) { c.OnEndDrag(ev); });
}

void ReleaseCollider(Vector2 px) {
  ColliderPress& col = state().col;
  if (!col.active) return;
  ColliderPress done = col;
  col = ColliderPress{};
  PointerEventData& ev = done.ev;
  ev.delta = px - ev.position;
  ev.position = px;
  RaycastHit hit;
  // The collider itself must match, so releasing over another collider of the same object is not a
  // click.
  const bool over = CameraRay(px, hit) && done.collider && hit.collider == done.collider.get();
  if (over) {
    ev.pointerCurrentRaycast = done.ev.pointerPressRaycast;
    ev.pointerCurrentRaycast.worldPosition = hit.point;
    ev.pointerCurrentRaycast.screenPosition = px;
  } else {
    ev.pointerCurrentRaycast = RaycastResult{};
  }
  ev.pointerEnter = ev.pointerCurrentRaycast.gameObject;
  SendAll(done.targets, "OnMouseUp", [](Component& c) { c.OnMouseUp(); });
  SendAll(done.targets, "OnPointerUp", [&](Component& c) { c.OnPointerUp(ev); });
  if (over) {
    SendAll(done.targets, "OnMouseUpAsButton", [](Component& c) { c.OnMouseUpAsButton(); });
    if (ev.eligibleForClick) SendAll(done.targets, "OnPointerClick", [&](Component& c) { c.OnPointerClick(ev); });
  }
  if (ev.dragging) SendAll(done.targets, "OnEndDrag", [&](Component& c) { c.OnEndDrag(ev); });
}

}  // namespace

void PointerRouter::Press(Vector2 px) {
  RouterState& s = state();
  s.pointer = px;
  RaycastResult hit;
  const bool overUI = EventSystem::Raycast(px, hit);
  if (overUI) PressUI(px, hit);
  PressCollider(px, overUI);
}

// Sends nothing: however many moves a frame brings, EndOfFrameEvents sees the last position and
// reports one delta.
void PointerRouter::Move(Vector2 px) { state().pointer = px; }

// The drag threshold is tested only in EndOfFrameEvents, so a press, move and release within one
// frame begins no drag and can still be a click.
void PointerRouter::Release(Vector2 px) {
  state().pointer = px;
  ReleaseUI(px);
  ReleaseCollider(px);
}

void PointerRouter::EndOfFrameEvents(bool pressedThisFrame) {
  RouterState& s = state();
  const Vector2 px = s.pointer;
  if (s.ui.active) {
    PointerEventData& ev = s.ui.ev;
    ev.delta = px - ev.position;
    ev.position = px;
    GameObject* drag = s.ui.dragHandler.get();
    if (drag && !ev.dragging && DragThresholdReached(ev)) {
      ev.dragging = true;
      SendAll(drag, "OnBeginDrag", [&](Component& c) { c.OnBeginDrag(ev); });
      // A drag on another object than the pressed one takes the press away from it.
      if (s.ui.active && ev.pointerPress.get() != drag) {
        if (GameObject* press = ev.pointerPress.get())
          SendAll(press, "OnPointerUp", [&](Component& c) { c.OnPointerUp(ev); });
        // With the press taken away, ReleaseUI sends no second OnPointerUp and no click, only
        // OnEndDrag.
        ev.eligibleForClick = false;
        ev.pointerPress.reset();
      }
    }
    // OnBeginDrag may have ended the press or destroyed the handler, so both are looked up again.
    // The first OnDrag follows OnBeginDrag in the same frame.
    if (s.ui.active && ev.dragging && (drag = s.ui.dragHandler.get()))
      SendAll(drag, "OnDrag", [&](Component& c) { c.OnDrag(ev); });
  }
  if (s.col.active) {
    PointerEventData& ev = s.col.ev;
    ev.delta = px - ev.position;
    ev.position = px;
    // A copy, because a hook that resets or restarts the press would change the list while SendAll
    // walks it.
    const std::vector<Ref<GameObject>> targets = s.col.targets;
    // This one needs neither movement nor the threshold; holding the pointer still is enough.
    if (!pressedThisFrame) SendAll(targets, "OnMouseDrag", [](Component& c) { c.OnMouseDrag(); });
    if (s.col.active && !ev.dragging && DragThresholdReached(ev)) {
      bool handles = false;
      for (const auto& t : targets)
        handles = handles || (t && (HandlesHook(*t, PointerHook::Drag) || HandlesHook(*t, PointerHook::BeginDrag)));
      // When no target handles a drag, dragging stays false, so the release sends no OnEndDrag
      // either.
      if (handles) {
        ev.dragging = true;
        SendAll(targets, "OnBeginDrag", [&](Component& c) { c.OnBeginDrag(ev); });
      }
    }
    if (s.col.active && ev.dragging) SendAll(targets, "OnDrag", [&](Component& c) { c.OnDrag(ev); });
  }
}

// Also null during an active press when no down or click handler was found, or once a drag on
// another object has taken the press away.
GameObject* PointerRouter::pressedUIObject() {
  const UiPress& ui = state().ui;
  return ui.active ? ui.ev.pointerPress.get() : nullptr;
}

GameObject* PointerRouter::pressedObject() {
  const ColliderPress& col = state().col;
  return col.active && !col.targets.empty() ? col.targets.front().get() : nullptr;
}

void PointerRouter::Reset() { state() = RouterState{}; }

ENGINE_REGISTER_COMPONENT(PointerThroughUI)

}  // namespace engine
