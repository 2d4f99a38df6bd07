// Finger-drag steering: the one rule behind every player body that a finger steers away from an anchor.
//
// Each frame runs at most one branch, tested in this order:
//   press    the primary pointer went down this frame: the pointer becomes the anchor (when the press counts)
//   hold     the pointer is still down: drag = pointer - anchor (pixels, z 0); its direction is drag / length, or
//            zero at a length of 1e-5 or less. A following anchor trails the finger at followThreshold x screen
//            height once the drag is longer than that, and the drag is measured again from the moved anchor. Then
//            the member moves the body.
//   release  the pointer went up this frame: the member stops the body; unless the member says otherwise it then
//            faces lastDirection (a zero lastDirection leaves the facing as it is)
// A frame with none of these is idle (some members keep a body bouncing then).
//
// Members differ in four ways, carried by DragSteeringSettings and the hooks of DragSteering::Member:
//   where a press counts   a band at or below screen height / bandDivisor (whole pixels, remainder dropped), for
//                          presses only or for holds too; AcceptsPointer may refuse more (presses over UI),
//                          and OnRefusedPress hears of a refused press
//   the anchor             Fixed where the finger went down, or Follow the finger past the threshold
//   the hold               MoveBody: a velocity change, a set velocity, an agent step, a translation, a thrust
//   the release            StopBody, and whether the rule then faces lastDirection (faceOnRelease)
// A member turns its body only toward a move vector of squared length 1e-10 or more; RecordDirection keeps such a
// vector as lastDirection. CameraRelativeDirection and TurnToward are the camera-relative steering of the carry
// players and the boat, written once here.
//
// The rule holds no state of its own: the anchor and lastDirection are the member's fields, bound at construction.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace kit {

/// Whether the anchor stays where the finger went down or trails the finger.
enum class DragAnchor { Fixed, Follow };

/// The branch a frame ran.
enum class DragBranch { None, Press, Hold, Release };

/// What a member sets of the shared rule.
struct DragSteeringSettings {
  /// A press counts with the pointer at or below Screen::height() / bandDivisor (whole pixels); 1 is the whole
  /// screen, 2 its lower half.
  int bandDivisor = 1;
  /// Holds outside the band are ignored too (the body is not moved that frame).
  bool bandGatesHold = false;
  DragAnchor anchor = DragAnchor::Fixed;
  /// Follow only: longest drag before the anchor trails, as a share of the screen height.
  float followThreshold = 0;
  /// Face lastDirection after StopBody on release.
  bool faceOnRelease = true;
};

/// One held frame's drag, as the rule measured it.
struct DragFrame {
  engine::Vector3 pointer;    ///< pointer position, pixels (z 0)
  engine::Vector3 drag;       ///< pointer - anchor, pixels
  float length = 0;           ///< length of drag, pixels
  engine::Vector3 direction;  ///< drag / length, or zero at a length of 1e-5 or less
};

class DragSteering {
 public:
  /// Drag length (pixels) at or below which the drag has no direction.
  static constexpr float kDeadZone = 1e-5f;
  /// Squared length of a move vector below which it turns nothing.
  static constexpr float kMinTurnSqr = 1e-10f;

  /// The hooks through which the rule steers one member's body.
  class Member {
   public:
    virtual ~Member() = default;
    /// Whether the pointer counts this frame (`press`: a press, else a gated hold); the default tests the band.
    virtual bool AcceptsPointer(const DragSteering& rule, engine::Vector3 pointer, bool press) const;
    /// Runs after a counted press set the anchor; a member may move it (a pad's centre).
    virtual void OnPress(engine::Vector3& anchor) {}
    /// Runs instead of the press when AcceptsPointer refused it (a member may end a drag under way).
    virtual void OnRefusedPress(engine::Vector3 pointer) {}
    /// Moves and turns the body for one held frame.
    virtual void MoveBody(const DragFrame& frame) = 0;
    /// Stops the body as the finger lifts (the rule faces lastDirection afterwards when set to).
    virtual void StopBody() = 0;
    /// Turns the body to face a non-zero world direction (the release facing).
    virtual void Face(engine::Vector3 direction) = 0;
    /// A frame without press, hold or release.
    virtual void OnIdle() {}
  };

  /// Binds the rule to a member and to the member's anchor and lastDirection fields (they must outlive the rule).
  DragSteering(Member& member, engine::Vector3& anchor, engine::Vector3& lastDirection,
               DragSteeringSettings settings = {});
  DragSteering(const DragSteering&) = delete;
  DragSteering& operator=(const DragSteering&) = delete;

  DragSteeringSettings settings;

  /// Runs one frame of the rule on the primary pointer of engine::Input (call it from Update, or from FixedUpdate,
  /// whose pointer edges are latched for physics); answers the branch that ran.
  DragBranch Step();
  /// Runs one frame on given pointer edges and position (pixels).
  DragBranch Step(bool pressedThisFrame, bool held, bool releasedThisFrame, engine::Vector3 pointer);

  /// Keeps `move` as lastDirection when its squared length is at least 1e-10; answers whether it did (the member
  /// then turns its body toward it).
  bool RecordDirection(engine::Vector3 move);
  /// Whether the pointer (pixels) lies in the press band.
  bool InBand(engine::Vector3 pointer) const;

  const engine::Vector3& anchor() const { return anchor_; }
  const engine::Vector3& lastDirection() const { return lastDirection_; }

  /// @name Shared helpers
  ///@{
  /// The drag from `anchor` to `pointer` (pixels).
  static DragFrame Measure(engine::Vector3 pointer, engine::Vector3 anchor);
  /// The world direction of a normalised screen drag (x right, y up) seen from `camera`: y x F + x x R, with F
  /// the camera's forward flattened to the ground and normalised (zero when 1e-5 long or less) and R its right
  /// vector as it is. Zero without a camera.
  static engine::Vector3 CameraRelativeDirection(engine::Vector2 screenDirection, const engine::Camera* camera);
  /// The same through the main camera.
  static engine::Vector3 CameraRelativeDirection(engine::Vector2 screenDirection);
  /// `current` turned toward a look along `direction` by spherical interpolation with factor `t` (0..1);
  /// `current` unchanged for a direction below the turning length.
  static engine::Quaternion TurnToward(engine::Quaternion current, engine::Vector3 direction, float t);
  ///@}

 private:
  Member& member_;
  engine::Vector3& anchor_;
  engine::Vector3& lastDirection_;
};

}  // namespace kit
