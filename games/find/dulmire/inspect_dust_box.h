// InspectDustBox: the Dulmire dust box. Its trigger opens the lid while an item (tag "Items") is over it and closes
// it when the item leaves; a marked item released over it flies to the dump spot (0.3 s) and is destroyed there.
// A destroyed item never leaves the trigger, so after a dump the lid closes 0.5 s later on its own.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace dulmire {

class InspectDustBox final : public engine::Component {
 public:
  engine::Ref<engine::Transform> dumpSpot;          ///< where dumped items fly to
  engine::Ref<engine::Transform> lid;               ///< opens and closes
  bool isLidOpen = false;                           ///< lid state
  engine::Ref<engine::AudioSource> audioSource;     ///< plays the clips
  engine::Ref<engine::AudioClip> openSound;         ///< lid opens
  engine::Ref<engine::AudioClip> closeSound;        ///< lid closes
  engine::Ref<engine::AudioClip> dumpSound;         ///< item dumped (only with dumpEffectPrefab)
  engine::Ref<engine::GameObject> dumpEffectPrefab;  ///< spawned at the dump spot

  /// Flies `item` into the box and destroys it there; it ignores presses from now on.
  void DumpItem(engine::GameObject* item);
  void OpenLid();
  void CloseLid();
  /// Closes the lid 0.5 s (scaled) from now.
  engine::Routine DelayedCloseLid();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  std::string TypeName() const override { return "InspectDustBox"; }

  BOOST_DESCRIBE_CLASS(InspectDustBox, (engine::Component),
                       (dumpSpot, lid, isLidOpen, audioSource, openSound, closeSound, dumpSound, dumpEffectPrefab,
                        OpenLid, CloseLid),
                       (), ())

 private:
  void MoveLid(engine::Vector3 localPosition, engine::Vector3 localEuler, const engine::Ref<engine::AudioClip>& clip);
};

}  // namespace dulmire
