// RotateWithDrag: the sniper's input. A drag turns the rig this sits on (the play and scope cameras share it, so
// the centre ray is one line of sight whatever the camera blend); a quick tap swings the rifle hand in, fires one
// bullet at the centre of the view from the main camera, and swings it back. Turning about the drag's cross axis
// alone would roll the horizon and let the sight wander into the sky or the ground, so after each turn the rig is
// levelled and its pitch held within bounds; the heading stays as the turn left it.
//
// `canShoot` is one flag for the whole program and outlives scene loads: every opening sets it true 2.5 s after
// the scene starts; a shot clears it until its end; a clear or a game over clears it for good (a shot that is
// running then neither fires nor gives it back).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/render/virtual_camera.h"

namespace zirtane {

class RotateWithDrag final : public engine::Component {
 public:
  /// @name Opening and shot timings, scaled seconds
  ///@{
  static constexpr float kOverviewTime = 1.5f;
  static constexpr float kHandSwapTime = 1;
  static constexpr float kBulletSpeed = 30;    ///< world units per second
  static constexpr float kSkyDistance = 1000;  ///< aim distance of a ray that hits nothing
  /// Scaled seconds a bullet flies before it is removed: one that meets nothing (a shot at the sky) would fly on
  /// for ever; at kBulletSpeed this is far beyond the town.
  static constexpr float kBulletLifetime = 4;
  ///@}

  /// @name The sight's bounds, degrees below and above the horizon
  ///@{
  static constexpr float kMaxLookDown = 25;
  static constexpr float kMaxLookUp = 6;
  ///@}

  float rotationSpeed = 20;   ///< degrees per unit of pointer axis movement ("Mouse X" is pixels x 0.1)
  float dragDistance = 10;    ///< pixels from the press point before a press is a drag
  float tapThreshold = 0.2f;  ///< longest tap, scaled seconds
  engine::Ref<engine::VirtualCamera> mainCamera;
  engine::Ref<engine::VirtualCamera> playCamera;
  engine::Ref<engine::VirtualCamera> shootCamera;
  engine::Ref<engine::GameObject> shootUI;
  engine::Ref<engine::GameObject> shootHand;
  engine::Ref<engine::GameObject> shootHandBefore;
  engine::Ref<engine::GameObject> bulletPrefab;
  engine::Ref<engine::Transform> bulletSpawnPoint;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> shootSound;

  // State of the current press, and the hand's resting world pose.
  float tapTime = 0;
  engine::Vector2 tapPosition;
  bool isDragging = false;
  engine::Vector3 originalPosition;
  engine::Quaternion originalRotation;

  /// Whether a tap may fire; kept across scene loads.
  static bool canShoot;

  void Start() override;
  void Update() override;
  /// Turns the rig by the pointer axes' movement about the axis across the drag, in world space, then levels its
  /// horizon and holds its pitch between kMaxLookUp and kMaxLookDown, so the sight stays on the town.
  void OnRotate(float dx, float dy);
  /// Fires one bullet from the spawn point toward what the centre ray of the main camera hits; it lives at most
  /// kBulletLifetime.
  void ShootBullet();

  BOOST_DESCRIBE_CLASS(RotateWithDrag, (engine::Component),
                       (rotationSpeed, dragDistance, tapThreshold, mainCamera, playCamera, shootCamera, shootUI,
                        shootHand, shootHandBefore, bulletPrefab, bulletSpawnPoint, audioSource, shootSound, tapTime,
                        tapPosition, isDragging, originalPosition, originalRotation),
                       (), ())

 private:
  engine::Routine SwitchToPlay();
  engine::Routine SwitchToShoot();
  void SetPriorities(int shoot, int main, int play);
  void KeepSightLevel();
};

}  // namespace zirtane
