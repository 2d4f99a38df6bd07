// CardSet: a card shelf. Walking into its trigger hands the keeper's cards of rarityTag (top first, one every 0.1 s)
// to the first free card places (a place is free without a child); the rest stay with the keeper. Every 2 s, while
// no shopper of this shelf is under way and the shelf holds stock, it calls one from customerManager; the shopper
// takes up to its count of random cards and, once it has paid and left, CustomerLeft lets the shelf call the next.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "games/arcade/common/stack_hand_off.h"
#include "games/arcade/ombrel/tcg_player_controller.h"

namespace ombrel {

class TCGCustomerManager;

class CardSet final : public arcade::StackHandOff {
 public:
  static constexpr const char* kCallLog = "顧客を生成します。";
  static constexpr const char* kLeftLog = "Customer has left the CardSet.";
  static constexpr float kCallInterval = 2.f;

  /// @name Fields
  ///@{
  engine::Ref<TCGPlayerController> playerController;           ///< found by a scene search at start
  std::vector<engine::Ref<engine::Transform>> cardSpots;       ///< card places, filled in array order
  std::vector<engine::Ref<engine::GameObject>> cardStockList;  ///< cards on the shelf, in arrival order
  float verticalDecreasePlayer = 0.001f;                       ///< step of the keeper's re-laid column
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> pattySetSound;
  float lastSetTime = 0;                                       ///< StreakPitch state of the set sound
  float pitch = 1;
  int setStreak = 0;
  bool isInShelfArea = false;
  std::string rarityTag = "Common";                            ///< the tag of the cards this shelf takes
  bool isCustomerActive = false;                               ///< a shopper for this shelf is under way
  int moneyPerCard = 1;
  engine::Ref<engine::Transform> customerPosition;             ///< where a shopper stands to take cards
  engine::Ref<TCGCustomerManager> customerManager;
  bool hasPlayedCollectSound = false;                          ///< no rule reads it
  float verticalDecrease = 0.002f;                             ///< reserved
  std::vector<engine::Ref<engine::GameObject>> pattyGrillStack;   ///< reserved
  std::vector<engine::Ref<engine::GameObject>> pattyCookedStack;  ///< reserved
  engine::Ref<engine::AudioClip> cookedPattyCollectSound;         ///< reserved
  ///@}

  /// @name Routines and operations
  ///@{
  engine::Routine TransferCardFromPlayer();
  void AddCard(engine::GameObject* card) { cardStockList.push_back(card); }
  /// Removes up to `count` random cards from the stock and answers them (they stay on their places).
  std::vector<engine::Ref<engine::GameObject>> TakeRandomCards(int count);
  /// Calls a shopper when none is under way and the shelf holds stock.
  void GenerateCustomer();
  void CustomerLeft();
  engine::Transform* GetCustomerPosition() const { return customerPosition.get(); }
  int GetMoneyPerCard() const { return moneyPerCard; }
  void ResetCollectSound() { hasPlayedCollectSound = false; }
  void PlaySetSound() override;
  ///@}

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(CardSet, (arcade::StackHandOff),
                       (playerController, cardSpots, cardStockList, verticalDecreasePlayer, audioSource,
                        pattySetSound, lastSetTime, pitch, setStreak, isInShelfArea, rarityTag, isCustomerActive,
                        moneyPerCard, customerPosition, customerManager, hasPlayedCollectSound, verticalDecrease,
                        pattyGrillStack, pattyCookedStack, cookedPattyCollectSound, GenerateCustomer, CustomerLeft,
                        ResetCollectSound),
                       (), ())

 protected:
  const arcade::HandOffSettings& HandOff() const override;
  std::string_view HandOffTag() const override { return rarityTag; }
  float PlayerRelayStep() const override { return verticalDecreasePlayer; }
  const std::vector<engine::Ref<engine::Transform>>* Spots() const override { return &cardSpots; }
  std::vector<engine::Ref<engine::GameObject>>* Stock() override { return &cardStockList; }

 private:
  engine::Routine CallCustomers();
};

}  // namespace ombrel
