// CardPackOpen: the showcase played once when the scene starts. The pack model's two blend shapes open to 100; five
// cards drawn from cardRarityList fan out from cardStartSpot over the open, get and exit spots (each i steps
// -0.1 x i along z), then cards and showcase slide 40 units toward -x and are hidden.
#pragma once

#include <vector>

#include "engine/animation/blend_shape_weights.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "games/arcade/ombrel/card_rarity_list.h"

namespace ombrel {

class CardPackOpen final : public engine::Component {
 public:
  static constexpr int kCards = 5;
  static constexpr float kCardScale = 1.4f;

  /// @name Fields
  ///@{
  engine::Ref<engine::BlendShapeWeights> blendShapeTarget;  ///< the pack model
  int open1BlendShapeIndex = 0;
  int open2BlendShapeIndex = 1;
  float blendShapeDuration = 1;
  engine::Ref<engine::Transform> cardStartSpot;
  engine::Ref<engine::Transform> cardOpenSpot;
  engine::Ref<engine::Transform> cardGetSpot;
  engine::Ref<engine::Transform> cardExitSpot;
  engine::Ref<CardRarityList> cardRarityList;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> packOpenSound;
  engine::Ref<engine::AudioClip> cardSlideSound;
  ///@}

  engine::Routine OpenCardPack();
  /// The cards of the running or finished showcase.
  const std::vector<engine::Ref<engine::GameObject>>& cards() const { return cards_; }

  void Start() override;

  BOOST_DESCRIBE_CLASS(CardPackOpen, (engine::Component),
                       (blendShapeTarget, open1BlendShapeIndex, open2BlendShapeIndex, blendShapeDuration,
                        cardStartSpot, cardOpenSpot, cardGetSpot, cardExitSpot, cardRarityList, audioSource,
                        packOpenSound, cardSlideSound),
                       (), ())

 private:
  void OpenShape(int index);

  std::vector<engine::Ref<engine::GameObject>> cards_;
};

}  // namespace ombrel
