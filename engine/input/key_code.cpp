/*
 * Translates between KeyCode values and their text names through one table indexed by enumerator
 * value, so a new key needs its name at the matching position. Both directions answer None for
 * what they don't know.
 */
#include "engine/input/key_code.h"

#include <array>

namespace engine {

namespace {

// In enumerator order; more keys than a described enum can hold.
// clang-format off
constexpr std::array<const char*, static_cast<int>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
// clang-format on
static_assert(kNames.back() != nullptr, "a key name is missing");

}  // namespace

KeyCode KeyCodeFromName(const std::string& name) {
  // Index 0 is skipped because "None" ends up as None anyway; the match is exact, so "space" finds
  // nothing.
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

std::string KeyCodeName(KeyCode key) {
  // A negative value becomes a huge index and fails the same range test as Count.
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace engine
