// BreakableObject: a prop that a "Player" body breaks by touching it (a member of the pre-broken swap).
//
// On a contact with a body tagged "Player": plays breakSound once on audioSource, makes a copy of brokenPrefab at
// this object's position and rotation with this object's local scale, pushes every body of the copy with an
// explosion force of 150 centred 0.5 above this object (radius 5), and removes this object. Its object leaves the
// contacts at once, so one prop breaks into one copy. Any other contact does nothing. The references must be set in
// the scene.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/physics/contacts.h"

namespace kit {

class BreakableObject final : public engine::Component {
 public:
  engine::Ref<engine::Transform> brokenPrefab;  ///< the pre-broken version (a template's root)
  engine::Ref<engine::AudioSource> audioSource;  ///< plays the break sound
  engine::Ref<engine::AudioClip> breakSound;     ///< one-shot break sound

  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(BreakableObject, (engine::Component), (brokenPrefab, audioSource, breakSound), (), ())
};

}  // namespace kit
