/*
 * Runs dangers that travel toward a spot and are knocked away when the player touches them. The
 * shared Start secures the sound source and body, then calls FirstFrame, where a car hooks up its
 * trigger zone and a shark starts its timer. Either one later sets isMoving, which lets Update
 * call Travel each frame, while Hit sets isCollided, which blocks it.
 */
#include "games/action/duck/duck_dangers.h"

#include <utility>
#include <vector>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/contacts.h"
#include "engine/render/mesh_renderer.h"

namespace duck {

using engine::Log;
using engine::Vector3;

namespace {
constexpr float kArrived = 1e-10f;  // squared distance counted as at the spot

/// Moves toward `target` by at most `step`; answers whether it is there.
bool StepToward(engine::Transform& t, Vector3 target, float step) {
  // MoveTowards does not pass the target, so a step of 0.5 with 0.3 left lands on it. The test
  // compares squared lengths, which makes kArrived a distance of 0.00001 units.
  t.set_position(Vector3::MoveTowards(t.position(), target, step));
  return (target - t.position()).sqrMagnitude() < kArrived;
}
}  // namespace

void DuckDanger::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) audioSource = AddComponent<engine::AudioSource>();
  rb = GetComponent<engine::Rigidbody>();
  if (!rb) rb = AddComponent<engine::Rigidbody>();
  FirstFrame();
}

void DuckDanger::PlayOnce(const engine::Ref<engine::AudioClip>& clip) {
  if (audioSource) audioSource->PlayOneShot(clip);
}

void DuckDanger::OnCollisionEnter(const engine::Collision& collision) {
  OnAnyContact(collision);
  if (collision.gameObject && collision.gameObject->CompareTag("Player")) Hit(collision);
}

void DuckDanger::Hit(const engine::Collision& collision) {
  if (auto* player = Attacker()) player->PlayAttackAnimation();
  PlayOnce(hitSound);
  const Vector3 contact = collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
  if (hitEffectPrefab) engine::Instantiate(*hitEffectPrefab, contact, engine::Quaternion::identity());
  isMoving = false;
  // Kept apart from isMoving because the zone or the timer can still set isMoving after the hit;
  // Update tests this flag too and does not resume the travel.
  isCollided = true;
  rb->isKinematic = false;
  const Vector3 away = (transform().position() - contact).normalized();
  // The two parts are added without normalising, so each force counts in full: away (1, 0, 0) with
  // hitForce 10 and upwardForce 5 gives (10, 5, 0).
  rb->AddForce(away * hitForce + Vector3::up() * upwardForce, engine::ForceMode::Impulse);
  // Braces keep the draws in x, y, z order.
  Vector3 spin{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)};
  rb->AddTorque(spin.normalized() * torqueForce, engine::ForceMode::Impulse);
  StartRoutine(kit::SlowMotion::Play(SlowMotion()));
  if (FadesOut()) StartRoutine(FadeOut());
}

engine::Routine DuckDanger::FadeOut() {
  co_await engine::Seconds(kFadeDelay);
  std::vector<std::pair<engine::Material*, engine::Color>> recorded;
  for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true))
    for (engine::Material* material : renderer->materials()) recorded.emplace_back(material, material->color());
  // The loop carries no condition so that the pass reaching kFadeLength still writes alpha 0
  // before it breaks. Alpha follows the elapsed time, 0.5 at half the length, and replaces the
  // recorded alpha.
  for (float e = 0;; e += engine::Time::deltaTime()) {
    const float alpha = engine::Mathf::Clamp01(1 - e / kFadeLength);
    for (auto& [material, colour] : recorded) material->set_color({colour.r, colour.g, colour.b, alpha});
    if (e >= kFadeLength) break;
    co_await engine::NextFrame();
  }
  engine::Destroy(&gameObject());
}

void ObstacleActivator::FirstFrame() {
  if (!triggerCollider) return;
  zone_ = triggerCollider->gameObject().AddComponent<TriggerComponent>();
  zoneListener_ = zone_->TriggerEntered.Add(this, [this](engine::Collider& other) { OnZoneEntered(other); });
}

void ObstacleActivator::OnZoneEntered(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  Log::Info("Player entered trigger zone");
  isMoving = true;
  PlayOnce(carSound);
  // With its object off the zone reports no further entry, so the start and its sound happen once.
  zone_->gameObject().SetActive(false);
}

// The listener captures this, so it must not stay registered after the car is gone.
void ObstacleActivator::OnDestroy() {
  // A car removed before the player reached its zone leaves the zone's list.
  if (zone_) zone_->TriggerEntered.Remove(zoneListener_);
}

void TravellingDanger::Update() {
  if (isMoving && !isCollided && spot) Travel(moveSpeed * engine::Time::deltaTime());
}

void ObstacleActivator::Travel(float step) {
  if (StepToward(transform(), spot->position(), step)) isMoving = false;
}

void SharkActivator::FirstFrame() { StartRoutine(SetOffLater()); }

engine::Routine SharkActivator::SetOffLater() {
  co_await engine::Seconds(activationDelay);
  isMoving = true;
  PlayOnce(startSound);
}

void SharkActivator::Travel(float step) {
  // Taken before the step, since the step that lands on the spot leaves no difference to derive a
  // heading from. Once there, the direction is zero and the last heading is kept.
  const Vector3 direction = (spot->position() - transform().position()).normalized();
  // At the spot it stays, stepping by nothing; it never clears isMoving.
  StepToward(transform(), spot->position(), step);
  if (direction.sqrMagnitude() > 0) transform().set_forward(direction);
}

void ObstaclesDuck::OnAnyContact(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  Log::Info("Collision Detected: " + collision.gameObject->name());
  if (collision.gameObject->CompareTag("Player")) Log::Info("Player collided with obstacle");
}

ENGINE_REGISTER_COMPONENT(TriggerComponent)
ENGINE_REGISTER_COMPONENT(ObstacleActivator)
ENGINE_REGISTER_COMPONENT(SharkActivator)
ENGINE_REGISTER_COMPONENT(ObstaclesDuck)

}  // namespace duck
