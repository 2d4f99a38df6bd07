// ZombiePuzzle's spot graph and its blocks: a block is flicked (pressed on, released a few pixels away) toward a
// neighbour spot and slides there in 0.2 s; onto a taken spot, or when it touches anything on the way, it bounces
// back to its own spot.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "games/jam/common/spot_graph.h"

namespace zombie_puzzle {

struct SpotConnection : jam::SpotLinks {};
BOOST_DESCRIBE_STRUCT(SpotConnection, (jam::SpotLinks), ())

class SpotManager final : public jam::SpotGraph {
 public:
  static engine::Ref<SpotManager> Instance;

  std::vector<SpotConnection> spotConnections;

  /// Looks the spot's record up; this game keeps nothing on it.
  void UpdateSpotState(const engine::Transform* spot, const engine::GameObject* object);

  void Awake() override;
  std::string TypeName() const override { return "zombie_puzzle::SpotManager"; }
  BOOST_DESCRIBE_CLASS(SpotManager, (jam::SpotGraph), (spotConnections), (), ())

 protected:
  std::size_t RecordCount() const override { return spotConnections.size(); }
  jam::SpotLinks& RecordAt(std::size_t i) override { return spotConnections[i]; }
};

class GimickMover final : public engine::Component {
 public:
  static constexpr float kDragThreshold = 2;  ///< screen pixels a flick must exceed
  static constexpr float kSlideSeconds = 0.2f;

  engine::Ref<engine::Transform> initialSpot;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> slide;
  engine::Ref<engine::AudioClip> bump;
  engine::Ref<engine::AudioClip> fit;

  /// @name State, read-only outside
  ///@{
  engine::Ref<engine::Transform> currentSpot;
  engine::Ref<engine::Camera> mainCamera;
  engine::Vector3 flickStartScreenPosition;
  bool isFlicking = false;
  bool isMoving = false;
  bool isCollided = false;
  ///@}

  /// Slides onto `target`; back again when it was taken or something was touched on the way.
  engine::Routine MoveToSpot(engine::Transform* target, bool isSpotFree);
  /// A hop back and a slide onto currentSpot, which is marked taken again.
  engine::Routine MoveBack();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "zombie_puzzle::GimickMover"; }
  BOOST_DESCRIBE_CLASS(GimickMover, (engine::Component), (initialSpot, audioSource, slide, bump, fit), (), ())

 private:
  void PlayOnce(const engine::Ref<engine::AudioClip>& clip);
};

}  // namespace zombie_puzzle
