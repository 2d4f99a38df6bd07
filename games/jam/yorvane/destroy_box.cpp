/*
 * Counts typed hits on a box and plays its destruction, and plays the short coloured pop used as a
 * match effect. A counted hit in TakeDamage starts the punch and the flash, and the hit that
 * reaches hitPoints passes on to DestroyTheBox. That builds a timed sequence whose last step calls
 * FinishBurst, which spawns the effects, raises the event and removes the object. The colours
 * recorded in Awake are what both the flash and the blink work from, so Awake has to run before
 * the first hit. MatchEffect stands apart: one PlayEffect call recolours it, animates it and
 * schedules its destruction.
 */
#include "games/jam/yorvane/destroy_box.h"

#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/material_tweens.h"
#include "engine/tween/tween.h"
#include "games/jam/yorvane/ufo_game_manager.h"
#include "games/jam/yorvane/yorvane_text.h"

namespace yorvane {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
constexpr const char* kColor = "_Color";
constexpr const char* kEmission = "_EmissionColor";
constexpr Color kRed{1, 0, 0, 1};
}  // namespace

// ---- DestroyBox ---------------------------------------------------------------------------------------------------

void DestroyBox::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  // Passing true takes in inactive children as well. Only materials that have the colour property
  // get an entry in originalColors; for the others RecordedColor falls back to white.
  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) {
    renderers.emplace_back(r);
    engine::Material* m = r->material();
    if (m && m->HasColor(kColor)) originalColors[r] = m->GetColor(kColor);
  }
  originalPosition = transform().position();
  originalScale = transform().localScale();
}

void DestroyBox::Start() {
  // Without a manager in the scene the box still takes damage and bursts; it is just not
  // registered.
  if (auto* manager = engine::FindObjectOfType<UFOGameManager>()) manager->RegisterDestroyBox(this);
}

Color DestroyBox::RecordedColor(engine::Renderer* r) const {
  auto it = originalColors.find(r);
  return it == originalColors.end() ? Color::white() : it->second;
}

void DestroyBox::TakeDamage(std::int32_t damage, ItemType type) {
  // The flag is set when the burst begins, not when it ends, so hits that land while the sequence
  // plays change nothing.
  if (isDestroyed) return;
  if (type != boxItemType) {
    engine::Log::Info(Fill("アイテムタイプ不一致: ボックスタイプ {0}, 攻撃タイプ {1}",
                           {ItemTypeName(boxItemType), ItemTypeName(type)}));
    return;
  }
  damageCount += damage;
  engine::Log::Info(
      Fill("ボックスがダメージを受けました: {0}/{1}", {std::to_string(damageCount), std::to_string(hitPoints)}));
  if (damageEffectPrefab) {
    GameObject* effect =
        engine::Instantiate(*damageEffectPrefab, transform().position(), engine::Quaternion::identity());
    engine::Destroy(effect, 2);
  }

  const Vector3 p = transform().position();
  // No hit points means the first hit already counts in full.
  const float share = hitPoints > 0 ? engine::Mathf::Clamp(static_cast<float>(damageCount) / hitPoints, 0.f, 1.f) : 1;
  // The punch grows with the damage taken so far. With 3 hit points and hits of 1, the strengths
  // are about 0.067, 0.133 and 0.2; the clamp keeps a hit that overshoots hitPoints at 0.2.
  const float strength = 0.2f * share;
  Tweens::PunchScale(transform(), Vector3::one() * strength, 0.3f, 10, 1).OnComplete([this, p] {
    if (maintainPositionOnDestroy) transform().set_position(p);
  });

  for (const Ref<engine::Renderer>& r : renderers) {
    if (!r) continue;
    engine::Material* m = r->material();
    if (!m) continue;
    // Red is set at once and the tween then leads to the recorded colour, not to the current one,
    // so a hit during an earlier flash cannot take a half-red tint as the colour to return to.
    m->set_color(kRed);
    Tweens::MaterialColor(*m, RecordedColor(r.get()), 0.5f);
  }

  // This comes after the feedback, so the final hit also starts its punch and flash before the
  // burst is set up.
  if (damageCount >= hitPoints) DestroyTheBox();
}

