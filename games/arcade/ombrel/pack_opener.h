// PackOpener: the opening table. Walking into its trigger hands the keeper's card packs ("CardPack", top first, one
// every 0.05 s) onto the table's pile; other items stay and are re-laid (packs down, cards forward). From idle the
// table moves the first pack of the pile to openPosition (0.3 s, OutQuad) and opens it openTime after that move
// began: it draws drawCards cards from cardRarityList and lays each, created at openPosition, on the common or
// legend spot; 0.2 s later the pack is hidden (not destroyed) and leaves the pile, and the chain goes on with the
// last pack of the pile while any remain.
//
// Card layout: slot k is the first entry of the spot's slot list that is empty or whose card the keeper has taken
// (no longer a child of the spot), else a new last entry; the card lands at spot + ((k mod 3) x 1.4, (k div 6) x
// 0.2, -2 x ((k div 3) mod 2)) turned (270, 180, 0) at scale 0.16, and its collider comes back on once it has
// landed, so it can be picked up only then.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "games/arcade/common/stack_hand_off.h"
#include "games/arcade/ombrel/card_rarity_list.h"
#include "games/arcade/ombrel/tcg_player_controller.h"

namespace ombrel {

class PackOpener final : public arcade::StackHandOff {
 public:
  static constexpr const char* kPackTag = "CardPack";
  static constexpr float kMoveTime = 0.3f;     ///< the pack's move to the opening position
  static constexpr float kCardScale = 0.16f;   ///< laid cards, every axis

  /// @name Fields
  ///@{
  engine::Ref<TCGPlayerController> playerController;            ///< found by a scene search at start
  engine::Ref<engine::Transform> cardPackStackPoint;            ///< parent of the pile
  std::vector<engine::Ref<engine::GameObject>> cardPackStack;   ///< the pile, first arrived first
  float verticalDecrease = 0.002f;                              ///< step of the pile, world units
  float verticalDecreasePlayer = 0.001f;                        ///< step of the keeper's re-laid cards
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> setSound;
  float lastSetTime = 0;                                        ///< StreakPitch state of the set sound
  float pitch = 1;
  int setStreak = 0;
  engine::Ref<engine::Transform> openPosition;                  ///< where packs open and cards appear
  engine::Ref<engine::Transform> commonSpot;
  engine::Ref<engine::Transform> legendSpot;
  engine::Ref<CardRarityList> cardRarityList;
  int drawCards = 2;                                            ///< cards per pack
  float openTime = 1.5f;                                        ///< seconds from the start of the move to the opening
  engine::Ref<engine::AudioClip> packOpenSound;
  std::vector<engine::Ref<engine::GameObject>> commonCardsOnSpot;  ///< slot list of commonSpot
  std::vector<engine::Ref<engine::GameObject>> legendCardsOnSpot;  ///< slot list of legendSpot
  bool isOpening = false;
  bool isInPackOpenArea = false;                                ///< no rule reads it
  ///@}

  /// @name Routines and operations
  ///@{
  engine::Routine TransferCardPackFromPlayer();
  engine::Routine MoveCardPackToOpenPosition(engine::Ref<engine::GameObject> pack);
  engine::Routine OpenCardPack(engine::Ref<engine::GameObject> pack);
  engine::Routine PlaceCardOnSpot(engine::Ref<engine::GameObject> cardTemplate, engine::Ref<engine::Transform> spot,
                                  std::vector<engine::Ref<engine::GameObject>>* slots);
  void PlaySetSound() override;
  std::vector<engine::Vector3> PlayerSlots(const std::vector<engine::Ref<engine::GameObject>>& stack) const override;
  /// World position of slot `k` of a spot at `spot`.
  static engine::Vector3 CardSlotPosition(engine::Vector3 spot, int k);
  ///@}

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(PackOpener, (arcade::StackHandOff),
                       (playerController, cardPackStackPoint, cardPackStack, verticalDecrease, verticalDecreasePlayer,
                        audioSource, setSound, lastSetTime, pitch, setStreak, openPosition, commonSpot, legendSpot,
                        cardRarityList, drawCards, openTime, packOpenSound, commonCardsOnSpot, legendCardsOnSpot,
                        isOpening, isInPackOpenArea),
                       (), ())

 protected:
  const arcade::HandOffSettings& HandOff() const override;
  std::string_view HandOffTag() const override { return kPackTag; }
  engine::Transform* PilePoint() const override { return cardPackStackPoint.get(); }
  std::vector<engine::Ref<engine::GameObject>>* Pile() override { return &cardPackStack; }
  float PileStep() const override { return verticalDecrease; }
  void OnTransferred(arcade::CarryStackPlayer& player, int moved) override;
};

}  // namespace ombrel
