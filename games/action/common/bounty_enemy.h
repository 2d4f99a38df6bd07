// Bounty enemies: enemies that advance on a destination, pay coins into the wallet when they die and end the game
// when they arrive.
//
// `BountyEnemy` holds what every member shares: the bounty fields, the wallet search, the start-delay routine and
// the payment on death (coin effect at the enemy raised by `coinEffectYOffset`, then `EarnMoney` with `coinCount`).
// A member derives from it beside its engine base; the members differ only in values and a few hooks:
//   member                  moves by             hitPoint  coin effect height  wallet missing       arrival
//   TweenBountyEnemy kinds  a linear move tween  10        7.5                 logged at start      game-over sequence
//   the walking kind        its own steps        its own   3.5                 not logged           none of its own
// A bounty is paid once: an enemy that is already dead takes no more damage, pays nothing more and is not
// destroyed again. A dead enemy's advance tween is killed, so it never arrives.
//
// `TweenBountyEnemy` is the component base of the tween kinds. When it starts it shows `UpGradeButton`, finds the
// wallet, fetches its collider and the member's parts, then waits `startDelay` scaled seconds and tweens its
// position to the destination's world position over `moveDuration` (linear). Arrival runs the member's prelude,
// hides `UpGradeButton` and `UpGradeUI`, shows `GameOverCanvas` and, 1 s of real time later, sets the time scale
// to 0. Death runs the member's visuals, switches `enemyCollider` off, kills the tween, pays and destroys the
// object 1 s (scaled) later.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "kit/end_screen_controls.h"
#include "kit/player_money_manager.h"

namespace action {

class BountyEnemy : public kit::EndScreenControls {
 public:
  /// Error logged when a member that reports it finds no wallet in the scene.
  static constexpr const char* kMissingWalletText = "PlayerMoneyManager is not found in the scene";

  std::int32_t coinCount = 5;                          ///< coins paid on death
  engine::Ref<engine::Transform> destination;          ///< where the enemy heads; unset: it never arrives
  float startDelay = 0;                                ///< scaled seconds before the advance starts
  engine::Ref<engine::GameObject> coinEffectPrefab;    ///< effect created on death (optional)
  float coinEffectYOffset = 7.5f;                      ///< height of the coin effect above the enemy, world units
  engine::Ref<engine::GameObject> GameOverCanvas;      ///< game-over screen
  engine::Ref<engine::GameObject> GameOverEffect;      ///< effect switched on at game over (one member reads it)

  // Found when the member starts.
  engine::Ref<kit::PlayerMoneyManager> playerMoneyManager;

  /// Whether the bounty has been paid (it is paid at most once).
  bool bountyPaid() const { return bountyPaid_; }

  BOOST_DESCRIBE_CLASS(BountyEnemy, (kit::EndScreenControls),
                       (coinCount, destination, startDelay, coinEffectPrefab, coinEffectYOffset, GameOverCanvas,
                        GameOverEffect),
                       (), ())

 protected:
  explicit BountyEnemy(float effectYOffset) : coinEffectYOffset(effectYOffset) {}

  /// Searches the scene for the wallet; logs kMissingWalletText when there is none and `logWhenMissing`.
  void FindWallet(bool logWhenMissing);
  /// A routine that waits `startDelay` scaled seconds, then runs `advance` (start it on the member component).
  engine::Routine AdvanceAfterStartDelay(std::function<void()> advance);
  /// Creates the coin effect above `enemyPosition` (when set) and pays `coinCount` (when the wallet was found).
  /// Does nothing after the first call.
  void PayBounty(engine::Vector3 enemyPosition);

 private:
  bool bountyPaid_ = false;
};

/// Base of the members that advance by a move tween.
class TweenBountyEnemy : public engine::Component, public BountyEnemy {
 public:
  std::int32_t hitPoint = 10;  ///< remaining hit points
  float moveDuration = 2;      ///< seconds of the advance tween

  // Runtime state.
  engine::Tween moveTween;                   ///< the running advance
  engine::Ref<engine::Collider> enemyCollider;  ///< own collider, fetched at start

  /// Lowers `hitPoint` by `damage`; at 0 or below sets it to 0 and dies. Ignored once dead.
  void TakeDamage(int damage);
  /// Whether the enemy has died.
  bool isDead() const { return dead_; }
  /// Whether the enemy has reached its destination.
  bool hasArrived() const { return arrived_; }

  void Start() override;

  BOOST_DESCRIBE_CLASS(TweenBountyEnemy, (engine::Component, BountyEnemy), (hitPoint, moveDuration, TakeDamage), (),
                       ())

 protected:
  TweenBountyEnemy() : BountyEnemy(7.5f) {}

  /// @name Member hooks
  ///@{
  /// Fetches the member's own parts when it starts (after its collider), logging each one missing.
  virtual void FetchParts() {}
  /// After each hit has lowered `hitPoint`, before the death test (hit pop, label).
  virtual void OnHit() {}
  /// The member's own death steps (animation, hiding, pieces), before the collider goes off.
  virtual void DeathVisuals() {}
  /// The member's own game-over steps, before the canvas shows (it may wait).
  virtual engine::Routine GameOverPrelude();
  ///@}

 private:
  void Advance();
  void Die();
  engine::Routine GameOverSequence();

  bool dead_ = false;
  bool arrived_ = false;
};

}  // namespace action
