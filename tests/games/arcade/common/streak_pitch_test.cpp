// The pitch streak of repeated pick-up and set sounds.
#include <gtest/gtest.h>

#include <vector>

#include "games/arcade/common/streak_pitch.h"

namespace {

using arcade::StreakPitch;

/// Plays `count` sounds `gap` seconds apart from `start` and answers their pitches.
std::vector<float> Streak(const StreakPitch& rule, int count, float start, float gap, float lastTime = 0) {
  // The same starting values as the station's fields. They live outside the loop because Next()
  // updates them, along with lastTime, for the following sound.
  float pitch = 1;
  int streak = 0;
  std::vector<float> out;
  for (int i = 0; i < count; ++i)
    out.push_back(rule.Next(start + gap * static_cast<float>(i), lastTime, pitch, streak));
  return out;
}

// The start at 5 is far more than a second after -10, so the streak begins at 0.5. Sound i then
// has pitch 0.5 + 0.1 * i, which gives 5.4 at index 49, and index 50 is back at 0.5.
TEST(StreakPitch, PickUpsClimbByATenthUpToTheFiftiethAndTheFiftyFirstStartsOver) {
  const std::vector<float> p = Streak(StreakPitch::PickUp(), 52, 5, 0.5f, /*lastTime=*/-10);
  EXPECT_NEAR(p[0], 0.5f, 1e-5f);
  EXPECT_NEAR(p[1], 0.6f, 1e-5f);
  EXPECT_NEAR(p[2], 0.7f, 1e-5f);
  EXPECT_NEAR(p[49], 5.4f, 1e-4f);
  EXPECT_NEAR(p[50], 0.5f, 1e-5f);
  EXPECT_NEAR(p[51], 0.6f, 1e-5f);
}

// The gaps are 20 s, exactly 1 s and 1.01 s, which give a fresh start, a continuation and another
// fresh start. Whole seconds keep the middle gap exact in floating point.
TEST(StreakPitch, APauseOfMoreThanASecondStartsAgainButExactlyOneSecondContinues) {
  const StreakPitch rule = StreakPitch::PickUp();
  float last = -10, pitch = 1;
  int streak = 0;
  rule.Next(10, last, pitch, streak);
  EXPECT_NEAR(rule.Next(11, last, pitch, streak), 0.6f, 1e-5f);
  EXPECT_NEAR(rule.Next(12.01f, last, pitch, streak), 0.5f, 1e-5f);
  EXPECT_EQ(streak, 0);
}

// From 1.5 the floor of 0.5 is reached after ten steps, from 1 after five, so index 13 and index 7
// both lie beyond it.
TEST(StreakPitch, StationSetsFallByATenthToTheFloorAndStayThere) {
  const std::vector<float> grill = Streak(StreakPitch::StationSet(1.5f), 14, 5, 0.05f, -10);
  EXPECT_NEAR(grill[0], 1.5f, 1e-5f);
  EXPECT_NEAR(grill[1], 1.4f, 1e-5f);
  EXPECT_NEAR(grill[10], 0.5f, 1e-5f);
  EXPECT_NEAR(grill[13], 0.5f, 1e-5f);
  const std::vector<float> van = Streak(StreakPitch::StationSet(1.f), 8, 5, 0.05f, -10);
  EXPECT_NEAR(van[0], 1.f, 1e-5f);
  EXPECT_NEAR(van[7], 0.5f, 1e-5f);
  // The fifty-first set of an unbroken streak returns to the start pitch.
  const std::vector<float> longStreak = Streak(StreakPitch::StationSet(1.5f), 51, 5, 0.05f, -10);
  EXPECT_NEAR(longStreak[49], 0.5f, 1e-5f);
  EXPECT_NEAR(longStreak[50], 1.5f, 1e-5f);
}

// With a last time of 0, a sound at 0.3 s is inside the one-second window. It steps from the
// default pitch of 1, up to 1.1 or down to 0.9, and not from the rule's start pitch.
TEST(StreakPitch, PlaysWithinTheFirstSecondContinueFromTheFieldDefaults) {
  EXPECT_NEAR(Streak(StreakPitch::PickUp(), 1, 0.3f, 0)[0], 1.1f, 1e-5f);
  EXPECT_NEAR(Streak(StreakPitch::StationSet(1.5f), 1, 0.3f, 0)[0], 0.9f, 1e-5f);
}

}  // namespace
