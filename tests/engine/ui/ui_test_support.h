// Small UI scenes built in code for the UI tests.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/testing/scene_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui_test {

/// Receives button calls by name (registered in ui_pointer_test.cpp).
class ClickSink : public Component {
 public:
  int clicks = 0;
  std::string lastArgument;
  void Count() { ++clicks; }
  void TakeObject(Object* o) {
    auto* t = dynamic_cast<Transform*>(o);
    lastArgument = t ? t->gameObject().name() + " (" + t->TypeName() + ")" : "not a transform";
  }
  BOOST_DESCRIBE_CLASS(ClickSink, (Component), (clicks, Count, TakeObject), (), ())
};

class UiFixture : public engine::testing::SceneFixture {
 protected:
  /// An overlay canvas at pixel scale on the 720 x 1280 test screen.
  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = Create(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  /// A rectangle under `parent`, anchored and pivoted at its centre unless told.
  RectTransform* MakeRect(const std::string& name, Transform& parent, Vector2 anchoredPosition, Vector2 size,
                          Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = Create(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
  }

  Image* MakeImage(const std::string& name, Transform& parent, Vector2 anchoredPosition, Vector2 size,
                   Color color = Color::white()) {
    RectTransform* rt = MakeRect(name, parent, anchoredPosition, size);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->color = color;
    return img;
  }
};

}  // namespace engine::ui_test
