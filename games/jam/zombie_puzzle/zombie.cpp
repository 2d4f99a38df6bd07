/*
 * Runs a stage from the zombies' walk-in to its end. Start sends the zombies toward their scene
 * positions and begins the opening routine; Update then waits for the bullet manager's fired flag
 * and weighs the tagged bullets left against the isDead flags that OnBulletHit sets. The result
 * can start the game-over or the clear routine, which step through cameras, animations and panels
 * on timed waits. Separately, a pose component turns a model when its animator changes state.
 */
#include "games/jam/zombie_puzzle/zombie.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "games/jam/zombie_puzzle/bullet.h"

namespace zombie_puzzle {

using engine::Vector3;

namespace {
constexpr const char* kZombieDownText = "Zombie down!";
constexpr const char* kGameOverText = "Game Over!";
constexpr const char* kGameClearText = "Game Clear!";
constexpr int kOpeningMainPriority = 1;
constexpr int kPlayPriority = 15;
constexpr int kGameOverPriority = 25;
constexpr float kWalkIn = 3;
constexpr float kWalkInSpread = 0.8f;
constexpr float kWalkInSeconds = 1;
}  // namespace

void Zombie::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void Zombie::OnBulletHit() {
  if (isDead) return;
  engine::Log::Info(kZombieDownText);
  isDead = true;
  if (audioSource && dead) audioSource->PlayOneShot(dead);
  if (animator) animator->Play("Dead");
  if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->set_enabled(false);
}

void Zombie::AttackPlayer() {
  if (animator) animator->Play("Attack");
}

void ZombieManager::Awake() {
  if (mainCamera) mainCamera->Priority = kOpeningMainPriority;
}

void ZombieManager::Start() {
  if (playerObject) playerAnimator = playerObject->GetComponent<engine::Animator>();
  ZombieAnimator = GetComponent<engine::Animator>();
  MoveZombiesToStartPosition();
  // One set entry is enough to run the opening, and the break keeps it to a single run; with none,
  // mainCamera stays at its opening priority.
  for (const engine::Ref<Zombie>& zombie : zombies) {
    if (!zombie) continue;
    StartRoutine(moveCamera());
    break;
  }
}

void ZombieManager::PlayPlayer(const std::string& state) {
  // Only when the player's animator was found: a scene without one still fires and clears.
  if (playerAnimator) playerAnimator->Play(state);
}

bool ZombieManager::IsAnyZombieAlive() const {
  // An empty list, or one with only unset entries, counts as nobody alive.
  for (const engine::Ref<Zombie>& zombie : zombies)
    if (zombie && !zombie->isDead) return true;
  return false;
}

void ZombieManager::MoveZombiesToStartPosition() {
  for (const engine::Ref<Zombie>& zombie : zombies) {
    if (!zombie) continue;
    engine::Transform& t = zombie->transform();
    // The scene position is kept as the goal before the zombie is shifted: one placed at x 2, z 5
    // with r 0.5 starts at x 2.5, z 8 and walks back in 1 s.
    const Vector3 place = t.position();
    const float r = engine::Random::Range(-kWalkInSpread, kWalkInSpread);
    t.set_position({place.x + r, place.y, place.z + kWalkIn});
    engine::Tweens::Move(t, place, kWalkInSeconds).SetEase(engine::Ease::Linear);
  }
}

// Counted from its start, the camera changes at 0.1 s, the fence turns at 0.25 s, the effects
// appear at 0.45 s as that turn ends, and "Angry" plays at 0.85 s.
engine::Routine ZombieManager::moveCamera() {
  co_await engine::Seconds(0.1f);
  if (mainCamera) mainCamera->Priority = kPlayPriority;
  co_await engine::Seconds(0.15f);
  if (fenceObject) engine::Tweens::Rotate(fenceObject->transform(), Vector3(-90, 0, 0), 0.2f);
  co_await engine::Seconds(0.2f);
  if (fenceEffect1) fenceEffect1->SetActive(true);
  if (fenceEffect2) fenceEffect2->SetActive(true);
  co_await engine::Seconds(0.4f);
  PlayPlayer("Angry");
}

void ZombieManager::Update() {
  const BulletManager* bullets = BulletManager::Instance.get();
  // Before the first shot there are no bullets either, which would otherwise read as a game over.
  if (!bullets || !bullets->bulletsFired) return;
  const std::size_t inPlay = engine::GameObject::FindGameObjectsWithTag(kBulletTag).size();
  const bool alive = IsAnyZombieAlive();
  if (inPlay == 0 && alive && !gameOverStarted) {
    gameOverStarted = true;
    engine::Log::Info(kGameOverText);
    StartRoutine(ZombiesAttack());
  }
  if (inPlay > 0 && !alive && !clearStarted) {
    clearStarted = true;
    engine::Log::Info(kGameClearText);
    StartRoutine(GameClear());
  }
}

Vector3 ZombieManager::RingPlace(Vector3 p, int k) const {
  // The full list size sets the spacing, fallen zombies included: with 4 entries, k 1 gives 90
  // degrees, which is 0.25 along +x from the player.
  const float theta = 360.f / static_cast<float>(zombies.size()) * static_cast<float>(k) * engine::Mathf::Deg2Rad;
  // Height 0, not the player's: the zombies stand on the ground.
  return {p.x + kCloseIn * std::sin(theta), 0, p.z + kCloseIn * std::cos(theta)};
}

engine::Routine ZombieManager::ZombiesAttack() {
  co_await engine::Seconds(0.5f);
  const Vector3 p = playerObject ? playerObject->transform().position() : transform().position();
  if (gimickObjects) gimickObjects->SetActive(false);
  int k = 0;
  for (const engine::Ref<Zombie>& zombie : zombies) {
    if (!zombie || zombie->isDead) continue;
    // k advances only for living zombies, so they take neighbouring places. The 0.5 s slide is
    // over before the attack, which comes 0.7 s after it starts.
    engine::Tweens::Move(zombie->transform(), RingPlace(p, k++), 0.5f).SetEase(engine::Ease::Linear);
  }
  co_await engine::Seconds(0.2f);
  if (gameOverCamera) gameOverCamera->Priority = kGameOverPriority;
  co_await engine::Seconds(0.5f);
  for (const engine::Ref<Zombie>& zombie : zombies)
    if (zombie && !zombie->isDead) zombie->AttackPlayer();
  if (deadEffect) deadEffect->SetActive(true);
  PlayPlayer("Dead");
  co_await engine::Seconds(0.9f);
  if (gameOverUI) gameOverUI->SetActive(true);
}

engine::Routine ZombieManager::GameClear() {
  PlayPlayer("StageClear");
  if (gimickObjects) gimickObjects->SetActive(false);
  co_await engine::Seconds(0.5f);
  if (clearUI) clearUI->SetActive(true);
}

void AnimatorPose::Update() {
  const engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator || !model) return;
  const std::string now = animator->GetCurrentAnimatorStateInfo(0).name;
  if (now == shown) return;
  // Stored even when no look matches, so an unlisted state leaves the model as it is and coming
  // back to a listed one turns it again.
  shown = now;
  for (const StateLook& look : looks) {
    if (look.state != now) continue;
    engine::Tweens::LocalRotate(*model, look.localEulerAngles, look.seconds);
    return;
  }
}

ENGINE_REGISTER_COMPONENT(Zombie)
ENGINE_REGISTER_COMPONENT(ZombieManager)
ENGINE_REGISTER_COMPONENT(AnimatorPose)

}  // namespace zombie_puzzle
