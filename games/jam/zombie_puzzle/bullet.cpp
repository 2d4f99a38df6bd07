/*
 * Turns one press of the fire button into a volley of flying bullets and carries each bullet
 * through its hits. The press runs a short button animation, then every cannon plays its squash
 * and asks the manager of its own copy for one bullet, which is fired, told its manager and
 * listed. From then on the bullets move themselves per frame, and trigger hits steer them, end
 * them or hand a gate to the manager, which adds or removes bullets. The manager's list is the
 * shared state: bullets enter it when spawned and leave it at removal or from their own OnDestroy.
 */
#include "games/jam/zombie_puzzle/bullet.h"

#include <algorithm>
#include <cstdio>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "games/jam/zombie_puzzle/zombie.h"

namespace zombie_puzzle {

using engine::Quaternion;
using engine::Vector3;

// One instance per copy, set in Awake; bullets and cannons find their manager through these, so a
// cannon that shoots before Awake has run spawns nothing.
engine::Ref<BulletManager> BulletManager::Instance;
engine::Ref<BulletManager1> BulletManager1::Instance;

namespace {
constexpr float kPopUpSeconds = 0.1f;
constexpr float kPopDownSeconds = 0.2f;
constexpr float kRecoil = 0.1f;
constexpr float kRecoilSeconds = 0.2f;
constexpr float kButtonPress = 0.9f;
// Used twice per press, once down and once back up, which makes the press last 0.2 s.
constexpr float kButtonSeconds = 0.1f;

/// Bullets lie along their flight: pitched 90 and turned as the rotation looking along it.
Quaternion Lying(Vector3 direction) {
  // Only yaw and roll come from the look rotation; its pitch is replaced by 90. Flight along +z
  // gives Euler(90, 0, 0), the same rotation the bullets are instantiated with.
  const Vector3 look = Quaternion::LookRotation(direction).eulerAngles();
  return Quaternion::Euler(90, look.y, look.z);
}

void Spawn(const engine::Ref<engine::GameObject>& effect, Vector3 at) {
  if (effect) engine::Instantiate(*effect, at, Quaternion::identity());
}
}  // namespace

// The result is not clamped: Subtract 5 from 3 answers -2, and the caller copes with that. A
// gateType outside the three values leaves the count as it is.
std::int32_t Gate::ApplyEffect(std::int32_t count) const {
  switch (gateType) {
    case GateType::Add: return count + value;
    case GateType::Subtract: return count - value;
    case GateType::Multiply: return count * value;
  }
  return count;
}

Vector3 Bumper::GetDirectionVector() const {
  switch (bumpDirection) {
    case Direction::Up: return {0, 0, 1};
    case Direction::Down: return {0, 0, -1};
    case Direction::Left: return {-1, 0, 0};
    case Direction::Right: return {1, 0, 0};
  }
  return Vector3::zero();
}

BulletManagerBase* BulletBase::manager() const { return spawnedBy.get(); }

// Home answers the copy's current Instance, while manager() answers whoever called SetManager.
// Home therefore works before SetManager and for bullets added by a gate, which have no manager.
BulletManagerBase* Bullet::Home() const { return BulletManager::Instance.get(); }
BulletManagerBase* Bullet1::Home() const { return BulletManager1::Instance.get(); }

void BulletBase::Face(Vector3 direction) {
  if (direction.sqrMagnitude() > 0) transform().set_rotation(Lying(direction));
}

// Normalizing keeps the pace equal to speed whatever the length of the given direction. A
// direction within kStill becomes zero: the bullet counts as fired but stays in place and keeps
// its rotation, since Face ignores a zero vector.
void BulletBase::Launch(Vector3 direction, const engine::Ref<engine::AudioClip>& clip) {
  travelDirection = direction.magnitude() > kStill ? direction.normalized() : Vector3::zero();
  isFired = true;
  if (audioSource && clip) audioSource->PlayOneShot(clip);
  Face(travelDirection);
}

// Reports to Home and not to manager(), because SpawnBullet calls this before SetManager.
void BulletBase::Fire(Vector3 direction) {
  Launch(direction, fire);
  if (BulletManagerBase* home = Home()) home->BulletFired();
}

void BulletBase::AddFire(Vector3 direction) { Launch(direction, addBullet); }

void BulletBase::SetManager(BulletManagerBase* by) {
  spawnedBy = by;
  engine::Log::Info(ManagerSetText());
}

void BulletBase::Update() {
  if (isFired) transform().set_position(transform().position() + travelDirection * speed * engine::Time::deltaTime());
}

// The order of the tests decides what an object with several roles does: gate first, then
// obstacle, bumper and zombie. An added bullet fails the gate test and falls through to the
// others.
void BulletBase::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& hit = other.gameObject();
  const Vector3 at = transform().position();
  if (const Gate* gate = hit.GetComponent<Gate>(); gate && isInitialBullet) {
    if (BulletManagerBase* by = manager()) by->OnGatePassed(*gate, at, travelDirection);
    return;
  }
  if (hit.CompareTag(kObstacleTag)) {
    Spawn(obstacleHitEffect, at);
    StartRoutine(DestroyBullet());
    return;
  }
  if (const Bumper* bumper = hit.GetComponent<Bumper>()) {
    if (audioSource && bumperHit) audioSource->PlayOneShot(bumperHit);
    Spawn(bumperHitEffect, at);
    // Replaces the direction outright, so the outcome does not depend on the angle at which the
    // bullet came in.
    travelDirection = bumper->GetDirectionVector();
    Face(travelDirection);
    return;
  }
  if (hit.CompareTag(kZombieTag)) {
    if (Zombie* zombie = hit.GetComponent<Zombie>()) {
      Spawn(zombieHitEffect, at);
      zombie->OnBulletHit();
      StartRoutine(ZombieHit());
    }
  }
}

