/*
 * Runs a round of colour-matched shooting through coroutines that share the enemy list, the spots
 * and gameEnded. Enemies are sent down the path one after another while a scan looks for filled
 * spots whose box matches the current enemy. Each match starts a shot sequence that turns the
 * gunner, flies a bullet and deals damage until the bullets or the match run out. The round ends
 * in a clear when the enemy list holds nobody, or in a loss when an enemy reports reaching its
 * goal, whichever sets gameEnded first.
 */
#include "games/jam/brastil/brastil_manager.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "games/jam/brastil/bullet_drag_physics.h"

namespace brastil {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

engine::Ref<BrastilManager> BrastilManager::Instance;

namespace {
constexpr float kBulletSpacingSeconds = 0.2f;
constexpr float kTurnSeconds = 0.1f;
constexpr float kReloadSeconds = 0.15f;
constexpr float kAfterShotSeconds = 0.1f;
constexpr float kAfterHitSeconds = 0.35f;
constexpr float kFlightSeconds = 0.2f;
constexpr float kHideBulletAt = 0.18f;
constexpr float kEndDelaySeconds = 0.3f;
constexpr float kAttackSeconds = 0.2f;
constexpr float kLoseScale = 0.3f;

void SetRenderers(engine::GameObject& object, bool on) {
  for (auto* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) renderer->set_enabled(on);
}

// Lets BulletSpots return a reference even while spotList is unset.
const std::vector<Ref<BulletSpot>> kNoSpots;
}  // namespace

void BrastilManager::Awake() {
  Instance = this;
  if (playerTransform) playerAnimator = playerTransform->GetComponent<engine::Animator>();
  if (!playerAnimator) engine::Log::Error(kMissingAnimator);
  // Undoes a scale left by an earlier run, such as kLoseScale when the scene is left in the middle
  // of the lose sequence.
  engine::Time::set_timeScale(1);
}

void BrastilManager::Start() {
  StartRoutine(FastOpening());
  spotList = BulletSpotManager::Instance.get();
  if (!spotList) throw engine::MissingReference("BulletSpotManager.Instance");
  StartRoutine(ShootingScan());
  StartRoutine(StartEnemies());
}

const std::vector<Ref<BulletSpot>>& BrastilManager::BulletSpots() const {
  return spotList ? spotList->bulletSpots : kNoSpots;
}

engine::RoutineHandle BrastilManager::PlaySlowMotion() { return StartRoutine(kit::SlowMotion::Play(kSlowMotion)); }

void BrastilManager::PlayOnce(const Ref<engine::AudioClip>& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

// ---- Opening and enemy starts ---------------------------------------------------------------------------------------

engine::Routine BrastilManager::FastOpening() {
  co_await engine::RealSeconds(0.5f);
  engine::Time::set_timeScale(kOpeningScale);
  // Counted in real seconds, so the scale set just above does not change how long the opening
  // lasts.
  co_await engine::RealSeconds(2.5f);
  engine::Time::set_timeScale(1);
}

engine::Routine BrastilManager::StartEnemies() {
  // Every enemy is placed on the first point when it starts, so without a path none can start.
  if (enemyWaypoints.empty()) {
    engine::Log::Error(kNoWaypoints);
    co_return;
  }
  // Indexes stay valid across the waits because RemoveEnemyFromList empties entries without
  // erasing them. An empty entry costs no interval.
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    if (!enemies[i]) continue;
    enemies[i]->StartMovement(enemyWaypoints);
    co_await engine::Seconds(enemyStartInterval);
  }
}

// Picks by list order, not distance: with Red before Blue and both walking, Blue boxes hold their
// fire until Red's hitPoint is 0. The hitPoint test passes over an enemy that is dying but still
// walking.
BrastilEnemy* BrastilManager::GetCurrentEnemy() const {
  for (const Ref<BrastilEnemy>& enemy : enemies)
    if (enemy && enemy->hasStartedMovement && enemy->hitPoint > 0) return enemy.get();
  return nullptr;
}

// ---- Shooting -------------------------------------------------------------------------------------------------------

engine::Routine BrastilManager::ShootingScan() {
  while (!gameEnded) {
    co_await engine::Seconds(kScanSeconds);
    // Index by index: a seated box may join the list's spots while the scan waits between them.
    for (std::size_t i = 0; i < BulletSpots().size(); ++i) {
      const Ref<BulletSpot> spot = BulletSpots()[i];
      if (!spot || !spot->IsFilled()) continue;
      const Ref<BulletDragPhysics> box = spot->CurrentBullet();
      if (!box) continue;
      BrastilEnemy* target = GetCurrentEnemy();
      if (target && target->enemyColor == box->bulletColor && !spot->IsShooting) {
        // Set before the start, so that a sequence ending without any wait still has the last word
        // when it resets the flag.
        spot->IsShooting = true;
        StartRoutine(ShotSequence(box, spot));
        co_await engine::Seconds(kBulletSpacingSeconds);
      }
    }
  }
}

// Takes its references by value, since the coroutine outlives the scan's locals. Objects can
// vanish during any wait, hence the repeated tests. The target is chosen afresh for each bullet,
// so one box can go on to the next enemy of its colour.
engine::Routine BrastilManager::ShotSequence(Ref<BulletDragPhysics> box, Ref<BulletSpot> spot) {
  while (!gameEnded && box) {
    const Ref<BrastilEnemy> target = GetCurrentEnemy();
    if (!target || target->enemyColor != box->bulletColor) break;
    const Ref<engine::GameObject> bullet = box->GetAvailableBullet();
    if (!bullet) break;

    if (shootSpot) bullet->transform().set_position(shootSpot->position());
    bullet->transform().SetParent(nullptr, true);
    bullet->SetActive(true);
    // Halved after detaching: without a parent, local scale is world scale.
    bullet->transform().set_localScale(bullet->transform().localScale() * 0.5f);
    SetRenderers(*bullet, false);

    co_await TurnGunner(target->transform().position());
    PlayOnce(reloadSound);
    co_await engine::Seconds(kReloadSeconds);

    if (bullet) SetRenderers(*bullet, true);
    PlayOnce(shootSound);
    co_await FlyBullet(bullet, target);

    if (!box) break;
    // The bullet is spent even when the target vanished in flight; only the effect and damage
    // below depend on the target.
    box->RemoveBullet(bullet.get());
    co_await engine::Seconds(kAfterShotSeconds);
    if (target) {
      if (destroyEffectPrefab)
        engine::Instantiate(*destroyEffectPrefab, target->transform().position(), Quaternion::identity());
      target->TakeDamage(1);
    }
    co_await engine::Seconds(kAfterHitSeconds);
  }
  if (!spot) co_return;
  // The breaks above all lead here, because a spot left with IsShooting set would be skipped by
  // later scans. A box that still has bullets stays seated, and a later scan can start it again.
  const bool empty = !box || std::none_of(box->bulletsInBox.begin(), box->bulletsInBox.end(),
                                          [](const Ref<engine::GameObject>& b) { return static_cast<bool>(b); });
  if (empty) spot->ClearSpot();
  spot->IsShooting = false;
}

engine::Routine BrastilManager::TurnGunner(Vector3 target) {
  if (!playerTransform) co_return;
  const Quaternion start = playerTransform->rotation();
  Vector3 direction = (target - playerTransform->position()).normalized();
  // Flattened to keep the gunner upright. A target straight above or below leaves no direction, so
  // the gunner keeps its rotation.
  direction.y = 0;
  const Quaternion end = direction.sqrMagnitude() > 0 ? Quaternion::LookRotation(direction) : start;
  float elapsed = 0;
  while (playerTransform) {
    // The pass after the time is up writes end itself, so the turn finishes exactly there whatever
    // the size of the last step.
    if (elapsed >= kTurnSeconds) {
      playerTransform->set_rotation(end);
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    playerTransform->set_rotation(Quaternion::Slerp(start, end, elapsed / kTurnSeconds));
    co_await engine::NextFrame();
  }
}

// Aims at where the target stands at launch and does not follow it; with a shootSpot, its height
// keeps the flight level.
engine::Routine BrastilManager::FlyBullet(Ref<engine::GameObject> bullet, Ref<BrastilEnemy> target) {
  if (!bullet || !target) co_return;
  const Vector3 from = bullet->transform().position();
  Vector3 to = target->transform().position();
  if (shootSpot) {
    to.y = shootSpot->position().y;
    bullet->transform().set_rotation(shootSpot->rotation());
  }
  float elapsed = 0;
  bool hidden = false;
  while (elapsed < kFlightSeconds) {
    if (!bullet || !target) co_return;
    elapsed += engine::Time::deltaTime();
    bullet->transform().set_position(Vector3::Lerp(from, to, std::clamp(elapsed / kFlightSeconds, 0.f, 1.f)));
    // With 16 ms frames this first holds on the 12th step (0.192 s); the 13th reaches 0.208 s,
    // which the clamp above turns into 1.
    if (!hidden && elapsed >= kHideBulletAt) {
      SetRenderers(*bullet, false);
      hidden = true;
    }
    co_await engine::NextFrame();
  }
  if (bullet) bullet->transform().set_position(to);
}

// ---- Ends -----------------------------------------------------------------------------------------------------------

void BrastilManager::RemoveEnemyFromList(BrastilEnemy* enemy) {
  // Entries are emptied even after the end, but only a running round can be cleared. Enemies still
  // waiting to start count as remaining.
  for (Ref<BrastilEnemy>& entry : enemies)
    if (enemy && entry.raw() == enemy) entry.reset();
  if (gameEnded) return;
  if (std::any_of(enemies.begin(), enemies.end(), [](const Ref<BrastilEnemy>& e) { return static_cast<bool>(e); }))
    return;
  gameEnded = true;
  StartRoutine(ClearSequence());
}

engine::Routine BrastilManager::ClearSequence() {
  if (fingerUI) fingerUI->SetActive(false);
  co_await engine::Seconds(kEndDelaySeconds);
  if (gameClearCanvas) gameClearCanvas->SetActive(true);
}

void BrastilManager::OnEnemyReachedGameOverSpot(BrastilEnemy* enemy) {
  if (gameEnded) return;
  gameEnded = true;
  engine::Log::Info("GameOver処理開始");
  StartRoutine(LoseSequence(enemy));
}

engine::Routine BrastilManager::LoseSequence(Ref<BrastilEnemy> enemy) {
  if (enemy) enemy->PlayAttackAnimation();
  co_await engine::Seconds(kAttackSeconds);
  if (hitEffectPrefab && playerTransform)
    engine::Instantiate(*hitEffectPrefab, playerTransform->position(), Quaternion::identity());
  engine::Time::set_timeScale(kLoseScale);
  // Without an animator the gunner cannot fall; the end must still come.
  if (playerAnimator) playerAnimator->Play("Dead");
  if (fingerUI) fingerUI->SetActive(false);
  co_await engine::Seconds(kEndDelaySeconds);
  // Normal speed returns before the canvas shows, so the slowdown covers only the fall.
  engine::Time::set_timeScale(1);
  if (gameOverCanvas) gameOverCanvas->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(BrastilManager)

}  // namespace brastil
