// StageShatterObject: a stage piece (a glass floor) that shatters the first time an object tagged "Shatter" strikes
// it: its shatter sound plays, the piece hides, its prepared pre-broken version shows and every direct child of
// that version with a body gets an explosion force from the first contact point (one step, linear fall-off, no
// lift). The sound plays on `audioSource`, which should sit outside the hidden piece.
#pragma once

#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace kesmor {

class StageShatterObject final : public engine::Component {
 public:
  static constexpr const char* kShatterTag = "Shatter";

  engine::Ref<engine::GameObject> shatteredPrefab;  ///< the pre-broken version, inactive until the shatter
  float explosionForce = 1000;                      ///< strength of the burst
  float explosionRadius = 5;                        ///< reach of the burst, world units
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> shatterSound;
  bool isShattered = false;                         ///< set at the shatter

  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(StageShatterObject, (engine::Component),
                       (shatteredPrefab, explosionForce, explosionRadius, audioSource, shatterSound, isShattered),
                       (), ())
};

/// ObjectHitSound: the impact sounds of a heavy object. The first contact with an object of each of the four tags
/// plays that tag's clip; each tag sounds at most once per object.
class ObjectHitSound final : public engine::Component {
 public:
  static constexpr const char* kMissingSourceText =
      "AudioSource が見つかりません！このスクリプトには AudioSource が必要です。";

  engine::Ref<engine::AudioClip> breakableSound;  ///< "Breakable"
  engine::Ref<engine::AudioClip> obstacleSound;   ///< "Obstacle"
  engine::Ref<engine::AudioClip> groundSound;     ///< "Ground"
  engine::Ref<engine::AudioClip> enemySound;      ///< "Enemy"
  engine::Ref<engine::AudioSource> audioSource;   ///< own when unset

  // Runtime state: which tags have sounded.
  std::map<std::string, bool> hasPlayed;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(ObjectHitSound, (engine::Component),
                       (breakableSound, obstacleSound, groundSound, enemySound, audioSource), (), ())
};

}  // namespace kesmor