void DestroyBox::DestroyTheBox() {
  if (isDestroyed) return;
  isDestroyed = true;
  engine::Log::Info("ボックスが破壊されました");

  // These starting values matter only when the block below is skipped, and FinishBurst then
  // ignores them, because it tests the same two conditions before restoring the body.
  bool wasKinematic = true, usedGravity = false;
  if (rb && maintainPhysicsCollider) {
    wasKinematic = rb->isKinematic;
    usedGravity = rb->useGravity;
    rb->isKinematic = true;
    rb->useGravity = false;
  }
  const Vector3 c = transform().position();
  // Without maintainPhysicsCollider every collider is switched off, so the lane is open as soon as
  // the burst begins. With it only the triggers go and the solid ones keep blocking until the
  // object is destroyed.
  for (engine::Collider* col : GetComponentsInChildren<engine::Collider>(true))
    if (!maintainPhysicsCollider || col->isTrigger) col->set_enabled(false);

  // Run from the tween callbacks, this writes the position from the start of the burst back again,
  // undoing any drift in between.
  auto hold = [this, c] {
    if (maintainPositionOnDestroy) transform().set_position(c);
  };
  engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(&transform());
  s.Append(Tweens::Value(0, 1, finalShakeDuration, [this, hold](float x) {
    // x runs from 0 to 1 over the whole blink, so finalBlinkSpeed is the number of cycles in
    // finalShakeDuration, not per second. The fractional part of a gives a triangle wave between
    // 0.15 and 0.5: at speed 10, x = 0.025 gives a = 0.25 and v = 0.325, and x = 0.05 gives a =
    // 0.5 and the peak v = 0.5.
    const float a = finalBlinkSpeed * x;
    const float v = 0.15f + 0.7f * (0.5f - std::abs((a - std::floor(a)) - 0.5f));
    for (const Ref<engine::Renderer>& r : renderers) {
      if (!r) continue;
      engine::Material* m = r->material();
      if (!m) continue;
      // Materials with an emission property blink by glowing. The rest are blended from their
      // recorded colour towards red, at most halfway since v peaks at 0.5.
      if (m->HasProperty(kEmission))
        m->SetColor(kEmission, Color(v, v, v, v));
      else
        m->set_color(Color::Lerp(RecordedColor(r.get()), kRed, v));
    }
    hold();
  }));
  // The swell's target is computed here, while the sequence is being built, and not when this step
  // starts to play.
  s.Append(Tweens::Scale(transform(), transform().localScale() * expandScale, 0.15f)
               .SetEase(Ease::OutQuad)
               .OnUpdate(hold));
  s.AppendInterval(0.1f);
  s.Append(Tweens::Scale(transform(), 0.1f, 0.2f).SetEase(Ease::InBack).OnUpdate(hold).OnComplete(
      [this, c, wasKinematic, usedGravity] { FinishBurst(c, wasKinematic, usedGravity); }));
}

// The order matters: the event is raised before this method unregisters and destroys the box, so
// listeners run while the object still exists. Position and type are passed as arguments, so a
// listener need not read them from the box.
void DestroyBox::FinishBurst(Vector3 c, bool wasKinematic, bool usedGravity) {
  for (const Ref<engine::Renderer>& r : renderers)
    if (r) r->set_enabled(false);
  SpawnBurstEffect(c);
  SpawnDebris(c);
  if (maintainPositionOnDestroy) transform().set_position(c);
  OnDestroy.Invoke(c, boxItemType);
  if (maintainPhysicsCollider && rb) {
    rb->isKinematic = wasKinematic;
    rb->useGravity = usedGravity;
  }
  if (auto* manager = engine::FindObjectOfType<UFOGameManager>()) manager->UnregisterDestroyBox(this);
  engine::Destroy(&gameObject());
}

void DestroyBox::SpawnBurstEffect(Vector3 c) {
  if (!destroyEffectPrefab) return;
  const float yaw = static_cast<float>(engine::Random::Range(0, 360));
  GameObject* effect = engine::Instantiate(*destroyEffectPrefab, c, engine::Quaternion::Euler(0, yaw, 0));
  engine::Transform& t = effect->transform();
  // The effect is enlarged to 1.5 times its instantiated scale, overshoots to 1.8 times and
  // settles back at 1.5.
  const Vector3 base = t.localScale() * 1.5f;
  t.set_localScale(base);
  engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(&t);
  s.Append(Tweens::Scale(t, base * 1.2f, 0.2f).SetEase(Ease::OutBack));
  s.Append(Tweens::Scale(t, base, 0.5f));
  for (engine::Renderer* r : effect->GetComponentsInChildren<engine::Renderer>()) {
    engine::Material* m = r->material();
    if (!m || !m->HasProperty(kEmission)) continue;
    // The glow starts at 2 and fades to 0.5 in 1.5 s, well before the effect is destroyed after 3
    // s.
    m->SetColor(kEmission, Color(2, 2, 2, 2));
    Tweens::MaterialColor(*m, kEmission, Color(0.5f, 0.5f, 0.5f, 0.5f), 1.5f);
  }
  engine::Destroy(effect, 3);
}

