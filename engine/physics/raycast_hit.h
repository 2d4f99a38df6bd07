// What a ray, sphere cast or sweep reports about the collider it hit. Transient: read it in the call that filled it.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;    ///< the collider hit
  Vector3 point;                   ///< world point of the hit
  Vector3 normal;                  ///< surface normal at the hit, world space, unit length
  float distance = 0;              ///< world units from the origin of the cast
  Rigidbody* rigidbody = nullptr;  ///< the body the collider belongs to, or null for a static collider
  Transform* transform = nullptr;  ///< the body's transform, or the collider's when static
  GameObject* gameObject = nullptr;  ///< the object of `transform`
};

}  // namespace engine
