// Obstacles: a prop that answers a body tagged "Bullet" striking it with a hit sound and a hit effect copied at the
// first contact point (a contact that reports no point is skipped). Sound and effect are content.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"

namespace kit {

class Obstacles final : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;  ///< plays the hit sound
  engine::Ref<engine::AudioClip> hitSound;       ///< the hit sound, once per hit
  engine::Ref<engine::GameObject> hitEffect;  ///< template of the hit effect

  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(Obstacles, (engine::Component), (audioSource, hitSound, hitEffect), (), ())
};

}  // namespace kit
