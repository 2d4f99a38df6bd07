// RescueCharacter: the Yorvane walker who must reach the goal, and the owner of the game's end. It walks along
// world x by itself (its transform is moved, not its body). A destroy box ahead or touching it stops it in a panic
// pose until the box is gone; every box destroyed anywhere makes it panic for panicDuration. An object tagged
// obstacleTagName touching or just ahead of it loses the game; a goal zone (goalTagName) wins it: the win runs it
// to the goal and shows the clear canvas, the loss plays the death pose and an effect and shows the game-over
// canvas. OnGameOver and OnGameClear are raised once; after either end nothing but the end routines runs.
//
// Probes point along the character's local right axis times moveDirection: world -z in both walking directions.
// Any collider other than an obstacle that the ahead probe finds there turns the character back, every step.
// Boxes seen bursting go on an ignore list for destroyedBoxIgnoreDelay seconds (changed only under its lock).
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "engine/animation/animator.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "games/jam/yorvane/item_type.h"

namespace yorvane {

class DestroyBox;

class RescueCharacter final : public engine::Component {
 public:
  static constexpr const char* kPrefix = "<color=cyan>[RescueCharacter]</color> ";

  engine::Event<> OnGameOver;   ///< raised once at the loss
  engine::Event<> OnGameClear;  ///< raised once at the win

  float moveSpeed = 2;                     ///< world units per second
  float moveDirection = 1;                 ///< +1 or -1 along world x (its size scales the speed)
  bool canChangeDirection = true;          ///< turn back at a non-obstacle collider ahead
  std::string walkAnimationName = "Walk";
  std::string panicAnimationName = "Panic";
  std::string victoryAnimationName = "Victory";
  std::string deathAnimationName = "Death";
  std::string runAnimationName = "Run";
  engine::Ref<engine::GameObject> gameOverCanvas, gameClearCanvas;  ///< result screens, hidden at the start
  engine::Ref<engine::GameObject> deadEffectPrefab;                 ///< made at the loss
  engine::Ref<engine::Transform> goalSpot;  ///< where the character runs at the win; may be none
  float goalRunSpeed = 5;                   ///< world units per second
  float boxDetectionDistance = 0.5f;        ///< reach of the box probe
  float panicDuration = 0.95f;              ///< seconds
  float destroyedBoxIgnoreDelay = 1;        ///< seconds a bursting box stays ignored
  bool debugMode = true;
  std::string obstacleTagName = "Obstacle";
  std::string goalTagName = "Goal";

  /// Listener of the manager's OnDestroyBoxDestroyed: a panic of panicDuration.
  void OnDestroyBoxDestroyed(engine::Vector3 position, ItemType type);
  /// Back to the start, walking (no code calls it; a control may).
  void RestartGame();

  /// @name State, read-only
  ///@{
  bool IsNearBox() const { return isNearBox; }
  bool IsGameOver() const { return isGameOver; }
  bool IsGameClear() const { return isGameClear; }
  float PanicTimer() const { return panicTimer; }
  bool IsIgnored(const DestroyBox* box) const;
  std::size_t IgnoredCount() const;
  ///@}

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  std::string TypeName() const override { return "RescueCharacter"; }

  BOOST_DESCRIBE_CLASS(RescueCharacter, (engine::Component),
                       (moveSpeed, moveDirection, canChangeDirection, walkAnimationName, panicAnimationName,
                        victoryAnimationName, deathAnimationName, runAnimationName, gameOverCanvas, gameClearCanvas,
                        deadEffectPrefab, goalSpot, goalRunSpeed, boxDetectionDistance, panicDuration,
                        destroyedBoxIgnoreDelay, debugMode, obstacleTagName, goalTagName, RestartGame),
                       (), ())

 private:
  struct IgnoredBox {
    engine::Ref<DestroyBox> box;
    std::string name;  // recorded when listed: the box may be gone when the entry expires
    float timeLeft = 0;
  };

  void Debug(const std::string& text) const;
  void PlayState(const std::string& state);
  void Face();
  engine::Vector3 ProbeDirection() const;
  bool HasCollider() const;
  DestroyBox* UsableBox(engine::Collider* collider) const;
  void SetPanic(bool on);
  void UpkeepIgnoreList();
  void ProbeBoxes();
  bool NearTest();
  bool VisibleTest();
  void AddIgnored(DestroyBox* box);
  void HandleBoxContact(engine::Collider* collider, const std::string& kind);
  void HandleBoxExit(engine::Collider* collider, const std::string& kind);
  void EndCheck();
  void Lose();
  void Win(engine::Vector3 goalPosition);
  engine::Routine ShowCanvas(engine::Ref<engine::GameObject> canvas, float delay);
  engine::Routine GoalSpotRun();
  engine::Routine PointRun(engine::Vector3 target);
  void FinishRun();
  void DisableRenderers();

  // runtime state
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> characterCollider;
  bool isNearBox = false;
  bool isGameOver = false;
  bool isGameClear = false;
  float panicTimer = 0;
  engine::Vector3 startPosition;
  engine::Quaternion startRotation;
  bool isGrounded = true;
  engine::Vector3 lastCollisionPoint;
  engine::RoutineHandle goalRoutine;
  std::map<std::uint64_t, IgnoredBox> recentlyDestroyedBoxes;
  mutable std::mutex ignoreLock;
  engine::Ref<engine::Component> listenedManager;
};

}  // namespace yorvane
