// Colours of Brastil: an ammo box shoots only enemies of its own colour.
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace brastil {

enum class bulletColor : std::int32_t { Red = 0, Blue = 1, Yellow = 2, Green = 3 };
BOOST_DESCRIBE_ENUM(bulletColor, Red, Blue, Yellow, Green)

}  // namespace brastil
