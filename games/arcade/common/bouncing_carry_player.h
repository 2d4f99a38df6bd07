// BouncingCarryPlayer: the carry-and-serve players that are a bouncing physics body (BALL's ball, the knife)
// instead of a walking navigation-mesh agent.
//
// They pick up, carry and take vehicle hits as every hit-reacting carrier does (obstacle_hit_scatter.h), and steer
// by the DragSteering rule with a fixed anchor over the whole screen; a hold runs MovePlayerBall and clears
// hasBounced, a release faces lastDirection; there is no walking animation. What differs between them (when the
// rule runs, how a release and the ground hop) is the member's.
//
// "The vertical speed is 0" is an exact test (approximate float equality with zero, which leaves only 0 and the
// smallest denormals): it relies on the engine's rule that a body resting on the ground reports exactly 0, so a
// body in flight never hops again.
#pragma once

#include "engine/core/math.h"
#include "games/arcade/common/obstacle_hit_scatter.h"

namespace arcade {

class BouncingCarryPlayer : public ObstacleHitScatter {
 public:
  /// @name Fields (scene)
  ///@{
  float bouncePower = 10;   ///< vertical speed of a hop, world units per second
  bool hasBounced = false;  ///< cleared while the pointer is held
  ///@}

  /// Whether `v` equals 0 within float tolerance: |v| < max(1e-6 x |v|, 8 x the smallest positive float).
  static bool IsZeroSpeed(float v);
  /// Whether the body's vertical speed is 0 (false without a body).
  bool VerticalSpeedIsZero() const;

  /// The physics steering step toward a normalised screen direction (x right, y up): no direction hops straight
  /// up when the vertical speed is 0; otherwise the facing turns toward the camera-relative direction w by
  /// moveSpeed x frame time and the velocity becomes (w.x, 0, w.z) x moveSpeed with a vertical speed of
  /// bouncePower when it was 0, else the current one; w is kept as lastDirection.
  void MovePlayerBall(engine::Vector2 direction);
  /// Sets the vertical speed to bouncePower, keeping the horizontal speed.
  void Bounce();
  /// Adds an upward velocity change of bouncePower (applied in the next physics step).
  void Kick();

  /// The carried items (live list); the family's other operations are CarryStackPlayer's, only CheckCardStack runs
  /// (after a hit), and RemoveCardFromStack takes "Card".
  std::vector<engine::Ref<engine::GameObject>>& GetItemStack() { return ItemStack(); }

  /// The values the bouncing members share: cans in the 3 x 3 grid, money in the column, the pose kept on with an
  /// empty stack, no agent, running time scale 1.5 (restored after a hit's slow motion), vehicles knock back.
  static CarryStackSettings SharedSettings();

  BOOST_DESCRIBE_CLASS(BouncingCarryPlayer, (arcade::ObstacleHitScatter),
                       (bouncePower, hasBounced, CheckCardStack, RemoveCardFromStack, RemoveCookedPattyFromStack,
                        DropAllPattyAndMoney, RemoveAndSlide),
                       (), ())

 protected:
  const char* CardTag() const override { return "Card"; }
  /// @name DragSteering::Member
  ///@{
  void OnPress(engine::Vector3& anchor) override {}
  void MoveBody(const kit::DragFrame& frame) override;
  void StopBody() override {}
  ///@}
};

}  // namespace arcade
