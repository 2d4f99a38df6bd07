#include "engine/input/detail/handler_probe.h"

#include "engine/core/game_object.h"
#include "engine/input/pointer_event_data.h"

namespace engine::input_detail {

namespace {

using Hook = void (Component::*)(const PointerEventData&);

Hook MemberOf(PointerHook h) {
  switch (h) {
    case PointerHook::Down:
      return &Component::OnPointerDown;
    case PointerHook::Up:
      return &Component::OnPointerUp;
    case PointerHook::Click:
      return &Component::OnPointerClick;
    case PointerHook::BeginDrag:
      return &Component::OnBeginDrag;
    case PointerHook::Drag:
      return &Component::OnDrag;
    case PointerHook::EndDrag:
      return &Component::OnEndDrag;
  }
  return &Component::OnPointerDown;
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// GCC resolves a bound virtual member to the function the object's class would run; comparing that with what a
// Transform (which overrides no pointer hook) would run tells whether the class overrides the hook.
using Fn = void (*)(Component*, const PointerEventData&);
Fn Resolve(const Component& c, Hook h) { return (Fn)(const_cast<Component&>(c).*h); }
#pragma GCC diagnostic pop
#endif

}  // namespace

bool Overrides(const Component& c, PointerHook hook) {
#if defined(__GNUC__)
  const Hook h = MemberOf(hook);
  return Resolve(c, h) != Resolve(c.gameObject().transform(), h);
#else
  return true;
#endif
}

bool HandlesHook(const GameObject& obj, PointerHook hook) {
  for (const auto& c : obj.components())
    if (c && Overrides(*c, hook)) return true;
  return false;
}

GameObject* FindHandler(GameObject* start, PointerHook hook) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    if (HandlesHook(t->gameObject(), hook)) return &t->gameObject();
  return nullptr;
}

}  // namespace engine::input_detail
