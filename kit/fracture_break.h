// FractureBreak: a prop broken by a call (a member of the pre-broken swap), with a push for its pieces.
//
// When created it takes its own body as selfRigidbody and makes it kinematic, so the intact prop neither falls nor
// is pushed; a prop without a body logs that and is left as it is. Break switches the prepared child `fracture` on,
// detaches it (it stays where it is in the world), hides this object and plays deathSound once. Impact, given the
// contact that hit the prop, makes a copy of collisionEffect at the contact's first point and gives every body
// under `fracture` an impulse of (−n.x × 1000, (2000 − n.y) × 1000, −n.z × 1000) with n the first normal; a
// contact without points does nothing. Neither is called by the system itself (content may). guardEffect,
// guardSound, gameManager and requiredLevelToBreak are kept for content; no step reads them.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"
#include "kit/game_manager.h"

namespace kit {

class FractureBreak final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fracture;         ///< the pre-broken version, a child hidden until the break
  engine::Ref<engine::GameObject> collisionEffect;  ///< effect template made at a contact point
  engine::Ref<engine::AudioSource> audioSource;     ///< plays the break sound
  engine::Ref<engine::AudioClip> deathSound;        ///< one-shot break sound
  engine::Ref<engine::Rigidbody> selfRigidbody;     ///< the intact object's own body, taken when created
  engine::Ref<engine::GameObject> guardEffect;
  engine::Ref<engine::AudioClip> guardSound;
  engine::Ref<kit::GameManager> gameManager;
  int requiredLevelToBreak = 1;

  void Awake() override;
  /// Breaks the prop: the fracture shows in its place.
  void Break();
  /// Pushes the fracture's pieces away from the contact.
  void Impact(const engine::Collision& collision);

  BOOST_DESCRIBE_CLASS(FractureBreak, (engine::Component),
                       (fracture, collisionEffect, audioSource, deathSound, selfRigidbody, guardEffect, guardSound,
                        gameManager, requiredLevelToBreak, Break),
                       (), ())
};

}  // namespace kit
