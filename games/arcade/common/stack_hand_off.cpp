/*
 * Moves tagged items from a player's stack to a station, one per step, as a routine.
 * TransferFromPlayer takes each item out of the live list and passes it to PutOnPile or PutOnSpot,
 * whose result decides whether it stays out. Once the walk is over, the player's remaining items
 * are re-laid and the pose is settled before the member's follow-up runs. Other code can change
 * the stack during the waits, so positions in it are looked up afresh for each item.
 */
#include "games/arcade/common/stack_hand_off.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "games/arcade/common/hold_pose.h"

namespace arcade {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

std::vector<Vector3> PacksAndOthersSlots(const std::vector<Ref<GameObject>>& stack, std::string_view packTag,
                                         float packStep, float otherStep) {
  std::vector<Vector3> slots;
  slots.reserve(stack.size());
  int packs = 0, others = 0;
  for (const Ref<GameObject>& item : stack) {
    // Each kind has its own counter: pack, other, pack with a packStep of 0.5 gives y = 0, 0 and
    // -0.5. An empty reference counts as an other item, so slots still match stack indices.
    if (item && item->CompareTag(packTag))
      slots.push_back({0, 0.f - packStep * static_cast<float>(packs++), 0});
    else
      slots.push_back({0, 0, otherStep * static_cast<float>(others++)});
  }
  return slots;
}

std::vector<Vector3> StackHandOff::PlayerSlots(const std::vector<Ref<GameObject>>& stack) const {
  std::vector<Vector3> slots;
  slots.reserve(stack.size());
  for (std::size_t i = 0; i < stack.size(); ++i)
    slots.push_back(StackSlot(HandOff().playerLayout, static_cast<int>(i), PlayerRelayStep()));
  return slots;
}

void StackHandOff::SlideStackPlayer(CarryStackPlayer& player) {
  auto& stack = player.ItemStack();
  PruneDead(stack);
  const std::vector<Vector3> slots = PlayerSlots(stack);
  // Bounded by both sizes because a member may override PlayerSlots and return fewer slots than
  // there are items.
  for (std::size_t i = 0; i < stack.size() && i < slots.size(); ++i) {
    Transform& t = stack[i]->transform();
    Tweens::LocalMove(t, slots[i], 0.2f);
    t.SetSiblingIndex(static_cast<int>(i));
  }
}

bool StackHandOff::PutOnPile(GameObject& item) {
  Transform* point = PilePoint();
  std::vector<Ref<GameObject>>* pile = Pile();
  if (!point || !pile) {
    engine::Log::Warning(name() + ": no stack point for the hand-off; the item stays with the player");
    return false;
  }
  const HandOffSettings& s = HandOff();
  // Uses the size before the push below, so with three items on the pile and a step of 0.002 the
  // new one goes to y = 0.006.
  const Vector3 slot{0, PileStep() * static_cast<float>(pile->size()), 0};
  Transform& t = item.transform();
  t.SetParent(point, true);
  t.set_localRotation(engine::Quaternion::Euler(s.pileEuler));
  if (s.overshootTime > 0) {
    // A Ref, as the item may be destroyed before the first tween ends.
    Ref<Transform> target(&t);
    const float slotTime = s.slotTime;
    Tweens::LocalMove(t, slot + s.overshoot, s.overshootTime).OnComplete([target, slot, slotTime] {
      if (target) Tweens::LocalMove(*target, slot, slotTime);
    });
  } else {
    Tweens::LocalMove(t, slot, s.slotTime);
  }
  pile->push_back(&item);
  return true;
}

bool StackHandOff::PutOnSpot(GameObject& item) {
  const std::vector<Ref<Transform>>* spots = Spots();
  std::vector<Ref<GameObject>>* stock = Stock();
  if (!spots || !stock) return false;
  for (const Ref<Transform>& spot : *spots) {
    // Parenting claims the spot at once, so the next item passes it by even while this one is
    // still flying.
    if (!spot || spot->childCount() > 0) continue;
    const HandOffSettings& s = HandOff();
    Transform& t = item.transform();
    t.SetParent(spot.get(), true);
    Tweens::Move(t, spot->position(), s.slotTime);
    Tweens::Rotate(t, spot->rotation(), s.slotTime);
    stock->push_back(&item);
    return true;
  }
  return false;
}

engine::Routine StackHandOff::TransferFromPlayer(Ref<CarryStackPlayer> player) {
  if (!player) co_return;
  const HandOffSettings& s = HandOff();
  const std::vector<Ref<GameObject>> walk = player->ItemStack();
  int moved = 0;
  for (int i = static_cast<int>(walk.size()) - 1; i >= 0; --i) {
    // The player may have been destroyed during the previous step's wait.
    if (!player) co_return;
    GameObject* item = walk[i].get();
    if (!item || !item->CompareTag(HandOffTag())) continue;
    auto& live = player->ItemStack();
    // The index in the copy may be out of date: items taken or thrown off since then shift the
    // live list.
    const int at = IndexOfItem(live, item);
    if (at < 0) continue;
    live.erase(live.begin() + at);
    const bool placed = s.kind == HandOffKind::Pile ? PutOnPile(*item) : PutOnSpot(*item);
    if (!placed) {
      // Back where it was, so a full station leaves the player's stack as it found it.
      live.insert(live.begin() + at, item);
      continue;
    }
    ++moved;
    PlaySetSound();
    co_await engine::Seconds(s.stepTime);
  }
  if (!player) co_return;
  auto& live = player->ItemStack();
  PruneDead(live);
  if (moved > 0) {
    SlideStackPlayer(*player);
    if (s.refreshPoseAfterMove) player->RefreshPose();
  }
  // With WhenNothingMoved, a walk that moved one item leaves the flag alone; WhenItemsRemain
  // ignores the count.
  const bool keep = (s.keepHolding == KeepHolding::WhenNothingMoved && moved == 0) ||
                    s.keepHolding == KeepHolding::WhenItemsRemain;
  // Follows the optional refresh above, so the flag set here is the one that stands while items
  // remain.
  if (keep && !live.empty()) HoldPose::SetHolding(player->playerAnimator.get(), true);
  if (live.empty()) player->RefreshPose();
  // Also runs when nothing moved, so a member has to check the count itself.
  OnTransferred(*player, moved);
}

}  // namespace arcade
