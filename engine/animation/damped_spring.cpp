#include "engine/animation/damped_spring.h"

namespace engine {

void SpringStep(float& x, float& v, float target, float omega, float zeta, float dt) {
  // Implicit Euler of x'' = -2ζω x' - ω²(x - target), solved for the new x and v.
  const float f = 1.f + 2.f * dt * zeta * omega;
  const float oo = omega * omega;
  const float hoo = dt * oo;
  const float hhoo = dt * hoo;
  const float detInv = 1.f / (f + hhoo);
  const float detX = f * x + dt * v + hhoo * target;
  const float detV = v + hoo * (target - x);
  x = detX * detInv;
  v = detV * detInv;
}

Vector3 DampedSpring::Track(Vector3 target, float omega, float zeta, float dt) {
  SpringStep(value.x, velocity.x, target.x, omega, zeta, dt);
  SpringStep(value.y, velocity.y, target.y, omega, zeta, dt);
  SpringStep(value.z, velocity.z, target.z, omega, zeta, dt);
  return value;
}

}  // namespace engine
