/*
 * Spreads a chain reaction through ice blocks. TriggerForce shrinks a block, and the end of that
 * tween calls Burst, which launches a ForceObject along each configured direction, shows the
 * shards and removes the block. A ForceObject that hits another IceBlock calls its TriggerForce,
 * and so the reaction travels on.
 */
#include "games/find/ice_puzzle/ice_block.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "games/find/ice_puzzle/ice_manager.h"
#include "kit/pre_broken_swap.h"

namespace ice_puzzle {

using engine::Vector3;

Vector3 IceBlock::DirectionToVector(Direction direction) {
  switch (direction) {
    case Direction::Up: return {0, 0, 1};
    case Direction::Down: return {0, 0, -1};
    case Direction::Left: return {-1, 0, 0};
    case Direction::Right: return {1, 0, 0};
  }
  // Reached for a value outside the enum; Burst skips the zero vector.
  return {0, 0, 0};
}

void IceBlock::TriggerForce() {
  // A block can be hit from several sides while it shrinks; only the first hit counts, so it
  // bursts once.
  if (isTriggered) return;
  isTriggered = true;
  // Scale and position are taken before the tween starts, since by the time Burst runs the block
  // is at half size.
  const Vector3 scale = transform().localScale();
  const Vector3 position = transform().position();
  engine::Tweens::Scale(transform(), scale * 0.5f, kShrinkSeconds).OnComplete([this, scale, position] {
    Burst(scale, position);
  });
}

void IceBlock::Burst(Vector3 scale, Vector3 position) {
  transform().set_localScale(scale);
  for (Direction d : directions) {
    const Vector3 v = DirectionToVector(d);
    // A direction without a usable vector, or a missing prefab, launches nothing, but the shards
    // and the removal still follow.
    if (v == Vector3::zero() || !forceObjectPrefab) continue;
    engine::GameObject* pusher = engine::Instantiate(*forceObjectPrefab, position, engine::Quaternion::identity());
    if (auto* force = pusher->GetComponent<ForceObject>()) force->Initialize(v);
  }
  // The broken version is a fresh copy in the block's pose; its direct children are the shards.
  if (engine::GameObject* shattered =
          kit::PreBrokenSwap::ShowCopy(shatteredIceBlockPrefab.get(), position, transform().rotation())) {
    kit::PreBrokenSwap::Explode(*shattered, kit::PreBrokenSwap::Pieces::DirectChildren, kExplosionForce, position,
                                kExplosionRadius);
  }
  if (iceManager) {
    // The manager gets the position by value and drops the block from its register before the
    // block is removed.
    iceManager->CreateObstacleAfterDelay(kObstacleDelay, position);
    iceManager->UnregisterIceBlock(this);
    engine::Log::Info(kRemovedText);
  }
  kit::PreBrokenSwap::Remove(gameObject());
}

void ForceObject::Initialize(Vector3 dir) {
  direction = dir;
  // Without a Rigidbody only the direction is stored and the object gets no velocity.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->set_velocity(direction * speed);
}

void ForceObject::OnCollisionEnter(const engine::Collision& collision) {
  // Anything tagged as an obstacle absorbs the hit, even if it carries an IceBlock. The pusher is
  // removed on contact whatever it struck.
  if (collision.gameObject && !collision.gameObject->CompareTag(kObstacleTag)) {
    if (auto* block = collision.gameObject->GetComponent<IceBlock>()) block->TriggerForce();
  }
  engine::Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(IceBlock)
ENGINE_REGISTER_COMPONENT(ForceObject)

}  // namespace ice_puzzle
