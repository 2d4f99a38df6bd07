// BBQVan: the Grumbel van. Walking into its trigger hands the player's cooked patties ("CookedPatty", top first,
// one every 0.05 s, set sound from pitch 1) onto the van's pile; when at least one moved, a cooking run starts.
// The run (one at a time) keeps going while some burger spot is free: it takes the pile's top patty to the cook
// spot, cooks it for cookTime with the progress bar, and turns it into a burger on the first free burger spot,
// then tells the buyer queue. With every burger spot full the run ends; patties left on the pile wait for the next
// hand-off that moves a patty.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "games/arcade/common/stack_hand_off.h"
#include "games/arcade/grumbel/bbq_player_controller.h"
#include "games/arcade/grumbel/grumbel_settings.h"

namespace grumbel {

class CustomerManager;

class BBQVan final : public arcade::StackHandOff {
 public:
  /// @name Fields
  ///@{
  engine::Ref<engine::Transform> cookedPattyStackPoint;    ///< parent of the van's pile
  engine::Ref<engine::Transform> cookSpot;                 ///< where a patty cooks and each burger appears
  std::vector<engine::Ref<engine::Transform>> burgerSpots; ///< display places; free without a child
  engine::Ref<engine::GameObject> burgerPrefab;
  engine::Ref<engine::GameObject> cookIndicator;           ///< shown while a patty cooks
  engine::Ref<engine::Image> cookProgressBar;              ///< fill = cooking progress
  float verticalDecrease = 0.002f;                         ///< step of the pile, world units
  float verticalDecreasePlayer = 0.002f;                   ///< step of the player's re-laid column
  float cookTime = 2;                                      ///< scaled seconds per burger
  std::vector<engine::Ref<engine::GameObject>> cookedPattyStack;  ///< the van's pile, bottom first
  std::vector<engine::Ref<engine::GameObject>> burgerList;        ///< ready burgers, oldest first
  engine::Ref<BBQPlayerController> playerController;       ///< found by a scene search at start
  engine::Ref<CustomerManager> customerManager;
  bool isCooking = false;                                  ///< a cooking run is going
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> pattySetSound;
  engine::Ref<engine::AudioClip> purchaseSound;            ///< carried for content; the van does not play it
  float lastSetTime = 0;                                   ///< StreakPitch state of the set sound
  float pitch = 1;
  int setStreak = 0;
  ///@}

  /// @name Routines and operations
  ///@{
  engine::Routine TransferCookedPattyFromPlayer();
  engine::Routine CookPatty();
  engine::Routine UpdateCookProgressBar(float duration);
  /// Makes the burger for `patty` on the first free burger spot and tells the queue.
  void ConvertToBurgerAndMoveToSpot(engine::GameObject* patty);
  bool HasEmptyBurgerSpot() const;
  /// Some burger is ready.
  bool HasBurger();
  /// Removes and answers the oldest ready burger, or null.
  engine::GameObject* GetBurger();
  void PlaySetSound() override;
  ///@}

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(BBQVan, (arcade::StackHandOff),
                       (cookedPattyStackPoint, cookSpot, burgerSpots, burgerPrefab, cookIndicator, cookProgressBar,
                        verticalDecrease, verticalDecreasePlayer, cookTime, cookedPattyStack, burgerList,
                        playerController, customerManager, isCooking, audioSource, pattySetSound, purchaseSound,
                        lastSetTime, pitch, setStreak),
                       (), ())

 protected:
  const arcade::HandOffSettings& HandOff() const override { return StationHandOff(); }
  std::string_view HandOffTag() const override { return "CookedPatty"; }
  float PlayerRelayStep() const override { return verticalDecreasePlayer; }
  engine::Transform* PilePoint() const override { return cookedPattyStackPoint.get(); }
  std::vector<engine::Ref<engine::GameObject>>* Pile() override { return &cookedPattyStack; }
  float PileStep() const override { return verticalDecrease; }
  void OnTransferred(arcade::CarryStackPlayer& player, int moved) override;
};

}  // namespace grumbel
