/*
 * Works a prop's hits on points that the derived class stores and lends by reference. TakeDamage
 * passes a counted hit through hooks, sound and pop, then calls Break once the points run out.
 * Start must run first, as pops scale from the size it saves.
 */
#include "kit/destroyable_object.h"

#include "engine/content/instantiate.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace kit {

using engine::Vector3;

void DestroyableObject::Start() {
  originalScale = transform().localScale();
  ShowPoints();
}

void DestroyableObject::TakeDamage(int damage) {
  if (Points() <= 0) return;  // broken already: it breaks once
  if (!CountsHit()) return;
  Points() -= damage;
  OnHitCounted();
  engine::Tweens::Kill(&transform());
  if (audioSource) audioSource->PlayOneShot(hitSound);
  ShowPoints();
  Pop();
  // Overshoot counts too: 2 points hit for 3 leave -1, which breaks the prop and stops later hits
  // at the first check.
  if (Points() <= 0) Break();
}

void DestroyableObject::Pop() {
  // The callback holds a Ref and a copied scale, not this, because Break may destroy the prop
  // mid-pop.
  engine::Ref<engine::Transform> t(&transform());
  const Vector3 back = originalScale;
  engine::Tweens::Scale(transform(), originalScale * kPopScale, kPopSeconds).OnComplete([t, back] {
    if (t) engine::Tweens::Scale(*t, back, kPopSeconds);
  });
}

Vector3 DestroyableObject::ScatterOffset() const {
  if (Settings().scatter == PieceScatter::VerticalDisc) {
    const engine::Vector2 c = engine::Random::insideUnitCircle();
    return {c.x * scatterRadius, c.y * scatterRadius, 0};
  }
  return engine::Random::insideUnitSphere() * scatterRadius;
}

void DestroyableObject::Break() {
  OnBreak();
  const Vector3 at = transform().position();
  if (destroyEffectPrefab) {
    engine::Instantiate(*destroyEffectPrefab, at, engine::Quaternion::identity());
    if (audioSource) audioSource->PlayOneShot(destroySound);
  }
  if (objectPrefab)
    for (int i = 0; i < objectAmount; ++i)
      engine::Instantiate(*objectPrefab, at + ScatterOffset(), engine::Quaternion::identity());
  if (Settings().destroysItself) engine::Destroy(&gameObject());
}

}  // namespace kit
