// Paper colours of Quorvel: the colour a roll gives, a bar spot holds and a character needs. White means none.
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>

namespace quorvel {

enum class PaperColor : std::int32_t { White = 0, Red = 1, Blue = 2, Yellow = 3, Green = 4 };
BOOST_DESCRIBE_ENUM(PaperColor, White, Red, Blue, Yellow, Green)

/// The enumerator's name as logs write it ("Red"); the number for a value outside the enumeration.
std::string ColorName(PaperColor color);

}  // namespace quorvel
