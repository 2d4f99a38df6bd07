/*
 * Maps a paper colour to log text through a switch without a default; a stray value such as 7
 * falls through and yields "7".
 */
#include "games/jam/quorvel/paper_color.h"

namespace quorvel {

std::string ColorName(PaperColor color) {
  switch (color) {
    case PaperColor::White:
      return "White";
    case PaperColor::Red:
      return "Red";
    case PaperColor::Blue:
      return "Blue";
    case PaperColor::Yellow:
      return "Yellow";
    case PaperColor::Green:
      return "Green";
  }
  return std::to_string(static_cast<std::int32_t>(color));
}

}  // namespace quorvel
