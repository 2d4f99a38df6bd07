// CarObstacle: the cars of Vending. Each car record waits its startDelay (scaled seconds), then drives its car in
// a straight line from where it stands to its finish spot in driveDuration and deactivates it there; each car
// drives once. A car is a collider tagged "Bus" (the player's hit reaction, obstacle_hit_scatter.h); its contacts
// come here through a CarContactRelay on the car, and on its first contact with the player the car is marked and
// its collider switched off, so a car hits at most once. The player reports its hits to the relay as well: the
// side of a contact heard second misses it when the first side switched its own collider off.
#pragma once

#include <vector>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/contacts.h"

namespace vending {

struct CarData {
  engine::Ref<engine::GameObject> carObject;   ///< the car, with a collider tagged "Bus"
  engine::Ref<engine::Transform> finishSpot;
  float startDelay = 0;                        ///< scaled seconds before it leaves
  float driveDuration = 4;                     ///< seconds from its place to the finish spot
  bool hasCollidedWithPlayer = false;
};
BOOST_DESCRIBE_STRUCT(CarData, (), (carObject, finishSpot, startDelay, driveDuration, hasCollidedWithPlayer))

class CarObstacle final : public engine::Component {
 public:
  std::vector<CarData> carList;

  engine::Routine HandleCarMovement(std::size_t car);
  engine::Routine DriveCar(std::size_t car);
  /// A contact of `car` with `other` (from its relay): the first with the player marks the car and turns its
  /// collider off.
  void OnCarContact(engine::GameObject& car, engine::GameObject* other);

  void Start() override;

  BOOST_DESCRIBE_CLASS(CarObstacle, (engine::Component), (carList), (), ())

 private:
  engine::Routine SwitchOffColliders(engine::Ref<engine::GameObject> car);
};

/// Passes its car's contacts to the CarObstacle that drives it (added by the CarObstacle at start).
class CarContactRelay final : public engine::Component {
 public:
  engine::Ref<CarObstacle> obstacle;

  void OnCollisionEnter(const engine::Collision& collision) override;
  /// The player's side of a hit by this car.
  void OnPlayerHit(engine::GameObject& player);

  BOOST_DESCRIBE_CLASS(CarContactRelay, (engine::Component), (obstacle), (), ())
};

}  // namespace vending
