// Bomb: sets an explosion off where it stands when a body tagged "Player" (compared exactly) hits it, and goes.
//
// Explode (also callable by content) makes a copy of _explosionPrefab at the bomb's position with no rotation, calls
// its Explode and removes the bomb. The bomb is present until its first "Player" contact.
#pragma once

#include "engine/content/registry.h"
#include "engine/physics/contacts.h"
#include "kit/explosion_script.h"

namespace kit {

class Bomb final : public engine::Component {
 public:
  engine::Ref<kit::ExplosionScript> _explosionPrefab;  ///< the explosion template

  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Sets the explosion off here and removes the bomb.
  void Explode();

  BOOST_DESCRIBE_CLASS(Bomb, (engine::Component), (_explosionPrefab, Explode), (), ())
};

}  // namespace kit
