// The bus of Bus Puzzle and what it meets: stops whose waiting passengers board it, obstacles that wreck it on
// touch, and the goal that clears the stage once every rider is aboard.
//
// Every meeting is a trigger enter: the bus, the stops, the goal and the obstacles carry trigger shapes, since
// tween-moved kinematic bodies report no contact to each other.
//
// The two ends exclude each other: a wreck may still be swiped about and pick riders up, but it never clears, and
// a bus that has cleared is no longer wrecked by an obstacle, so one end screen never lands on the other.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"

namespace bus_puzzle {

inline constexpr const char* kBusTag = "Bus";
inline constexpr const char* kObstacleTag = "Obstacle";
inline constexpr const char* kBoardingText = "Boarding passenger: ";
inline constexpr const char* kActivatingText = "Activating inside bus passenger: ";
inline constexpr const char* kClearText = "Game Clear!";
inline constexpr const char* kNotAllAboardText = "Not all passengers are on board.";

class Bus final : public engine::Component {
 public:
  static constexpr float kGameOverDelaySeconds = 0.5f;

  std::vector<engine::Ref<engine::GameObject>> passengersInsideBus;  ///< riders, inactive until they board
  engine::Ref<engine::GameObject> carBody;                           ///< may be empty
  engine::Ref<engine::GameObject> carBody2;                          ///< may be empty
  engine::Ref<engine::GameObject> fractureObject;                    ///< the pre-broken bus; may be empty
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> Crash;
  bool hasCollided = false;
  engine::Ref<engine::VirtualCamera> mainCamera;
  engine::Ref<engine::VirtualCamera> clearCamera;
  engine::Ref<engine::GameObject> gameOverUI;
  engine::Ref<engine::GameObject> gameOverEffect;
  /// @name Reserved
  ///@{
  engine::Ref<engine::AudioClip> Break;
  float animationDuration = 0.5f;
  float scaleMultiplier = 1.2f;
  ///@}

  /// Set by the goal when this bus clears the stage; ends it as surely as `hasCollided` does.
  bool hasCleared = false;

  /// Every rider is active (true for none).
  bool AllPassengersActive() const;
  /// Hands this bus to a stop; no rule calls it.
  void ArriveAtBusStop(class BusStop& stop);

  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "bus_puzzle::Bus"; }
  BOOST_DESCRIBE_CLASS(Bus, (engine::Component),
                       (passengersInsideBus, carBody, carBody2, fractureObject, audioSource, Crash, hasCollided,
                        mainCamera, clearCamera, gameOverUI, gameOverEffect, Break, animationDuration,
                        scaleMultiplier),
                       (), ())

 private:
  void CrashInto();
  engine::Routine ShowGameOver();
};

/// A rider inside the bus; on a crash it gives way to its ragdoll.
class BusPassenger final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ragdollObject;

  void TurnIntoRagdoll();
  std::string TypeName() const override { return "bus_puzzle::BusPassenger"; }
  BOOST_DESCRIBE_CLASS(BusPassenger, (engine::Component), (ragdollObject), (), ())
};

/// A waiting passenger; boarding swaps it for its rider inside the bus.
class Passenger final : public engine::Component {
 public:
  static constexpr float kBoardingSeconds = 0.2f;

  engine::Ref<engine::GameObject> passengerInsideBus;  ///< may be empty

  void StartBoardingProcess();
  std::string TypeName() const override { return "bus_puzzle::Passenger"; }
  BOOST_DESCRIBE_CLASS(Passenger, (engine::Component), (passengerInsideBus), (), ())

 private:
  engine::Routine Board();
};

class BusStop final : public engine::Component {
 public:
  std::vector<engine::Ref<Passenger>> waitingPassengers;
  float animationDuration = 0.3f;
  float scaleMultiplier = 1.2f;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> busArrivalClip1;
  engine::Ref<engine::AudioClip> busArrivalClip2;
  /// @name Reserved
  ///@{
  engine::Ref<engine::GameObject> bus;
  engine::Ref<engine::GameObject> stopText;
  float fadeDuration = 0.5f;
  ///@}

  void OnBusArrived(Bus& arrived);
  /// The bus bounces twice; the stop goes away when it is done.
  void AnimateBus(Bus& arrived);
  void FadeOutAndDisable();

  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "bus_puzzle::BusStop"; }
  BOOST_DESCRIBE_CLASS(BusStop, (engine::Component),
                       (waitingPassengers, animationDuration, scaleMultiplier, audioSource, busArrivalClip1,
                        busArrivalClip2, bus, stopText, fadeDuration),
                       (), ())
};

class Goal final : public engine::Component {
 public:
  static constexpr float kClearDelaySeconds = 0.5f;

  engine::Ref<engine::GameObject> clearUI;
  engine::Ref<engine::VirtualCamera> mainCamera;
  engine::Ref<engine::VirtualCamera> clearCamera;

  engine::Routine ShowClear();
  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "bus_puzzle::Goal"; }
  BOOST_DESCRIBE_CLASS(Goal, (engine::Component), (clearUI, mainCamera, clearCamera), (), ())
};

/// Shuttles along its waypoints, a second's rest at each, facing away from where it goes; a bus stops it for good.
class Obstacle final : public engine::Component {
 public:
  static constexpr float kRestSeconds = 1;

  std::vector<engine::Ref<engine::Transform>> waypoints;
  float moveDuration = 1;
  std::int32_t currentWaypointIndex = 0;
  bool isMoving = true;

  void MoveToNextWaypoint();
  engine::Routine DelayedMove();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "bus_puzzle::Obstacle"; }
  BOOST_DESCRIBE_CLASS(Obstacle, (engine::Component), (waypoints, moveDuration, currentWaypointIndex, isMoving), (),
                       ())
};

/// Plays a clip once on a source, when both are set.
void PlayOnce(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip);

/// Close-up for an end: `closeUp` over `play`.
void ShowCloseUp(const engine::Ref<engine::VirtualCamera>& closeUp, const engine::Ref<engine::VirtualCamera>& play);

}  // namespace bus_puzzle
