/*
 * Answers neighbour and occupancy questions by a linear search of the records a derived manager
 * supplies through RecordCount and RecordAt. The pointer returned by Links refers into that
 * storage, so it lasts only while the records stay put. Occupancy changes only when SetOccupied is
 * called, directly or through PlaceOnStart.
 */
#include "games/jam/common/spot_graph.h"

#include <cmath>

namespace jam {

engine::Transform* SpotLinks::Toward(engine::Vector3 d) const {
  // (3, 0, -2) picks rightSpot since 3 > 2; a zero direction falls through to downSpot.
  if (std::fabs(d.x) > std::fabs(d.z)) return (d.x > 0 ? rightSpot : leftSpot).get();
  return (d.z > 0 ? upSpot : downSpot).get();
}

SpotLinks* SpotGraph::Links(const engine::Transform* spot) {
  if (!spot) return nullptr;
  for (std::size_t i = 0; i < RecordCount(); ++i)
    if (RecordAt(i).spot.get() == spot) return &RecordAt(i);
  return nullptr;
}

engine::Transform* SpotGraph::GetConnectedSpot(const engine::Transform* current, engine::Vector3 direction) {
  const SpotLinks* links = Links(current);
  return links ? links->Toward(direction) : nullptr;
}

void SpotGraph::SetOccupied(const engine::Transform* spot, bool occupied) {
  if (SpotLinks* links = Links(spot)) links->isOccupied = occupied;
}

bool SpotGraph::IsOccupied(const engine::Transform* spot) {
  const SpotLinks* links = Links(spot);
  return links && links->isOccupied;
}

engine::Transform* SpotGraph::FirstSpot() { return RecordCount() ? RecordAt(0).spot.get() : nullptr; }

engine::Transform* SpotGraph::PlaceOnStart(engine::Transform& mover, engine::Transform* initialSpot) {
  engine::Transform* start = initialSpot ? initialSpot : FirstSpot();
  if (!start) return nullptr;
  mover.set_position(start->position());
  // A start spot found in no record still receives the mover, but no flag is set.
  SetOccupied(start, true);
  return start;
}

}  // namespace jam
