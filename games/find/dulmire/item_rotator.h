// ItemRotator: the Dulmire member of the stage turning rule. A press turns the inspected object only when the
// camera ray's first hit at the press is that object itself (triggers count; an item in front blocks it, even one
// that its own drag lifts away on the press frame); the turn goes on while the pointer is held, whatever any drag
// flag says.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/content/registry.h"
#include "games/find/common/stage_controller.h"

namespace dulmire {

class ItemRotator final : public find::StageControllerBase {
 public:
  float scrollSpeed = 0.03f;  ///< not read by any rule
  bool isScrolling = false;   ///< not read by any rule

  ItemRotator() : StageControllerBase(1) {}

  void Update() override;
  std::string TypeName() const override { return "ItemRotator"; }

  BOOST_DESCRIBE_CLASS(ItemRotator, (find::StageControllerBase), (scrollSpeed, isScrolling), (), ())

 protected:
  bool PressStartsTurn(engine::Vector3 pointer) const override;
};

}  // namespace dulmire
