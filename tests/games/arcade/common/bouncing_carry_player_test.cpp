// The bouncing carriers' "vertical speed is 0": float equality with zero, which only 0 and the tiniest denormals
// pass, so a body in flight (however slow at the top of a hop) never reads as resting.
#include "games/arcade/common/bouncing_carry_player.h"

#include <gtest/gtest.h>

#include <limits>

namespace arcade_test {
namespace {

TEST(BouncingCarryPlayerSpeed, OnlyZeroAndTheTiniestDenormalsCountAsNoVerticalSpeed) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    float v;
    bool zero;
  };
  for (Case c : {Case{0.f, true}, Case{-0.f, true}, Case{7 * tiny, true}, Case{-7 * tiny, true}, Case{9 * tiny, false},
                 Case{1e-30f, false}, Case{-1e-7f, false}, Case{0.05f, false}}) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(arcade::BouncingCarryPlayer::IsZeroSpeed(c.v), c.zero);
  }
}

}  // namespace
}  // namespace arcade_test