engine::Routine BulletBase::DestroyBullet() {
  if (audioSource && obstacleHit) audioSource->PlayOneShot(obstacleHit);
  // The bullet keeps flying during this wait, about 0.125 units at the default speed of 2.5.
  co_await engine::Seconds(kDeathSeconds);
  engine::Destroy(&gameObject());
}

engine::Routine BulletBase::ZombieHit() {
  co_await engine::Seconds(kDeathSeconds);
  engine::Destroy(&gameObject());
}

void BulletBase::OnDestroy() {
  if (BulletManagerBase* home = Home()) home->UnregisterBullet(this);
  // The second call is needed only when the spawning manager is not the current Instance;
  // otherwise the bullet has already left that list.
  if (BulletManagerBase* by = manager(); by && by != Home()) by->UnregisterBullet(this);
}

void BulletManager::Awake() { KeepFirst(Instance, this); }

void BulletManager1::Awake() { KeepFirst(Instance, this); }

// Skips dead references and bullets added by gates, so a gate's arithmetic works on live cannon
// bullets alone.
int BulletManagerBase::InitialCount() const {
  return static_cast<int>(std::count_if(bullets.begin(), bullets.end(),
                                        [](const engine::Ref<BulletBase>& b) { return b && b->isInitialBullet; }));
}

void BulletManagerBase::SpawnBullet(Vector3 start, Vector3 direction, int count) {
  char text[160];
  std::snprintf(text, sizeof text, "Spawning %d bullets at %s in direction %s", count, start.ToString().c_str(),
                direction.ToString().c_str());
  engine::Log::Info(text);
  if (!bulletPrefab) return;
  for (int i = 1; i <= count; ++i) {
    // Counting from 1 puts even the first bullet 0.115 behind the start, along world -z whatever
    // the direction.
    engine::GameObject* made = engine::Instantiate(*bulletPrefab, Vector3(start.x, start.y, start.z - kSpawnSpacing * i),
                                                   Quaternion::Euler(90, 0, 0));
    BulletBase* bullet = made ? BulletOn(*made) : nullptr;
    if (!bullet) continue;
    bullet->Fire(direction);
    bullet->SetManager(this);
    RegisterBullet(bullet);
  }
}

// With one cannon bullet, Multiply 3 gives a = 1 and b = 3, so two are added; Subtract 1 gives b =
// 0, so one is removed. An equal result changes nothing.
void BulletManagerBase::OnGatePassed(const Gate& gate, Vector3 position, Vector3 direction) {
  const int a = InitialCount();
  const int b = gate.ApplyEffect(a);
  if (b > a) AddBullets(position, direction, b - a);
  if (b < a) RemoveBullets(a - b);
}

void BulletManagerBase::AddBullets(Vector3 p, Vector3 direction, int count) {
  float z0 = p.z;
  bool any = false;
  for (const engine::Ref<BulletBase>& b : bullets) {
    if (!b) continue;
    const float z = b->transform().position().z;
    // The first live bullet replaces p.z outright; p.z serves only when no live bullet is listed.
    z0 = any ? std::max(z0, z) : z;
    any = true;
  }
  if (!bulletPrefab) return;
  for (int i = 1; i <= count; ++i) {
    engine::GameObject* made =
        engine::Instantiate(*bulletPrefab, Vector3(p.x, p.y, z0 - kAddSpacing * i), Quaternion::Euler(90, 0, 0));
    BulletBase* bullet = made ? BulletOn(*made) : nullptr;
    if (!bullet) continue;
    bullet->AddFire(direction);
    // Must be cleared, as the field defaults to true: otherwise the added bullet would count in
    // InitialCount. SetManager is not called here, so manager() stays null for it.
    bullet->isInitialBullet = false;
    RegisterBullet(bullet);
    engine::Transform& t = bullet->transform();
    // Read before the tween starts, so the pop returns to the prefab's own scale after 0.3 s.
    const Vector3 scale = t.localScale();
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, scale * kPopScale, kPopUpSeconds).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tweens::Scale(t, scale, kPopDownSeconds).SetEase(engine::Ease::OutQuad))
        .SetTarget(&t);
  }
}

