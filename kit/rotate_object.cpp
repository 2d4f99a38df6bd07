/*
 * Spins objects with looping tweens built by one shared helper. The loops have no end of their
 * own, so each component keeps the handle of its tween in order to kill it. RotateObject follows
 * the game state notices, while RotateObjectY is tied to its own start and destruction.
 */
#include "kit/rotate_object.h"

#include "engine/physics/collider.h"

namespace kit {

namespace {
engine::Tween EndlessTurn(engine::Transform& t, engine::Vector3 degrees, float seconds) {
  engine::Tween turn = engine::Tweens::LocalRotate(t, degrees, seconds, engine::RotateMode::LocalAxisAdd);
  // Linear easing keeps the speed constant across the seam, and a 360 degree loop ends on the pose
  // it began with.
  turn.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
  return turn;
}
}  // namespace

void RotateObject::OnEnable() { GameManager::onStateChanged.Add(this, &RotateObject::OnGameStateChanged); }

void RotateObject::OnDisable() { GameManager::onStateChanged.Remove(this, &RotateObject::OnGameStateChanged); }

void RotateObject::OnGameStateChanged(kit::GameState state) {
  if (state == kit::GameState::GAME) {
    // A second GAME notice must not stack a second loop on the first.
    rotateTween.Kill();
    rotateTween = EndlessTurn(transform(), {0, degreesToRotate, 0}, duration);
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) c->set_enabled(true);
    return;
  }
  if (rotateTween) {
    rotateTween.Kill();
    // Clearing the handle lets the next notice outside GAME skip the kill.
    rotateTween.reset();
  }
}

void RotateObjectY::Start() { rotateTween2 = EndlessTurn(transform(), {degreesToRotate, 0, 0}, duration); }

void RotateObjectY::OnDestroy() {
  if (rotateTween2) {
    rotateTween2.Kill();
    rotateTween2.reset();
  }
}

ENGINE_REGISTER_COMPONENT(RotateObject)
ENGINE_REGISTER_COMPONENT(RotateObjectY)

}  // namespace kit
