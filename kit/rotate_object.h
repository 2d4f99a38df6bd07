// The kit's endless rotators.
//
// RotateObject turns about its local vertical axis while the game phase is GAME: every GAME notice of
// GameManager::onStateChanged starts a linear, endlessly restarting turn of (0, degreesToRotate, 0) about its local
// axes per `duration` seconds (killing a loop still running first, so there is only ever one) and switches on every
// collider of the object and its active descendants; any other phase kills the loop where it stands (colliders
// stay as they are). It listens only while active and enabled. With a GameManager in the scene it starts turning on
// the manager's first frame and stops at the clear or game-over phase.
// RotateObjectY turns (degreesToRotate, 0, 0) about its local axes per `duration` from its first frame until it is
// destroyed.
#pragma once

#include "engine/content/registry.h"
#include "engine/tween/tween.h"
#include "kit/game_manager.h"

namespace kit {

class RotateObject final : public engine::Component {
 public:
  float degreesToRotate = 360;  ///< degrees per loop about the local y axis
  float duration = 1;           ///< seconds per loop
  engine::Tween rotateTween;    ///< the running turn (inactive when none)

  void OnEnable() override;
  void OnDisable() override;

  BOOST_DESCRIBE_CLASS(RotateObject, (engine::Component), (degreesToRotate, duration), (), ())

 private:
  void OnGameStateChanged(kit::GameState state);
};

class RotateObjectY final : public engine::Component {
 public:
  float degreesToRotate = 360;  ///< degrees per loop about the local x axis
  float duration = 1;           ///< seconds per loop
  engine::Tween rotateTween2;   ///< the running turn

  void Start() override;
  void OnDestroy() override;

  BOOST_DESCRIBE_CLASS(RotateObjectY, (engine::Component), (degreesToRotate, duration), (), ())
};

}  // namespace kit
