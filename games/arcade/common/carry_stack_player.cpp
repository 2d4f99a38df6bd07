/*
 * Steers a carrier and keeps its goods and its money as two ordered lists, where the index of an
 * object decides its slot. Update steps the steering rule, which answers through the Member hooks
 * such as MoveBody and StopBody. Collisions feed StackItem and StackMoney, and the removal methods
 * close the gap by tweening what is left. The lists do not own their objects, so entries can go
 * dead; adding an object prunes them before counting.
 */
#include "games/arcade/common/carry_stack_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "games/arcade/common/hold_pose.h"
#include "games/arcade/common/streak_pitch.h"

namespace arcade {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace Tweens = engine::Tweens;

bool CarryStackSettings::IsItemTag(std::string_view tag) const {
  return std::find(itemTags.begin(), itemTags.end(), tag) != itemTags.end();
}

// If two rows share a tag, the first one wins.
Quaternion CarryStackSettings::RotationFor(std::string_view tag) const {
  for (const ItemRotation& r : rotations)
    if (r.tag == tag) return Quaternion::Euler(r.euler);
  return Quaternion::Euler(defaultEuler);
}

int IndexOfItem(const std::vector<Ref<GameObject>>& stack, const GameObject* item) {
  for (std::size_t i = 0; i < stack.size(); ++i)
    if (stack[i].get() == item) return static_cast<int>(i);
  return -1;
}

// Keeps the order of the live entries: A, dead, C becomes A, C, so C goes from index 2 to 1.
void PruneDead(std::vector<Ref<GameObject>>& stack) {
  std::erase_if(stack, [](const Ref<GameObject>& r) { return !r; });
}

// With the collider off a carried object makes no further contacts, and a kinematic body leaves
// its movement to the parent and the tweens.
void MakeCarried(GameObject& object) {
  if (auto* collider = object.GetComponent<engine::Collider>()) collider->set_enabled(false);
  if (auto* body = object.GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

namespace {

/// Tweens `t` in local space to `first` in 0.1 s and then to `slot` in 0.2 s.
void TwoStepLocalMove(Transform& t, Vector3 first, Vector3 slot) {
  // The item can be destroyed during the first tween, for example by RemoveAndSlide, so the
  // callback tests a Ref instead of keeping a raw pointer.
  Ref<Transform> target(&t);
  Tweens::LocalMove(t, first, 0.1f).OnComplete([target, slot] {
    if (target) Tweens::LocalMove(*target, slot, 0.2f);
  });
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------------------------------

void CarryStackPlayer::Awake() {
  // Settings() is virtual, so it is read here and not while the base is being constructed, when
  // the member's override cannot be reached yet.
  steering_.settings.bandDivisor = Settings().bandDivisor;
  steering_.settings.bandGatesHold = true;
  steering_.settings.anchor = kit::DragAnchor::Fixed;
  steering_.settings.faceOnRelease = true;
}

void CarryStackPlayer::Start() {
  const CarryStackSettings& s = Settings();
  // The time scale is global and affects scaled waits too: at 1.5, a wait of 3 scaled seconds
  // lasts 2 real seconds.
  engine::Time::set_timeScale(s.runningTimeScale);
  engine::Application::set_targetFrameRate(60);
  // Start carries on without a body; MovePlayer tests rb before using it.
  if (!rb) engine::Log::Error(kMissingBody);
  if (s.usesAgent) {
    _agent = GetComponent<engine::NavMeshAgent>();
    if (_agent) {
      _agent->updateRotation = true;
      _agent->updatePosition = true;
      _agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::NoObstacleAvoidance;
      _agent->avoidancePriority = 99;
      _agent->autoBraking = true;
      _agent->baseOffset = s.baseOffset;
    }
  }
  if (s.poseOnStart) {
    HoldPose::Set(playerAnimator.get(), true);
  } else if (playerAnimator) {
    // A negative index means the animator has no such layer, and then there is no weight to set.
    const int layer = playerAnimator->GetLayerIndex(HoldPose::kLayer);
    if (layer >= 0) playerAnimator->SetLayerWeight(layer, 0);
  }
}

void CarryStackPlayer::Update() { ManageControl(); }

// --- steering ------------------------------------------------------------------------------------------------------

void CarryStackPlayer::ManageControl() { steering_.Step(); }

// The press flag is not used, so the band limits holds in the same way as presses.
bool CarryStackPlayer::AcceptsPointer(const kit::DragSteering& rule, Vector3 pointer, bool press) const {
  return rule.InBand(pointer);
}

void CarryStackPlayer::OnPress(Vector3&) { PlayState(kWalkState); }

void CarryStackPlayer::MoveBody(const kit::DragFrame& frame) { MovePlayer({frame.direction.x, frame.direction.y}); }

void CarryStackPlayer::MovePlayer(Vector2 d) {
  // A drag too short to give a direction stops the agent but leaves lastDirection and the current
  // animation as they are; "Idle" comes with the release, through StopBody.
  if (d.sqrMagnitude() < kit::DragSteering::kMinTurnSqr) {
    StopAgent();
    return;
  }
  // Speed picked up from contacts would otherwise push the body on top of the agent's own step.
  if (rb) {
    rb->set_velocity(Vector3::zero());
    rb->set_angularVelocity(Vector3::zero());
  }
  PlayState(kWalkState);
  const Vector3 w = kit::DragSteering::CameraRelativeDirection(d);
  if (_agent) _agent->updateRotation = true;
  // The turn uses the physics step, while the move below uses the frame time. At a rotationSpeed
  // of 10 and a step of 0.02 s the blend value is 0.2.
  transform().set_rotation(kit::DragSteering::TurnToward(transform().rotation(), w,
                                                          rotationSpeed * engine::Time::fixedDeltaTime()));
  if (_agent) {
    _agent->set_isStopped(false);
    _agent->Move(w * moveSpeed * engine::Time::deltaTime());
  }
  steering_.RecordDirection(w);
}

void CarryStackPlayer::StopBody() {
  StopAgent();
  PlayState(kIdleState);
}

void CarryStackPlayer::Face(Vector3 direction) { transform().set_rotation(Quaternion::LookRotation(direction)); }

void CarryStackPlayer::StopAgent() {
  if (_agent) _agent->set_isStopped(true);
}

void CarryStackPlayer::PlayState(const char* state) {
  if (playerAnimator) playerAnimator->Play(state);
}

// --- pick-ups ------------------------------------------------------------------------------------------------------

void CarryStackPlayer::OnCollisionEnter(const engine::Collision& collision) {
  if (IgnoresContact(collision)) return;
  GameObject* other = collision.gameObject;
  if (!other) return;
  const CarryStackSettings& s = Settings();
  if (s.IsItemTag(other->tag())) {
    StackItem(other);
    PlayCollectSound(pattyCollectSound.get());
  } else if (other->CompareTag(kMoneyTag)) {
    StackMoney(other);
    PlayCollectSound(moneyCollectSound.get());
  } else {
    // This branch returns before the lines that disable the collider, so a bus or an unknown
    // object stays solid.
    if (s.reactsToBus && other->CompareTag("Bus")) OnVehicleHit(collision);
    return;
  }
  // The collider that was touched need not be the one MakeCarried finds on the object, so it is
  // switched off separately.
  if (collision.collider) collision.collider->set_enabled(false);
  MakeCarried(*other);
}

engine::Vector3 CarryStackPlayer::ItemSlot(int index) const {
  return StackSlot(Settings().layout, index, verticalDecrease);
}

void CarryStackPlayer::StackItem(GameObject* item) {
  if (!item) return;
  auto& stack = ItemStack();
  // Pruning comes before the push, so that the slot computed from the stack size below does not
  // count dead entries.
  PruneDead(stack);
  if (IndexOfItem(stack, item) >= 0) return;
  stack.push_back(item);
  Transform& t = item->transform();
  // The true argument keeps the world pose, so the item glides to the hand from where it lay
  // instead of jumping there.
  if (Transform* point = ItemStackPoint())
    t.SetParent(point, true);
  else
    engine::Log::Warning(name() + ": no item stack point; the item is carried where it lies");
  MakeCarried(*item);
  const CarryStackSettings& s = Settings();
  t.set_localRotation(s.RotationFor(item->tag()));
  // The item is already in the list, so its index is the size less one: the third item gets slot
  // 2.
  const Vector3 slot = ItemSlot(static_cast<int>(stack.size()) - 1);
  TwoStepLocalMove(t, slot + s.overshoot, slot);
  HoldPose::Set(playerAnimator.get(), true);
}

void CarryStackPlayer::StackMoney(GameObject* money) {
  if (!money) return;
  PruneDead(moneyStack);
  if (IndexOfItem(moneyStack, money) >= 0) return;
  moneyStack.push_back(money);
  Transform& t = money->transform();
  if (moneyStackPoint) t.SetParent(moneyStackPoint.get(), true);
  MakeCarried(*money);
  t.set_localRotation(Quaternion::identity());
  const float k = static_cast<float>(moneyStack.size() - 1);
  // With a step of 0.01 the third money object has k = 2 and rests at y = -0.02, after first
  // dipping to -0.025.
  const Vector3 slot{0, -k * moneyVerticalDecrease, 0};
  TwoStepLocalMove(t, slot - Vector3{0, 0.005f, 0}, slot);
}

// --- removals ------------------------------------------------------------------------------------------------------

namespace {
std::string InvalidIndexText(int index, std::size_t count) {
  return "Invalid index: " + std::to_string(index) + ". Stack count: " + std::to_string(count);
}
}  // namespace

void CarryStackPlayer::RemoveTopItemTagged(std::string_view tag) {
  auto& stack = ItemStack();
  // Searches from the top down and returns after one removal, since RemoveAndSlide changes the
  // list being walked.
  for (int i = static_cast<int>(stack.size()) - 1; i >= 0; --i)
    if (stack[i] && stack[i]->CompareTag(tag)) {
      RemoveAndSlide(i);
      return;
    }
}

void CarryStackPlayer::RemoveAndSlide(int index) {
  auto& stack = ItemStack();
  if (index < 0 || index >= static_cast<int>(stack.size())) {
    engine::Log::Error(InvalidIndexText(index, stack.size()));
    return;
  }
  // Destroy comes before erase, because erasing drops the reference that Destroy needs.
  engine::Destroy(stack[index]);
  stack.erase(stack.begin() + index);
  // Items below index keep their place. After removing index 1 of three, the old third item is at
  // index 1 and slides to y = -0.002 with the default step.
  for (int i = index; i < static_cast<int>(stack.size()); ++i)
    if (stack[i]) Tweens::LocalMove(stack[i]->transform(), {0, -static_cast<float>(i) * verticalDecrease, 0}, 0.2f);
  if (stack.empty()) ApplyEmptyPose();
}

void CarryStackPlayer::RemoveAndSlideMoney(int index) {
  if (index < 0 || index >= static_cast<int>(moneyStack.size())) {
    engine::Log::Error(InvalidIndexText(index, moneyStack.size()));
    return;
  }
  engine::Destroy(moneyStack[index]);
  moneyStack.erase(moneyStack.begin() + index);
  engine::Log::Info("Removed Money at index " + std::to_string(index) +
                    ". Remaining stack count: " + std::to_string(moneyStack.size()));
  // Starts at the bottom, not at index, so objects that are already in place get a tween and a log
  // line as well.
  for (std::size_t i = 0; i < moneyStack.size(); ++i) {
    if (!moneyStack[i]) continue;
    const Vector3 target{0, 0.f - static_cast<float>(i) * moneyVerticalDecrease, 0};  // no "-0.00" in the log
    // A copy of the reference is captured because moneyStack may change before the tween ends,
    // which would make an index or a reference into it stale.
    Ref<GameObject> money = moneyStack[i];
    Tweens::LocalMove(money->transform(), target, 0.2f).OnComplete([money, target] {
      if (money) engine::Log::Info("Moved Money " + money->name() + " to " + target.ToString());
    });
  }
}

// Clearing the lists does not undo what stacking did: the objects keep their parent, their
// disabled collider and their kinematic body. ResetItemState reverses the last two.
void CarryStackPlayer::DropAllItemsAndMoney() {
  ItemStack().clear();
  moneyStack.clear();
  ApplyEmptyPose();
  PlayState(kIdleState);
}

void CarryStackPlayer::ResetItemState(GameObject* item, float delay) {
  // The routine outlives this call, so it is given a Ref, which it can test after the wait,
  // instead of the raw pointer.
  StartRoutine(ResetItemStateAfter(Ref<GameObject>(item), delay));
}

engine::Routine CarryStackPlayer::ResetItemStateAfter(Ref<GameObject> item, float delay) {
  co_await engine::Seconds(delay);
  if (!item) co_return;
  if (auto* collider = item->GetComponent<engine::Collider>()) collider->set_enabled(true);
  if (auto* body = item->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
}

// --- pose and sound ------------------------------------------------------------------------------------------------

void CarryStackPlayer::ApplyEmptyPose() { HoldPose::Set(playerAnimator.get(), Settings().poseWhenEmpty); }

void CarryStackPlayer::RefreshPose() {
  // Dead entries are pruned before the empty test; otherwise a stack holding nothing but destroyed
  // items would keep the carrying pose.
  auto& stack = ItemStack();
  PruneDead(stack);
  if (!stack.empty()) {
    HoldPose::SetHolding(playerAnimator.get(), true);
  } else {
    ApplyEmptyPose();
    PlayState(kIdleState);
  }
  // Runs last, so the member's hook sees the pruned count and the pose already set.
  OnPoseRefreshed(static_cast<int>(stack.size()));
}

void CarryStackPlayer::PlayCollectSound(engine::AudioClip* clip) {
  // Goods and money pass the same three fields, so both kinds of pick-up share one streak.
  StreakPitch::PickUp().Play(audioSource.get(), clip, lastCollectTime, pitch, collectStreak);
}

}  // namespace arcade
