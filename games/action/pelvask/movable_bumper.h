// The bumpers of the board and their merge. A ball tagged "Patty" that strikes a bumper is kicked away (impulse
// -n x force along the contact normal n, which points from the ball to the bumper, and a spin of (n x up) x
// torqueForce) and the bumper adds `bulletAddition` extra balls, each pushed down and sideways and without a
// collider for spawnProtectionTime (the pause runs on its own clock, so it outlives a merged bumper). A kick locks
// the bumper for 0.1 s. An "Enemy" that walks into a bumper smashes it: hidden, colliderless, its `Fracture` shown.
//
// The player drags a bumper (its collider off meanwhile; press, drag and release still reach it) inside the drop
// area. A drop onto a twin of the same level merges the two into BumperMergeManager's next-level template; a drop
// onto any other bumper, or outside the drop area, sends it back to where it last rested over 0.5 s.
//
// The areas are scene objects, which a template cannot name: a bumper made in play (a merge result, a bought one)
// gets them from what makes it, through BumperAreas, so it can be dragged, placed and merged like a scene bumper.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace pelvask {

/// The scene areas a bumper is dragged in, handed to bumpers made in play.
struct BumperAreas {
  engine::Ref<engine::Collider> dropAreaCollider;
  engine::Ref<engine::Collider> fixedZAreaCollider;
  float fixedZCoordinate = 0;
  engine::Ref<engine::GameObject> dragArea;
};
BOOST_DESCRIBE_STRUCT(BumperAreas, (), (dropAreaCollider, fixedZAreaCollider, fixedZCoordinate, dragArea))

class MovableBumper final : public engine::Component {
 public:
  static constexpr const char* kBallTag = "Patty";
  static constexpr const char* kEnemyTag = "Enemy";
  static constexpr float kPointerDepth = 10;
  static constexpr float kMergeRadius = 0.1f;
  static constexpr float kReturnSeconds = 0.5f;
  static constexpr float kLockSeconds = 0.1f;

  std::int32_t bulletAddition = 1;                  ///< level: extra balls per kick, and the merge key
  float force = 20;                                 ///< kick impulse
  float torqueForce = 10;                           ///< spin impulse
  engine::Ref<engine::GameObject> bulletPrefab;     ///< the extra ball
  float additionalBulletForce = 10;                 ///< impulse of each extra ball
  float spawnProtectionTime = 0.5f;                 ///< seconds an extra ball's collider stays off
  engine::Ref<engine::GameObject> hitEffectPrefab;  ///< effect at each kick
  float animationDuration = 0.025f;                 ///< each half of the kick pop
  float scaleAmount = 1.5f;                         ///< size of the kick pop
  engine::Ref<engine::Collider> dropAreaCollider;   ///< where a drop is allowed; enabled only while dragging
  engine::Ref<engine::Collider> fixedZAreaCollider; ///< where a dragged bumper snaps to fixedZCoordinate
  float fixedZCoordinate = 0;
  engine::Ref<engine::GameObject> dragArea;         ///< highlight shown while dragging
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> bounceSound;
  engine::Ref<engine::AudioClip> destroySound;
  bool isDragging = false;
  bool isProcessingCollision = false;
  engine::Vector3 dragOffset;
  engine::Vector3 initialPosition;

  // Fetched when the bumper starts.
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Collider> objectCollider;
  engine::Ref<engine::MeshRenderer> objectRenderer;

  /// The areas this bumper is dragged in.
  BumperAreas Areas() const { return {dropAreaCollider, fixedZAreaCollider, fixedZCoordinate, dragArea}; }
  /// Hands the areas over; call before the bumper's first frame.
  void SetAreas(const BumperAreas& areas);

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(MovableBumper, (engine::Component),
                       (bulletAddition, force, torqueForce, bulletPrefab, additionalBulletForce, spawnProtectionTime,
                        hitEffectPrefab, animationDuration, scaleAmount, dropAreaCollider, fixedZAreaCollider,
                        fixedZCoordinate, dragArea, audioSource, bounceSound, destroySound),
                       (), ())

 private:
  engine::Vector3 PointerPoint() const;
  void Kick(const engine::Collision& collision);
  void Smash();
  void Settle();
  void ReturnHome();
  void UnlockLater();

  engine::Vector3 originalScale_ = engine::Vector3::one();
};

class BumperMergeManager final : public engine::Component {
 public:
  static constexpr const char* kRefusedText = "TryMergeBumpers: no template for level ";

  std::vector<engine::Ref<engine::GameObject>> bumperPrefabs;  ///< entry n: the bumper two of level n make
  engine::Ref<engine::GameObject> mergeEffectPrefab;

  static BumperMergeManager* Instance() { return instance_.get(); }

  /// Merges two bumpers of one level into the next level's bumper at the first one's place, dragged in the first
  /// one's areas; false otherwise.
  bool TryMergeBumpers(MovableBumper* bumper1, MovableBumper* bumper2);

  void Awake() override;

  BOOST_DESCRIBE_CLASS(BumperMergeManager, (engine::Component), (bumperPrefabs, mergeEffectPrefab), (), ())

 private:
  static engine::Ref<BumperMergeManager> instance_;
};

}  // namespace pelvask
