/*
 * Runs a bumper's drag and drop, its reactions to balls and enemies, and the merging of two equal
 * bumpers. A press starts the drag, Update follows the pointer, and the release ends in a new
 * resting place, a merge or a tween home; Settle closes the first two at once and the third when
 * the tween ends. Contacts go to Kick or Smash, which share the isProcessingCollision lock that
 * UnlockLater releases. The merge manager is a single scene instance that replaces both bumpers
 * and passes the drag areas on to the result.
 */
#include "games/action/pelvask/movable_bumper.h"

#include <string>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/contacts.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "kit/pre_broken_swap.h"

namespace pelvask {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(MovableBumper)
ENGINE_REGISTER_COMPONENT(BumperMergeManager)

Ref<BumperMergeManager> BumperMergeManager::instance_;

// Start hides the highlight and turns the drop collider off through these references, so they must
// be set before it runs.
void MovableBumper::SetAreas(const BumperAreas& areas) {
  dropAreaCollider = areas.dropAreaCollider;
  fixedZAreaCollider = areas.fixedZAreaCollider;
  fixedZCoordinate = areas.fixedZCoordinate;
  dragArea = areas.dragArea;
}

void MovableBumper::Start() {
  // Kept as the size that every kick animation returns to.
  originalScale_ = transform().localScale();
  mainCamera = engine::Camera::main();
  objectCollider = GetComponent<engine::Collider>();
  objectRenderer = GetComponent<engine::MeshRenderer>();
  initialPosition = transform().position();
  if (dragArea) dragArea->SetActive(false);
  if (dropAreaCollider) dropAreaCollider->set_enabled(false);
}

Vector3 MovableBumper::PointerPoint() const {
  const Vector3 screen = engine::Input::mousePosition();
  // Without a camera the bumper's own position stands in, which makes the drag offset zero and
  // leaves the bumper where it is.
  if (!mainCamera) return transform().position();
  return mainCamera->ScreenToWorldPoint({screen.x, screen.y, kPointerDepth});
}

void MovableBumper::OnMouseDown() {
  isDragging = true;
  // Keeps the grabbed spot under the pointer instead of jumping the centre to it. A bumper at x 3
  // grabbed at x 2.8 has offset 0.2, so a pointer at x 5 puts it at x 5.2.
  dragOffset = transform().position() - PointerPoint();
  if (objectCollider) objectCollider->set_enabled(false);
  if (dragArea) dragArea->SetActive(true);
  if (dropAreaCollider) dropAreaCollider->set_enabled(true);
}

void MovableBumper::Update() {
  if (!isDragging) return;
  const Vector3 p = PointerPoint() + dragOffset;
  // Outside the fixed-depth area the current z is kept, so a bumper that has snapped to
  // fixedZCoordinate stays at that depth after leaving.
  const bool fixedDepth = fixedZAreaCollider && fixedZAreaCollider->bounds().Contains(p);
  transform().set_position({p.x, p.y, fixedDepth ? fixedZCoordinate : transform().position().z});
}

void MovableBumper::OnMouseUp() {
  if (!isDragging) return;
  isDragging = false;
  if (dragArea) dragArea->SetActive(false);
  const Vector3 here = transform().position();
  if (!dropAreaCollider || !dropAreaCollider->bounds().Contains(here)) {
    // The collider stays off during the trip back, so the bumper takes no contacts until it has
    // arrived.
    ReturnHome();
    return;
  }
  bool neighbour = false;
  // Other colliders may lie within the radius as well, so those without a bumper, and this bumper
  // itself, are passed over.
  for (engine::Collider* c : engine::Physics::OverlapSphere(here, kMergeRadius)) {
    auto* other = c->GetComponent<MovableBumper>();
    if (!other || other == this) continue;
    neighbour = true;
    if (BumperMergeManager* merger = BumperMergeManager::Instance(); merger && merger->TryMergeBumpers(this, other)) {
      // Still needed after a merge, although this bumper is being removed: the drop area is a
      // shared scene object and has to be turned off again.
      Settle();
      return;
    }
    break;  // only the first bumper found is tried
  }
  if (neighbour) {
    ReturnHome();
    return;
  }
  // Only a successful drop on free ground moves the home position, so a later failed drop returns
  // here.
  initialPosition = here;
  Settle();
}

void MovableBumper::Settle() {
  if (objectCollider) objectCollider->set_enabled(true);
  if (dropAreaCollider) dropAreaCollider->set_enabled(false);
}

void MovableBumper::ReturnHome() {
  // The tween can outlast the bumper, so the callback checks a reference rather than using this
  // directly.
  Ref<MovableBumper> self(this);
  engine::Tweens::Move(transform(), initialPosition, kReturnSeconds).OnComplete([self] {
    if (self) self->Settle();
  });
}

void MovableBumper::UnlockLater() {
  Ref<MovableBumper> self(this);
  engine::Tweens::DelayedCall(kLockSeconds, [self] {
    if (self) self->isProcessingCollision = false;
  });
}

void MovableBumper::OnCollisionEnter(const engine::Collision& collision) {
  // While locked, further contacts are ignored, so one strike that reports several contacts does
  // not add balls repeatedly.
  if (isProcessingCollision || !collision.gameObject) return;
  if (collision.gameObject->CompareTag(kBallTag)) {
    Kick(collision);
  } else if (collision.gameObject->CompareTag(kEnemyTag)) {
    Smash();
  }
}

void MovableBumper::Kick(const engine::Collision& collision) {
  isProcessingCollision = true;
  if (hitEffectPrefab) engine::Instantiate(*hitEffectPrefab, transform().position(), engine::Quaternion::identity());
  const Vector3 from = collision.gameObject->transform().position();
  for (int i = 0; i < bulletAddition && bulletPrefab; ++i) {
    GameObject* extra = engine::Instantiate(*bulletPrefab, from, engine::Quaternion::identity());
    if (!extra) continue;
    if (auto* body = extra->GetComponent<engine::Rigidbody>()) {
      // The y range is wholly negative, so extra balls always start downward. A draw of (4, -3)
      // has length 5 and becomes (0.8, -0.6), which at the default impulse of 10 gives (8, -6).
      Vector3 push(engine::Random::Range(-4.f, 4.f), engine::Random::Range(-3.f, -2.f), 0);
      push = push.magnitude() <= 1e-5f ? Vector3::zero() : push.normalized();
      body->AddForce(push * additionalBulletForce, engine::ForceMode::Impulse);
    }
    if (auto* collider = extra->GetComponent<engine::Collider>()) {
      // The extra balls all appear at the striking ball's position; with colliders on they would
      // overlap it and each other at once.
      collider->set_enabled(false);
      // Its own clock: the pause ends even when this bumper is merged away meanwhile.
      Ref<engine::Collider> pausedRef(collider);
      engine::Tweens::DelayedCall(spawnProtectionTime, [pausedRef] {
        if (pausedRef) pausedRef->set_enabled(true);
      });
    }
  }
  engine::Rigidbody* body = collision.rigidbody ? collision.rigidbody
                                                : collision.gameObject->GetComponentInParent<engine::Rigidbody>();
  if (body && collision.contactCount() > 0) {
    // With the default values, a normal of (1, 0, 0) gives a push of (-20, 0, 0) and a spin of (0,
    // 0, 10). A vertical normal gives no spin, since its cross product with up is zero.
    const Vector3 n = collision.GetContact(0).normal;
    body->AddForce(n * -force, engine::ForceMode::Impulse);
    body->AddTorque(Vector3::Cross(n, Vector3::up()) * torqueForce, engine::ForceMode::Impulse);
    Ref<engine::Transform> self(&transform());
    // The pop is measured from the stored size, not the current one, so a kick during a running
    // pop still aims at 1.5 times the rest size and does not build up.
    const Vector3 rest = originalScale_;
    const float half = animationDuration;
    engine::Tweens::Scale(transform(), rest * scaleAmount, half)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self, rest, half] {
          if (self) engine::Tweens::Scale(*self, rest, half).SetEase(engine::Ease::OutQuad);
        });
    if (audioSource && bounceSound) audioSource->PlayOneShot(bounceSound);
  }
  // Runs even when no body was found to push; otherwise the bumper would stay locked for good.
  UnlockLater();
}

