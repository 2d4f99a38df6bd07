// Button: a UI element that runs its onClick calls when pressed and released over it while interactable.
//
// Clicks come from the pointer router (a press on the button or a child graphic, released over the same button) or
// from Press() in code. onClick holds content-bound calls (a method by name on a target object, with an optional
// argument) and code listeners; content calls run first, in list order. A button is interactable when its
// `interactable` is set, its component is enabled and no canvas group above it says otherwise. Its target graphic
// (its own Graphic when unset) is tinted: normal, pressed while held, disabled when not interactable, fading over
// `colors.fadeDuration` seconds of real time.
//
// Content: "onClick": [{"target": "@/GameManager", "method": "SetGameState"},
//                      {"target": "@/Player", "method": "OnLeftButtonClicked", "argument": "Transform",
//                       "objectArgument": "@/Canvas/LeftButton"}]
// A call runs the method on every component of the target that has it (or only on the type named in
// "component"); an object argument is passed as engine::Object* (the method takes an Object* and casts).
#pragma once

#include <boost/describe.hpp>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

class Graphic;

enum class ButtonArgument { None, Bool, Int, Float, String, Object, Transform };
BOOST_DESCRIBE_ENUM(ButtonArgument, None, Bool, Int, Float, String, Object, Transform)

/// One content-bound call of a button.
struct ButtonCall {
  Ref<GameObject> target;
  std::string method;
  /// Short type name of the one component to call ("" = every component that has the method).
  std::string component;
  ButtonArgument argument = ButtonArgument::None;
  bool boolArgument = false;
  int intArgument = 0;
  float floatArgument = 0;
  std::string stringArgument;
  /// Object argument (Object: the object itself; Transform: its transform).
  Ref<GameObject> objectArgument;
};
BOOST_DESCRIBE_STRUCT(ButtonCall, (),
                      (target, method, component, argument, boolArgument, intArgument, floatArgument, stringArgument,
                       objectArgument))

/// The click event: content calls (copied with the button) and code listeners (not copied).
class ButtonClickedEvent {
 public:
  ButtonClickedEvent() = default;
  ButtonClickedEvent(const ButtonClickedEvent& o) : calls(o.calls) {}
  ButtonClickedEvent& operator=(const ButtonClickedEvent& o) {
    calls = o.calls;
    return *this;
  }

  std::vector<ButtonCall> calls;

  /// Adds a code listener; the id removes it.
  std::uint64_t AddListener(std::function<void()> fn) { return listeners_.Add(std::move(fn)); }
  /// Adds a listener skipped once `owner` is destroyed.
  std::uint64_t AddListener(const Object* owner, std::function<void()> fn) {
    return listeners_.Add(owner, std::move(fn));
  }
  void RemoveListener(std::uint64_t id) { listeners_.Remove(id); }
  /// Removes every code listener (content calls stay).
  void RemoveAllListeners() { listeners_.Clear(); }
  /// Runs the content calls, then the listeners; `owner` names the button in logs.
  void Invoke(const Component* owner = nullptr);

 private:
  Event<> listeners_;
};

template <>
struct FieldCodec<ButtonClickedEvent> {
  /// An array of calls.
  static void Read(const Json& j, ButtonClickedEvent& v, LoadContext& ctx);
  static void Remap(ButtonClickedEvent& v, CopyContext& ctx);
};

/// Tint colours of a button's states, multiplied into the target graphic's colour.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  /// Multiplies the tint (brightens above 1).
  float colorMultiplier = 1;
  /// Seconds of real time a tint change takes.
  float fadeDuration = 0.1f;
};
BOOST_DESCRIBE_STRUCT(ColorBlock, (),
                      (normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier,
                       fadeDuration))

enum class ButtonTransition { None, ColorTint };
BOOST_DESCRIBE_ENUM(ButtonTransition, None, ColorTint)

class Button : public Component {
 public:
  bool interactable = true;
  ButtonTransition transition = ButtonTransition::ColorTint;
  /// Graphic that shows the tint (own Graphic when unset).
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  ButtonClickedEvent onClick;

  /// Enabled, interactable and not locked by a canvas group.
  bool IsInteractable() const;
  /// Clicks in code, as a pointer click would (nothing when not interactable).
  void Press();
  /// Whether the pointer is holding this button down.
  bool isPressed() const { return pressed_; }
  /// The tint the target graphic is fading to now.
  Color targetTint() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

  BOOST_DESCRIBE_CLASS(Button, (Component), (interactable, transition, targetGraphic, colors, onClick, Press), (), ())

 private:
  Graphic* Target() const;
  /// Starts a fade when the wanted tint changed; instant skips the fade.
  void RefreshTint(bool instant);

  // tint fade state
  bool pressed_ = false;
  bool fading_ = false;
  Color fadeFrom_ = Color::white();
  Color fadeTo_ = Color::white();
  Color wanted_ = Color::white();
  float fadeStart_ = 0;
  Ref<Graphic> tinted_;
};

}  // namespace engine
