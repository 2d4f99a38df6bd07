/*
 * Turns a screen size into pixels per canvas unit and pins the root of a screen-space canvas to
 * the middle of the screen at that scale. Awake makes sure a RectTransform exists and lays out
 * once; later layout passes call ApplyScreenLayout again with the size of the moment. For nested
 * and world-space canvases that method does nothing.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
  if (renderMode == RenderMode::WorldSpace) return 1;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // Keeps zero and negative sizes away from the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  // Blending in log2 space keeps a match of 0.5 fair: twice as wide and half as high gives scale 1.
  float logW = std::log2(screenWidth / referenceResolution.x);
  float logH = std::log2(screenHeight / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // With a reference of 800x600 and a 1600x600 screen, logW is 1 and logH is 0, so match 0 gives
  // 2, match 0.5 about 1.41 and match 1 gives 1.
  return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scale() const { return ScaleFor(Screen::width(), Screen::height()); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // The loop runs to the top without stopping, so the last canvas met, the outermost, wins.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::ApplyScreenLayout(int screenWidth, int screenHeight) {
  if (!isRootCanvas() || !isScreenSpace()) return;
  float s = ScaleFor(screenWidth, screenHeight);
  Transform& t = transform();
  // Written only when different so the pose version (watched by physics) stays still in steady state.
  Vector3 centre{screenWidth / 2.f, screenHeight / 2.f, 0};
  if (t.position() != centre) t.set_position(centre);
  if (t.rotation() != Quaternion::identity()) t.set_rotation(Quaternion::identity());
  if (t.localScale() != Vector3(s, s, s)) t.set_localScale({s, s, s});
  if (RectTransform* rt = rectTransform()) {
    rt->anchorMin = rt->anchorMax = Vector2::zero();
    rt->pivot = {0.5f, 0.5f};
    // Dividing by s undoes localScale, so the rectangle spans the screen: 1600 pixels at scale 2
    // are 800 units.
    rt->sizeDelta = {screenWidth / s, screenHeight / s};
    rt->anchoredPosition = {centre.x, centre.y};
  }
}

void Canvas::Awake() {
  if (!rectTransform()) AddComponent<RectTransform>();
  ApplyScreenLayout(Screen::width(), Screen::height());
}

ENGINE_REGISTER_COMPONENT(Canvas)

}  // namespace engine
