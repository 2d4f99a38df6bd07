// SlideGlass: a glass pane of Weskel that a finger slides along one axis.
//
// The first 0.1 pixels of a drag lock it to the horizontal (world x) or the vertical (world z) axis, by the larger
// screen move. Every frame of the drag the pane steps 2.5 x frame time x the finger's world offset since the press
// along the locked axis, so it keeps gliding while the finger is held away, and only to a place where an overlap box
// per own collider finds no wall or other pane. A press released within 0.1 pixels is a tap: a sound and an effect
// where the finger was. Between drags the body is kinematic.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace weskel {

class SlideGlass final : public engine::Component {
 public:
  static constexpr float kFollow = 2.5f;          ///< per second, times the finger's world offset
  static constexpr float kLockPixels = 0.1f;      ///< screen move that locks the axis; below it a release is a tap
  static constexpr float kRestingMove = 0.01f;    ///< world units a step below which a loose pane is stopped

  engine::LayerMask wallLayer{0};
  engine::LayerMask glassLayer{0};
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> slideSound;
  engine::Ref<engine::AudioClip> tapSound;
  engine::Ref<engine::GameObject> tapEffectPrefab;

  /// @name Drag state, read-only
  ///@{
  bool IsDragging() const { return isDragging; }
  bool DraggingHorizontally() const { return draggingHorizontally; }
  bool DraggingVertically() const { return draggingVertically; }
  ///@}

  void Start() override;
  void FixedUpdate() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  std::string TypeName() const override { return "weskel::SlideGlass"; }

  BOOST_DESCRIBE_CLASS(SlideGlass, (engine::Component),
                       (wallLayer, glassLayer, audioSource, slideSound, tapSound, tapEffectPrefab), (), ())

 private:
  engine::Vector3 PointerWorld() const;
  bool IsFree(engine::Vector3 target) const;

  // runtime state
  std::vector<engine::Ref<engine::Collider>> colliders;
  engine::Ref<engine::Rigidbody> rb;
  engine::Vector3 screenPoint;
  engine::Vector3 offset;
  engine::Vector3 originalPosition;
  engine::Vector2 dragStartPosition;
  bool draggingHorizontally = false;
  bool draggingVertically = false;
  bool isDragging = false;
  bool hasPlayedSound = false;
  engine::Vector3 lastPosition;
};

/// A shake of an object about its rest place; no rule of the game starts it.
class ShakeObject final : public engine::Component {
 public:
  /// Each frame for `duration` seconds the local position is the rest position plus random offsets up to
  /// `magnitude` on x and y; the rest position comes back at the end.
  engine::Routine Shake(float duration, float magnitude);

  std::string TypeName() const override { return "weskel::ShakeObject"; }
  BOOST_DESCRIBE_CLASS(ShakeObject, (engine::Component), (), (), ())
};

}  // namespace weskel
