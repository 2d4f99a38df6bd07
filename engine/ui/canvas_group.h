// CanvasGroup: fades and locks a whole UI subtree at once.
//
// Its alpha multiplies into every graphic below it (groups above multiply too, unless ignoreParentGroups);
// interactable false makes every Button below it not interactable; blocksRaycasts false lets the pointer pass
// through every graphic below it (they are then not "under the pointer" and block nothing).
#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  /// Opacity multiplier, 0..1.
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Start afresh here: groups above this one do not apply below it.
  bool ignoreParentGroups = false;

  BOOST_DESCRIBE_CLASS(CanvasGroup, (Component), (alpha, interactable, blocksRaycasts, ignoreParentGroups), (), ())
};

/// Combined effect of the enabled canvas groups on an object and above it.
struct CanvasGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Walks up from `obj`.
  static CanvasGroupState Of(const GameObject& obj);
};

}  // namespace engine
