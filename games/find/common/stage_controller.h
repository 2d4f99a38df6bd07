// Stage turning: the family rule of the find games that turn a diorama about the world vertical axis by a
// sideways finger drag.
//
// Rules:
//   - The turn step rotates `objectToRotate` about world up by -(pointer x - lastMousePosition.x) x rotationSpeed
//     degrees: a drag to the right turns by a negative angle; nothing limits the total.
//   - A press starts a turn only in the member's part of the screen: above H div n (whole pixels, remainder
//     dropped, compared with the float pointer y), n being the member's value, or where the member says otherwise
//     (a ray onto the object itself).
//   - While `isObjectBeingDragged` is set (a dragged piece writes it), the members that read it run no turn step.
//   - At start every member sets the frame rate to 60.
// Each member runs its own input step in Update (they differ in what else a press does and in when
// lastMousePosition is stored), built from the helpers here.
#pragma once

#include <boost/describe.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace find {

class StageControllerBase : public engine::Component {
 public:
  engine::Ref<engine::Transform> objectToRotate;  ///< the diorama or object that turns
  float rotationSpeed = 0.1f;                     ///< degrees of turn per pixel of horizontal pointer move
  bool isObjectBeingDragged = false;              ///< set by a dragged piece: no turn step (nor scroll) meanwhile
  engine::Vector3 lastMousePosition;              ///< pointer position (pixels) the next turn step measures from
  bool isRotating = false;                        ///< a turn is in progress
  engine::Vector3 finalRotation;                  ///< world Euler angles of the clear pose (degrees)

  void Start() override;

  /// H div `divisor`, whole pixels, on the current screen.
  static int ScreenLine(int divisor);

  BOOST_DESCRIBE_CLASS(StageControllerBase, (engine::Component),
                       (objectToRotate, rotationSpeed, isObjectBeingDragged, lastMousePosition, isRotating,
                        finalRotation),
                       (), ())

 protected:
  /// `turnLineDivisor` is the member's press zone: a press above H div it starts a turn.
  explicit StageControllerBase(int turnLineDivisor) : turnLineDivisor_(turnLineDivisor) {}

  /// Whether a press at `pointer` starts a turn; by default above the member's line (a member may test a ray).
  virtual bool PressStartsTurn(engine::Vector3 pointer) const;
  /// Turns `target` by the pointer's x move since lastMousePosition.
  void TurnStep(engine::Transform& target, engine::Vector3 pointer) const;

 private:
  int turnLineDivisor_;
};

}  // namespace find
