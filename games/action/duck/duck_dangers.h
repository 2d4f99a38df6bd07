// The dangers of the duck game and the player's answer to them: a car (`ObstacleActivator`) that drives to its spot
// once the player enters its zone, a shark (`SharkActivator`) that sets off by itself after a delay, and a plain
// obstacle (`ObstaclesDuck`) that stays put.
//
// When the player's body touches one, `DuckDanger` runs the shared hit: the car and shark make the duck jump (only
// when their `playerController` is set), then the hit sound and effect at the first contact point, the body turns
// dynamic and is thrown away from that point with a lift and a random spin, and the member's slow motion plays. The
// car and shark then fade out from 4 scaled seconds after the hit and are removed at 6 (their materials need an
// alpha the renderer shows). A second player contact repeats the whole hit. Which dangers carry the "Obstacle" tag
// that throws a chick is content.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kit/player_controller.h"
#include "kit/slow_motion.h"

namespace duck {

class DuckDanger : public engine::Component {
 public:
  /// Scaled seconds from a hit to the start of the fade, and the fade's length.
  static constexpr float kFadeDelay = 4;
  static constexpr float kFadeLength = 2;

  engine::Ref<engine::AudioClip> hitSound;
  engine::Ref<engine::GameObject> hitEffectPrefab;  ///< made at the first contact point
  float hitForce = 10;                              ///< strength of the throw away from the contact
  float upwardForce = 5;                            ///< upward part of the throw
  float torqueForce = 5;                            ///< strength of the spin
  engine::Ref<engine::AudioSource> audioSource;     ///< own, taken or added on the first frame
  engine::Ref<engine::Rigidbody> rb;                ///< own, taken or added on the first frame
  bool isMoving = false;                            ///< travelling to its spot
  bool isCollided = false;                          ///< it has been hit

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(DuckDanger, (engine::Component),
                       (hitSound, hitEffectPrefab, hitForce, upwardForce, torqueForce, audioSource, rb, isMoving,
                        isCollided),
                       (), ())

 protected:
  explicit DuckDanger(float upward) : upwardForce(upward) {}
  void PlayOnce(const engine::Ref<engine::AudioClip>& clip);

  /// @name Member hooks
  ///@{
  /// The member's own first-frame step.
  virtual void FirstFrame() {}
  /// Runs on every contact before the player test (the plain obstacle's logs).
  virtual void OnAnyContact(const engine::Collision&) {}
  /// The player whose jump a hit starts, or null.
  virtual kit::PlayerController* Attacker() { return nullptr; }
  virtual kit::SlowMotionSettings SlowMotion() const = 0;
  /// Whether a hit fades the danger out and removes it.
  virtual bool FadesOut() const { return true; }
  ///@}

 private:
  void Hit(const engine::Collision& collision);
  engine::Routine FadeOut();
};

/// A small component the car adds to its zone's object; it tells who enters the zone's trigger.
class TriggerComponent final : public engine::Component {
 public:
  engine::Event<engine::Collider&> TriggerEntered;

  void OnTriggerEnter(engine::Collider& other) override { TriggerEntered.Invoke(other); }

  BOOST_DESCRIBE_CLASS(TriggerComponent, (engine::Component), (), (), ())
};

/// The car and the shark: dangers that travel to a spot and make the duck jump when it hits them.
class TravellingDanger : public DuckDanger {
 public:
  engine::Ref<engine::Transform> spot;                  ///< where it travels
  float moveSpeed = 5;                                  ///< units per second
  engine::Ref<kit::PlayerController> playerController;  ///< jumps at a hit when set

  void Update() override;

  BOOST_DESCRIBE_CLASS(TravellingDanger, (DuckDanger), (spot, moveSpeed, playerController), (), ())

 protected:
  TravellingDanger() : DuckDanger(5) {}
  kit::PlayerController* Attacker() override { return playerController.get(); }
  /// One frame of travel toward `spot`, at most `step` units (it is set, and the danger is moving and not hit).
  virtual void Travel(float step) = 0;
};

class ObstacleActivator final : public TravellingDanger {
 public:
  engine::Ref<engine::Collider> triggerCollider;  ///< the zone that starts the car
  engine::Ref<engine::AudioClip> carSound;        ///< played when it starts

  void OnDestroy() override;

  BOOST_DESCRIBE_CLASS(ObstacleActivator, (TravellingDanger), (triggerCollider, carSound), (), ())

 protected:
  void FirstFrame() override;
  void Travel(float step) override;
  kit::SlowMotionSettings SlowMotion() const override { return {0.1f, 0.75f, 1.f, 0}; }

 private:
  void OnZoneEntered(engine::Collider& other);
  engine::Ref<TriggerComponent> zone_;
  engine::Event<engine::Collider&>::ListenerId zoneListener_ = 0;
};

class SharkActivator final : public TravellingDanger {
 public:
  engine::Ref<engine::AudioClip> startSound;  ///< played when it sets off
  float activationDelay = 5;                  ///< scaled seconds before it sets off

  BOOST_DESCRIBE_CLASS(SharkActivator, (TravellingDanger), (startSound, activationDelay), (), ())

 protected:
  void FirstFrame() override;
  void Travel(float step) override;
  kit::SlowMotionSettings SlowMotion() const override { return {0.1f, 1.5f, 1.f, 0}; }

 private:
  engine::Routine SetOffLater();
};

class ObstaclesDuck final : public DuckDanger {
 public:
  ObstaclesDuck() : DuckDanger(0.1f) {}

  BOOST_DESCRIBE_CLASS(ObstaclesDuck, (DuckDanger), (), (), ())

 protected:
  void OnAnyContact(const engine::Collision& collision) override;
  kit::SlowMotionSettings SlowMotion() const override { return {0.1f, 0.5f, 1.f, 0}; }
  bool FadesOut() const override { return false; }
};

}  // namespace duck
