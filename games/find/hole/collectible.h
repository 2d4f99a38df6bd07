// Collectible: what a swallowable object of the Hole game is worth: its kind, the size it adds to the hole and its
// collect sound.
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/content/registry.h"

namespace hole {

enum class CollectibleType : std::int32_t { RedSmall = 0, BlueMid = 1, WhiteBottle = 2, PinkBottle = 3 };
BOOST_DESCRIBE_ENUM(CollectibleType, RedSmall, BlueMid, WhiteBottle, PinkBottle)

class Collectible final : public engine::Component {
 public:
  CollectibleType collectibleType = CollectibleType::RedSmall;
  float size = 0;                              ///< what it adds to the hole
  engine::Ref<engine::AudioClip> collectSound;

  CollectibleType GetCollectibleType() const { return collectibleType; }
  float GetSize() const { return size; }
  engine::AudioClip* GetCollectSound() const { return collectSound.get(); }

  BOOST_DESCRIBE_CLASS(Collectible, (engine::Component), (collectibleType, size, collectSound), (), ())
};

}  // namespace hole
