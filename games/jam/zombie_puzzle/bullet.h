// ZombiePuzzle's cannons, bullets, gates and bumpers.
//
// A cannon fires one bullet through its bullet manager; bullets fly straight at their speed, turn on bumpers, die on
// obstacles (0.05 s after the hit) and zombies, and a gate entered by a cannon's bullet brings the number of the
// manager's cannon bullets to what the gate makes of it, adding bullets behind the rearmost or removing the oldest.
// Bullet, BulletManager and Cannon exist twice (the "1" copies), each bound to its own manager; the copies share
// one implementation here and differ only in the manager they answer to.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/render/virtual_camera.h"

namespace zombie_puzzle {

inline constexpr const char* kBulletTag = "Bullet";
inline constexpr const char* kObstacleTag = "Obstacle";
inline constexpr const char* kZombieTag = "Zombie";

enum class GateType : std::int32_t { Add = 0, Subtract = 1, Multiply = 2 };
BOOST_DESCRIBE_ENUM(GateType, Add, Subtract, Multiply)

class Gate final : public engine::Component {
 public:
  GateType gateType = GateType::Add;
  std::int32_t value = 0;

  std::int32_t ApplyEffect(std::int32_t count) const;
  std::string TypeName() const override { return "zombie_puzzle::Gate"; }
  BOOST_DESCRIBE_CLASS(Gate, (engine::Component), (gateType, value), (), ())
};

enum class Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
BOOST_DESCRIBE_ENUM(Direction, Up, Down, Left, Right)

class Bumper final : public engine::Component {
 public:
  Direction bumpDirection = Direction::Up;

  /// World axes: Up +z, Down -z, Left -x, Right +x.
  engine::Vector3 GetDirectionVector() const;
  std::string TypeName() const override { return "zombie_puzzle::Bumper"; }
  BOOST_DESCRIBE_CLASS(Bumper, (engine::Component), (bumpDirection), (), ())
};

class BulletManagerBase;

/// The bullet of either copy.
class BulletBase : public engine::Component {
 public:
  static constexpr float kDeathSeconds = 0.05f;
  static constexpr float kStill = 1e-5f;  ///< a direction no longer than this is no direction

  float speed = 2.5f;
  engine::Vector3 travelDirection;
  bool isFired = false;
  bool isInitialBullet = true;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> fire;
  engine::Ref<engine::AudioClip> addBullet;
  engine::Ref<engine::AudioClip> bumperHit;
  engine::Ref<engine::AudioClip> obstacleHit;
  engine::Ref<engine::GameObject> bumperHitEffect;
  engine::Ref<engine::GameObject> obstacleHitEffect;
  engine::Ref<engine::GameObject> zombieHitEffect;

  /// The manager that spawned it from a cannon (none for bullets a gate adds).
  BulletManagerBase* manager() const;
  void Fire(engine::Vector3 direction);
  void AddFire(engine::Vector3 direction);
  void SetManager(BulletManagerBase* spawner);
  engine::Vector3 GetDirection() const { return travelDirection; }
  engine::Routine DestroyBullet();
  engine::Routine ZombieHit();

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;
  BOOST_DESCRIBE_CLASS(BulletBase, (engine::Component),
                       (speed, travelDirection, isFired, isInitialBullet, audioSource, fire, addBullet, bumperHit,
                        obstacleHit, bumperHitEffect, obstacleHitEffect, zombieHitEffect),
                       (), ())

 protected:
  /// The Instance of the manager this copy is bound to.
  virtual BulletManagerBase* Home() const = 0;
  virtual const char* ManagerSetText() const = 0;

 private:
  void Launch(engine::Vector3 direction, const engine::Ref<engine::AudioClip>& clip);
  void Face(engine::Vector3 direction);
  engine::Ref<BulletManagerBase> spawnedBy;
};

class Bullet final : public BulletBase {
 public:
  std::string TypeName() const override { return "zombie_puzzle::Bullet"; }
  BOOST_DESCRIBE_CLASS(Bullet, (BulletBase), (), (), ())

 protected:
  BulletManagerBase* Home() const override;
  const char* ManagerSetText() const override { return "BulletManager reference set in Bullet"; }
};

class Bullet1 final : public BulletBase {
 public:
  std::string TypeName() const override { return "zombie_puzzle::Bullet1"; }
  BOOST_DESCRIBE_CLASS(Bullet1, (BulletBase), (), (), ())

 protected:
  BulletManagerBase* Home() const override;
  const char* ManagerSetText() const override { return "BulletManager1 reference set in Bullet1"; }
};

/// The bullet manager of either copy: its bullets in spawn order and whether a cannon has fired.
class BulletManagerBase : public engine::Component {
 public:
  static constexpr float kSpawnSpacing = 0.115f;  ///< along -z between a cannon's bullets
  static constexpr float kAddSpacing = 0.175f;    ///< along -z between added bullets
  static constexpr float kPopScale = 1.75f;

