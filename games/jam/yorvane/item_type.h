// ItemType: what the Yorvane bar matches on, and the two colour tables the game keeps for it (ten colours for items
// and merged objects, five for the match flash).
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace yorvane {

enum class ItemType : std::int32_t { Type1, Type2, Type3, Type4, Type5, Type6, Type7, Type8, Type9, Type10 };
BOOST_DESCRIBE_ENUM(ItemType, Type1, Type2, Type3, Type4, Type5, Type6, Type7, Type8, Type9, Type10)

/// "Type1" ... "Type10"; the number for a value outside the enumeration.
std::string ItemTypeName(ItemType type);
/// The item colour of a type; white for a value outside the enumeration.
engine::Color GetColorForItemType(ItemType type);
/// The match flash colour (alpha 1): red, blue, green, yellow and magenta for Type1..Type5, white for the rest.
engine::Color MatchEffectColor(ItemType type);

}  // namespace yorvane
