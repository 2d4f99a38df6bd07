// Patty: a component a raw patty may carry. On a contact with the player it sits itself on the player's child
// "PattyStackPoint", stackOffset above the last patty there, without joining the player's list (the player's own
// pick-up is what carries patties; this is the older, standalone stacking). PlayerArcade marks arcade players and
// has no behaviour.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/physics/contacts.h"

namespace grumbel {

class BBQPlayerController;

class Patty final : public engine::Component {
 public:
  static constexpr const char* kNoStackPoint = "プレイヤーに積み上げポイントが見つかりません。";
  static constexpr const char* kStackPointName = "PattyStackPoint";

  float stackOffset = 0.5f;                            ///< height step on the stack point, world units
  engine::Ref<engine::Transform> stackPoint;           ///< found at the pick-up
  engine::Ref<BBQPlayerController> playerController;   ///< found at the pick-up

  /// Puts the patty on stackPoint: local (0, stackOffset x child count, 0), rotation zero, physics off.
  void StackPatty();

  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(Patty, (engine::Component), (stackOffset, stackPoint, playerController), (), ())
};

class PlayerArcade final : public engine::Component {
 public:
  BOOST_DESCRIBE_CLASS(PlayerArcade, (engine::Component), (), (), ())
};

}  // namespace grumbel
