// DogObject: the dog of the Gimick room; it barks at the character's losses.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"

namespace gimick {

class DogObject final : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;        ///< its own, taken on the first frame
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> bark;

  /// Plays "Attack" and barks once, unless its source is already playing.
  void GameOverAnimation();

  void Start() override;

  BOOST_DESCRIBE_CLASS(DogObject, (engine::Component), (animator, audioSource, bark, GameOverAnimation), (), ())
};

}  // namespace gimick
