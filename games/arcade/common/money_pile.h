// MoneyPile: how payers of the carry-and-serve games drop money objects onto a pile at a money spot, and Customer,
// the marker of where a buyer holds what it bought.
//
// A payment creates its money objects one after the other at the source point (a buyer's hold spot), each with
// zero rotation, re-parented under the money spot (keeping its world pose) and flown in the payer's flight time to
// its slot: money spot + (1.8 x (k mod 3), 0.4 x (k div 9), 1 x ((k div 3) mod 3)) along the world axes, 3 wide,
// 3 deep, layers of nine. k is the number of objects already under the spot when the payment starts plus the
// running index, so the pile continues where the player left it (two overlapping payments share slots, and slots
// the player emptied in the middle are filled over). After each object the payment waits the payer's gap (scaled
// seconds). The purchase sound is the payer's own step, played before Pay.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace arcade {

/// Pace of one payer's payments (the defaults are the common pace; a payer with another builds its own).
struct MoneyPayment {
  float flightTime = 0.2f;  ///< seconds of each object's flight to its slot
  float gap = 0.05f;        ///< scaled seconds between two objects
};

class MoneyPile {
 public:
  static constexpr float kColumnSpacing = 1.8f;  ///< world x between columns
  static constexpr float kRowSpacing = 1.f;      ///< world z between rows
  static constexpr float kLayerHeight = 0.4f;    ///< world y between layers of nine

  /// Offset of slot `k` from the money spot, world axes.
  static engine::Vector3 SlotOffset(int k);
  /// Pays `count` money objects from `source` onto the pile at `moneySpot`; await it or start it as a routine. A
  /// missing template or spot logs a warning and pays nothing; a count of 0 or less pays nothing.
  static engine::Routine Pay(engine::Ref<engine::GameObject> moneyPrefab, engine::Ref<engine::Transform> moneySpot,
                             engine::Vector3 source, int count, MoneyPayment pace);
};

/// Marks where goods handed to a buyer are parented and where the buyer's money appears.
class Customer : public engine::Component {
 public:
  engine::Ref<engine::Transform> holdSpot;

  BOOST_DESCRIBE_CLASS(Customer, (engine::Component), (holdSpot), (), ())
};

}  // namespace arcade
