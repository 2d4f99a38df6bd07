// Easing curves: the shape of a tween's progress over its duration.
//
// Every curve maps t in [0, 1] to a value that starts at 0 and ends at 1 (Back and Elastic overshoot in
// between). The formulas are the standard Penner equations on a normalised duration of 1. Tweens default to
// OutQuad; sequences default to Linear so their timeline keeps its timing.
#pragma once

#include <boost/describe/enum.hpp>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
BOOST_DESCRIBE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                    InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
                    InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
                    InOutElastic, InBounce, OutBounce, InOutBounce)

/// Overshoot of the Back curves (about 10% past the ends).
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The curve's value at t (clamped to [0, 1]). `overshootOrAmplitude` is the Back overshoot or the Elastic
/// amplitude; a negative value picks the curve's standard one (1.70158 for Back, 1 for Elastic; an amplitude below
/// 1 counts as 1). `period` is the Elastic period as a fraction of the duration (0 or less: 0.3, and 0.45 for
/// InOutElastic).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = -1, float period = 0);

/// The enumerator's name ("OutQuad").
const char* EaseName(Ease ease);

}  // namespace engine
