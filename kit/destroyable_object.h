// DestroyableObject: a prop with hit points that breaks when they are used up.
//
// A hit (TakeDamage) lowers the points, plays the hit sound and pops the prop's scale (1.2 x its scale at start in
// 0.1 s, back in 0.1 s, after killing the tweens running on it). When the points reach zero the prop breaks:
// the member's own break step first (hiding the prop and showing its pre-broken version, see kit::PreBrokenSwap),
// then a copy of the effect template at its position with the break sound, then objectAmount copies of the piece
// template scattered around it (in a ball of scatterRadius, or in a flat disc in the world x-y plane through the
// prop), all with no rotation; a member may then remove the prop.
//
// A prop breaks once: a hit arriving with no points left does nothing (two hits in one physics step would
// otherwise scatter the pieces twice). The copies belong to the scene, not to the prop.
//
// Each member derives from this class with its field for the points, its row (DestroyableSettings) and, where it
// has them, its hooks: a hit filter (a cooldown), a points display, and the break step.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace kit {

/// Where the pieces of a broken prop appear around it.
enum class PieceScatter {
  Sphere,        ///< anywhere inside a ball of scatterRadius
  VerticalDisc,  ///< inside a disc of scatterRadius in the world x-y plane through the prop (z kept)
};

/// What one member sets of the shared rule.
struct DestroyableSettings {
  PieceScatter scatter = PieceScatter::Sphere;
  bool destroysItself = false;  ///< the prop's object is removed once the pieces are out
};

class DestroyableObject : public engine::Component {
 public:
  static constexpr float kPopScale = 1.2f;    ///< scale factor at the top of the pop
  static constexpr float kPopSeconds = 0.1f;  ///< each half of the pop, scaled seconds

  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::GameObject> destroyEffectPrefab;  ///< effect created where the prop breaks
  engine::Ref<engine::AudioSource> audioSource;         ///< plays both clips
  engine::Ref<engine::AudioClip> destroySound;          ///< the break (only with an effect)
  engine::Ref<engine::AudioClip> hitSound;              ///< every counted hit
  engine::Ref<engine::GameObject> objectPrefab;         ///< the pieces
  int objectAmount = 5;                                 ///< pieces made at the break
  float scatterRadius = 2;                              ///< radius of the scatter, world units
  engine::Vector3 originalScale;                        ///< local scale at start: where the pop returns
  ///@}

  /// One hit of `damage` points (see the header comment).
  void TakeDamage(int damage);
  /// Whether the prop has broken (no points left).
  bool IsBroken() { return Points() <= 0; }

  /// The member's row.
  virtual const DestroyableSettings& Settings() const = 0;
  /// The member's field that holds the points left.
  virtual int& Points() = 0;

  void Start() override;

  BOOST_DESCRIBE_CLASS(DestroyableObject, (engine::Component),
                       (destroyEffectPrefab, audioSource, destroySound, hitSound, objectPrefab, objectAmount,
                        scatterRadius, originalScale, TakeDamage),
                       (), ())

 protected:
  /// @name Member hooks
  ///@{
  /// Whether a hit counts now (a member's cooldown); the default counts every hit.
  virtual bool CountsHit() { return true; }
  /// Runs as a hit is counted, after the points went down and before the sound (a cooldown starts here).
  virtual void OnHitCounted() {}
  /// The points changed (a member's label).
  virtual void ShowPoints() {}
  /// The member's break step, before the effect and the pieces (its pre-broken swap).
  virtual void OnBreak() {}
  ///@}

 private:
  void Break();
  void Pop();
  engine::Vector3 ScatterOffset() const;
};

}  // namespace kit
