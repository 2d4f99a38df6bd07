// Log text helpers of Quorvel: the game's trace lines are written with numbered holes ("{0}", "{1}", ...), as its
// texts were first written, and show bools as "True"/"False" and colours and states by name.
#pragma once

#include <initializer_list>
#include <string>

namespace quorvel {

/// "True" or "False".
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

/// `pattern` with every "{i}" replaced by the i-th argument; holes without an argument stay as written.
inline std::string Format(const std::string& pattern, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i + 1);
      if (close != std::string::npos && close > i + 1 && close - i <= 3) {
        bool digits = true;
        for (std::size_t k = i + 1; k < close; ++k) digits = digits && pattern[k] >= '0' && pattern[k] <= '9';
        if (digits) {
          const std::size_t index = std::stoul(pattern.substr(i + 1, close - i - 1));
          if (index < args.size()) {
            out += *(args.begin() + index);
            i = close;
            continue;
          }
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace quorvel