  engine::Ref<engine::GameObject> bulletPrefab;
  std::vector<engine::Ref<BulletBase>> bullets;
  bool bulletsFired = false;

  void SpawnBullet(engine::Vector3 start, engine::Vector3 direction, int count);
  void OnGatePassed(const Gate& gate, engine::Vector3 position, engine::Vector3 direction);
  void AddBullets(engine::Vector3 position, engine::Vector3 direction, int count);
  /// Destroys the oldest `count` listed bullets.
  void RemoveBullets(int count);
  void RegisterBullet(BulletBase* bullet);
  void UnregisterBullet(BulletBase* bullet);
  void BulletFired() { bulletsFired = true; }
  /// Listed bullets fired by a cannon.
  int InitialCount() const;

  BOOST_DESCRIBE_CLASS(BulletManagerBase, (engine::Component), (bulletPrefab, bulletsFired), (), ())

 protected:
  /// This copy's bullet on a new object, or null.
  virtual BulletBase* BulletOn(engine::GameObject& object) const = 0;
  /// For Awake: the first manager of a copy stays its Instance; a later one removes its own object.
  template <class Manager>
  void KeepFirst(engine::Ref<Manager>& instance, Manager* self) {
    if (instance && instance.get() != self) {
      engine::Destroy(&gameObject());
      return;
    }
    instance = self;
  }
};

class BulletManager final : public BulletManagerBase {
 public:
  static engine::Ref<BulletManager> Instance;
  void Awake() override;
  std::string TypeName() const override { return "zombie_puzzle::BulletManager"; }
  BOOST_DESCRIBE_CLASS(BulletManager, (BulletManagerBase), (), (), ())

 protected:
  BulletBase* BulletOn(engine::GameObject& object) const override { return object.GetComponent<Bullet>(); }
};

class BulletManager1 final : public BulletManagerBase {
 public:
  static engine::Ref<BulletManager1> Instance;
  void Awake() override;
  std::string TypeName() const override { return "zombie_puzzle::BulletManager1"; }
  BOOST_DESCRIBE_CLASS(BulletManager1, (BulletManagerBase), (), (), ())

 protected:
  BulletBase* BulletOn(engine::GameObject& object) const override { return object.GetComponent<Bullet1>(); }
};

/// The cannon of either copy.
class CannonBase : public engine::Component {
 public:
  engine::Ref<engine::Transform> shootPoint;
  engine::Ref<engine::GameObject> missleEffect;
  engine::Vector3 originalScale;
  /// @name Reserved
  ///@{
  engine::Ref<engine::GameObject> bulletPrefab;
  float shootPower = 10;
  ///@}

  void Start() override;
  BOOST_DESCRIBE_CLASS(CannonBase, (engine::Component), (shootPoint, missleEffect, bulletPrefab, shootPower), (),
                       ())

 protected:
  /// Recoil and a squash, then one bullet from the shoot point along the cannon's forward.
  void Shoot();
  virtual BulletManagerBase* Home() const = 0;
};

class Cannon final : public CannonBase {
 public:
  void Fire() { Shoot(); }
  std::string TypeName() const override { return "zombie_puzzle::Cannon"; }
  BOOST_DESCRIBE_CLASS(Cannon, (CannonBase), (), (), ())

 protected:
  BulletManagerBase* Home() const override { return BulletManager::Instance.get(); }
};

class Cannon1 final : public CannonBase {
 public:
  void Fire1() { Shoot(); }
  std::string TypeName() const override { return "zombie_puzzle::Cannon1"; }
  BOOST_DESCRIBE_CLASS(Cannon1, (CannonBase), (), (), ())

 protected:
  BulletManagerBase* Home() const override { return BulletManager1::Instance.get(); }
};

/// The fire button: shown 1 s into the scene; a press fires every cannon once and the button goes for good.
class CannonManager final : public engine::Component {
 public:
  static constexpr float kButtonDelaySeconds = 1;
  static constexpr int kFirePriority = 20;

  std::vector<engine::Ref<Cannon>> cannons;
  std::vector<engine::Ref<Cannon1>> cannon1s;
  engine::Ref<engine::GameObject> fireButton;
  engine::Ref<engine::VirtualCamera> fireCamera;
  engine::Ref<engine::GameObject> playerObject;

  /// @name Found when it starts
  ///@{
  engine::Ref<engine::Animator> playerAnimator;
  engine::Vector3 originalScale;
  ///@}

  /// Presses the button and fires every cannon once; later presses (fast taps before it hides) do nothing.
  void FireAllCannons();
  engine::Routine FireButton();

  void Start() override;
  std::string TypeName() const override { return "zombie_puzzle::CannonManager"; }
  BOOST_DESCRIBE_CLASS(CannonManager, (engine::Component),
                       (cannons, cannon1s, fireButton, fireCamera, playerObject, FireAllCannons), (), ())

 private:
  engine::Routine PressAndFire();

  // runtime state
  bool pressed = false;
};

}  // namespace zombie_puzzle
