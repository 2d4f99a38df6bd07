// Keyboard keys by name, as replay files and the window host name them ("Space", "Q", "LeftControl").
#pragma once

#include <string>

namespace engine {

// clang-format off
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

/// The key of a name ("Space"), or KeyCode::None when unknown.
KeyCode KeyCodeFromName(const std::string& name);
/// The name of a key ("Space").
std::string KeyCodeName(KeyCode key);

}  // namespace engine
