/*
 * Draws every value from one process-wide Mersenne Twister, so a result depends on the seed and on
 * how many draws came before it. The shape helpers redraw until a point fits, so they use a
 * varying number of draws.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& rng() {
  static std::mt19937 g(1);
  return g;
}
// Uniform float in [0, 1] from 24 random bits, identical on every platform (std distributions are not).
float Unit() { return static_cast<float>(rng()() >> 8) / static_cast<float>((1u << 24) - 1); }
}  // namespace

void Random::InitState(std::uint32_t seed) { rng().seed(seed); }
float Random::value() { return Unit(); }
float Random::Range(float min, float max) { return min + (max - min) * Unit(); }
int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Range(3, 7) has span 4, so remainders 0 to 3 give 3 to 6.
  return min + static_cast<int>(rng()() % span);
}
Vector3 Random::insideUnitSphere() {
  while (true) {
    Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.sqrMagnitude() <= 1.f) return p;
  }
}
Vector2 Random::insideUnitCircle() {
  while (true) {
    Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.sqrMagnitude() <= 1.f) return p;
  }
}
Vector3 Random::onUnitSphere() {
  while (true) {
    Vector3 p = insideUnitSphere();
    // Very short vectors are redrawn because normalized() turns lengths up to 1e-5 into zero.
    if (p.sqrMagnitude() > 1e-6f) return p.normalized();
  }
}
Quaternion Random::rotation() { return Quaternion::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f)); }

}  // namespace engine
