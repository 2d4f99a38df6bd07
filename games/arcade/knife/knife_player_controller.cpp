/*
 * Drives the knife from FixedUpdate: steering, then the hop logic, then a line cast that may end
 * in a cut. Collisions and cuts share preventBounce: touching a sliceable object sets it, and
 * either the timer or a successful cut clears it. InitializeLevel replaces startSlicePoint, so the
 * current level decides the line used for both the cast and the cut plane. A cut hands its delayed
 * work to routines, which hold Refs and check them again after waiting because the object may be
 * gone by then.
 */
#include "games/arcade/knife/knife_player_controller.h"

#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_slicer.h"
#include "games/arcade/knife/blade_cut.h"
#include "games/arcade/knife/sliceable_object.h"

namespace knife {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(KnifePlayerController)
ENGINE_REGISTER_COMPONENT(SliceableObject)

const arcade::CarryStackSettings& KnifePlayerController::Settings() const {
  // Built once, on the first call, from a copy of the shared settings, so these overrides do not
  // reach other users of SharedSettings.
  static const arcade::CarryStackSettings s = [] {
    arcade::CarryStackSettings k = SharedSettings();
    k.scatter.spread = 2;  // a steeper throw of the cans
    k.scatter.lift = 5;
    k.scatter.showHitEffect = false;
    return k;
  }();
  return s;
}

// The level set in the scene is applied last; if it is out of range, models, blade starts and
// cameras stay as they were.
void KnifePlayerController::Start() {
  rb = GetComponent<engine::Rigidbody>();
  BouncingCarryPlayer::Start();
  InitializeLevel(currentLevel);
}

// --- levels --------------------------------------------------------------------------------------------------------

void KnifePlayerController::InitializeLevel(int level) {
  // Checked before anything is switched, so a refused level leaves the present one showing. With
  // an empty list even level 0 is refused.
  if (level < 0 || level >= static_cast<int>(knifeLevels.size())) {
    engine::Log::Error("Level " + std::to_string(level) + " is out of range!");
    return;
  }
  const std::string at = std::to_string(level);
  const KnifeLevelData& shown = knifeLevels[level];
  // Everything is switched off before the chosen model goes on, so a model shared by several
  // levels still ends up visible. The blade starts and cameras below follow the same order.
  for (const KnifeLevelData& l : knifeLevels)
    if (l.knifePrefab) l.knifePrefab->SetActive(false);
  if (shown.knifePrefab) {
    shown.knifePrefab->SetActive(true);
    engine::Log::Info("Knife for Level " + at + " activated: " + shown.knifePrefab->name());
  }
  for (const KnifeLevelData& l : knifeLevels)
    if (l.startSlicePoint) l.startSlicePoint->gameObject().SetActive(false);
  if (shown.startSlicePoint) {
    shown.startSlicePoint->gameObject().SetActive(true);
    // Later casts and cuts read this field, not the level list. A level without its own blade
    // start keeps the earlier reference.
    startSlicePoint = shown.startSlicePoint;
    engine::Log::Info("StartSlicePoint for Level " + at + ": " + startSlicePoint->position().ToString());
  }
  for (const KnifeLevelData& l : knifeLevels)
    if (l.levelCamera) l.levelCamera->gameObject().SetActive(false);
  if (shown.levelCamera) {
    shown.levelCamera->gameObject().SetActive(true);
    engine::Log::Info("Camera for Level " + at + " activated: " + shown.levelCamera->name());
  }
}

void KnifePlayerController::LevelUp() {
  // The size is cast to int before subtracting, so an empty list gives -1 and stops here instead
  // of wrapping round. With three levels, index 2 is the last: 2 >= 3 - 1.
  if (currentLevel >= static_cast<int>(knifeLevels.size()) - 1) {
    engine::Log::Info(kMaxLevel);
    return;
  }
  ++currentLevel;
  InitializeLevel(currentLevel);
}

// --- physics step --------------------------------------------------------------------------------------------------

void KnifePlayerController::FixedUpdate() {
  steering_.Step();
  // Only elapsed time ends a suspension here: at 0.5 s and a step of 0.02 s that takes about 25
  // steps. The step that ends it does not call MaintainBounce from this branch, but a cut later in
  // the same step still can.
  if (preventBounce) {
    bouncePreventTimer += engine::Time::fixedDeltaTime();
    if (bouncePreventTimer >= bouncePreventDuration) {
      preventBounce = false;
      bouncePreventTimer = 0;
    }
  } else {
    MaintainBounce();
  }
  SliceObjectIfHit();
}

void KnifePlayerController::MaintainBounce() {
  // FixedUpdate calls this only with the flag clear, so the branch serves the call after a cut:
  // cutting the touched object lifts its suspension without a hop. The timer keeps its value until
  // the next sliceable contact resets it.
  if (preventBounce) {
    preventBounce = false;
    return;
  }
  if (IsGrounded() && VerticalSpeedIsZero()) Bounce();
}

// With the knife at y = 1.6 the ray runs from 1.1 down to 0.9, so a surface at y = 1 counts as
// ground.
bool KnifePlayerController::IsGrounded() const {
  const Vector3 from = transform().position() + Vector3::down() * kGroundRayStart;
  return engine::Physics::Raycast(from, Vector3::down(), kGroundRayLength, engine::LayerMask::GetMask({kObjectLayer}));
}

void KnifePlayerController::OnCollisionEnter(const engine::Collision& collision) {
  GameObject* other = collision.gameObject;
  // The collider's own object is asked first, since it can be a child on a different layer from
  // the body that collision.gameObject names.
  const int layer = collision.collider ? collision.collider->gameObject().layer() : (other ? other->layer() : 0);
  if (sliceableLayer.Contains(layer)) {
    preventBounce = true;
    // Each new sliceable contact restarts the full suspension. Returning here also keeps the
    // contact from the base class handler.
    bouncePreventTimer = 0;
    return;
  }
  if (layer == engine::LayerMask::NameToLayer(kObjectLayer)) Bounce();
  BouncingCarryPlayer::OnCollisionEnter(collision);
}

// --- cutting -------------------------------------------------------------------------------------------------------

void KnifePlayerController::SliceObjectIfHit() {
  if (!startSlicePoint || !endSlicePoint) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Linecast(startSlicePoint->position(), endSlicePoint->position(), hit, sliceableLayer)) return;
  // With a rigid body present the whole body is the target, even when the line met a collider on
  // one of its children.
  GameObject* target = hit.rigidbody ? &hit.rigidbody->gameObject() : &hit.collider->gameObject();
  Slice(*target);
}

