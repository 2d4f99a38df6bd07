// Internal: which pointer hooks a component overrides, so events bubble up to the object that handles them (a press
// on a button's label reaches the button).
#pragma once

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::input_detail {

enum class PointerHook { Down, Up, Click, BeginDrag, Drag, EndDrag };

/// Whether the component's class overrides the hook.
bool Overrides(const Component& c, PointerHook hook);
/// Whether any component of the object overrides the hook.
bool HandlesHook(const GameObject& obj, PointerHook hook);
/// The object itself or the nearest ancestor that handles the hook, or null.
GameObject* FindHandler(GameObject* start, PointerHook hook);

}  // namespace engine::input_detail
