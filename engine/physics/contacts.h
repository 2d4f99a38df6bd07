// Contacts and triggers: which collider pairs report, and what a contact callback receives.
//
// After each physics step the engine compares the touching collider pairs with those of the step before and calls
// Enter (new pair), Stay (every step while it lasts, resting pairs included) and Exit (pair gone) on every
// component of each collider's object, and of its body's object when that is another object. Disabled components
// receive them too; inactive objects do not.
//
// Which pairs report (S static collider, K kinematic body, D non-kinematic body; t = trigger):
//
//   pair            contact callbacks   trigger callbacks
//   D  - D / K / S        yes                  -
//   K  - K / S            no                   -
//   S  - S                no                   -
//   Dt / Kt - any         -                    yes
//   St - D / K / Dt / Kt  -                    yes
//   St - S / St           -                    no
//
// That is: contacts need at least one non-kinematic body and no trigger; triggers need a trigger and a body
// (kinematic counts) on at least one side; trigger against trigger counts. Colliders of one body never pair, nor
// do layers that Physics::IgnoreLayerCollision separates.
//
// A collider that is enabled or activated while it already overlaps gets Enter on the next step. Disabling,
// deactivating or destroying a collider ends its pairs without Exit. Objects waiting for their end-of-frame destroy
// (IsPendingDestroy) drop out at once: no further callbacks to or about them. Objects moved by their transform or
// by a tween, kinematic or not, report like any other.
//
// A Collision is transient: read it inside the callback (copy it to keep it).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;                    ///< world point between the two surfaces
  Vector3 normal;                   ///< unit normal pointing from the other collider toward this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0;             ///< world units; negative when penetrating
};

/// What OnCollisionEnter/Stay/Exit receive, as seen from the receiving object.
struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  Rigidbody* rigidbody = nullptr;    ///< the other collider's body, or null when it is static
  GameObject* gameObject = nullptr;  ///< the other body's object, or the other collider's when static
  Transform* transform = nullptr;    ///< transform of gameObject
  Vector3 relativeVelocity;          ///< this side's velocity minus the other's, before the step (units/s)
  Vector3 impulse;                   ///< total impulse the solver applied to resolve the contact (N·s)
  std::vector<ContactPoint> contacts;  ///< the touching points (none on Exit)

  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// The contact at `index`; asserts it exists (check contactCount first).
  const ContactPoint& GetContact(int index) const;
};

}  // namespace engine
