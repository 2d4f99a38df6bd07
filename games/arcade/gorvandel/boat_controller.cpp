/*
 * Lets a player drive a boat over a water area and collect garbage on it. Trigger contacts change
 * the state: a player boards, garbage is stacked under the collect spot, and ground ends the ride,
 * puts the boat back at its start position and begins a cooldown. currentPlayer gates steering,
 * boarding and unloading, while rider_ carries what boarding changed over to the unload. The
 * garbage stack is independent of the rider and stays on board when the ride ends.
 */
#include "games/arcade/gorvandel/boat_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "games/arcade/common/carry_stack_player.h"
#include "games/arcade/common/streak_pitch.h"
#include "games/arcade/gorvandel/river_player_controller.h"

namespace gorvandel {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BoatController)

void BoatController::Awake() {
  steering_.settings.bandDivisor = 1;
  steering_.settings.anchor = kit::DragAnchor::Fixed;
  steering_.settings.faceOnRelease = false;
}

void BoatController::Start() { initialPosition = transform().position(); }

void BoatController::Update() {
  if (currentPlayer) steering_.Step();
}

void BoatController::MoveBody(const kit::DragFrame& frame) { MoveBoat({frame.direction.x, frame.direction.y}); }

void BoatController::MoveBoat(engine::Vector2 d) {
  // Compares squared lengths. A drag below the threshold leaves position, rotation and
  // lastDirection as they were.
  if (d.sqrMagnitude() < kit::DragSteering::kMinTurnSqr) return;
  const Vector3 w = kit::DragSteering::CameraRelativeDirection(d);
  transform().set_rotation(
      kit::DragSteering::TurnToward(transform().rotation(), w, rotationSpeed * engine::Time::deltaTime()));
  // The boat moves along the drag direction rather than its own heading, so it need not finish
  // turning first.
  Vector3 to = transform().position() + w * moveSpeed * engine::Time::deltaTime();
  if (riverArea) {
    // Each axis is clamped by itself, so the boat slides along an edge instead of stopping: with a
    // maximum x of 10, a target of (10.3, 4.2) in x and z becomes (10, 4.2). The limit applies to
    // the boat's position, not its hull, and y is left alone.
    const engine::Bounds water = riverArea->bounds();
    to.x = std::clamp(to.x, water.min().x, water.max().x);
    to.z = std::clamp(to.z, water.min().z, water.max().z);
  }
  transform().set_position(to);
  lastDirection = w;
}

// --- trigger -------------------------------------------------------------------------------------------------------

void BoatController::OnTriggerEnter(engine::Collider& other) {
  GameObject& object = other.gameObject();
  engine::Log::Info("Trigger detected with: " + object.name());
  // Garbage loads with or without a rider, but ground counts only with one, so an empty boat
  // touching the shore is not sent back.
  if (object.CompareTag("Player") && !currentPlayer && !isCooldown) {
    Board(object);
  } else if (object.CompareTag(RiverPlayerController::kGarbageTag)) {
    Load(object);
  } else if (object.CompareTag("Ground") && currentPlayer) {
    Unload();
  }
}

void BoatController::Board(GameObject& rider) {
  currentPlayer = &rider;
  rider.transform().SetParent(playerSpot.get(), true);
  rider.transform().set_localPosition(Vector3::zero());
  rider.transform().set_localRotation(engine::Quaternion::identity());
  // Clears the previous rider's record, so that Unload restores only what this boarding found.
  rider_ = {};
  if (auto* body = rider.GetComponent<engine::Rigidbody>()) {
    rider_.hadBody = true;
    rider_.wasKinematic = body->isKinematic;
    // A kinematic body is not moved by forces or gravity, so the rider stays at its seat under
    // playerSpot.
    body->isKinematic = true;
  }
  if (auto* collider = rider.GetComponent<engine::Collider>()) {
    rider_.hadCollider = true;
    rider_.colliderOn = collider->enabled();
    collider->set_enabled(false);
  }
  if (auto* agent = rider.GetComponent<engine::NavMeshAgent>()) {
    rider_.hadAgent = true;
    rider_.agentOn = agent->enabled();
    agent->set_enabled(false);
  }
  if (playerTrail) playerTrail->SetActive(false);
  if (auto* river = rider.GetComponent<RiverPlayerController>()) {
    river->SetOnBoat(true, this);
    if (river->playerAnimator) river->playerAnimator->Play("Idle");
  }
  engine::Log::Info("Player boarded the boat.");
}

