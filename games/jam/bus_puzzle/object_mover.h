// ObjectMover: the bus of Bus Puzzle, swiped from spot to spot over the spot graph.
//
// A swipe anywhere on the screen counts while the bus stands still. Its direction is taken through the camera
// (x along camera right, y along camera forward, flattened), picks a neighbour of the current spot, and the bus
// drives there when it is free, in the distance's seconds clamped to [0.6, 1]. On the way the model turns toward
// the move (unless the swipe points against it) and shifts to its lane; the heading is the model's y Euler angle
// at pitch -90 as the engine reads it, in [0, 360).
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"

namespace bus_puzzle {

class ObjectMover final : public engine::Component {
 public:
  static constexpr float kDragThreshold = 2;   ///< screen pixels a swipe must exceed
  static constexpr float kMinMoveSeconds = 0.6f;
  static constexpr float kMaxMoveSeconds = 1;
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kLaneOffset = 0.353f;  ///< sideways shift of the model, local x

  engine::Ref<engine::Transform> initialSpot;
  engine::Ref<engine::Transform> busTransform;  ///< the model child that turns and shifts
  engine::Ref<engine::GameObject> moveEffect;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> slide;
  engine::Ref<engine::GameObject> clearUI;
  engine::Ref<engine::VirtualCamera> startCamera;
  engine::Ref<engine::VirtualCamera> playCamera;
  /// @name Reserved (kept for the scene; no rule uses them)
  ///@{
  engine::Ref<engine::GameObject> fitEffect;
  engine::Ref<engine::GameObject> bumpEffect;
  engine::Ref<engine::GameObject> moveEffect2;
  engine::Ref<engine::AudioClip> bump;
  engine::Ref<engine::AudioClip> fit;
  std::vector<engine::Ref<engine::GameObject>> busStops;
  float moveSpeed = 0.55f;
  float coolDownSpeed = 0.001f;
  ///@}

  /// @name State, read-only outside
  ///@{
  engine::Ref<engine::Transform> currentSpot;
  engine::Ref<engine::Camera> mainCamera;
  engine::Vector3 flickStartScreenPosition;
  bool isFlicking = false;
  bool isMoving = false;
  bool canFlick = true;
  ///@}

  /// The move's length in seconds for a distance.
  static float MoveSeconds(float distance);
  /// The heading a move along `direction` turns to: 180 (+x), 0 (-x), 90 (+z), -90 (-z).
  static int DetermineTargetYRotation(engine::Vector3 direction);
  /// The model's sideways offset for a move from heading `current` (as read) toward heading `target`.
  static float LaneOffset(int current, int target);
  /// The model's heading as read: its y Euler angle rounded half to even.
  static int ReadHeading(const engine::Transform& model);
  /// The flick and the direction to the target point against each other.
  static bool IsOppositeDirection(engine::Vector3 flick, engine::Vector3 toTarget);

  /// Takes a swipe's screen difference and drives to the neighbour it picks, when there is a free one.
  void HandleFlick(engine::Vector2 screenDifference);
  engine::Routine MoveToSpot(engine::Transform* target, engine::Vector3 flick);
  void RotateBusTowards(engine::Vector3 direction);
  void AdjustBusXPositionBasedOnDirectionChange(int current, int target);
  engine::Routine ChangeCamera();
  /// The spot manager's clear animations, then clearUI 1 s later; no rule calls it.
  engine::Routine ShowClear();

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "bus_puzzle::ObjectMover"; }
  BOOST_DESCRIBE_CLASS(ObjectMover, (engine::Component),
                       (initialSpot, busTransform, moveEffect, audioSource, slide, clearUI, startCamera, playCamera,
                        fitEffect, bumpEffect, moveEffect2, bump, fit, busStops, moveSpeed, coolDownSpeed),
                       (), ())
};

}  // namespace bus_puzzle
