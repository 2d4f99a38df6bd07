/*
 * Runs the delivery loop and clears emptied boxes, two halves that meet in the child count of the
 * box spots. GenerateBoxes parents each new box to its spot, which marks the spot as taken, and
 * BoxCardPack destroys a box without children, which opens the spot for a later delivery.
 */
#include "games/arcade/ombrel/tcg_truck.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace ombrel {

void TCGTruck::Start() {
  if (!spotStart || !spotShop) {
    engine::Log::Warning(name() + ": spotStart or spotShop is not set; the truck does not drive");
    return;
  }
  StartRoutine(TruckRoutine());
}

engine::Routine TCGTruck::TruckRoutine() {
  while (spotStart && spotShop) {
    co_await MoveTruck(spotStart->position(), spotShop->position());
    GenerateBoxes();
    co_await engine::Seconds(waitTimeAtShop);
    // The spots may have been destroyed during the drive or the wait, and both are dereferenced
    // next.
    if (!spotStart || !spotShop) co_return;
    co_await MoveTruck(spotShop->position(), spotStart->position());
  }
}

engine::Routine TCGTruck::MoveTruck(engine::Vector3 from, engine::Vector3 to) {
  transform().set_position(from);
  engine::Tweens::Move(transform(), to, truckMoveTime).SetEase(engine::Ease::Linear);
  // The tween runs on its own; waiting for the same time makes the caller resume when the drive is
  // due to end.
  co_await engine::Seconds(truckMoveTime);
}

void TCGTruck::GenerateBoxes() {
  if (!boxPrefab) {
    engine::Log::Warning(name() + ": boxPrefab is not set; no box is delivered");
    return;
  }
  for (const engine::Ref<engine::Transform>& spot : {boxSpot1, boxSpot2, boxSpot3}) {
    if (!spot || spot->childCount() > 0) continue;
    engine::Instantiate(*boxPrefab, spot->position(), engine::Quaternion::identity(), spot.get());
  }
}

void BoxCardPack::Update() {
  if (transform().childCount() == 0) engine::Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(TCGTruck)
ENGINE_REGISTER_COMPONENT(BoxCardPack)

}  // namespace ombrel
