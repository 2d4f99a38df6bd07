// The moving parts of the BURGER table: the flippers, the bumpers, the sliding cook part and the swinging cutter.
//
// Flippers: every press anywhere on the screen sets both hinge springs' targets to their raised angle, every
// release back to 0; the record is written once per press and once per release. The content's hinge limits stop
// the flipper short of those targets, so it holds at its limit while the finger is down.
// Bumpers kick bodies tagged "Bullet" away along the contact normal (which points from the body to the bumper) and
// spin them about n x up; upward bumpers throw bodies tagged "Player" straight up. Both pop their scale.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/physics/joints.h"

namespace burger {

class Flipper : public engine::Component {
 public:
  float spring = 1000;
  float damper = 130;
  engine::Ref<engine::HingeJoint> myHingeJoint;  ///< own, taken at start
  engine::JointSpring hingeSpring;              ///< the record written to the joint

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(Flipper, (engine::Component), (spring, damper, myHingeJoint, hingeSpring), (), ())

 protected:
  /// Target angle while the finger is down, degrees.
  virtual float RaisedAngle() const = 0;

 private:
  void Write(float target);
};

class LeftFlipper final : public Flipper {
 public:
  BOOST_DESCRIBE_CLASS(LeftFlipper, (Flipper), (), (), ())

 protected:
  float RaisedAngle() const override { return 135; }
};

class RightFlipper final : public Flipper {
 public:
  BOOST_DESCRIBE_CLASS(RightFlipper, (Flipper), (), (), ())

 protected:
  float RaisedAngle() const override { return -130; }
};

class BumperObject final : public engine::Component {
 public:
  float force = 10;              ///< impulse along the contact, N s
  float torqueForce = 10;        ///< spin impulse
  float scaleAmount = 1.5f;      ///< pop factor
  float animationDuration = 0.1f;  ///< seconds of each pop step
  engine::Vector3 originalScale;   ///< taken at start
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> bounceSound;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(BumperObject, (engine::Component),
                       (force, torqueForce, scaleAmount, animationDuration, originalScale, audioSource, bounceSound),
                       (), ())
};

class UpwardBumper final : public engine::Component {
 public:
  float upwardForce = 10;
  float scaleAmount = 1.2f;  ///< an absolute uniform scale
  float animationDuration = 0.1f;
  engine::Vector3 originalScale;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> bounceSound;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(UpwardBumper, (engine::Component),
                       (upwardForce, scaleAmount, animationDuration, originalScale, audioSource, bounceSound), (), ())
};

/// Slides along world z: out to 1 in 1.5 s, 2 s there, back to 0 in 1.5 s, 3 s there, without end.
class CookObject final : public engine::Component {
 public:
  void Start() override;
  BOOST_DESCRIBE_CLASS(CookObject, (engine::Component), (), (), ())
};

/// Swings about world z between 12 and 137 degrees: 1 s out, 0.5 s wait, 1 s back, 1 s wait, without end.
class CutterObject final : public engine::Component {
 public:
  void Start() override;
  BOOST_DESCRIBE_CLASS(CutterObject, (engine::Component), (), (), ())
};

}  // namespace burger
