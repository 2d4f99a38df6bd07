#include "games/action/talvesk/castle.h"

#include "engine/content/instantiate.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace talvesk {

using engine::Ref;
using engine::Routine;
using engine::Vector3;

void Castle::Awake() {
  engine::Time::set_timeScale(1);
  originalScale_ = transform().localScale();
  castleCollider = GetComponent<engine::Collider>();
  meshRenderer = GetComponent<engine::MeshRenderer>();
}

void Castle::TakeDamage(int damage) {
  if (fallen_) return;
  hitPoint -= damage;
  if (hitPoint > 0) {
    HitReaction();
    return;
  }
  fallen_ = true;
  if (isPlayerCastle)
    StartRoutine(FallSequence(gameOverCanvas, 1.f));
  else if (isEnemyCastle)
    StartRoutine(FallSequence(gameClearCanvas, 0.7f));
}

void Castle::HitReaction() {
  if (castleAttackEffectPrefab)
    engine::Instantiate(*castleAttackEffectPrefab, transform().position() + Vector3(0, effectYOffset, 0),
                        engine::Quaternion::identity());
  // A shake starts from where the castle stands; one begun mid-shake would end off its place, so the running one
  // is finished first.
  shake_.Complete();
  shake_ = engine::Tweens::ShakePosition(transform(), 0.5f, Vector3(0.25f, 0, 0.25f), 1, 90, false, true);
  engine::Sequence pulse = engine::Tweens::NewSequence();
  pulse.Append(engine::Tweens::Scale(transform(), originalScale_ * 1.05f, 0.2f))
      .AppendInterval(0.2f)
      .Append(engine::Tweens::Scale(transform(), originalScale_, 0.1f))
      .AppendInterval(0.2f);
  pulse.SetTarget(&transform());
}

Routine Castle::FallSequence(Ref<engine::GameObject> screen, float realSecondsToFreeze) {
  // Only the model and its collider go: the component's routine must keep running.
  if (meshRenderer) meshRenderer->set_enabled(false);
  if (castleCollider) castleCollider->set_enabled(false);
  if (Flag) Flag->SetActive(false);
  co_await engine::Seconds(0.5f);
  ShowEndScreen(screen);
  co_await engine::RealSeconds(realSecondsToFreeze);
  engine::Time::set_timeScale(0);
}

ENGINE_REGISTER_COMPONENT(Castle)

}  // namespace talvesk
