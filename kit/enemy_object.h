// EnemyObject: an enemy that shows a hit when a body tagged "Bullet" strikes it, and stays in the scene.
//
// Each such contact makes a copy of killEffect1 at the first contact point, plays killSound1 once, plays the state
// "male_act_strafing_be_attacked" and sets isKilled; a contact that reports no point is skipped. Effect, sound and
// animator are content; an unset one is left out.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"

namespace kit {

class EnemyObject final : public engine::Component {
 public:
  static constexpr const char* kHitState = "male_act_strafing_be_attacked";

  engine::Ref<engine::AudioSource> audioSource;  ///< plays the hit sound
  engine::Ref<engine::AudioClip> killSound1;     ///< the hit sound, once per hit
  engine::Ref<engine::GameObject> killEffect1;  ///< template of the hit effect
  engine::Ref<engine::Animator> animator;       ///< plays the hit state
  bool isKilled = false;                        ///< the enemy was hit

  /// Marks the enemy as hit.
  void Killed();

  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(EnemyObject, (engine::Component),
                       (audioSource, killSound1, killEffect1, animator, isKilled, Killed), (), ())
};

}  // namespace kit
