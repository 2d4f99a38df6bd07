/*
 * Advances food models through their stages when triggers touch objects with given names. The
 * patty moves on after enough time on the grill and fails on the cutter; the tomato moves on with
 * a cut. Both step through an ordered list of models, and isSwitching blocks a further step while
 * one is under way. PopStage animates the model that appears.
 */
#include "games/action/burger/stage_switchers.h"

#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/transform_tweens.h"

namespace burger {

using engine::Vector3;
namespace tw = engine::Tweens;

namespace {
bool Named(const engine::Collider& c, const char* name) { return c.gameObject().name() == name; }

void SetStage(const engine::Ref<engine::GameObject>& stage, bool on) {
  if (!stage) return;
  stage->SetActive(on);
  if (auto* collider = stage->GetComponent<engine::Collider>()) collider->set_enabled(on);
}

// A scale tween starting from NaN would compute NaN on its way, so such a model starts from zero.
void ZeroScaleWhenNotANumber(engine::Transform& t) {
  const Vector3 s = t.localScale();
  if (std::isnan(s.x) || std::isnan(s.y) || std::isnan(s.z)) t.set_localScale(Vector3::zero());
}

void Splash(const engine::Ref<engine::GameObject>& prefab, const engine::Collider& cutter) {
  if (prefab) engine::Instantiate(*prefab, cutter.transform().position(), engine::Quaternion::identity());
}
}  // namespace

// Takes the model from whatever scale it has to 1.5, then to 1, in 0.6 s; a caller that wants it
// to grow from nothing sets zero first. The target lets Kill find a running pop by its transform.
engine::Tween PopStage(engine::Transform& model) {
  engine::Sequence pop = tw::NewSequence();
  pop.Append(tw::Scale(model, 1.5f, 0.3f).SetEase(engine::Ease::InBounce))
      .Append(tw::Scale(model, 1.f, 0.3f).SetEase(engine::Ease::OutBounce));
  pop.SetTarget(&model);
  return pop;
}

void PattySwitcher::Play(const engine::Ref<engine::AudioClip>& clip) {
  if (audioSource) audioSource->PlayOneShot(clip);
}

void PattySwitcher::OnTriggerEnter(engine::Collider& other) {
  if (Named(other, kGrillName)) {
    contactTime = engine::Time::time();
    Play(burnSound);
  } else if (Named(other, kCutterName)) {
    Play(cutSound);
    Splash(splashEffectPrefab, other);
    Fail();
    if (mainCamera) mainCamera->Priority = 10;
    if (failureCamera) failureCamera->Priority = 11;
  }
}

void PattySwitcher::OnTriggerStay(engine::Collider& other) {
  if (!Named(other, kGrillName) || isSwitching) return;
  // The last stage stays: with 3 entries, index 2 gives 3 >= 3 and returns. An empty list returns
  // here too.
  if (currentIndex + 1 >= static_cast<std::int32_t>(pattyObjects.size())) return;
  if (engine::Time::time() - contactTime < requiredContactTime) return;
  isSwitching = true;
  SwitchStage();
}

void PattySwitcher::OnTriggerExit(engine::Collider& other) {
  if (Named(other, kGrillName)) isSwitching = false;
}

void PattySwitcher::SwitchStage() {
  SetStage(pattyObjects[currentIndex], false);
  if (++currentIndex >= static_cast<std::int32_t>(pattyObjects.size())) currentIndex = 0;
  const engine::Ref<engine::GameObject>& next = pattyObjects[currentIndex];
  SetStage(next, true);
  Play(changeSound);
  if (!next) {
    // No pop will release the lock, so it is released here. contactTime keeps its old value, so
    // the next stay report can move straight past the empty slot.
    isSwitching = false;
    return;
  }
  next->transform().set_localScale(Vector3::zero());
  PopStage(next->transform()).OnComplete([this] {
    isSwitching = false;
    // The wait restarts after the pop, so a requiredContactTime of 3 gives about 3.6 s between
    // switches.
    contactTime = engine::Time::time();
  });
}

void PattySwitcher::Fail() {
  isSwitching = true;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  for (const auto& stage : pattyObjects)
    if (stage) stage->SetActive(false);
  if (trailObject) trailObject->SetActive(false);
  if (!failureObject) {
    if (failureUI) failureUI->SetActive(true);
    isSwitching = false;
    return;
  }
  failureObject->SetActive(true);
  ZeroScaleWhenNotANumber(failureObject->transform());
  PopStage(failureObject->transform()).OnComplete([this] {
    if (failureUI) failureUI->SetActive(true);
    isSwitching = false;
  });
}

void TomatoSwitcher::OnTriggerEnter(engine::Collider& other) {
  if (!Named(other, kCutterName) || isSwitching) return;
  // The cast comes before the subtraction, so an empty list gives -1 and returns instead of
  // wrapping round to a huge size.
  if (currentIndex >= static_cast<std::int32_t>(tomatoObjects.size()) - 1) return;
  if (audioSource) audioSource->PlayOneShot(cutSound);
  Splash(splashEffectPrefab, other);
  StartRoutine(Slice());
}

engine::Routine TomatoSwitcher::Slice() {
  isSwitching = true;
  if (tomatoObjects[currentIndex]) tomatoObjects[currentIndex]->SetActive(false);
  const engine::Ref<engine::GameObject> next = tomatoObjects[++currentIndex];
  if (next) {
    next->SetActive(true);
    if (audioSource) audioSource->PlayOneShot(changeSound);
    tw::Kill(&next->transform());
    ZeroScaleWhenNotANumber(next->transform());
    PopStage(next->transform());
  }
  // The lock is held for a fixed time rather than until the pop ends, so it is also released when
  // the slot is empty.
  co_await engine::Seconds(kSliceTime);
  isSwitching = false;
}

ENGINE_REGISTER_COMPONENT(PattySwitcher)
ENGINE_REGISTER_COMPONENT(TomatoSwitcher)

}  // namespace burger
