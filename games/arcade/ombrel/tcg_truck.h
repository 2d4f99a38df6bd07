// TCGTruck: the delivery truck. Without end it drives from spotStart to spotShop (truckMoveTime, linear), drops a new
// box from boxPrefab on every empty box spot (a spot with no child), waits waitTimeAtShop and drives back: one cycle
// is 2 x truckMoveTime + waitTimeAtShop. BoxCardPack sits on the box template, whose card packs are its only
// children; once the keeper has taken the last pack the box removes itself, freeing its spot.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace ombrel {

class TCGTruck final : public engine::Component {
 public:
  /// @name Fields
  ///@{
  engine::Ref<engine::Transform> spotStart;  ///< where the truck starts and returns to
  engine::Ref<engine::Transform> spotShop;   ///< where it unloads
  engine::Ref<engine::Transform> boxSpot1;
  engine::Ref<engine::Transform> boxSpot2;
  engine::Ref<engine::Transform> boxSpot3;
  engine::Ref<engine::GameObject> boxPrefab;  ///< a box holding card packs as child objects
  float truckMoveTime = 5;                    ///< seconds of one drive
  float waitTimeAtShop = 3;                   ///< seconds parked at the shop
  ///@}

  /// @name Routines and operations
  ///@{
  /// The endless delivery loop.
  engine::Routine TruckRoutine();
  /// One drive from `from` to `to`: put at `from`, tweened to `to` in truckMoveTime, linear; waits the drive.
  engine::Routine MoveTruck(engine::Vector3 from, engine::Vector3 to);
  /// A new box on every box spot without a child, in spot order.
  void GenerateBoxes();
  ///@}

  void Start() override;

  BOOST_DESCRIBE_CLASS(TCGTruck, (engine::Component),
                       (spotStart, spotShop, boxSpot1, boxSpot2, boxSpot3, boxPrefab, truckMoveTime, waitTimeAtShop,
                        GenerateBoxes),
                       (), ())
};

class BoxCardPack final : public engine::Component {
 public:
  void Update() override;

  BOOST_DESCRIBE_CLASS(BoxCardPack, (engine::Component), (), (), ())
};

}  // namespace ombrel
