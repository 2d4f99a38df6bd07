// InspectManager: the Dulmire list of marked items still to throw away. The first manager of a scene is the one
// every item registers with (it takes Instance when created, before any item starts); a later one removes itself,
// and a destroyed one counts as unset. When the last marked item is dumped, the hand hint goes at once and the
// clear canvas shows 0.7 s later in real time.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace dulmire {

class InspectManager final : public engine::Component {
 public:
  static engine::Ref<InspectManager> Instance;             ///< the scene's manager
  std::vector<engine::Ref<engine::GameObject>> correctItems;  ///< marked items not yet dumped
  engine::Ref<engine::GameObject> clearCanvas;            ///< clear screen
  engine::Ref<engine::GameObject> fingerUI;               ///< hand hint, hidden at the clear

  /// Adds `item` unless it is listed already.
  void RegisterCorrectItem(engine::GameObject* item);
  /// Removes a listed `item` and runs the clear test; an unlisted one changes nothing.
  void RemoveCorrectItem(engine::GameObject* item);
  void CheckGameClear();

  void Awake() override;
  std::string TypeName() const override { return "InspectManager"; }

  BOOST_DESCRIBE_CLASS(InspectManager, (engine::Component), (correctItems, clearCanvas, fingerUI, CheckGameClear),
                       (), ())
};

}  // namespace dulmire
