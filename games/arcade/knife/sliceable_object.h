// SliceableObject: marks a cuttable Knife object that brings its own cut sound (an unset clip cuts silently).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"

namespace knife {

class SliceableObject final : public engine::Component {
 public:
  engine::Ref<engine::AudioClip> sliceSound;  ///< played when the knife cuts this object

  BOOST_DESCRIBE_CLASS(SliceableObject, (engine::Component), (sliceSound), (), ())
};

}  // namespace knife
