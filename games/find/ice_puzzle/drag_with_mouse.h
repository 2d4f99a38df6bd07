// DragWithMouse: the hammer. It glides under the pointer at its own height and, at the first press, strikes at
// the pointer (a quick swing and back) and goes away: it strikes only once.
#pragma once

#include <boost/describe.hpp>

#include "engine/content/registry.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace ice_puzzle {

class DragWithMouse final : public engine::Component {
 public:
  float fixedYPosition = 0;             ///< world height, taken at start
  engine::Quaternion originalRotation;  ///< taken at start
  engine::Vector3 originalPosition;     ///< taken at start
  engine::Vector3 mouseOffset;          ///< offset of the strike point
  bool isRotating = false;              ///< a strike is running

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(DragWithMouse, (engine::Component),
                       (fixedYPosition, originalRotation, originalPosition, mouseOffset, isRotating), (), ())

 private:
  engine::Routine Strike(engine::Vector3 point);
};

}  // namespace ice_puzzle
