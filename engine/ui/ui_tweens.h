// Tween shortcuts for UI: graphic colour and alpha (images, text labels), image fill, canvas-group alpha and
// rectangle placement, on the generic tweens of engine/tween.
//
// Each tween targets its component (Tweens::Kill(&image) ends it; it dies quietly with the component) and reads its
// start value when it starts. Fill amounts and alphas end clamped to [0, 1] as the components keep them.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tweens {

/// The graphic's colour to `end` (all four channels).
Tween ToColor(Graphic& g, Color end, float duration);
/// Only the graphic's alpha.
Tween Fade(Graphic& g, float endAlpha, float duration);
/// The image's fill amount (0..1).
Tween FillAmount(Image& image, float end, float duration);
/// The group's alpha (0..1).
Tween Fade(CanvasGroup& group, float endAlpha, float duration);
/// The rectangle's anchoredPosition, canvas units.
Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
/// The rectangle's sizeDelta, canvas units.
Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);

}  // namespace Tweens

}  // namespace engine
