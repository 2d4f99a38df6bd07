// UpGradeUI: the upgrade panel that slides up into view and back down.
//
// On its first frame it takes its own rectangle and remembers its local vertical position as the hidden one. Show
// slides it up to the hidden position plus the rectangle's vertical size delta (its height when the anchors
// coincide) over 0.5 s, Hide back to the hidden position over 0.4 s (default easing); IsUIOpen changes at once.
// Each call first kills the slide still running, so the panel always ends where the last call sent it.
#pragma once

#include "engine/content/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace kit {

class UpGradeUI final : public engine::Component {
 public:
  static constexpr float kShowSeconds = 0.5f;
  static constexpr float kHideSeconds = 0.4f;

  engine::Ref<engine::RectTransform> _rectTransform;  ///< its own rectangle, taken on the first frame
  float _hideY = 0;                                   ///< local y when hidden, taken on the first frame
  float cameraSwitchDuration = 1;                     ///< seconds; carried for content, no step reads it

  /// Slides the panel open.
  void Show();
  /// Slides the panel closed.
  void Hide();
  /// Whether the panel is open (set only by Show and Hide).
  bool IsUIOpen() const { return isUIOpen_; }

  void Start() override;

  BOOST_DESCRIBE_CLASS(UpGradeUI, (engine::Component), (_rectTransform, _hideY, cameraSwitchDuration, Show, Hide), (),
                       ())

 private:
  void SlideTo(float localY, float seconds);

  // runtime state
  bool isUIOpen_ = false;
  engine::Tween slide_;
};

}  // namespace kit
