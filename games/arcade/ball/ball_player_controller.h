// BallPlayerController: the BALL player, a bouncing carrier (games/arcade/common/bouncing_carry_player.h) that
// steers every frame and leads a trail of follower balls.
//
// Each frame: the pointer (a release faces lastDirection and kicks the ball up when its vertical speed is 0; every
// frame without the pointer held, the release frame included, kicks it the same way, so the release frame kicks
// twice: both read the speed before the next step applies either); then the ball's position joins the history,
// which reaches back followers x D frames (D = followDelay x 60, truncated); then each active follower k (1, 2, ...)
// moves half way toward the position D x k frames old.
//
// Every contact makes a bounce effect and squashes the ball (its height to 0.6 x in 0.2 s, back in 0.4 s); a
// "Destroy" block hops it (at bouncePower the first time since the pointer was last held, later only when it has
// almost no vertical speed) and takes a hit of 1; cans and money are picked up; a "Bus" knocks it back.
#pragma once

#include <vector>

#include "games/arcade/common/bouncing_carry_player.h"

namespace ball {

class BallPlayerController final : public arcade::BouncingCarryPlayer {
 public:
  static constexpr const char* kMissingBall = "Ball prefab is missing in the array!";
  static constexpr int kFramesPerSecond = 60;

  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::Transform> canStackPoint;              ///< parent of the carried cans
  std::vector<engine::Ref<engine::GameObject>> itemStack;    ///< carried cans, bottom first
  engine::Vector3 baseScale{2.75f, 2.75f, 2.75f};            ///< local scale set when it starts
  engine::Ref<engine::GameObject> bounceEffectPrefab;        ///< effect at every contact
  float followDelay = 0.5f;                                  ///< seconds between followers, at 60 frames a second
  std::vector<engine::Ref<engine::GameObject>> ballPrefabs;  ///< the follower balls, in trail order
  std::vector<engine::Ref<engine::GameObject>> balls;        ///< the set entries of ballPrefabs
  std::vector<engine::Vector3> playerPositions;              ///< recent positions, oldest first
  int numberOfBalls = 3;                                     ///< carried for content; no step reads it
  engine::Ref<engine::GameObject> ballPrefab;                ///< carried for content; no step reads it
  engine::Ref<engine::Transform> spawnPoint;                 ///< carried for content; no step reads it
  engine::Ref<engine::NavMeshAgent> agent;                   ///< carried for content; no step reads it
  ///@}

  /// Switches follower `index` on and hops it up; an index outside `balls` or an active follower does nothing.
  void ActivateBall(int index);
  /// Frames between followers (followDelay x 60, truncated).
  int FollowFrames() const { return static_cast<int>(followDelay * kFramesPerSecond); }

  /// @name The family's operations (more in BouncingCarryPlayer; none of them runs in this game)
  ///@{
  /// Sets the vertical speed to bouncePower when it is 0 or below 0.1.
  void MaintainBounce();
  /// The position `frames` frames old (the oldest kept when the history is shorter; here when it is empty).
  engine::Vector3 GetDelayedPosition(int frames) const;
  ///@}

  /// @name The family's hooks
  ///@{
  std::vector<engine::Ref<engine::GameObject>>& ItemStack() override { return itemStack; }
  engine::Transform* ItemStackPoint() const override { return canStackPoint.get(); }
  const arcade::CarryStackSettings& Settings() const override;
  ///@}

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(BallPlayerController, (arcade::BouncingCarryPlayer),
                       (canStackPoint, itemStack, baseScale, bounceEffectPrefab, followDelay, ballPrefabs, balls,
                        playerPositions, numberOfBalls, ballPrefab, spawnPoint, agent, ActivateBall, MaintainBounce),
                       (), ())

 protected:
  void StopBody() override;

 private:
  void FollowTrail();
};

/// The contact squash of every BALL ball: its height to 0.6 x baseScale in 0.2 s, back in 0.4 s.
void Squash(engine::Transform& ball, engine::Vector3 baseScale);

}  // namespace ball
