/*
 * Picks card templates by weighted chance; the result refers to the listed templates themselves,
 * so a caller must instantiate them before laying them out.
 */
#include "games/arcade/ombrel/card_rarity_list.h"

#include "engine/core/random.h"

namespace ombrel {

std::vector<engine::Ref<engine::GameObject>> CardRarityList::DrawCards(int count) const {
  std::vector<engine::Ref<engine::GameObject>> drawn;
  for (int i = 0; i < count; ++i) {
    const float r = engine::Random::value();
    // With the default 0.8, a roll of 0.5 gives a common and 0.9 a legend.
    if (r <= commonChance && !commonCards.empty())
      drawn.push_back(commonCards[engine::Random::Range(0, static_cast<int>(commonCards.size()))]);
    else if (!legendCards.empty())
      drawn.push_back(legendCards[engine::Random::Range(0, static_cast<int>(legendCards.size()))]);
  }
  return drawn;
}

ENGINE_REGISTER_COMPONENT(CardRarityList)

}  // namespace ombrel
