// FingerUITEST: a pointer overlay element that follows the pointer, points along the line from the bottom middle
// of the screen to it, and gives a small squeeze on every press.
//
// Each frame: on an overlay canvas the element's position is the pointer; on a camera canvas its local position is
// the pointer turned into a point of the canvas rectangle through the canvas's camera (depth 0); a world-space
// canvas leaves it. Its rotation about the screen's depth axis is atan2(p.y, p.x - width / 2) in degrees minus 90
// (the width halved in whole pixels). A press punches its scale by -0.1 on every axis over 0.3 s (vibrato 1,
// elasticity 1); a punch still running is completed first so the scale always returns to where it was.
#pragma once

#include "engine/content/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kit {

class FingerUITEST final : public engine::Component {
 public:
  engine::Ref<engine::Canvas> _canvas;            ///< the canvas it lies on
  engine::Ref<engine::RectTransform> _uiElement;  ///< its own rectangle, taken when created

  void Awake() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(FingerUITEST, (engine::Component), (_canvas, _uiElement), (), ())

 private:
  // the press punch still running
  engine::Tween punch_;
};

}  // namespace kit
