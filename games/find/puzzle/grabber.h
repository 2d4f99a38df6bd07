// The table packing puzzle's objects. Grabber: a short tap turns the object a quarter turn about the world up
// axis; a hold of more than `tapTimeThreshold` lifts it under the drag camera and drags it over the table with a
// guide that tells whether the spot is free; on release it drops. A drop onto the floor, another object or an
// obstacle sends it gliding back to its start pose. CollisionDetector: the object's overlap sensor (a trigger
// child tagged "Sensor", whose events reach the object). PlacementArea: the table's area sensor.
#pragma once

#include <boost/describe.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/physics/contacts.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/virtual_camera.h"

namespace puzzle {

class CollisionDetector final : public engine::Component {
 public:
  bool isColliding = false;

  bool IsColliding() const { return isColliding; }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(CollisionDetector, (engine::Component), (isColliding), (), ())
};

class PlacementArea final : public engine::Component {
 public:
  bool isInPlacementArea = false;

  bool IsInPlacementArea() const { return isInPlacementArea; }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(PlacementArea, (engine::Component), (isInPlacementArea), (), ())
};

class Grabber final : public engine::Component {
 public:
  static constexpr float kDragHeight = 0.25f;   ///< world height of a dragged object
  static constexpr float kDragLead = 0.35f;     ///< the object sits this far beyond the finger in z
  static constexpr float kHopImpulse = 50;
  static constexpr float kGlideSeconds = 0.5f;
  static constexpr float kGlideGuardSeconds = 0.1f;

  float tapTimeThreshold = 0.25f;             ///< seconds a press is held before it drags
  float tapTime = 0;                          ///< game time of the last press
  engine::Ref<engine::GameObject> selectedObject;  ///< this object while pressed
  bool isDragging = false;
  bool isResettingPosition = false;           ///< the glide back runs
  bool collidedWithSpecialObjects = false;    ///< hit the floor, an object or an obstacle since the last drag frame
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> set;
  engine::Ref<engine::AudioClip> blocked;
  engine::Ref<engine::AudioClip> rotate;
  engine::Ref<PlacementArea> placementArea;
  engine::Ref<CollisionDetector> collisionDetector;  ///< the own one, taken at start
  engine::Ref<engine::Rigidbody> rb;                 ///< the own body, taken at start
  engine::Vector3 initialPosition;
  engine::Quaternion initialRotation;
  engine::Ref<engine::GameObject> guideOk;
  engine::Ref<engine::GameObject> guideNo;
  engine::Ref<engine::VirtualCamera> mainCamera;
  engine::Ref<engine::VirtualCamera> dragCamera;

  /// The first hit of a ray from the main camera through a screen point; false when nothing is hit.
  static bool CastRay(engine::Vector3 screenPoint, engine::RaycastHit& hit);
  void UpdateGuideObjects();
  void SwitchToDragCamera();
  void SwitchToMainCamera();
  void AnimateObjectScale(engine::GameObject& object);
  void MoveToInitialPosition();

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(Grabber, (engine::Component),
                       (tapTimeThreshold, tapTime, selectedObject, isDragging, isResettingPosition,
                        collidedWithSpecialObjects, audioSource, set, blocked, rotate, placementArea,
                        collisionDetector, rb, initialPosition, initialRotation, guideOk, guideNo, mainCamera,
                        dragCamera),
                       (), ())

 private:
  engine::Routine SettlePop(engine::Ref<engine::GameObject> object);
  engine::Routine Glide();
  void Play(const engine::Ref<engine::AudioClip>& clip) const;
  void SetColliderEnabled(bool on);
};

}  // namespace puzzle
