// SpotGraph: a fixed graph of spots over which movers are flicked from spot to spot.
//
// Each record names a spot, its four neighbours (any may be empty) and whether a mover stands on it or is bound to
// it. The graph is whatever the records say; a spot in no record has no neighbours and counts as free. A flick's
// direction picks the neighbour on its dominant axis (a tie goes to up/down; height is ignored). Each member keeps
// the first manager of its kind as its Instance; a later one removes its own object. The members' records and
// managers state only what they add (correctness of the placed object, characters, ...).
#pragma once

#include <boost/describe.hpp>
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace jam {

/// The five fields and the flag every member's record has.
struct SpotLinks {
  engine::Ref<engine::Transform> spot;  ///< where a mover stands
  engine::Ref<engine::Transform> upSpot;
  engine::Ref<engine::Transform> downSpot;
  engine::Ref<engine::Transform> leftSpot;
  engine::Ref<engine::Transform> rightSpot;
  bool isOccupied = false;

  /// The neighbour in the direction's dominant axis, as stored (so possibly none).
  engine::Transform* Toward(engine::Vector3 direction) const;
};
BOOST_DESCRIBE_STRUCT(SpotLinks, (), (spot, upSpot, downSpot, leftSpot, rightSpot, isOccupied))

class SpotGraph : public engine::Component {
 public:
  /// The neighbour of `current` in the direction's dominant axis, or null (also when `current` is in no record).
  engine::Transform* GetConnectedSpot(const engine::Transform* current, engine::Vector3 direction);
  /// Sets the flag of the spot's first record; nothing when there is none.
  void SetOccupied(const engine::Transform* spot, bool occupied);
  /// The flag of the spot's first record; false when there is none.
  bool IsOccupied(const engine::Transform* spot);
  /// The spot's first record in list order, or null.
  SpotLinks* Links(const engine::Transform* spot);
  /// The spot of the first record (a mover's start when it has none of its own), or null.
  engine::Transform* FirstSpot();

  /// A mover's start: its own spot when set, else the first record's; when a spot results the mover stands on it
  /// and it is marked occupied. Returns the spot (null: the mover stays where the scene put it).
  engine::Transform* PlaceOnStart(engine::Transform& mover, engine::Transform* initialSpot);

 protected:
  virtual std::size_t RecordCount() const = 0;
  virtual SpotLinks& RecordAt(std::size_t i) = 0;

  /// For the members' Awake: keeps the first manager as `instance`; a later one destroys its own object and
  /// answers false.
  template <class Manager>
  bool KeepFirst(engine::Ref<Manager>& instance, Manager* self) {
    if (instance && instance.get() != self) {
      engine::Destroy(&gameObject());
      return false;
    }
    instance = self;
    return true;
  }

 public:
  BOOST_DESCRIBE_CLASS(SpotGraph, (engine::Component), (), (), ())
};

}  // namespace jam