// The count must not be negative; OnGatePassed passes only positive ones. It may exceed the list:
// 3 cannon bullets at Subtract 5 ask for 3 - (-2) = 5, and the minimum limits that to what is
// listed.
void BulletManagerBase::RemoveBullets(int count) {
  const int n = std::min<int>(count, static_cast<int>(bullets.size()));
  // The victims are copied and erased before any is destroyed, because their OnDestroy calls
  // UnregisterBullet, which edits the same list.
  const std::vector<engine::Ref<BulletBase>> oldest(bullets.begin(), bullets.begin() + n);
  bullets.erase(bullets.begin(), bullets.begin() + n);
  for (const engine::Ref<BulletBase>& b : oldest)
    if (b) engine::Destroy(&b->gameObject());
}

// Ignores null and bullets already listed; new ones go to the end, which keeps the oldest first
// for RemoveBullets.
void BulletManagerBase::RegisterBullet(BulletBase* bullet) {
  if (!bullet) return;
  for (const engine::Ref<BulletBase>& b : bullets)
    if (b.get() == bullet) return;
  bullets.emplace_back(bullet);
}

void BulletManagerBase::UnregisterBullet(BulletBase* bullet) {
  // Sweeps out dead references along with the given bullet; a bullet no longer listed is no error.
  std::erase_if(bullets, [bullet](const engine::Ref<BulletBase>& b) { return !b || b.get() == bullet; });
}

// Shoot scales relative to this value, so Start has to run before the first shot.
void CannonBase::Start() { originalScale = transform().localScale(); }

void CannonBase::Shoot() {
  engine::Tweens::PunchPosition(transform(), transform().forward() * -kRecoil, kRecoilSeconds, 10, 1);
  if (missleEffect) missleEffect->SetActive(false);
  // The bullet leaves only when the squash ends, 0.15 + 0.15 + 0.1 = 0.4 s later; the reference
  // lets the callback notice that the cannon has gone by then.
  const engine::Ref<CannonBase> self(this);
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(transform(), originalScale * 0.7f, 0.15f))
      .Append(engine::Tweens::Scale(transform(), originalScale * 1.2f, 0.15f))
      .Append(engine::Tweens::Scale(transform(), originalScale, 0.1f))
      .OnComplete([self] {
        if (!self) return;
        if (BulletManagerBase* home = self->Home()) {
          // The shoot point gives only the position, with the cannon's own as fallback; the
          // direction is the cannon's forward in either case.
          const engine::Transform& from = self->shootPoint ? *self->shootPoint : self->transform();
          home->SpawnBullet(from.position(), self->transform().forward(), 1);
        }
        if (self->missleEffect) self->missleEffect->SetActive(true);
      });
}

void CannonManager::Start() {
  if (playerObject) playerAnimator = playerObject->GetComponent<engine::Animator>();
  StartRoutine(FireButton());
}

engine::Routine CannonManager::FireButton() {
  if (fireButton) fireButton->SetActive(false);
  co_await engine::Seconds(kButtonDelaySeconds);
  if (!fireButton) co_return;
  // Taken before the button is shown and can be pressed, since PressAndFire shrinks and restores
  // the button relative to it.
  originalScale = fireButton->transform().localScale();
  fireButton->SetActive(true);
}

void CannonManager::FireAllCannons() {
  // The button stays up for the 0.2 s of its press; one press makes the one volley of the game.
  if (pressed) return;
  pressed = true;
  StartRoutine(PressAndFire());
}

// Without a button both waits are skipped and the volley starts at once. With one, the cannons
// start after 0.2 s and their bullets appear 0.4 s after that.
engine::Routine CannonManager::PressAndFire() {
  if (fireCamera) fireCamera->Priority = kFirePriority;
  if (fireButton) {
    co_await engine::Completion(
        engine::Tweens::Scale(fireButton->transform(), originalScale * kButtonPress, kButtonSeconds));
  }
  // A player without an animator still fires.
  if (playerAnimator) playerAnimator->Play("Attack");
  // Tested again because the button may have been destroyed during the wait above.
  if (fireButton)
    co_await engine::Completion(engine::Tweens::Scale(fireButton->transform(), originalScale, kButtonSeconds));
  if (fireButton) fireButton->SetActive(false);
  if (fireCamera) fireCamera->Priority = kFirePriority;
  for (const engine::Ref<Cannon>& cannon : cannons)
    if (cannon) cannon->Fire();
  for (const engine::Ref<Cannon1>& cannon : cannon1s)
    if (cannon) cannon->Fire1();
}

// Only the concrete types are registered; the shared bases are abstract and cannot be created.
ENGINE_REGISTER_COMPONENT(Gate)
ENGINE_REGISTER_COMPONENT(Bumper)
ENGINE_REGISTER_COMPONENT(Bullet)
ENGINE_REGISTER_COMPONENT(Bullet1)
ENGINE_REGISTER_COMPONENT(BulletManager)
ENGINE_REGISTER_COMPONENT(BulletManager1)
ENGINE_REGISTER_COMPONENT(Cannon)
ENGINE_REGISTER_COMPONENT(Cannon1)
ENGINE_REGISTER_COMPONENT(CannonManager)

}  // namespace zombie_puzzle
