// PattyGrill: the Grumbel grill. Walking into its trigger hands the player's raw patties ("Patty", top first, one
// every 0.05 s) onto the grill pile; the grill then moves the top patty of the pile onto every free grill spot,
// 0.2 s apart, polling every frame while patties wait. A patty cooks for cookTime, is swapped for a cooked patty
// that pops up on the spot, and 0.3 s later moves onto the cooked pile; the spot frees when that move ends, so a
// spot is busy cookTime + 0.8 s. CookedPattyAreaTrigger hands the whole cooked pile to the player, with the
// collect sound once per visit.
//
// Per-spot arrays (grillIndicators, grillProgressBars, grillEffect) need an entry for every grill spot; a missing
// entry is logged and that part of the spot's display is skipped, the cooking itself goes on.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "games/arcade/common/stack_hand_off.h"
#include "games/arcade/grumbel/bbq_player_controller.h"
#include "games/arcade/grumbel/grumbel_settings.h"

namespace grumbel {

class PattyGrill final : public arcade::StackHandOff {
 public:
  /// @name Fields
  ///@{
  engine::Ref<engine::Transform> pattyGrillStackPoint;          ///< parent of the waiting raw patties
  std::vector<engine::Ref<engine::Transform>> grillSpots;       ///< cooking places; free without a child
  engine::Ref<engine::Transform> pattyCookedStackPoint;         ///< parent of the cooked pile
  engine::Ref<engine::GameObject> pattyCookedPrefab;            ///< "CookedPatty" with collider and body
  std::vector<engine::Ref<engine::GameObject>> grillIndicators; ///< per spot: shown while it cooks
  std::vector<engine::Ref<engine::Image>> grillProgressBars;    ///< per spot: fill = cooking progress
  std::vector<engine::Ref<engine::GameObject>> grillEffect;     ///< per spot: effect while it cooks
  float verticalDecrease = 0.002f;                              ///< step of both piles, world units
  float verticalDecreasePlayer = 0.002f;                        ///< step of the player's re-laid column
  float cookTime = 2.5f;                                        ///< scaled seconds per patty
  std::vector<engine::Ref<engine::GameObject>> pattyGrillStack;   ///< grill pile, bottom first
  std::vector<engine::Ref<engine::GameObject>> pattyCookedStack;  ///< cooked pile, bottom first
  engine::Ref<BBQPlayerController> playerController;            ///< found by a scene search at start
  bool isInGrillArea = false;                                   ///< the player stands in the trigger
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> pattySetSound;
  engine::Ref<engine::AudioClip> cookedPattyCollectSound;
  bool hasPlayedCollectSound = false;                           ///< the hand-over sound played this visit
  float lastSetTime = 0;                                        ///< StreakPitch state of the set sound
  float pitch = 1;
  int setStreak = 0;
  ///@}

  /// @name Routines and operations
  ///@{
  engine::Routine TransferPattyFromPlayer();
  engine::Routine PlacePattyOnGrillSpots();
  engine::Routine CookPatty(engine::Ref<engine::GameObject> patty, engine::Ref<engine::Transform> spot, int index);
  engine::Routine UpdateGrillIndicator(int index, float duration);
  engine::Routine MoveCookedPattyToStack(engine::Ref<engine::GameObject> cooked, engine::Ref<engine::Transform> spot);
  /// Tweens every cooked patty i to (0, verticalDecrease x i, 0) in 0.2 s.
  void SlideStack();
  /// Hands the whole cooked pile to the player (bottom first); the collect sound once per visit.
  void CollectCookedPatty();
  /// Clears hasPlayedCollectSound.
  void ResetCollectSound() { hasPlayedCollectSound = false; }
  void PlaySetSound() override;
  ///@}

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(PattyGrill, (arcade::StackHandOff),
                       (pattyGrillStackPoint, grillSpots, pattyCookedStackPoint, pattyCookedPrefab, grillIndicators,
                        grillProgressBars, grillEffect, verticalDecrease, verticalDecreasePlayer, cookTime,
                        pattyGrillStack, pattyCookedStack, playerController, isInGrillArea, audioSource,
                        pattySetSound, cookedPattyCollectSound, hasPlayedCollectSound, lastSetTime, pitch, setStreak,
                        CollectCookedPatty, ResetCollectSound),
                       (), ())

 protected:
  const arcade::HandOffSettings& HandOff() const override { return StationHandOff(); }
  std::string_view HandOffTag() const override { return "Patty"; }
  float PlayerRelayStep() const override { return verticalDecreasePlayer; }
  engine::Transform* PilePoint() const override { return pattyGrillStackPoint.get(); }
  std::vector<engine::Ref<engine::GameObject>>* Pile() override { return &pattyGrillStack; }
  float PileStep() const override { return verticalDecrease; }
  void OnTransferred(arcade::CarryStackPlayer& player, int moved) override;

 private:
  /// The entry of a per-spot array for spot `index`, or null (logged) when the array is too short.
  template <class T>
  T* SpotEntry(const std::vector<engine::Ref<T>>& entries, int index, const char* field) const;

  // per-spot entries already reported missing
  mutable std::set<std::string> warnedEntries_;
};

/// The area in front of the cooked pile: walking in takes the pile, walking out re-arms the collect sound.
class CookedPattyAreaTrigger final : public engine::Component {
 public:
  engine::Ref<PattyGrill> pattyGrill;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(CookedPattyAreaTrigger, (engine::Component), (pattyGrill), (), ())
};

}  // namespace grumbel
