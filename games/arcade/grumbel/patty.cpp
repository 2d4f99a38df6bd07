/*
 * Turns a contact with the player into a stacked patty: each lookup that fails ends the pick-up
 * before the patty is moved.
 */
#include "games/arcade/grumbel/patty.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "games/arcade/grumbel/bbq_player_controller.h"

namespace grumbel {

void Patty::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("Player")) return;
  playerController = other->GetComponent<BBQPlayerController>();
  if (!playerController) return;
  stackPoint = other->transform().Find(kStackPointName);
  if (!stackPoint) {
    engine::Log::Error(kNoStackPoint);
    return;
  }
  StackPatty();
}

void Patty::StackPatty() {
  if (!stackPoint) return;
  transform().SetParent(stackPoint.get(), true);
  // Counted after the reparenting, so the patty includes itself: with stackOffset 0.5 the first
  // sits at 0.5 and the second at 1.0. Any other child of the stack point raises the count too.
  const float count = static_cast<float>(stackPoint->childCount());
  transform().set_localPosition({0, stackOffset * count, 0});
  transform().set_localRotation(engine::Quaternion::identity());
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  if (auto* collider = GetComponent<engine::Collider>()) collider->set_enabled(false);
}

ENGINE_REGISTER_COMPONENT(Patty)
ENGINE_REGISTER_COMPONENT(PlayerArcade)

}  // namespace grumbel
