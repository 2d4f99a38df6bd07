// BallController: one follower of the BALL trail. The leader (BallPlayerController) moves it; it only reacts:
// when it becomes active it asks the leader to release it (the leader finds it active already and does nothing),
// and every contact hurts a "Destroy" block by `damage`, makes a bounce effect at the contact looking along its
// normal and squashes it as the leader squashes.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/physics/contacts.h"
#include "games/arcade/ball/ball_player_controller.h"

namespace ball {

class BallController final : public engine::Component {
 public:
  /// @name Fields (scene)
  ///@{
  int damage = 1;                                      ///< hit points taken off a block per contact
  bool canDamage = true;                               ///< the follower hurts blocks
  engine::Ref<engine::GameObject> bounceEffectPrefab;  ///< effect at each contact
  engine::Vector3 baseScale{2.75f, 2.75f, 2.75f};      ///< local scale set when it starts
  engine::Ref<BallPlayerController> playerController;  ///< the leader
  int ballIndex = 0;                                   ///< this follower's index in the leader's balls
  ///@}

  void Start() override;
  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(BallController, (engine::Component),
                       (damage, canDamage, bounceEffectPrefab, baseScale, playerController, ballIndex), (), ())
};

}  // namespace ball
