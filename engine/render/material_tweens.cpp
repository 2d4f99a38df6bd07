/*
 * Builds colour and alpha tweens from a getter and a setter that share one reference to the
 * material. ColorTween and AlphaTween do the work behind the public overloads; an empty property
 * name stands for the main colour. Once the reference no longer holds a material, reads give a
 * default colour and writes do nothing.
 */
#include "engine/render/material_tweens.h"

namespace engine::Tweens {

namespace {

// The main colour's property is looked up when the tween reads, so a shader change mid-way still lands.
Tween ColorTween(Material& material, std::string property, engine::Color end, float duration) {
  Ref<Material> m(&material);
  auto get = [m, property]() {
    if (!m) return engine::Color();
    return property.empty() ? m->color() : m->GetColor(property);
  };
  auto set = [m, property](engine::Color c) {
    if (!m) return;
    if (property.empty())
      m->set_color(c);
    else
      m->SetColor(property, c);
  };
  return To(get, set, end, duration).SetTarget(&material);
}

Tween AlphaTween(Material& material, std::string property, float endAlpha, float duration) {
  Ref<Material> m(&material);
  auto read = [m, property]() {
    if (!m) return engine::Color();
    return property.empty() ? m->color() : m->GetColor(property);
  };
  auto get = [read]() { return read().a; };
  auto set = [m, property, read](float a) {
    if (!m) return;
    // Reads the colour afresh at each step and replaces its alpha alone, so red, green and blue
    // set meanwhile by other code, a ColorTween on the same property included, are not put back to
    // old values.
    engine::Color c = read();
    c.a = a;
    if (property.empty())
      m->set_color(c);
    else
      m->SetColor(property, c);
  };
  return To(get, set, endAlpha, duration).SetTarget(&material);
}

}  // namespace

Tween MaterialColor(Material& material, engine::Color end, float duration) {
  return ColorTween(material, "", end, duration);
}

Tween MaterialColor(Material& material, const std::string& property, engine::Color end, float duration) {
  return ColorTween(material, property, end, duration);
}

Tween MaterialFade(Material& material, float endAlpha, float duration) {
  return AlphaTween(material, "", endAlpha, duration);
}

Tween MaterialFade(Material& material, const std::string& property, float endAlpha, float duration) {
  return AlphaTween(material, property, endAlpha, duration);
}

}  // namespace engine::Tweens
