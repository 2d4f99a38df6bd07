/*
 * Tests one bit per pointer hook in the mask Registry::HooksOf gives for a component, and builds
 * on that test to search an object's components and then its chain of parents.
 */
#include "engine/input/detail/handler_probe.h"

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_event_data.h"

namespace engine::input_detail {

namespace {

std::uint32_t BitOf(PointerHook h) {
  switch (h) {
    case PointerHook::Down: return hook_bits::PointerDown;
    case PointerHook::Up: return hook_bits::PointerUp;
    case PointerHook::Click: return hook_bits::PointerClick;
    case PointerHook::BeginDrag: return hook_bits::BeginDrag;
    case PointerHook::Drag: return hook_bits::Drag;
    case PointerHook::EndDrag: return hook_bits::EndDrag;
  }
  // Reached only by a value outside the enum, as the switch covers each named hook.
  return hook_bits::PointerDown;
}

}  // namespace

bool Overrides(const Component& c, PointerHook hook) { return (Registry::HooksOf(c) & BitOf(hook)) != 0; }

bool HandlesHook(const GameObject& obj, PointerHook hook) {
  for (const auto& c : obj.components())
    if (c && Overrides(*c, hook)) return true;
  return false;
}

// A null start skips the loop and gives null; otherwise start itself is tested before its parents.
GameObject* FindHandler(GameObject* start, PointerHook hook) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    if (HandlesHook(t->gameObject(), hook)) return &t->gameObject();
  return nullptr;
}

}  // namespace engine::input_detail
