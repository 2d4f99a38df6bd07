// DestroyBox: a box of one item type that blocks the Yorvane character's lane. Each merged object of its type deals
// it one damage (a scale punch growing with the damage share and a red flash); at hitPoints it bursts: it blinks,
// swells, shrinks away (0.95 s with the defaults), makes its burst effect and debris, raises OnDestroy, leaves the
// manager's registry and is destroyed. A hit of another type is logged and ignored; a bursting box ignores hits.
//
// MatchEffect: the flash made at every match and at every hit: a shape of the type's colour (a five-colour table)
// that pops up to maxScale times the local scale it had when the message came, and back to nothing, fading out.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "games/jam/yorvane/item_type.h"

namespace yorvane {

class DestroyBox final : public engine::Component {
 public:
  std::int32_t hitPoints = 3;                       ///< damage that destroys the box
  ItemType boxItemType = ItemType::Type1;           ///< the only type whose damage counts
  engine::Ref<engine::GameObject> damageEffectPrefab;   ///< made at each counted hit (2 s)
  engine::Ref<engine::GameObject> destroyEffectPrefab;  ///< made at the burst (3 s)
  std::vector<engine::Ref<engine::GameObject>> debrisPrefabs;  ///< debris to choose from
  std::int32_t debrisCount = 5;
  float debrisForce = 5;             ///< impulse of each piece
  float maxDebrisSpeed = 8;          ///< world units per second
  float debrisRotationSpeed = 360;   ///< bound of each piece's spin per axis
  float debrisLifetime = 3;          ///< seconds
  float finalShakeDuration = 0.5f;   ///< seconds of the final blink
  float finalShakeStrength = 0.5f;   ///< carried for content; no rule reads it
  float finalBlinkSpeed = 10;        ///< blink frequency factor
  float expandScale = 1.2f;          ///< swell before the shrink
  bool maintainPositionOnDestroy = true;   ///< held in place during the hit and burst tweens
  bool maintainPhysicsCollider = false;    ///< keep the solid colliders (body frozen) while bursting

  /// Raised when the burst ends: the box's position and type.
  engine::Event<engine::Vector3, ItemType> OnDestroy;

  /// A hit of `damage` from a merged object of `type`.
  void TakeDamage(std::int32_t damage, ItemType type);
  /// A hit of the box's own type.
  void TakeDamage(std::int32_t damage) { TakeDamage(damage, boxItemType); }
  bool IsDestroyed() const { return isDestroyed; }
  ItemType GetBoxItemType() const { return boxItemType; }
  std::int32_t DamageCount() const { return damageCount; }

  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "DestroyBox"; }

  BOOST_DESCRIBE_CLASS(DestroyBox, (engine::Component),
                       (hitPoints, boxItemType, damageEffectPrefab, destroyEffectPrefab, debrisPrefabs, debrisCount,
                        debrisForce, maxDebrisSpeed, debrisRotationSpeed, debrisLifetime, finalShakeDuration,
                        finalShakeStrength, finalBlinkSpeed, expandScale, maintainPositionOnDestroy,
                        maintainPhysicsCollider),
                       (), ())

 private:
  void DestroyTheBox();
  void FinishBurst(engine::Vector3 at, bool wasKinematic, bool usedGravity);
  void SpawnBurstEffect(engine::Vector3 at);
  void SpawnDebris(engine::Vector3 at);
  engine::Color RecordedColor(engine::Renderer* r) const;

  // runtime state
  std::int32_t damageCount = 0;
  std::vector<engine::Ref<engine::Renderer>> renderers;
  std::map<const engine::Renderer*, engine::Color> originalColors;
  engine::Vector3 originalPosition;
  engine::Vector3 originalScale = engine::Vector3::one();
  bool isDestroyed = false;
  engine::Ref<engine::Rigidbody> rb;
};

class MatchEffect final : public engine::Component {
 public:
  float duration = 0.5f;                         ///< seconds of the pop
  float maxScale = 1.5f;                         ///< peak, times the local scale when the message came
  engine::Color startColor{1, 1, 1, 1};
  engine::Color endColor{1, 1, 1, 0};

  /// The receiver of "PlayEffect"; the message carries the ItemType as its number.
  void PlayEffect(int itemType);

  void Awake() override;
  std::string TypeName() const override { return "MatchEffect"; }

  BOOST_DESCRIBE_CLASS(MatchEffect, (engine::Component), (duration, maxScale, startColor, endColor, PlayEffect), (),
                       ())

 private:
  engine::Ref<engine::Renderer> effectRenderer;
};

}  // namespace yorvane