// Needs a current rider, since currentPlayer is dereferenced unchecked; OnTriggerEnter tests it
// before calling.
void BoatController::Unload() {
  engine::Log::Info("Boat touched the ground. Unloading the player.");
  GameObject& rider = *currentPlayer;
  if (auto* river = rider.GetComponent<RiverPlayerController>()) river->SetOnBoat(false, nullptr);
  // every rider gets back what boarding changed, whatever its controller
  if (auto* body = rider.GetComponent<engine::Rigidbody>(); body && rider_.hadBody)
    body->isKinematic = rider_.wasKinematic;
  if (auto* collider = rider.GetComponent<engine::Collider>(); collider && rider_.hadCollider)
    collider->set_enabled(rider_.colliderOn);
  // Puts back the recorded state rather than simply switching on: an agent that was off before
  // boarding stays off.
  if (auto* agent = rider.GetComponent<engine::NavMeshAgent>(); agent && rider_.hadAgent)
    agent->set_enabled(rider_.agentOn);
  if (playerTrail) playerTrail->SetActive(true);
  // The rider must be detached before the boat is moved home, or it would travel back as a child.
  // Keeping the world pose leaves it where the boat landed.
  rider.transform().SetParent(nullptr, true);
  currentPlayer = nullptr;
  transform().set_position(initialPosition);
  StartRoutine(StartCooldown());
  engine::Log::Info("Player left the boat. Boat returned to initial position.");
}

// The flag blocks boarding even when no boatCollider is set. After the wait the collider and the
// flag change with no further wait between them, so both open together.
engine::Routine BoatController::StartCooldown() {
  isCooldown = true;
  if (boatCollider) boatCollider->set_enabled(false);
  co_await engine::Seconds(kCooldownSeconds);
  if (boatCollider) boatCollider->set_enabled(true);
  isCooldown = false;
  engine::Log::Info("Boat is now available for boarding.");
}

// --- garbage -------------------------------------------------------------------------------------------------------

void BoatController::Load(GameObject& garbage) {
  engine::Log::Info("Trigger with Garbage detected.");
  StackItem(&garbage);
  arcade::StreakPitch::PickUp().Play(audioSource.get(), itemCollectSound.get(), lastCollectTime, pitch, collectStreak);
  arcade::MakeCarried(garbage);
}

void BoatController::StackItem(GameObject* item) {
  if (!item) return;
  // Dead entries go first, so the size that picks the new slot counts live items only.
  arcade::PruneDead(itemStack);
  // An item already on the boat keeps its slot when its trigger fires again.
  if (arcade::IndexOfItem(itemStack, item) >= 0) return;
  itemStack.push_back(item);
  engine::Transform& t = item->transform();
  t.SetParent(garbageCollectSpot.get(), true);
  t.set_localRotation(engine::Quaternion::Euler(0, 90, 0));
  // The item is already in the list, hence size minus one: the third item gets index 2.
  const Vector3 slot = RiverSlot(static_cast<int>(itemStack.size()) - 1, verticalDecrease);
  // The drop starts kDropHeight above the slot in the collect spot's local space, so it follows
  // the boat while it moves.
  const Vector3 start = slot + Vector3{0, kDropHeight, 0};
  t.set_localPosition(start);
  engine::Tweens::LocalMove(t, slot, kDropSeconds).SetEase(engine::Ease::OutBounce);
  engine::Log::Info("Garbage temporarily positioned at " + start.ToString() + ", then moving to " + slot.ToString() +
                    ". Total items: " + std::to_string(itemStack.size()));
}

void BoatController::UpdateItemStack() { ChildrenOf(garbageCollectSpot.get(), itemStack); }

void BoatController::RemoveAndSlideGarbage(int index) {
  // An index outside the stack is ignored; with three items, 0 to 2 are accepted.
  if (index < 0 || index >= static_cast<int>(itemStack.size())) return;
  // Uses the same spacing as StackItem, so re-laid and newly added items line up.
  RemoveAndRelay(itemStack, index, verticalDecrease);
}

void BoatController::ClearGarbageStack() {
  // Entries whose object is already gone are skipped here and dropped by the clear below, which
  // waits until the loop has finished with the list.
  for (const Ref<GameObject>& item : itemStack)
    if (item) engine::Destroy(item.get());
  itemStack.clear();
  engine::Log::Info("Garbage stack on the boat has been cleared.");
}

}  // namespace gorvandel
