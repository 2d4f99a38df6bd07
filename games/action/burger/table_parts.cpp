/*
 * Drives the moving parts in two ways: some react to input or contact, others get their whole
 * motion once in Start. The flippers hand a spring record to a physics hinge and leave the turning
 * to the physics step. The bumpers push the body that hit them and tween their own scale, relying
 * on the rest scale stored in Start. The sliding and swinging parts start an endless sequence and
 * need no per-frame code.
 */
#include "games/action/burger/table_parts.h"

#include "engine/input/input.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/transform_tweens.h"

namespace burger {

using engine::Ease;
using engine::Vector3;
namespace tw = engine::Tweens;

void Flipper::Start() {
  myHingeJoint = GetComponent<engine::HingeJoint>();
  if (!myHingeJoint) return;
  // Keeps the joint's present target. The record is not written to the joint here, so spring and
  // damper first reach it with the first press or release.
  hingeSpring = {spring, damper, myHingeJoint->spring.targetPosition};
  myHingeJoint->useSpring = true;
}

void Flipper::Write(float target) {
  hingeSpring = {spring, damper, target};
  if (myHingeJoint) myHingeJoint->spring = hingeSpring;
}

void Flipper::Update() {
  // If a press and a release are seen in the same frame, the release is written last and the
  // target ends at 0.
  if (engine::Input::GetMouseButtonDown(0)) Write(RaisedAngle());
  if (engine::Input::GetMouseButtonUp(0)) Write(0);
}

void BumperObject::Start() { originalScale = transform().localScale(); }

void BumperObject::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Bullet")) return;
  auto* body = collision.gameObject->GetComponentInParent<engine::Rigidbody>();
  if (!body) return;
  // With no contact points the normal is zero: no push and no spin, but the pop and the sound
  // still run.
  const Vector3 n = collision.contacts.empty() ? Vector3::zero() : collision.contacts[0].normal;
  body->AddForce(-n * force, engine::ForceMode::Impulse);
  // For n = (1, 0, 0) and both strengths at 10, the push is (-10, 0, 0) and the spin (0, 0, 10). A
  // vertical normal gives no spin.
  body->AddTorque(Vector3::Cross(n, Vector3::up()) * torqueForce, engine::ForceMode::Impulse);
  // Scaled from the stored rest scale, not the current one, so quick repeated hits cannot make the
  // bumper grow step by step.
  tw::Scale(transform(), originalScale * scaleAmount, animationDuration)
      .SetEase(Ease::OutQuad)
      .OnComplete([this] { tw::Scale(transform(), originalScale, animationDuration).SetEase(Ease::OutQuad); });
  if (audioSource && bounceSound) audioSource->PlayOneShot(bounceSound);
}

void UpwardBumper::Start() { originalScale = transform().localScale(); }

void UpwardBumper::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  auto* body = collision.gameObject->GetComponentInParent<engine::Rigidbody>();
  if (!body) return;
  body->AddForce(Vector3::up() * upwardForce, engine::ForceMode::Impulse);
  tw::NewSequence()
      .Append(tw::Scale(transform(), Vector3{scaleAmount, scaleAmount, scaleAmount}, animationDuration)
                  .SetEase(Ease::OutBack))
      .Append(tw::Scale(transform(), originalScale, animationDuration).SetEase(Ease::InBack));
  if (audioSource) audioSource->PlayOneShot(bounceSound);
}

void CookObject::Start() {
  const Vector3 at = transform().position();
  // Starts at the z where each cycle ends, so the 8 s loop repeats without a jump.
  transform().set_position({at.x, at.y, 0});
  tw::NewSequence()
      .Append(tw::MoveZ(transform(), 1, 1.5f).SetEase(Ease::InOutQuad))
      .AppendInterval(2)
      .Append(tw::MoveZ(transform(), 0, 1.5f).SetEase(Ease::InOutQuad))
      .AppendInterval(3)
      .SetLoops(-1);
}

void CutterObject::Start() {
  const Vector3 euler = transform().eulerAngles();
  // Matches the angle that ends the 3.5 s cycle, so the first swing is like the later ones.
  transform().set_eulerAngles({euler.x, euler.y, 12});
  tw::NewSequence()
      .Append(tw::Rotate(transform(), Vector3{euler.x, euler.y, 137}, 1).SetEase(Ease::InOutQuad))
      .AppendInterval(0.5f)
      .Append(tw::Rotate(transform(), Vector3{euler.x, euler.y, 12}, 1).SetEase(Ease::InOutQuad))
      .AppendInterval(1)
      .SetLoops(-1);
}

ENGINE_REGISTER_COMPONENT(LeftFlipper)
ENGINE_REGISTER_COMPONENT(RightFlipper)
ENGINE_REGISTER_COMPONENT(BumperObject)
ENGINE_REGISTER_COMPONENT(UpwardBumper)
ENGINE_REGISTER_COMPONENT(CookObject)
ENGINE_REGISTER_COMPONENT(CutterObject)

}  // namespace burger
