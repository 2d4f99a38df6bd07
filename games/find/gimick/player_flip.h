// PlayerFlip: the Gimick character. Each tap of the left or right screen button hops it up and to that side with a
// burst of physics impulses, plays the side's flip animation and a sound, and springs the tapped button. Taps on
// the side of the last accepted tap are refused for `tapCooldown` seconds of game time; the other side is taken at
// once. The gadgets call its end animations; the character itself has no game state and keeps taking taps.
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace gimick {

class PlayerFlip final : public engine::Component {
 public:
  static constexpr const char* kRightFlip = "RightFlip";
  static constexpr const char* kLeftFlip = "LeftFlip";
  /// Where the knocked-out character slides to.
  static constexpr engine::Vector3 kKnockOutPoint{-4.3f, 1.5f, 0};

  float moveDuration = 0.5f;                       ///< length of the push burst, seconds
  float moveForce = 5;                             ///< impulse per physics step
  engine::Ref<engine::Animator> animator;          ///< its own, taken on the first frame
  engine::Ref<engine::Rigidbody> rb;               ///< its own, taken on the first frame
  float lastTapTime = -1;                          ///< game time of the last accepted tap
  float tapCooldown = 0.5f;                        ///< shortest time between two accepted taps on one side
  bool lastTapWasRight = false;                    ///< side of the last accepted tap
  engine::Ref<engine::AudioSource> audioSource;    ///< plays the flip sound
  engine::Ref<engine::AudioClip> flip;             ///< one-shot flip sound
  std::vector<engine::Ref<engine::Renderer>> characterRenderers;  ///< flashed red on a knock-out

  /// Bound to the screen buttons, each passing its own transform.
  void OnLeftButtonClicked(engine::Object* leftButtonTransform);
  void OnRightButtonClicked(engine::Object* rightButtonTransform);

  /// @name End animations, called by the gadgets
  ///@{
  void GameOverAnimation();
  void KnockOutGameOverAnimation();
  void StageClearAnimation();
  ///@}

  void Start() override;

  BOOST_DESCRIBE_CLASS(PlayerFlip, (engine::Component),
                       (moveDuration, moveForce, animator, rb, lastTapTime, tapCooldown, lastTapWasRight,
                        audioSource, flip, characterRenderers, OnLeftButtonClicked, OnRightButtonClicked,
                        GameOverAnimation, KnockOutGameOverAnimation, StageClearAnimation),
                       (), ())

 private:
  void SpringButton(engine::Object* button);
  void Tap(bool right);
  engine::Routine PushBurst(engine::Vector3 impulse);
};

}  // namespace gimick
