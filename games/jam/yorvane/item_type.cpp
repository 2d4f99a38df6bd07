/*
 * Turns an item type into a name or a colour by plain lookup, with a fallback that keeps a number
 * outside the enumeration from reading past a table.
 */
#include "games/jam/yorvane/item_type.h"

#include <array>

namespace yorvane {

using engine::Color;

namespace {
constexpr std::array<const char*, 10> kNames = {"Type1", "Type2", "Type3", "Type4", "Type5",
                                                "Type6", "Type7", "Type8", "Type9", "Type10"};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
}  // namespace

std::string ItemTypeName(ItemType type) {
  const auto i = static_cast<std::int32_t>(type);
  // Both ends are tested because the enum can carry a number cast from outside: 2 gives Type3,
  // while 10 and -1 come back as the text of the number.
  return i >= 0 && i < static_cast<std::int32_t>(kNames.size()) ? kNames[i] : std::to_string(i);
}

Color GetColorForItemType(ItemType type) {
  switch (type) {
    case ItemType::Type1: return {1, 0, 0, 1};
    case ItemType::Type2: return {0, 0, 1, 1};
    case ItemType::Type3: return {0, 1, 0, 1};
    case ItemType::Type4: return kYellow;
    case ItemType::Type5: return {1, 0, 1, 1};
    case ItemType::Type6: return {1, 0.5f, 0, 1};
    case ItemType::Type7: return {0, 1, 1, 1};
    case ItemType::Type8: return {0.5f, 0, 0.5f, 1};
    case ItemType::Type9: return {0.5f, 0.5f, 0, 1};
    case ItemType::Type10: return {1, 0.5f, 0.5f, 1};
  }
  return Color::white();
}

Color MatchEffectColor(ItemType type) {
  // The flash knows only the first five colours of the item table.
  const auto i = static_cast<std::int32_t>(type);
  // Type5 is 4, so 0 to 4 pass; 6 (Type7) has an item colour but flashes white.
  return i >= 0 && i <= static_cast<std::int32_t>(ItemType::Type5) ? GetColorForItemType(type) : Color::white();
}

}  // namespace yorvane
