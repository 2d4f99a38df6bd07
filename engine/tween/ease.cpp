/*
 * Maps progress in 0..1 to an eased weight, with a closed formula for each curve. Input is clamped
 * first, but back and elastic curves can still return values outside 0..1. The in-out polynomial
 * curves double t and use one formula for each half. Only back and elastic curves read the third
 * argument, where a negative value picks a default, and only elastic ones read the period.
 */
#include "engine/tween/ease.h"

#include <boost/describe/enum_to_string.hpp>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.f;

float OutBounce(float t) {
  if (t < 1.f / 2.75f) return 7.5625f * t * t;
  if (t < 2.f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) { return 1.f - OutBounce(1.f - t); }

// Phase shift of an elastic curve for amplitude a and period p.
float ElasticShift(float& a, float p) {
  // asin needs an argument of at most 1, so a smaller amplitude is raised to 1, in the caller's
  // variable too. The result p / 4 is what the general formula gives for a = 1.
  if (a < 1.f) {
    a = 1.f;
    return p / 4.f;
  }
  return p / kTwoPi * std::asin(1.f / a);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
  if (t <= 0.f) t = 0.f;
  if (t >= 1.f) t = 1.f;
  // Zero is kept as given and turns InBack and OutBack into plain cubics.
  const float s = overshootOrAmplitude < 0.f ? kDefaultOvershoot : overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear: return t;
    // The end is returned directly because the cosine of a rounded half pi is not exactly 0.
    case Ease::InSine: return t == 1.f ? 1.f : 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.f);
    case Ease::InOutQuad:
      t *= 2.f;
      if (t < 1.f) return 0.5f * t * t;
      t -= 1.f;
      return -0.5f * (t * (t - 2.f) - 1.f);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1.f; return t * t * t + 1.f;
    case Ease::InOutCubic:
      t *= 2.f;
      if (t < 1.f) return 0.5f * t * t * t;
      // The second half runs from -1 to 0: an input of 0.75 becomes -0.5 here and gives 0.5 *
      // (-0.125 + 2) = 0.9375.
      t -= 2.f;
      return 0.5f * (t * t * t + 2.f);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1.f; return -(t * t * t * t - 1.f);
    case Ease::InOutQuart:
      t *= 2.f;
      if (t < 1.f) return 0.5f * t * t * t * t;
      t -= 2.f;
      return -0.5f * (t * t * t * t - 2.f);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1.f; return t * t * t * t * t + 1.f;
    case Ease::InOutQuint:
      t *= 2.f;
      if (t < 1.f) return 0.5f * t * t * t * t * t;
      t -= 2.f;
      return 0.5f * (t * t * t * t * t + 2.f);
    // At t = 0 the power is 2^-10, about 0.001, so the exact 0 has to be set by hand; OutExpo does
    // the same for its end.
    case Ease::InExpo: return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t == 0.f) return 0.f;
      if (t == 1.f) return 1.f;
      t *= 2.f;
      if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
      return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
    case Ease::InCirc: return -(std::sqrt(1.f - t * t) - 1.f);
    case Ease::OutCirc: t -= 1.f; return std::sqrt(1.f - t * t);
    case Ease::InOutCirc:
      t *= 2.f;
      if (t < 1.f) return -0.5f * (std::sqrt(1.f - t * t) - 1.f);
      t -= 2.f;
      return 0.5f * (std::sqrt(1.f - t * t) + 1.f);
    case Ease::InBack: return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: t -= 1.f; return t * t * ((s + 1.f) * t + s) + 1.f;
    case Ease::InOutBack: {
      const float k = s * 1.525f;
      t *= 2.f;
      if (t < 1.f) return 0.5f * (t * t * ((k + 1.f) * t - k));
      t -= 2.f;
      return 0.5f * (t * t * ((k + 1.f) * t + k) + 2.f);
    }
    case Ease::InElastic: {
      if (t == 0.f || t == 1.f) return t;
      float a = overshootOrAmplitude < 0.f ? 1.f : overshootOrAmplitude;
      const float p = period > 0.f ? period : 0.3f;
      const float shift = ElasticShift(a, p);
      t -= 1.f;
      // The shift makes the wave arrive at 1: when t reaches 0 here the sine is -1/a, and
      // multiplying by -a gives 1.
      return -(a * std::pow(2.f, 10.f * t) * std::sin((t - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      if (t == 0.f || t == 1.f) return t;
      float a = overshootOrAmplitude < 0.f ? 1.f : overshootOrAmplitude;
      const float p = period > 0.f ? period : 0.3f;
      const float shift = ElasticShift(a, p);
      return a * std::pow(2.f, -10.f * t) * std::sin((t - shift) * kTwoPi / p) + 1.f;
    }
    case Ease::InOutElastic: {
      if (t == 0.f || t == 1.f) return t;
      float a = overshootOrAmplitude < 0.f ? 1.f : overshootOrAmplitude;
      const float p = period > 0.f ? period : 0.45f;
      const float shift = ElasticShift(a, p);
      // Now t runs from -1 to 1, growing the wave before 0 and damping it after; both formulas
      // give 0.5 at the middle.
      t = t * 2.f - 1.f;
      if (t < 0.f) return -0.5f * (a * std::pow(2.f, 10.f * t) * std::sin((t - shift) * kTwoPi / p));
      return a * std::pow(2.f, -10.f * t) * std::sin((t - shift) * kTwoPi / p) * 0.5f + 1.f;
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return InBounce(t * 2.f) * 0.5f;
      return OutBounce(t * 2.f - 1.f) * 0.5f + 0.5f;
  }
  // An Ease value without a case above falls back to linear.
  return t;
}

const char* EaseName(Ease ease) { return boost::describe::enum_to_string(ease, "Unknown"); }

}  // namespace engine
