/*
 * Turns pointer clicks into onClick calls and keeps a graphic tinted to match the button's state.
 * A click reaches Press, which checks that the button is interactable and has the event run its
 * content calls by method name through the type registry, then its code listeners. Separately,
 * pointer and lifecycle events set the pressed state and call RefreshTint, which Update also calls
 * each frame to advance fades.
 */
#include "engine/ui/button.h"

#include <typeinfo>

#include "engine/content/json.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedWarnings(LogLevel::Warning);
}  // namespace


namespace {

MethodArg ArgumentOf(const ButtonCall& call) {
  switch (call.argument) {
    case ButtonArgument::None:
      return {};
    case ButtonArgument::Bool:
      return MethodArg(call.boolArgument);
    case ButtonArgument::Int:
      return MethodArg(call.intArgument);
    case ButtonArgument::Float:
      return MethodArg(call.floatArgument);
    case ButtonArgument::String:
      return MethodArg(call.stringArgument);
    case ButtonArgument::Object:
      return MethodArg(static_cast<Object*>(call.objectArgument.get()));
    case ButtonArgument::Transform: {
      // An unset reference is passed on as a null Object pointer, so the method called must expect
      // one.
      GameObject* o = call.objectArgument.get();
      return MethodArg(static_cast<Object*>(o ? &o->transform() : nullptr));
    }
  }
  return {};
}

std::string OwnerName(const Component* owner) {
  return owner ? "Button '" + owner->gameObject().name() + "'" : std::string("Button");
}

}  // namespace

void ButtonClickedEvent::Invoke(const Component* owner) {
  // Works on a copy, because a called method may change the list of calls.
  const std::vector<ButtonCall> snapshot = calls;
  for (const ButtonCall& call : snapshot) {
    GameObject* target = call.target.get();
    if (!target) {
      repeatedWarnings.Write(OwnerName(owner) + ": the onClick target of '" + call.method + "' is not set");
      continue;
    }
    const MethodArg arg = ArgumentOf(call);
    const MethodArg* argp = call.argument == ButtonArgument::None ? nullptr : &arg;
    // Weak references are collected first: a call may add or destroy components, and the ones that
    // are gone read as null below.
    std::vector<Ref<Component>> comps;
    for (const auto& c : target->components()) comps.emplace_back(c.get());
    bool called = false;
    for (const Ref<Component>& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      const TypeInfo* info = Registry::Get().Find(typeid(*c));
      if (!info || !info->call) continue;
      // An empty name matches every component; otherwise either the short or the full type name
      // will do.
      if (!call.component.empty() && info->name != call.component && info->fullName != call.component) continue;
      const std::string where = call.method + " of " + target->name() + " (" + c->TypeName() + "), onClick";
      // The call stands before the || so that it runs on each matching component; the other order
      // would stop after the first success.
      World::Guard(where.c_str(), [&] { called = info->call(*c, call.method, argp) || called; });
    }
    if (!called)
      repeatedWarnings.Write(OwnerName(owner) + ": no component of '" + target->name() + "' has a method '" + call.method +
                   "' that takes this argument");
  }
  listeners_.Invoke();
}

void FieldCodec<ButtonClickedEvent>::Read(const Json& j, ButtonClickedEvent& v, LoadContext& ctx) {
  if (!j.is_array()) detail::ThrowKind("an array of calls", j);
  FieldCodec<std::vector<ButtonCall>>::Read(j, v.calls, ctx);
}

// Only the content calls are handled, as copying an event leaves its listeners behind.
void FieldCodec<ButtonClickedEvent>::Remap(ButtonClickedEvent& v, CopyContext& ctx) {
  FieldCodec<std::vector<ButtonCall>>::Remap(v.calls, ctx);
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroupState::Of(gameObject()).interactable;
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke(this);
}

Graphic* Button::Target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

Color Button::targetTint() const {
  if (transition == ButtonTransition::None) return Color::white();
  // Disabled wins over pressed, so a button locked while held shows the disabled colour.
  Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
  return c * colors.colorMultiplier;
}

// Follows a change of target, starts a fade when the wanted tint differs from the last one, then
// advances a running fade.
void Button::RefreshTint(bool instant) {
  Graphic* g = Target();
  if (g != tinted_.get()) {
    // The old graphic gets a neutral tint back, and the new one takes its tint at once, having no
    // earlier state to fade from.
    if (Graphic* old = tinted_.get()) old->set_tint(Color::white());
    tinted_ = g;
    instant = true;
  }
  if (!g) return;
  const Color want = targetTint();
  const float now = Time::unscaledTime();
  if (instant || want != wanted_) {
    wanted_ = want;
    if (instant || colors.fadeDuration <= 0) {
      g->set_tint(want);
      fading_ = false;
      return;
    }
    // Starts from the tint shown now, so a change in the middle of a fade does not jump.
    fadeFrom_ = g->tint();
    fadeTo_ = want;
    fadeStart_ = now;
    fading_ = true;
  }
  if (!fading_) return;
  // With a fade of 0.1 seconds begun at 2.00, time 2.04 gives k = 0.4. At 1 or more the exact
  // target is set and the graphic is left alone until the wanted tint changes.
  float k = (now - fadeStart_) / colors.fadeDuration;
  if (k >= 1) {
    g->set_tint(fadeTo_);
    fading_ = false;
  } else {
    g->set_tint(Color::Lerp(fadeFrom_, fadeTo_, k));
  }
}

void Button::Awake() { RefreshTint(true); }
void Button::OnEnable() { RefreshTint(true); }

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = tinted_.get()) g->set_tint(Color::white());
  // Forgetting the graphic makes the next enable see a new target and tint it again.
  tinted_.reset();
  fading_ = false;
}

// The settings are public fields that give no notice of a change, so they are polled here.
void Button::Update() { RefreshTint(false); }

void Button::OnPointerDown(const PointerEventData& e) {
  if (e.button != 0) return;
  // A press on a locked button does not count as held, even if it is unlocked before the release.
  pressed_ = IsInteractable();
  RefreshTint(false);
}

void Button::OnPointerUp(const PointerEventData& e) {
  if (e.button != 0) return;
  pressed_ = false;
  RefreshTint(false);
}

void Button::OnPointerClick(const PointerEventData& e) {
  if (e.button != 0) return;
  // Press checks again, so a button disabled between press and release does not fire.
  Press();
}

ENGINE_REGISTER_COMPONENT(Button)

}  // namespace engine