void KnifePlayerController::Slice(GameObject& target) {
  engine::AudioClip* clip = sliceSound.get();
  if (auto* own = target.GetComponent<SliceableObject>()) clip = own->sliceSound.get();
  if (clip && audioSource) audioSource->PlayOneShot(clip);

  const Vector3 v = velocityEstimator ? velocityEstimator->GetVelocityEstimate() : Vector3::zero();
  // For a blade along +x moving along -y, the normal is (1,0,0) x (0,-1,0) = (0,0,-1), so the cut
  // lies in the xy plane through the blade's end. Without an estimator the velocity, and so the
  // normal, is zero.
  const Vector3 e = endSlicePoint->position(), s = startSlicePoint->position();
  auto cut = engine::MeshSlicer::Slice(target, e, BladeNormal(s, e, v), materialInside.get());
  if (!cut) return;

  const Vector3 centre = target.transform().position();
  for (GameObject* hull :
       {cut->CreateUpperHull(target, materialInside.get()), cut->CreateLowerHull(target, materialInside.get())}) {
    SetUpHullBody(*hull, cutForce, kHullRadius);
    // The tag matters if a hull is cut again: the check near the end then skips MaintainBounce and
    // leaves any suspension to its timer.
    hull->set_tag(kDestroyTag);
    engine::Destroy(hull, kHullLifetime);
  }
  std::vector<GameObject*> children;
  // Children are detached so that they outlive the target. Each detachment shortens the list, so
  // the loop takes index 0 until none is left; a rising index would skip some.
  while (target.transform().childCount() > 0) {
    engine::Transform* child = target.transform().GetChild(0);
    child->SetParent(nullptr, true);
    children.push_back(&child->gameObject());
  }
  ScatterChildObjects(children, centre);
  ShowSliceEffect(centre);
  for (GameObject* child : children) engine::Destroy(child, kHullLifetime);
  ScatterMoney(centre, scatterAmount);
  if (!target.CompareTag(kDestroyTag)) MaintainBounce();
  // Removed last, since the hulls, the children and the tag check above all need the target.
  engine::Destroy(&target);
}