void MovableBumper::Smash() {
  isProcessingCollision = true;
  // The bumper object itself is kept; turning its collider off is what stops further contacts.
  if (objectCollider) objectCollider->set_enabled(false);
  if (objectRenderer) objectRenderer->set_enabled(false);
  if (engine::Transform* text = transform().Find("Text")) engine::Destroy(&text->gameObject());
  if (engine::Transform* fracture = transform().Find("Fracture")) {
    GameObject& pieces = kit::PreBrokenSwap::ShowPrepared(fracture->gameObject(), false);
    if (audioSource && destroySound) audioSource->PlayOneShot(destroySound);
    kit::PreBrokenSwap::PushEach(pieces, kit::PreBrokenSwap::Pieces::AllBodies, [](engine::Rigidbody&) {
      return Vector3(engine::Random::Range(-10.f, 10.f), engine::Random::Range(5.f, 10.f),
                     engine::Random::Range(-10.f, 10.f));
    });
  }
  UnlockLater();
}

void BumperMergeManager::Awake() {
  // The first manager to wake keeps the role, and a later one removes its whole game object.
  if (instance_ && instance_.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
}

bool BumperMergeManager::TryMergeBumpers(MovableBumper* bumper1, MovableBumper* bumper2) {
  if (!bumper1 || !bumper2 || bumper1->bulletAddition != bumper2->bulletAddition) return false;
  const int level = bumper1->bulletAddition;
  // The level is used directly as the index, so entry 0 serves level 0. With four entries, level 3
  // is the last that merges; two bumpers of level 4 are refused without a warning and the dropped
  // one goes home.
  if (level >= static_cast<int>(bumperPrefabs.size())) return false;
  // A negative level or an unset entry would index past the list or make nothing: refuse, keep both bumpers.
  if (level < 0 || !bumperPrefabs[level]) {
    engine::Log::Warning(kRefusedText + std::to_string(level));
    return false;
  }
  // Position and areas are read before the old bumpers are given up. The first bumper is the
  // dropped one, so the result appears at the drop point.
  const Vector3 at = bumper1->transform().position();
  const BumperAreas areas = bumper1->Areas();
  engine::Destroy(&bumper1->gameObject());
  engine::Destroy(&bumper2->gameObject());
  GameObject* made = engine::Instantiate(*bumperPrefabs[level], at, engine::Quaternion::Euler(90, 0, 0));
  if (auto* bumper = made ? made->GetComponent<MovableBumper>() : nullptr) bumper->SetAreas(areas);
  if (mergeEffectPrefab) engine::Instantiate(*mergeEffectPrefab, at, engine::Quaternion::identity());
  return true;
}

}  // namespace pelvask
