/*
 * Tracks which shooting spots are free, reserved or filled. Hold reserves a spot, SetBullet turns
 * the reservation into a seated box, and ClearSpot frees the spot again; GetEmptySpot reads these
 * states to choose the next one.
 */
#include "games/jam/brastil/bullet_spot.h"

#include "engine/core/transform.h"
#include "games/jam/brastil/bullet_drag_physics.h"

namespace brastil {

engine::Ref<BulletSpotManager> BulletSpotManager::Instance;

// The reservation lapses by itself when the box stops moving to the spot, for instance when a
// knockback clears its flag, so no release call is needed.
bool BulletSpot::IsHeld() const { return heldFor && heldFor->IsMovingToSpot(); }

void BulletSpot::Hold(BulletDragPhysics& box) { heldFor = &box; }

void BulletSpot::SetBullet(engine::GameObject& box) {
  auto* bullet = box.GetComponent<BulletDragPhysics>();
  currentBullet = bullet;
  heldFor.reset();
  engine::Transform& t = box.transform();
  t.SetPositionAndRotation(transform().position(), transform().rotation());
  t.SetParent(&transform(), true);
  // Scaled from the box's scale at Awake, so whatever scale it has on arrival does not matter.
  if (bullet) t.set_localScale(bullet->InitialScale() * 0.8f);
  isFilled = true;
  IsShooting = false;
}

void BulletSpot::ClearSpot() {
  if (currentBullet) {
    engine::Destroy(&currentBullet->gameObject());
    currentBullet.reset();
  }
  isFilled = false;
  IsShooting = false;
}

BulletSpot* BulletSpotManager::GetEmptySpot() const {
  for (const engine::Ref<BulletSpot>& spot : bulletSpots)
    if (spot && !spot->IsFilled() && !spot->IsHeld()) return spot.get();
  return nullptr;
}

void BulletSpotManager::Awake() {
  if (Instance) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

ENGINE_REGISTER_COMPONENT(BulletSpot)
ENGINE_REGISTER_COMPONENT(BulletSpotManager)

}  // namespace brastil
