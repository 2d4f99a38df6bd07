// SweptDragBody: a physics block dragged across a table by a finger.
//
// The block follows the finger's point on the horizontal plane at its own height (taken when it is created), plus
// the offset between block and finger at the press. It is moved by its velocity, set every physics step: the move
// toward the target is shortened by a sweep of the block's colliders (triggers ignored), so it stops flush at
// walls, and the speed is capped. The velocity never has a vertical part, so the block keeps its height. Release
// stops it where it is. Between drags the body is kinematic.
//
// A knock-back pushes the block away from a point at knockbackForce for the member's wait and then stops it. What a
// block does at a "Goal" zone is the member's own rule; the member's row of SweptDragSettings holds the rest.
#pragma once

#include <boost/describe.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody.h"

namespace jam {

struct SweptDragSettings {
  float maxSpeed = 50;              ///< speed cap, world units per second
  bool pressAlwaysTaken = false;    ///< false: a press is ignored while knocked back or busy; true: it is always
                                    ///< taken, resets the target to the block and ends a knock-back's guard
  bool flatKnockback = true;        ///< the push away from the zone ignores the height difference
  float knockbackSeconds = 0.5f;    ///< scaled seconds the push lasts
};

class SweptDragBody : public engine::Component {
 public:
  /// Below this distance to the target the block stands still (world units).
  static constexpr float kArrived = 0.001f;

  /// @name Fields shared by the members
  ///@{
  float knockbackForce = 10;                      ///< speed of a knock-back, world units per second
  engine::Ref<engine::AudioSource> audioSource;   ///< plays the bump sound
  engine::Ref<engine::AudioClip> BumpSound;       ///< played once at each knock-back
  ///@}

  /// @name Drag state, read-only
  ///@{
  bool IsDragging() const { return isDragging; }
  bool HasKnockback() const { return hasKnockback; }
  engine::Vector3 DesiredPosition() const { return desiredPosition; }
  float FixedY() const { return fixedY; }
  engine::Rigidbody* Body() const { return rb.get(); }
  ///@}

  /// The pointer's point on the drag plane; the block's own position when the ray misses the plane.
  engine::Vector3 GetMouseWorldPos() const;

  void Awake() override;
  void FixedUpdate() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  BOOST_DESCRIBE_CLASS(SweptDragBody, (engine::Component), (knockbackForce, audioSource, BumpSound), (), ())

 protected:
  /// The member's row of the family table.
  virtual SweptDragSettings DragRules() const = 0;
  /// The block is being carried into place by its own sequence (presses and releases are then ignored).
  virtual bool IsBusy() const { return false; }
  /// Runs when a knock-back begins, before the push (a member clears its own flags here).
  virtual void OnKnockbackStart() {}

  /// Starts the knock-back away from `from`.
  void StartKnockback(engine::Vector3 from);
  /// Ends a drag on the member's own account: no drag, velocity zero, kinematic.
  void StopDrag();
  void SetKinematic(bool on);
  /// Carries the block in a straight line over `duration` scaled seconds, one step a frame, and optionally shrinks
  /// it to nothing on the way; it ends at `to` on the first frame that begins with the time run out.
  engine::Routine Glide(engine::Vector3 from, engine::Vector3 to, float duration, bool shrink = false);

  // runtime state
  engine::Ref<engine::Rigidbody> rb;
  engine::Vector3 desiredPosition;
  engine::Vector3 offset;
  float fixedY = 0;
  bool isDragging = false;
  bool hasKnockback = false;

 private:
  engine::Routine KnockbackRoutine(engine::Vector3 from);
};

}  // namespace jam
