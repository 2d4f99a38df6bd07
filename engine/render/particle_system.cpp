/*
 * Runs the particle systems on the CPU from one late-update hook that steps each system found by
 * its own choice of clock. Play, Pause and Stop only set flags (Stop may also clear particles),
 * and Simulate acts on them: it ages and moves the live particles first, then emits, so a new
 * particle is first moved on the following step. All emission, from bursts, rate or a direct Emit,
 * ends in SpawnOne, which enforces the particle limit.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem)

namespace {

// Each system draws from its own generator so effects never disturb the game's random sequence.
std::uint32_t nextSeed = 1;

constexpr float kGravity = 9.81f;

void SimulateAll() {
  for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
    ps->Simulate(ps->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

const bool registered = [] {
  FrameLoop::AddHook(FramePhase::LateUpdate, 10, SimulateAll);
  // Restarting the seeds lets systems that first draw in the same order after a reset repeat their
  // sequences.
  World::AddResetHandler([] { nextSeed = 1; });
  return true;
}();

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

// Seeds on first use, with 0 meaning not yet seeded. The result can be exactly 0 or 1.
float ParticleSystem::Random01() {
  if (seed_ == 0) {
    seed_ = nextSeed++;
    rng_.seed(seed_);
  }
  return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min());
}

void ParticleSystem::OnEnable() {
  // Without children, so a child system with playOnAwake off is not started by its parent.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // Only a deactivated object stops the effect; a disabled renderer just hides it.
  if (gameObject().activeInHierarchy() && !gameObject().IsPendingDestroy()) return;
  playing_ = paused_ = emitting_ = false;
  particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    // A paused system resumes with its cycle time, carry and burst state kept; only a stopped one
    // is reset below.
    if (ps->paused_) {
      ps->paused_ = false;
      ps->playing_ = true;
      continue;
    }
    if (ps->playing_) continue;
    ps->playing_ = true;
    ps->emitting_ = true;
    ps->time_ = 0;
    ps->emitCarry_ = 0;
    ps->burstDone_ = false;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->playing_ = ps->paused_ = ps->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->playing_) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  // isEmitting is false during a pause, so paused_ is tested separately.
  auto alive = [](const ParticleSystem* ps) { return ps->isEmitting() || ps->paused_ || !ps->particles_.empty(); };
  if (alive(this)) return true;
  if (!withChildren) return false;
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (alive(ps)) return true;
  return false;
}

void ParticleSystem::SpawnOne() {
  // Particles over the limit are dropped, not postponed.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  // Direction within the cone about +z, start point within the disc of the cone's base.
  float yaw = Random01() * 2 * Mathf::PI;
  float tilt = std::sqrt(Random01()) * shapeAngle * Mathf::Deg2Rad;
  Vector3 dir(std::sin(tilt) * std::cos(yaw), std::sin(tilt) * std::sin(yaw), std::cos(tilt));
  // The square root spreads points evenly over the disc's area: a draw of 0.25 gives half the
  // radius, and that inner disc holds a quarter of the area.
  float r = std::sqrt(Random01()) * shapeRadius;
  float a = Random01() * 2 * Mathf::PI;
  Vector3 start(r * std::cos(a), r * std::sin(a), 0);
  if (simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = transform().TransformPoint(start);
    p.velocity = transform().TransformDirection(dir) * startSpeed;
  } else {
    p.position = start;
    p.velocity = dir * startSpeed;
  }
  // Keeps the lifetime above zero, so age divided by lifetime stays defined.
  p.lifetime = startLifetime > 0 ? startLifetime : 0.0001f;
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt < 0) return;
  // Age and move what lives.
  Vector3 g(0, -kGravity * gravityModifier, 0);
  // Gravity points down in the world, so it is turned into the object's frame when particles are
  // stored there.
  if (simulationSpace == ParticleSystemSimulationSpace::Local) g = transform().InverseTransformDirection(g);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // Comes after the ageing, so particles left by StopEmitting live out their time.
  if (!playing_) return;
  if (emitting_) {
    if (!burstDone_ && emission.enabled) {
      Emit(emission.burstCount);
      burstDone_ = true;
    }
    float left = dt;
    // Splits the step at cycle ends. With duration 5, time 4.9 and dt 0.3, a looping system emits
    // for 0.1, wraps to 0, fires its burst, then emits for the other 0.2. A duration of 0 or less
    // takes the whole step at once and never ends the cycle.
    while (left > 0 && emitting_) {
      float cycleLeft = duration > 0 ? duration - time_ : left;
      float step = std::min(left, std::max(cycleLeft, 0.f));
      if (emission.enabled && emission.rateOverTime > 0) {
        // The fraction is carried between steps: at 10 per second and dt 0.016 each step adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += step * emission.rateOverTime;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
      }
      time_ += step;
      left -= step;
      if (duration > 0 && time_ >= duration) {
        if (looping) {
          time_ -= duration;
          if (emission.enabled) Emit(emission.burstCount);
        } else {
          emitting_ = false;
        }
      }
      if (step <= 0 && left > 0 && !looping) break;
    }
  }
  // A finished one-shot system stops once its last particle is gone.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Renderer::bounds();
  const bool local = simulationSpace == ParticleSystemSimulationSpace::Local;
  auto world = [&](Vector3 p) { return local ? transform().TransformPoint(p) : p; };
  Bounds b(world(particles_[0].position), Vector3::zero());
  for (const auto& p : particles_) b.Encapsulate(world(p.position));
  return b;
}

}  // namespace engine
