// Bus Puzzle's spot graph: records that also know which object belongs on them and a character showing it.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "games/jam/common/spot_graph.h"

namespace bus_puzzle {

struct SpotConnectionHuman : jam::SpotLinks {
  engine::Ref<engine::GameObject> correctObject;    ///< may be empty
  bool isCorrect = false;                           ///< the object last placed here is correctObject
  engine::Ref<engine::GameObject> characterObject;  ///< may be empty; its animation shows the spot's state

  void PlayOKAnimation();
  void PlayNGAnimation();
  /// Back to "Idle" once an "OK" or "NG" has played to its end.
  void ResetToIdleAnimation();
};
BOOST_DESCRIBE_STRUCT(SpotConnectionHuman, (jam::SpotLinks), (correctObject, isCorrect, characterObject))

class SpotManagerHuman final : public jam::SpotGraph {
 public:
  static engine::Ref<SpotManagerHuman> Instance;

  std::vector<SpotConnectionHuman> spotConnections;

  /// Sets the record's isCorrect to whether `object` is given and is its correctObject.
  void UpdateSpotState(const engine::Transform* spot, const engine::GameObject* object);
  SpotConnectionHuman* GetSpotConnection(const engine::Transform* spot);
  bool IsCorrectSpot(const engine::Transform* spot, const engine::GameObject* object);
  /// Every record with a correctObject is correct and every record without one is free.
  bool CheckStageClear() const;
  void PlayClearAnimations();

  void Awake() override;
  std::string TypeName() const override { return "bus_puzzle::SpotManagerHuman"; }
  BOOST_DESCRIBE_CLASS(SpotManagerHuman, (jam::SpotGraph), (spotConnections), (), ())

 protected:
  std::size_t RecordCount() const override { return spotConnections.size(); }
  jam::SpotLinks& RecordAt(std::size_t i) override { return spotConnections[i]; }
};

}  // namespace bus_puzzle
