// VendingMachine: a machine of Vending, a spot station of the family hand-off (games/arcade/common). Walking into
// its trigger moves the player's cans, top first, one every 0.05 s, into the first free slot each (a slot is free
// without a child); cans for which no slot is free stay with the player, whose stack is re-laid in the grid. Every
// 2 s a machine that has stock and no buyer of its own on the way calls one idle buyer, picked at random, and waits
// for that buyer to pay (CustomerLeft) before calling another.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "games/arcade/common/stack_hand_off.h"
#include "games/arcade/vending/vending_player_controller.h"

namespace vending {

class VendCustomerManager;

class VendingMachine final : public arcade::StackHandOff {
 public:
  static constexpr const char* kCustomerLeft = "Customer has left the CardSet.";
  /// Seconds between two calls for a buyer.
  static constexpr float kCallInterval = 2;

  /// @name Fields
  ///@{
  std::vector<engine::Ref<engine::Transform>> itemSpots;    ///< can slots; free without a child
  std::string itemTag = "Can";
  std::vector<engine::Ref<engine::GameObject>> itemStockList;  ///< cans in the machine, arrival order
  bool isCustomerActive = false;                            ///< a buyer this machine called has not paid yet
  int moneyPerCard = 1;                                     ///< money objects per can
  engine::Ref<engine::Transform> customerPosition;          ///< where a buyer stands to buy
  engine::Ref<engine::Transform> moneySpot;                 ///< this machine's money pile
  engine::Ref<VendCustomerManager> customerManager;
  engine::Ref<VendingPlayerController> playerController;    ///< found by a scene search at start
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> pattySetSound;
  float lastSetTime = 0;                                    ///< StreakPitch state of the set sound
  float pitch = 1;
  int setStreak = 0;
  float verticalDecrease = 0.002f;                          ///< carried for content; no step reads it
  float verticalDecreasePlayer = 0.001f;                    ///< carried for content; no step reads it
  bool isInShelfArea = false;                               ///< the player stands in the trigger
  bool hasPlayedCollectSound = false;                       ///< carried for content
  engine::Ref<engine::AudioClip> cookedPattyCollectSound;   ///< carried for content
  ///@}

  engine::Routine TransferItemFromPlayer();
  engine::Routine CheckForCustomerGeneration();
  bool HasItems();
  /// Up to `count` cans drawn at random out of the stock (fewer when it holds fewer).
  std::vector<engine::Ref<engine::GameObject>> TakeRandomItems(int count);
  /// The called buyer has paid: logs it and lets the machine call again.
  void CustomerLeft();
  void AddItem(engine::GameObject* item);
  engine::Transform* GetCustomerPosition() const { return customerPosition.get(); }
  int GetMoneyPerCard() const { return moneyPerCard; }
  engine::Transform* GetMoneySpot() const { return moneySpot.get(); }
  void ResetCollectSound() { hasPlayedCollectSound = false; }
  void PlaySetSound() override;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(VendingMachine, (arcade::StackHandOff),
                       (itemSpots, itemTag, itemStockList, isCustomerActive, moneyPerCard, customerPosition,
                        moneySpot, customerManager, playerController, audioSource, pattySetSound, lastSetTime, pitch,
                        setStreak, verticalDecrease, verticalDecreasePlayer, isInShelfArea, hasPlayedCollectSound,
                        cookedPattyCollectSound, CustomerLeft, ResetCollectSound),
                       (), ())

 protected:
  const arcade::HandOffSettings& HandOff() const override;
  std::string_view HandOffTag() const override { return itemTag; }
  const std::vector<engine::Ref<engine::Transform>>* Spots() const override { return &itemSpots; }
  std::vector<engine::Ref<engine::GameObject>>* Stock() override { return &itemStockList; }
};

}  // namespace vending
