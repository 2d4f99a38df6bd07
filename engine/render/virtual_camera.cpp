/*
 * Once a frame, a hook in the LateUpdate phase finds the main camera's brain, adding one when a
 * virtual camera counts, and lets it pick a winner, pose the candidates and write the result to
 * the real camera. Enabling, raising or prioritizing a camera takes a number from one shared
 * counter, so the larger stamp is the later event and settles equal priorities. A blend starts
 * from a snapshot of the real camera and runs toward the winner's state, which is read afresh each
 * frame, so a moving target is followed during the blend.
 */
#include "engine/render/virtual_camera.h"

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VirtualCamera)
ENGINE_REGISTER_COMPONENT(CameraBrain)

namespace {

// Incremented before use, so the first stamp is 1 and a camera still at 0 has never been stamped.
std::uint64_t nextStamp = 0;

std::vector<VirtualCamera*> CountingCameras() {
  std::vector<VirtualCamera*> out;
  for (VirtualCamera* v : FindObjectsOfType<VirtualCamera>())
    if (v->enabled()) out.push_back(v);
  return out;
}

void BrainStep() {
  Camera* cam = Camera::main();
  if (!cam) return;
  CameraBrain* brain = cam->GetComponent<CameraBrain>();
  if (!brain) {
    // A scene without counting virtual cameras gets no brain, so its main camera is left as other
    // code poses it.
    if (CountingCameras().empty()) return;
    brain = CameraBrain::Get();
  }
  if (brain && brain->isActiveAndEnabled()) brain->ManualUpdate();
}

const bool hookAdded = [] {
  FrameLoop::AddHook(FramePhase::LateUpdate, 0, BrainStep);
  return true;
}();

}  // namespace

float CameraBlendDefinition::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  switch (style) {
    case CameraBlendStyle::Cut: return 1;
    // Zero slope at both ends; t = 0.25 gives 0.0625 * 2.5 = 0.15625.
    case CameraBlendStyle::EaseInOut: return t * t * (3 - 2 * t);
    case CameraBlendStyle::EaseIn: return t * t;
    case CameraBlendStyle::EaseOut: return 1 - (1 - t) * (1 - t);
    case CameraBlendStyle::HardIn: return t * t * t;
    case CameraBlendStyle::HardOut: return 1 - (1 - t) * (1 - t) * (1 - t);
    case CameraBlendStyle::Linear: return t;
  }
  return t;
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState s;
  s.position = Vector3::LerpUnclamped(a.position, b.position, t);
  s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  s.fieldOfView = Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t);
  s.orthographicSize = Mathf::LerpUnclamped(a.orthographicSize, b.orthographicSize, t);
  s.nearClipPlane = Mathf::LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t);
  s.farClipPlane = Mathf::LerpUnclamped(a.farClipPlane, b.farClipPlane, t);
  return s;
}

void VirtualCamera::OnEnable() {
  stamp_ = ++nextStamp;
  // Recording the priority here keeps the next update from taking it for a raise and stamping
  // again.
  lastPriority_ = Priority;
}

void VirtualCamera::Prioritize() {
  stamp_ = ++nextStamp;
  lastPriority_ = Priority;
}

bool VirtualCamera::IsLive() const {
  Camera* cam = Camera::main();
  CameraBrain* brain = cam ? cam->GetComponent<CameraBrain>() : nullptr;
  return brain && brain->ActiveVirtualCamera() == this;
}

CameraState VirtualCamera::State() const {
  CameraState s;
  s.position = transform().position();
  s.rotation = transform().rotation();
  s.fieldOfView = fieldOfView;
  s.orthographicSize = orthographicSize;
  s.nearClipPlane = nearClipPlane;
  s.farClipPlane = farClipPlane;
  return s;
}

void VirtualCamera::ApplyTargets() {
  // Follow moves the camera first because the LookAt direction is measured from the resulting
  // position.
  if (Transform* f = Follow.get()) transform().set_position(f->position() + followOffset);
  if (Transform* l = LookAt.get()) {
    Vector3 dir = l->position() + lookAtOffset - transform().position();
    // Within 1e-5 units of the target (the squared length is compared) there is no usable
    // direction, so the rotation is kept.
    if (dir.sqrMagnitude() > 1e-10f) transform().set_rotation(Quaternion::LookRotation(dir));
  }
}

CameraBrain* CameraBrain::Get() {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  if (auto* b = cam->GetComponent<CameraBrain>()) return b;
  return cam->gameObject().AddComponent<CameraBrain>();
}

float CameraBrain::blendProgress() const {
  if (!blending_ || blendDef_.time <= 0) return 1;
  return Mathf::Clamp01(blendElapsed_ / blendDef_.time);
}

void CameraBrain::ManualUpdate() {
  std::vector<VirtualCamera*> cams = CountingCameras();
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : cams) {
    // A raise since last frame counts as a fresh activation for the tie rule.
    if (c->Priority > c->lastPriority_) c->stamp_ = ++nextStamp;
    // Drops are recorded too, so a priority going 10, 5, 10 over three updates earns a new stamp
    // on the third.
    c->lastPriority_ = c->Priority;
    if (!best || c->Priority > best->Priority || (c->Priority == best->Priority && c->stamp_ > best->stamp_))
      best = c;
  }
  // Must come before State() below, which reads the winner's transform.
  for (VirtualCamera* c : cams) c->ApplyTargets();

  Camera* cam = GetComponent<Camera>();
  if (!best || !cam) {
    // With no active camera remembered, the next one shown cuts in instead of blending.
    active_.reset();
    blending_ = false;
    return;
  }

  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  // Time advances before a switch is handled, so a new blend shows weight 0 on its first frame.
  // With a 2 s blend and dt 0.5, the elapsed times are 0, 0.5, 1 and 1.5, and the fifth frame ends
  // it.
  if (blending_) blendElapsed_ += dt;

  if (best != active_.get()) {
    CameraBlendDefinition def = best->overrideBlend ? best->blend : defaultBlend;
    if (!active_ || def.style == CameraBlendStyle::Cut || def.time <= 0) {
      blending_ = false;
    } else {
      blendFrom_.position = cam->transform().position();
      blendFrom_.rotation = cam->transform().rotation();
      blendFrom_.fieldOfView = cam->fieldOfView;
      blendFrom_.orthographicSize = cam->orthographicSize;
      blendFrom_.nearClipPlane = cam->nearClipPlane;
      blendFrom_.farClipPlane = cam->farClipPlane;
      // A copy, so editing the source definition during the blend changes neither its length nor
      // its curve.
      blendDef_ = def;
      blendElapsed_ = 0;
      blending_ = true;
    }
    active_ = best;
  }
  // Ending the blend before the output is computed makes the last frame use the target itself, not
  // an interpolated value.
  if (blending_ && blendElapsed_ >= blendDef_.time) blending_ = false;

  CameraState target = best->State();
  CameraState out = blending_ ? CameraState::Lerp(blendFrom_, target, blendDef_.Evaluate(blendProgress())) : target;
  cam->transform().SetPositionAndRotation(out.position, out.rotation);
  cam->fieldOfView = out.fieldOfView;
  cam->orthographicSize = out.orthographicSize;
  cam->nearClipPlane = out.nearClipPlane;
  cam->farClipPlane = out.farClipPlane;
}

}  // namespace engine
