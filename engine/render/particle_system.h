// ParticleSystem: a small CPU particle effect, simulated every frame after the late updates and drawn as
// camera-facing soft squares (or small lit cubes).
//
// Rules:
//   - Play starts emitting (and restarts a stopped system from time 0); with `playOnAwake` it plays whenever its
//     object becomes active. Deactivating the object stops and clears it.
//   - While emitting it makes `emission.rateOverTime` particles per second plus `emission.burstCount` at the start
//     of each cycle of `duration` seconds; a looping system repeats cycles, a one-shot one stops emitting after one.
//   - Particles leave the object's position (within `shapeRadius` of it) in directions within `shapeAngle` degrees
//     of its +z axis at `startSpeed`, fall with `gravityModifier` times gravity (9.81 down) and die after
//     `startLifetime` seconds. At most `maxParticles` live at once.
//   - isPlaying holds from Play until Stop, or until a one-shot system has finished its cycle and its last particle
//     has died. IsAlive holds while it emits or any particle lives (children too, by default).
//   - Times are scaled seconds unless `useUnscaledTime`. Simulation goes on while the renderer is disabled.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
BOOST_DESCRIBE_ENUM(ParticleSystemSimulationSpace, Local, World)

enum class ParticleSystemRenderMode { Billboard, Cube };
BOOST_DESCRIBE_ENUM(ParticleSystemRenderMode, Billboard, Cube)

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
BOOST_DESCRIBE_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting)

/// Emission settings; change them directly (`ps->emission.rateOverTime = 20`).
struct EmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  ///< particles per second
  int burstCount = 0;       ///< particles at the start of each cycle
};
BOOST_DESCRIBE_STRUCT(EmissionModule, (), (enabled, rateOverTime, burstCount))

class ParticleSystem final : public Renderer {
 public:
  struct Particle {
    Vector3 position;  // in simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };

  /// @name Serialized fields
  ///@{
  float duration = 5;  ///< seconds per cycle
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5;  ///< seconds
  float startSpeed = 5;     ///< world units per second
  float startSize = 1;      ///< world units
  Color startColor = Color::white();
  float gravityModifier = 0;
  int maxParticles = 1000;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  EmissionModule emission;
  float shapeAngle = 25;   ///< degrees
  float shapeRadius = 1;   ///< world units
  bool fadeOut = true;     ///< alpha falls to 0 over each particle's life
  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
  bool useUnscaledTime = false;
  ///@}

  /// @name Control (withChildren: also every particle system below this object)
  ///@{
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now (even when stopped).
  void Emit(int count);
  ///@}

  /// @name State
  ///@{
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  ///@}

  /// Advances by dt seconds (the engine calls it once a frame).
  void Simulate(float dt);
  Bounds bounds() const override;

  void OnEnable() override;
  void OnDisable() override;

  std::string TypeName() const override { return "ParticleSystem"; }
  BOOST_DESCRIBE_CLASS(ParticleSystem, (Renderer),
                       (duration, looping, playOnAwake, startLifetime, startSpeed, startSize, startColor,
                        gravityModifier, maxParticles, simulationSpace, emission, shapeAngle, shapeRadius, fadeOut,
                        renderMode, useUnscaledTime),
                       (), ())

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void SpawnOne();
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool burstDone_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  std::uint32_t seed_ = 0;
  std::minstd_rand rng_;
};

}  // namespace engine
