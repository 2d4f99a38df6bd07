// CardRarityList: the rarity draw of the card shop. Each draw takes a uniformly chosen common card when a uniform
// r in [0, 1] is at most commonChance and there are commons, else a uniformly chosen legend card when there are
// legends, else nothing. legendChance is kept for content; the legend side is simply "not common".
#pragma once

#include <vector>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace ombrel {

class CardRarityList final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> commonCards;  ///< templates tagged "Common"
  std::vector<engine::Ref<engine::GameObject>> legendCards;  ///< templates tagged "Legend"
  float commonChance = 0.8f;
  float legendChance = 0.2f;  ///< stored only

  /// At most `count` card templates (the same one may come twice).
  std::vector<engine::Ref<engine::GameObject>> DrawCards(int count) const;

  BOOST_DESCRIBE_CLASS(CardRarityList, (engine::Component), (commonCards, legendCards, commonChance, legendChance),
                       (), ())
};

}  // namespace ombrel
