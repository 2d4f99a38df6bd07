// The cooking stages of the bodies on the BURGER table. Only the current stage object of a body is active and has
// its collider on. The grill ("Grill") and the cutter ("Cutter") are told apart by their exact object names.
//
// PattySwitcher: 1 s of grill contact starts a stage change (a 0.6 s bounce of the new model), after which the
// grill timer restarts, so a patty advances one stage per 1.6 s on the grill and stays at the last one. Leaving
// the grill clears a running change's flag. The cutter fails the patty at any stage: it stops, its cut-up model
// pops in and the failure screen shows when the pop ends, 0.6 s after the contact.
// TomatoSwitcher: each cutter entry, outside a running 0.6 s slice, slices the tomato one stage further.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"

namespace burger {

inline constexpr const char* kGrillName = "Grill";
inline constexpr const char* kCutterName = "Cutter";

class PattySwitcher final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> pattyObjects;  ///< the stages, in order
  std::int32_t currentIndex = 0;
  float requiredContactTime = 1;  ///< scaled seconds on the grill per stage
  float contactTime = 0;          ///< game time the grill contact (re)started
  bool isSwitching = false;       ///< a stage change or the failure is running
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> burnSound;
  engine::Ref<engine::AudioClip> cutSound;
  engine::Ref<engine::AudioClip> changeSound;
  engine::Ref<engine::GameObject> splashEffectPrefab;  ///< optional, made at the cutter
  engine::Ref<engine::GameObject> failureObject;       ///< the cut-up patty
  engine::Ref<engine::GameObject> trailObject;
  engine::Ref<engine::VirtualCamera> mainCamera;
  engine::Ref<engine::VirtualCamera> failureCamera;
  engine::Ref<engine::GameObject> failureUI;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(PattySwitcher, (engine::Component),
                       (pattyObjects, currentIndex, requiredContactTime, contactTime, isSwitching, audioSource,
                        burnSound, cutSound, changeSound, splashEffectPrefab, failureObject, trailObject, mainCamera,
                        failureCamera, failureUI),
                       (), ())

 private:
  void Play(const engine::Ref<engine::AudioClip>& clip);
  void SwitchStage();
  void Fail();
};

class TomatoSwitcher final : public engine::Component {
 public:
  static constexpr float kSliceTime = 0.6f;  ///< scaled seconds

  std::vector<engine::Ref<engine::GameObject>> tomatoObjects;  ///< the slicing stages, in order
  std::int32_t currentIndex = 0;
  bool isSwitching = false;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> cutSound;
  engine::Ref<engine::AudioClip> changeSound;
  engine::Ref<engine::GameObject> splashEffectPrefab;
  engine::Ref<engine::GameObject> parentObject;  ///< kept for content
  engine::Ref<engine::AudioClip> burnSound;      ///< kept for content

  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(TomatoSwitcher, (engine::Component),
                       (tomatoObjects, currentIndex, isSwitching, audioSource, cutSound, changeSound,
                        splashEffectPrefab, parentObject, burnSound),
                       (), ())

 private:
  engine::Routine Slice();
};

/// Pops a stage model in: a uniform 1.5 in 0.3 s (InBounce), then 1 in 0.3 s (OutBounce); the handle of the pair.
engine::Tween PopStage(engine::Transform& model);

}  // namespace burger
