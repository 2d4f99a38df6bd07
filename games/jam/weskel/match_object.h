// MatchObject: a tappable object of Weskel with its colour; it remembers where it lies and its size on its first
// frame, and hands a tap to the manager while it is interactable.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace weskel {

class MatchManager;

class MatchObject final : public engine::Component {
 public:
  std::string colorName;  ///< compared exactly with the box's colour

  /// @name Read-only values
  ///@{
  engine::Vector3 GetOriginalPosition() const { return originalPosition; }
  engine::Vector3 OriginalScale() const { return originalScale; }
  bool IsInteractable() const { return isInteractable; }
  engine::Collider* Col() const { return col.get(); }
  ///@}

  void DisableInteraction() { isInteractable = false; }
  void EnableInteraction() { isInteractable = true; }

  void Start() override;
  void OnMouseDown() override;
  std::string TypeName() const override { return "weskel::MatchObject"; }

  BOOST_DESCRIBE_CLASS(MatchObject, (engine::Component), (colorName), (), ())

 private:
  // runtime state
  engine::Vector3 originalPosition;
  engine::Vector3 originalScale{1, 1, 1};
  engine::Ref<MatchManager> matchManager;
  engine::Ref<engine::Collider> col;
  bool isInteractable = true;
};

}  // namespace weskel