void DestroyBox::SpawnDebris(Vector3 c) {
  if (debrisPrefabs.empty() || debrisCount <= 0) return;
  const Vector3 scale = transform().localScale();
  const float size = scale.magnitude();
  for (int i = 0; i < debrisCount; ++i) {
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(debrisPrefabs.size())));
    const Ref<GameObject>& entry = debrisPrefabs[pick];
    // An empty entry uses up its turn, so fewer than debrisCount pieces may appear.
    if (!entry) continue;
    const Vector3 offset(engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(-0.5f, 0.5f),
                         engine::Random::Range(-0.5f, 0.5f));
    GameObject* piece = engine::Instantiate(*entry, c + offset * size * 0.5f, engine::Random::rotation());
    piece->transform().set_localScale(scale * engine::Random::Range(0.1f, 0.3f));
    auto* body = piece->GetComponent<engine::Rigidbody>();
    if (!body) body = piece->AddComponent<engine::Rigidbody>();
    // The y part is drawn from 0.5 to 1 while x and z may be negative, so every piece is thrown
    // upwards. Normalizing leaves the impulse strength to debrisForce alone.
    const Vector3 direction = Vector3(engine::Random::Range(-1.f, 1.f), engine::Random::Range(0.5f, 1.f),
                                      engine::Random::Range(-1.f, 1.f))
                                  .normalized();
    body->AddForce(direction * debrisForce, engine::ForceMode::Impulse);
    body->set_angularVelocity(Vector3(engine::Random::Range(-debrisRotationSpeed, debrisRotationSpeed),
                                      engine::Random::Range(-debrisRotationSpeed, debrisRotationSpeed),
                                      engine::Random::Range(-debrisRotationSpeed, debrisRotationSpeed)));
    if (body->velocity().magnitude() > maxDebrisSpeed)
      body->set_velocity(body->velocity().normalized() * maxDebrisSpeed);
    engine::Destroy(piece, debrisLifetime);
  }
}

ENGINE_REGISTER_COMPONENT(DestroyBox)

// ---- MatchEffect --------------------------------------------------------------------------------------------------

void MatchEffect::Awake() {
  effectRenderer = GetComponent<engine::Renderer>();
  // The object's own renderer comes first and a child's is only the fallback. With neither,
  // PlayEffect skips the colour but still pops and destroys the object.
  if (!effectRenderer) effectRenderer = GetComponentInChildren<engine::Renderer>();
}

void MatchEffect::PlayEffect(int itemType) {
  const Color c = MatchEffectColor(static_cast<ItemType>(itemType));
  // Both fields are overwritten from the type's colour, so values set in content do not survive
  // this call. Only alpha differs between them, which makes the tween a pure fade.
  startColor = Color(c.r, c.g, c.b, 1);
  endColor = Color(c.r, c.g, c.b, 0);
  if (effectRenderer)
    if (engine::Material* m = effectRenderer->material()) {
      m->set_color(startColor);
      Tweens::MaterialColor(*m, endColor, duration).SetEase(Ease::InOutQuad);
    }
  engine::Transform& t = transform();
  // The pop peaks at maxScale times the size the effect was given (the manager doubles it at a box).
  const Vector3 peak = t.localScale() * maxScale;
  // The scale may be zeroed only after peak has been read from it, or the pop would have no size.
  t.set_localScale(Vector3::zero());
  engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(&t);
  s.Append(Tweens::Scale(t, peak, duration * 0.5f).SetEase(Ease::OutQuad));
  s.Append(Tweens::Scale(t, Vector3::zero(), duration * 0.5f).SetEase(Ease::InQuad));
  // The extra 0.1 s lets both halves finish first: with a duration of 0.5 the pop grows for 0.25
  // s, shrinks for 0.25 s, and the object goes at 0.6 s.
  engine::Destroy(&gameObject(), duration + 0.1f);
}

ENGINE_REGISTER_COMPONENT(MatchEffect)

}  // namespace yorvane