void KnifePlayerController::ScatterChildObjects(const std::vector<GameObject*>& children, Vector3 centre) {
  for (GameObject* child : children) {
    // Existing bodies and colliders are reused, and only missing ones are added. A kinematic body
    // would ignore the coming push, so that setting is cleared.
    auto* body = child->GetComponent<engine::Rigidbody>();
    if (!body) body = child->AddComponent<engine::Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    if (!child->GetComponent<engine::Collider>()) child->AddComponent<engine::BoxCollider>();
    StartRoutine(ApplyExplosionForceAfterDelay(body, centre, kDebrisDelay));
  }
}

engine::Routine KnifePlayerController::ApplyExplosionForceAfterDelay(Ref<engine::Rigidbody> body, Vector3 centre,
                                                                     float delay) {
  co_await engine::Seconds(delay);
  if (body) body->AddExplosionForce(kDebrisImpulse, centre, kDebrisRadius, kDebrisUpwards, engine::ForceMode::Impulse);
}

void KnifePlayerController::ScatterMoney(Vector3 origin, int count) {
  if (!moneyPrefab) return;
  for (int i = 0; i < count; ++i) {
    // Taking the absolute y folds the sphere into its upper half, so no piece appears below the
    // origin: an offset of (1, -1.5, 0.5) becomes (1, 1.5, 0.5). A count of zero or less creates
    // nothing.
    const Vector3 r = engine::Random::insideUnitSphere() * scatterRadius;
    GameObject* money =
        engine::Instantiate(*moneyPrefab, origin + Vector3{r.x, std::fabs(r.y), r.z}, engine::Quaternion::identity());
    if (auto* collider = money->GetComponent<engine::Collider>()) collider->set_enabled(false);
    StartRoutine(EnableColliderAfterDelay(money, kMoneyColliderDelay));
  }
}

engine::Routine KnifePlayerController::EnableColliderAfterDelay(Ref<GameObject> money, float delay) {
  co_await engine::Seconds(delay);
  if (!money) co_return;
  if (auto* collider = money->GetComponent<engine::Collider>()) collider->set_enabled(true);
}

void KnifePlayerController::ShowSliceEffect(Vector3 position) {
  if (sliceEffectPrefab) engine::Instantiate(*sliceEffectPrefab, position, engine::Quaternion::identity());
}

void KnifePlayerController::ShowBounceEffect(Vector3 position) {
  if (bounceEffectPrefab) engine::Instantiate(*bounceEffectPrefab, position, engine::Quaternion::identity());
}

void KnifePlayerController::SetInactiveAfterDelay(GameObject* object, float delay) {
  // The raw pointer becomes a Ref before the wait, so the routine can tell whether the object
  // still exists.
  StartRoutine(SetInactiveAfter(Ref<GameObject>(object), delay));
}

engine::Routine KnifePlayerController::SetInactiveAfter(Ref<GameObject> object, float delay) {
  co_await engine::Seconds(delay);
  if (object) object->SetActive(false);
}

}  // namespace knife
