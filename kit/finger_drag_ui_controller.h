// FingerDragUIController: hand-pointer overlay for capture and tutorial screens. While the finger is down on the
// element a hand image sits under it; where the finger lifts, a second hand image (optional) stays.
//
// First frame: an unset drag image means the element's own rectangle; both images are hidden. Pointer down: the
// drag image moves to the pointer (depth 0) and shows, the release image hides. Drag: the drag image follows while
// dragging. Pointer up: the drag image hides, the release image moves to the pointer and shows.
#pragma once

#include "engine/content/registry.h"
#include "engine/ui/rect_transform.h"

namespace kit {

class FingerDragUIController final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> fingerDragImage;     ///< shown while the finger is down; own rectangle if unset
  engine::Ref<engine::RectTransform> fingerReleaseImage;  ///< shown where the finger lifted; may be empty
  bool isDragging = false;                                ///< the finger is down on the element

  void Start() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

  BOOST_DESCRIBE_CLASS(FingerDragUIController, (engine::Component), (fingerDragImage, fingerReleaseImage, isDragging),
                       (), ())
};

}  // namespace kit
