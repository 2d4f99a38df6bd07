// IceBlock: one block of the ice cluster. Its burst follows the kit's pre-broken swap: the block shrinks to half
// size in 0.1 s and back, sends a pusher along each of its directions, leaves a shattered copy whose direct
// children fly apart, asks the manager for an obstacle on its spot a second later and goes away.
// ForceObject: the pusher. It flies straight at its speed until its first contact; a block it meets bursts.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/contacts.h"

namespace ice_puzzle {

class IceManager;

enum class Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
BOOST_DESCRIBE_ENUM(Direction, Up, Down, Left, Right)

class IceBlock final : public engine::Component {
 public:
  static constexpr const char* kRemovedText = "IceBlockをリストから削除しました。";
  static constexpr float kShrinkSeconds = 0.1f;
  static constexpr float kExplosionForce = 1000;
  static constexpr float kExplosionRadius = 5;
  static constexpr float kObstacleDelay = 1;

  std::vector<Direction> directions;                     ///< pushed along, in order
  engine::Ref<engine::GameObject> forceObjectPrefab;     ///< the pusher template
  engine::Ref<engine::GameObject> shatteredIceBlockPrefab;  ///< its direct children with bodies are the shards
  engine::Ref<IceManager> iceManager;
  bool isTriggered = false;                              ///< the burst has begun
  engine::Ref<engine::GameObject> ObstacleObjectPrefab;  ///< unused: the manager's template is the one placed

  /// Bursts the block, once.
  void TriggerForce();
  /// The world vector of a direction; zero for a value outside the enumeration.
  static engine::Vector3 DirectionToVector(Direction direction);

  BOOST_DESCRIBE_CLASS(IceBlock, (engine::Component),
                       (directions, forceObjectPrefab, shatteredIceBlockPrefab, iceManager, isTriggered,
                        ObstacleObjectPrefab, TriggerForce),
                       (), ())

 private:
  void Burst(engine::Vector3 scale, engine::Vector3 position);
};

class ForceObject final : public engine::Component {
 public:
  static constexpr const char* kObstacleTag = "Obstacle";

  engine::Vector3 direction;  ///< world direction of flight
  float speed = 10;           ///< world units per second

  /// Stores the direction and sets the body flying along it.
  void Initialize(engine::Vector3 dir);
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(ForceObject, (engine::Component), (direction, speed), (), ())
};

}  // namespace ice_puzzle
