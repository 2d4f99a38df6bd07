/*
 * Keeps the carried garbage as a bottom-first list that mirrors the children of the stack point,
 * and gives up steering while a boat carries the character. A removal checks the index, destroys
 * and erases the item, then slides the items above it into the slots of their new indexes. The
 * free functions at the end hold no state and work on whichever list they are passed.
 */
#include "games/arcade/gorvandel/river_player_controller.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "games/arcade/gorvandel/boat_controller.h"

namespace gorvandel {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(RiverPlayerController)

const arcade::CarryStackSettings& RiverPlayerController::Settings() const {
  // Built on the first call and shared by all instances, so nothing specific to one character
  // belongs here.
  static const arcade::CarryStackSettings s = [] {
    arcade::CarryStackSettings r;
    r.itemTags = {kGarbageTag};
    r.layout = arcade::StackLayout::ColumnUp;
    r.rotations = {{kGarbageTag, {0, 90, 0}}, {"Treasure", {0, 90, 0}}};
    r.overshoot = {0, 10, 0};  // garbage drops into the column from high above
    r.reactsToBus = true;
    return r;
  }();
  return s;
}

void RiverPlayerController::Update() {
  // Both are needed: with the flag set but no boat to steer, the character keeps its own control.
  if (isOnBoat && currentBoat) return;  // the boat steers
  ManageControl();
}

void RiverPlayerController::SetOnBoat(bool onBoat, BoatController* boat) {
  isOnBoat = onBoat;
  currentBoat = boat;
  // A finger still down from steering the boat is no drag of the character's: it steers from where that finger is.
  if (!onBoat) clickedScreenPosition = engine::Input::mousePosition();
  PlayState(kIdleState);
  engine::Log::Info(onBoat ? "Player is now on the boat." : "Player left the boat.");
}

void RiverPlayerController::UpdateItemStack() { ChildrenOf(canStackPoint.get(), itemStack); }

void RiverPlayerController::RemoveAndSlideGarbage(int index) {
  // RemoveAndRelay indexes unchecked, so bad values must stop here; this also keeps size() - 1
  // below from wrapping on an empty stack.
  if (index < 0 || index >= static_cast<int>(itemStack.size())) {
    engine::Log::Error(InvalidIndexText(index, itemStack.size()));
    return;
  }
  const std::string remaining = std::to_string(itemStack.size() - 1);
  engine::Log::Info("Removed item at index " + std::to_string(index) + ". Remaining stack count: " + remaining);
  RemoveAndRelay(itemStack, index, verticalDecrease);
}

GameObject* RiverPlayerController::GetGarbageFromStack() const {
  // Searches from the top and skips empty references and other tags, so the result may lie beneath
  // other items.
  for (auto it = itemStack.rbegin(); it != itemStack.rend(); ++it)
    if (*it && (*it)->CompareTag(kGarbageTag)) return it->get();
  return nullptr;
}

void RiverPlayerController::OnPoseRefreshed(int count) {
  if (count == 0)
    engine::Log::Info("Stack is empty. Resetting animations.");
  else
    engine::Log::Info("Stack is not empty. Items in stack: " + std::to_string(count));
}

Vector3 RiverSlot(int index, float step) { return arcade::StackSlot(arcade::StackLayout::ColumnUp, index, step); }

std::string InvalidIndexText(int index, std::size_t count) {
  return "Invalid index: " + std::to_string(index) + ". Stack count: " + std::to_string(count);
}

void RemoveAndRelay(std::vector<Ref<GameObject>>& stack, int index, float step) {
  engine::Destroy(stack[index].get());
  stack.erase(stack.begin() + index);
  // After erasing index 1 of 4, old items 2 and 3 sit at 1 and 2 and move to those slots; removing
  // the top item moves nothing.
  for (int k = index; k < static_cast<int>(stack.size()); ++k)
    if (stack[k]) engine::Tweens::LocalMove(stack[k]->transform(), RiverSlot(k, step), 0.2f);
}

void ChildrenOf(const engine::Transform* point, std::vector<Ref<GameObject>>& stack) {
  stack.clear();
  if (!point) return;
  for (int i = 0; i < point->childCount(); ++i) {
    GameObject& child = point->GetChild(i)->gameObject();
    // A destroyed item can still be a child for a while; without this test a rebuild would list it
    // again.
    if (!child.IsPendingDestroy()) stack.emplace_back(&child);
  }
}

}  // namespace gorvandel
