/*
 * Carries an ammo box from the drop zone into a shooting spot and manages its bullets afterwards.
 * The trigger reserves a spot, the MoveToSpot routine glides the box there, and the spot's
 * SetBullet seats it. isMovingToSpot spans the carry: it makes the box busy for the drag base and
 * keeps the spot's reservation alive.
 */
#include "games/jam/brastil/bullet_drag_physics.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "games/jam/brastil/bullet_spot.h"

namespace brastil {

using engine::Vector3;

jam::SweptDragSettings BulletDragPhysics::DragRules() const {
  static const jam::SweptDragSettings rules{.maxSpeed = 50,
                                            .pressAlwaysTaken = false,
                                            .flatKnockback = true,
                                            .knockbackSeconds = 0.5f};
  return rules;
}

void BulletDragPhysics::Awake() {
  SweptDragBody::Awake();
  initialScale = transform().localScale();
}

void BulletDragPhysics::OnTriggerEnter(engine::Collider& other) {
  // A box already in carry must not pass this test, or a second touch of the zone would reserve
  // another spot for it.
  if (!other.gameObject().CompareTag("Goal") || hasKnockback || isMovingToSpot) return;
  BulletSpot* spot = BulletSpotManager::Instance->GetEmptySpot();
  if (spot) {
    spot->Hold(*this);
    StartRoutine(MoveToSpot(spot));
  } else {
    StartKnockback(other.transform().position());
  }
}

engine::Routine BulletDragPhysics::MoveToSpot(engine::Ref<BulletSpot> spot) {
  isDragging = false;
  isMovingToSpot = true;
  SetKinematic(true);
  const Vector3 start = transform().position();
  // Without a movePosition the first glide stays in place, so the carry still lasts 0.2 + 0.3 s.
  const Vector3 midway = movePosition ? movePosition->position() : start;
  co_await Glide(start, midway, kToMovePointSeconds);
  co_await Glide(midway, spot->transform().position(), kToSpotSeconds);
  transform().set_position(spot->transform().position());
  spot->SetBullet(gameObject());
  isMovingToSpot = false;
  if (auto* collider = GetComponent<engine::Collider>()) collider->set_enabled(false);
}

engine::GameObject* BulletDragPhysics::GetAvailableBullet() const {
  for (const auto& bullet : bulletsInBox)
    if (bullet) return bullet.get();
  return nullptr;
}

void BulletDragPhysics::RemoveBullet(engine::GameObject* bullet) {
  // A null bullet matches nothing, so entries that have already died are never taken for it.
  const auto it = std::find_if(bulletsInBox.begin(), bulletsInBox.end(),
                               [bullet](const auto& b) { return bullet && b.get() == bullet; });
  if (it != bulletsInBox.end()) {
    bulletsInBox.erase(it);
    engine::Destroy(bullet);
  }
  // Dead entries do not count: with {dead, b}, removing b leaves {dead} and the box goes too.
  if (std::none_of(bulletsInBox.begin(), bulletsInBox.end(), [](const auto& b) { return static_cast<bool>(b); }))
    engine::Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(BulletDragPhysics)

}  // namespace brastil
