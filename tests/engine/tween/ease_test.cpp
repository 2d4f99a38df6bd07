/*
 * Compares the easing curves with a table of known values, then checks their ends, their clamping
 * and their tunable parameter. The table kTable drives the first two tests: a curve without a row
 * there is not covered by them. EvaluateEase is called directly with a curve, a time and sometimes
 * a parameter, so no engine state or frame loop is involved and the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

// One curve with its expected values. Columns follow the times listed in the first test, so a
// change to either side has to be made in both.
struct Row {
  Ease ease;
  // In and Out rows mirror each other, which helps to check a new row: Out(t) = 1 - In(1 - t). For
  // the quadratic at 0.1 that is 1 - 0.9 * 0.9 = 0.19.
  float at[5];  // values at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Reference values worked out independently from the textbook curves.
const Row kTable[] = {
    {Ease::Linear, {0.1000000f, 0.2500000f, 0.5000000f, 0.7500000f, 0.9000000f}},
    {Ease::InSine, {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f, 0.8435655f}},
    {Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
    {Ease::InOutSine, {0.0244717f, 0.1464466f, 0.5000000f, 0.8535534f, 0.9755283f}},
    {Ease::InQuad, {0.0100000f, 0.0625000f, 0.2500000f, 0.5625000f, 0.8100000f}},
    {Ease::OutQuad, {0.1900000f, 0.4375000f, 0.7500000f, 0.9375000f, 0.9900000f}},
    {Ease::InOutQuad, {0.0200000f, 0.1250000f, 0.5000000f, 0.8750000f, 0.9800000f}},
    {Ease::InCubic, {0.0010000f, 0.0156250f, 0.1250000f, 0.4218750f, 0.7290000f}},
    {Ease::OutCubic, {0.2710000f, 0.5781250f, 0.8750000f, 0.9843750f, 0.9990000f}},
    {Ease::InOutCubic, {0.0040000f, 0.0625000f, 0.5000000f, 0.9375000f, 0.9960000f}},
    {Ease::InQuart, {0.0001000f, 0.0039062f, 0.0625000f, 0.3164062f, 0.6561000f}},
    {Ease::OutQuart, {0.3439000f, 0.6835938f, 0.9375000f, 0.9960938f, 0.9999000f}},
    {Ease::InOutQuart, {0.0008000f, 0.0312500f, 0.5000000f, 0.9687500f, 0.9992000f}},
    {Ease::InQuint, {0.0000100f, 0.0009766f, 0.0312500f, 0.2373047f, 0.5904900f}},
    {Ease::OutQuint, {0.4095100f, 0.7626953f, 0.9687500f, 0.9990234f, 0.9999900f}},
    {Ease::InOutQuint, {0.0001600f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9998400f}},
    {Ease::InExpo, {0.0019531f, 0.0055243f, 0.0312500f, 0.1767767f, 0.5000000f}},
    {Ease::OutExpo, {0.5000000f, 0.8232233f, 0.9687500f, 0.9944757f, 0.9980469f}},
    {Ease::InOutExpo, {0.0019531f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9980469f}},
    {Ease::InCirc, {0.0050126f, 0.0317542f, 0.1339746f, 0.3385622f, 0.5641101f}},
    {Ease::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f}},
    {Ease::InOutCirc, {0.0101021f, 0.0669873f, 0.5000000f, 0.9330127f, 0.9898979f}},
    {Ease::InBack, {-0.0143142f, -0.0641366f, -0.0876975f, 0.1825903f, 0.5911720f}},
    {Ease::OutBack, {0.4088280f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0143142f}},
    {Ease::InOutBack, {-0.0375186f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0375186f}},
    {Ease::InElastic, {0.0019531f, -0.0055243f, -0.0156250f, 0.0883883f, -0.2500000f}},
    {Ease::OutElastic, {1.2500000f, 0.9116117f, 1.0156250f, 1.0055243f, 0.9980469f}},
    {Ease::InOutElastic, {0.0003392f, 0.0119694f, 0.5000000f, 0.9880306f, 0.9996608f}},
    {Ease::InBounce, {0.0118750f, 0.0273438f, 0.2343750f, 0.5273438f, 0.9243750f}},
    {Ease::OutBounce, {0.0756250f, 0.4726562f, 0.7656250f, 0.9726562f, 0.9881250f}},
    {Ease::InOutBounce, {0.0300000f, 0.1171875f, 0.5000000f, 0.8828125f, 0.9700000f}},
};

TEST(EaseTable, EveryCurveMatchesItsReferenceValues) {
  // These times must keep the order of the columns in Row::at, as values are matched by index
  // alone. The points 0.25 and 0.75 lie inside both halves of the InOut curves, where a mistake in
  // one half would show.
  const float ts[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
  for (const Row& row : kTable)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(EvaluateEase(row.ease, ts[i]), row.at[i], 2e-5f)
          << engine::EaseName(row.ease) << " at t = " << ts[i];
}

TEST(EaseTable, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutside) {
  for (const Row& row : kTable) {
    EXPECT_NEAR(EvaluateEase(row.ease, 0.f), 0.f, 1e-6f) << engine::EaseName(row.ease);
    EXPECT_NEAR(EvaluateEase(row.ease, 1.f), 1.f, 1e-6f) << engine::EaseName(row.ease);
    // It is the time that is clamped, not the result. Back and Elastic curves do leave 0..1 on the
    // way, as OutBack does with 1.0877 at 0.5, so clamping the output would break their rows in
    // the table.
    EXPECT_EQ(EvaluateEase(row.ease, -0.5f), EvaluateEase(row.ease, 0.f)) << engine::EaseName(row.ease);
    EXPECT_EQ(EvaluateEase(row.ease, 1.5f), EvaluateEase(row.ease, 1.f)) << engine::EaseName(row.ease);
  }
}

// The optional third argument means overshoot for Back and amplitude for Elastic. With overshoot
// 0, InBack at 0.5 is 0.5 cubed, 0.125. OutElastic at 0.1 is 1.25 by default, already 0.25 past
// the end, and amplitude 2 has to go further.
TEST(EaseTable, BackOvershootAndElasticAmplitudeAreTunable) {
  // No overshoot turns InBack into a cubic.
  EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6f);
  // A bigger elastic amplitude swings further past the end early on.
  EXPECT_GT(std::abs(EvaluateEase(Ease::OutElastic, 0.1f, 2.f) - 1.f),
            std::abs(EvaluateEase(Ease::OutElastic, 0.1f) - 1.f));
}

}  // namespace
