// Log text helpers of Yorvane: its trace lines are written with numbered holes ("{0}", "{1}") and print floats in
// their shortest form (1, 0.95) and vectors as the engine does.
#pragma once

#include <charconv>
#include <string>
#include <vector>

namespace yorvane {

/// A float in its shortest round-trip form ("1", "0.95", "-2.5").
inline std::string Num(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

/// `text` with each "{n}" hole filled from `values`; holes past the end of `values` are kept.
inline std::string Fill(std::string text, const std::vector<std::string>& values) {
  std::string::size_type at = 0;
  while ((at = text.find('{', at)) != std::string::npos) {
    const auto end = text.find('}', at);
    if (end == std::string::npos) break;
    const std::string key = text.substr(at + 1, end - at - 1);
    const bool number = !key.empty() && key.size() < 3 && key.find_first_not_of("0123456789") == std::string::npos;
    if (number && static_cast<std::size_t>(std::stoi(key)) < values.size()) {
      const std::string& value = values[static_cast<std::size_t>(std::stoi(key))];
      text.replace(at, end - at + 1, value);
      at += value.size();
    } else {
      at = end + 1;
    }
  }
  return text;
}

}  // namespace yorvane
