/*
 * Builds UI tweens by pairing a getter and a setter for one property, both through a handle to the
 * component, and setting that component as the tween's target. The functions keep no state of
 * their own and return the tween to the caller.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::Tweens {

// Each getter and setter holds a weak handle: the tween must not touch a destroyed component.
Tween ToColor(Graphic& g, Color end, float duration) {
  Ref<Graphic> r(&g);
  return To([r] { return r->color; }, [r](Color c) { r->color = c; }, end, duration).SetTarget(&g);
}

Tween Fade(Graphic& g, float endAlpha, float duration) {
  Ref<Graphic> r(&g);
  // The setter writes alpha alone, so red, green and blue set meanwhile survive. Clamping here as
  // well as on the end value covers eases that overshoot.
  return ToAlpha([r] { return r->color; }, [r](Color c) { r->color.a = Mathf::Clamp01(c.a); },
                 Mathf::Clamp01(endAlpha), duration)
      .SetTarget(&g);
}

Tween FillAmount(Image& image, float end, float duration) {
  Ref<Image> r(&image);
  return To([r] { return r->fillAmount; }, [r](float v) { r->SetFillAmount(v); }, Mathf::Clamp01(end), duration)
      .SetTarget(&image);
}

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
  Ref<CanvasGroup> r(&group);
  return To([r] { return r->alpha; }, [r](float v) { r->alpha = Mathf::Clamp01(v); }, Mathf::Clamp01(endAlpha),
            duration)
      .SetTarget(&group);
}

Tween AnchorPos(RectTransform& rect, Vector2 end, float duration) {
  Ref<RectTransform> r(&rect);
  // The accessors settle the layout and move the transform at once; a bare field write would wait
  // for the next settle.
  return To([r] { return r->GetAnchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); }, end, duration)
      .SetTarget(&rect);
}

Tween SizeDelta(RectTransform& rect, Vector2 end, float duration) {
  Ref<RectTransform> r(&rect);
  return To([r] { return r->sizeDelta; }, [r](Vector2 s) { r->sizeDelta = s; }, end, duration).SetTarget(&rect);
}

}  // namespace engine::Tweens
