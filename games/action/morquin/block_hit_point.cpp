/*
 * Supplies the block's own behaviour to the hooks of its bounty-enemy base: finding parts, the hit
 * pop, the burst and the game-over scene. FetchParts has to come first, since it records the
 * resting scale that OnHit returns to and freezes the player that GameOverPrelude later releases.
 * The label is refreshed through ShowHitPoints at the start, on a hit and at death.
 */
#include "games/action/morquin/block_hit_point.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "games/action/morquin/bomb_spawner.h"
#include "kit/pre_broken_swap.h"

namespace morquin {

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BlockHitPoint)

void BlockHitPoint::FetchParts() {
  meshRenderer = GetComponent<engine::MeshRenderer>();
  if (!meshRenderer) engine::Log::Error("MeshRenderer component is missing on " + gameObject().name());
  hitPointText = GetComponentInChildren<engine::TextMesh>();
  if (!hitPointText) engine::Log::Error("Hit point label is missing on " + gameObject().name());
  ShowHitPoints();
  // Recorded before a hit can pop the block, so it is the true resting scale.
  originalScale_ = transform().localScale();
  if (!playerObject) return;
  playerAnimator = playerObject->GetComponent<engine::Animator>();
  if (!playerAnimator) engine::Log::Warning(kMissingAnimator);
  playerRigidbody = playerObject->GetComponent<engine::Rigidbody>();
  if (!playerRigidbody) engine::Log::Warning(kMissingBody);
  // The player stands still until a block knocks it down.
  if (playerRigidbody) playerRigidbody->isKinematic = true;
}

void BlockHitPoint::ShowHitPoints() {
  // At zero or below the label goes blank instead of showing the number.
  if (hitPointText) hitPointText->text = hitPoint > 0 ? std::to_string(hitPoint) : std::string();
}

void BlockHitPoint::OnHit() {
  engine::Ref<engine::Transform> self(&transform());
  // Taken from the stored scale, not the current one: a hit landing at the 1.5 x peak of a pop
  // would otherwise aim for 2.25 x.
  const Vector3 rest = originalScale_;
  const float half = animationDuration;
  // The callback captures a checked reference and copied values instead of `this`, as the block
  // may be destroyed before the first half ends.
  engine::Tweens::Scale(transform(), rest * scaleAmount, half).SetEase(engine::Ease::OutQuad).OnComplete([self, rest, half] {
    if (self) engine::Tweens::Scale(*self, rest, half).SetEase(engine::Ease::OutQuad);
  });
  ShowHitPoints();
}

void BlockHitPoint::DeathVisuals() {
  ShowHitPoints();
  // Only the renderer and collider go off. The object stays active because the Fracture child sits
  // under it and would vanish with it.
  if (meshRenderer) meshRenderer->set_enabled(false);
  if (enemyCollider) enemyCollider->set_enabled(false);
  if (engine::Transform* spikes = transform().Find("Spikes")) engine::Destroy(&spikes->gameObject());
  engine::Transform* fracture = transform().Find("Fracture");
  if (!fracture) return;
  engine::GameObject& pieces = kit::PreBrokenSwap::ShowPrepared(fracture->gameObject(), false);
  engine::Transform& t = pieces.transform();
  // Read before the shrink below, since both tweens are measured from the full size.
  const Vector3 full = t.localScale();
  t.set_localScale(full * 0.5f);
  engine::Ref<engine::Transform> ref(&t);
  engine::Tweens::Scale(t, full * 1.2f, 0.2f).SetEase(engine::Ease::OutQuad).OnComplete([ref, full] {
    if (ref) engine::Tweens::Scale(*ref, full, 0.1f).SetEase(engine::Ease::OutBounce);
  });
  // The kick is drawn inside the callback, so pieces scatter separately; its upward part lies
  // between 5 and 10, so it never points down.
  kit::PreBrokenSwap::PushEach(pieces, kit::PreBrokenSwap::Pieces::AllBodies, [](engine::Rigidbody&) {
    return Vector3(engine::Random::Range(-10.f, 10.f), engine::Random::Range(5.f, 10.f),
                   engine::Random::Range(-10.f, 10.f));
  });
}

engine::Routine BlockHitPoint::GameOverPrelude() {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  if (bombSpawner) {
    if (auto* spawner = bombSpawner->GetComponent<BombSpawner>()) {
      spawner->StopSpawning();
    } else {
      engine::Log::Warning(kNoSpawnerText);
    }
  }
  if (CautionBarBefore) CautionBarBefore->SetActive(false);
  if (CautionBarAfter) CautionBarAfter->SetActive(true);
  // The upgrade button and panel go before the wait, not with the canvas.
  if (UpGradeButton) UpGradeButton->SetActive(false);
  if (UpGradeUI) UpGradeUI->SetActive(false);
  if (audioSource && breakSound) audioSource->PlayOneShot(breakSound);
  if (playerAnimator) playerAnimator->Play(kFallState);
  // Lifts the kinematic state set in FetchParts, so gravity can pull the player down.
  if (playerRigidbody) playerRigidbody->isKinematic = false;
  // Real seconds keep the pause independent of the time scale; at 1.4, a scaled second would last
  // only about 0.71 s.
  co_await engine::RealSeconds(1.f);
}

}  // namespace morquin
