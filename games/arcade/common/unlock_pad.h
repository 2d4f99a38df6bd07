// UnlockPad: a floor trigger with a price in money pieces that a carry player pays off its money stack, one piece
// every 0.05 s while it stands on the pad, and that opens what it guards once paid (the member's UnlockFacility).
//
// Each entry of a collider tagged "Player" starts a payment sequence; leaving only re-arms the purchase sound (the
// sequence goes on while the payer still carries money). One step: the sequence picks the top piece that is not
// already in flight, plays the purchase sound at the first piece of a visit, flies the piece to the target point
// in 0.05 s, waits 0.05 s and counts it (label: pieces still to pay; fill: paid / price). Two sequences at once
// (a quick exit and re-entry) share the pad: each reserves the piece it picks, a piece is removed by reference
// when it lands, and no sequence picks another piece once paid plus in flight reach the price, so no piece is
// taken twice, the price is never passed and the unlock runs once.
//
// Members differ in how a piece leaves the payer: it stays listed until it lands and is then removed through the
// payer's RemoveAndSlideMoney, or it leaves the list at once and is destroyed on landing without re-laying the
// rest (such a pad stays silent when it takes a visit's only piece).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/arcade/common/carry_stack_player.h"

namespace arcade {

class UnlockPad : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";
  static constexpr float kStepSeconds = 0.05f;  ///< flight of a piece, and the wait before it counts

  /// @name Fields (scene)
  ///@{
  int maxUnlockValue = 10;  ///< the price, in money pieces
  engine::Ref<engine::Transform> unlockTargetPosition;
  engine::Ref<engine::Image> unlockProgressBar;  ///< fill = paid / price
  engine::Ref<engine::Text> unlockText;          ///< pieces still to pay
  engine::Ref<engine::GameObject> lockedObject;
  engine::Ref<engine::GameObject> unlockObject;
  engine::Ref<engine::GameObject> unlockEffectPrefab;  ///< switched on at the unlock
  engine::Ref<engine::GameObject> nextUnlockArea;      ///< the next pad of a chain, switched on after the unlock
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> purchaseSound;  ///< first paid piece of a visit
  engine::Ref<engine::AudioClip> unlockSound;
  float objectScale = 1;  ///< carried for content; no step reads it
  engine::Vector3 originalScale;
  int currentUnlockValue = 0;  ///< pieces paid so far
  bool hasPlayedPurchaseSound = false;
  ///@}

  /// The unlock, run once when the price is reached.
  virtual void UnlockFacility() = 0;
  /// Whether the unlock has run.
  bool unlocked() const { return unlocked_; }
  /// Pieces picked and not yet counted.
  int inFlight() const { return static_cast<int>(inFlight_.size()); }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(UnlockPad, (engine::Component),
                       (maxUnlockValue, unlockTargetPosition, unlockProgressBar, unlockText, lockedObject, unlockObject,
                        unlockEffectPrefab, nextUnlockArea, audioSource, purchaseSound, unlockSound, objectScale,
                        originalScale, currentUnlockValue, hasPlayedPurchaseSound),
                       (), ())

 protected:
  /// The payer found when the pad started (none: the pad has nothing to do).
  virtual CarryStackPlayer* Payer() const = 0;
  /// Finds the payer by a scene search for the member's player type.
  virtual void FindPayer() = 0;
  /// The piece stays in the payer's list until it lands (else it leaves the list when picked).
  virtual bool KeepsPieceUntilLanded() const = 0;
  /// Runs once more when the pad starts, after the label and fill.
  virtual void OnPadStarted() {}

  void PlayOnce(engine::AudioClip* clip);

 private:
  engine::Routine ConsumeMoneyForUnlock();
  void ShowProgress();
  void Land(engine::Ref<engine::GameObject> piece);

  std::vector<engine::Ref<engine::GameObject>> inFlight_;  // picked, not yet counted
  std::vector<engine::Ref<engine::GameObject>> flying_;    // picked, not yet landed
  bool unlocked_ = false;
};

}  // namespace arcade
