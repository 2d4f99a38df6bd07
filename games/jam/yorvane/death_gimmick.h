// DeathGimmick: the moving obstacle of Yorvane. After startDelay seconds it slides along world x at moveSpeed (sign
// moveDirection); the rescue character touching it loses by the obstacle tag. It stops for good at the game over,
// through the character's OnGameOver. A moveDirection of 0 faces 180 degrees and never moves although it counts as
// moving.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace yorvane {

class RescueCharacter;

class DeathGimmick final : public engine::Component {
 public:
  static constexpr const char* kPrefix = "<color=orange>[DeathGimmick]</color> ";

  float startDelay = 2;          ///< seconds before it moves
  float moveSpeed = 5;           ///< world units per second
  float moveDirection = -1;      ///< sign of the motion along world x
  bool isObstacle = true;        ///< the object must carry obstacleTagName
  std::string obstacleTagName = "Obstacle";
  engine::Ref<engine::GameObject> startEffectPrefab, stopEffectPrefab;  ///< made at the start and the stop (2 s)
  bool debugMode = false;

  /// Listener of the character's OnGameOver: stops for good.
  void HandleGameOver();
  /// Back to the start, waiting (no code calls it; a control may).
  void ResetGimmick();

  bool IsMoving() const { return isMoving; }
  bool IsStopped() const { return isStopped; }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  std::string TypeName() const override { return "DeathGimmick"; }

  BOOST_DESCRIBE_CLASS(DeathGimmick, (engine::Component),
                       (startDelay, moveSpeed, moveDirection, isObstacle, obstacleTagName, startEffectPrefab,
                        stopEffectPrefab, debugMode, HandleGameOver, ResetGimmick),
                       (), ())

 private:
  void Debug(const std::string& text) const;
  void Register();
  void Unregister();
  void Face();
  void Effect(const engine::Ref<engine::GameObject>& prefab);

  // runtime state
  bool isMoving = false;
  bool isStopped = false;
  float elapsedTime = 0;
  engine::Vector3 initialPosition;
  engine::RigidbodyConstraints initialConstraints = engine::RigidbodyConstraints::None;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> col;
  engine::Ref<RescueCharacter> rescueCharacter;
  bool started = false;
};

}  // namespace yorvane
