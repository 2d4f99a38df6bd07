// OutcomeScene: what the four Ferlith outcome scenes share. Each sits on an after object and, when that object is
// first active (its Start), hides its own canvas, takes the characters' animation controllers and plays its timed
// sequence of moves, animations and sounds, ending on a canvas or on the next step of the puzzle.
//
// A move tweens a character's local position to the local position of a target transform (InOutQuad); a turn tweens
// its local Euler angles the shortest way in 0.5 s (InOutQuad). Waits are scaled seconds. A missing character,
// target or animation controller skips only the play or move that needs it and keeps the waits, so the sequence
// still reaches its canvas; the stops the scenes make for a missing dog or police controller stay.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace ferlith {

class OutcomeScene : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;                ///< the sneaking character
  engine::Ref<engine::Transform> playerTargetPosition;  ///< where the character sneaks to
  engine::Vector3 playerLocalRotation;                   ///< the character's local Euler angles after turning
  engine::Ref<engine::GameObject> caption;               ///< instruction text, hidden while the scene plays
  engine::Ref<engine::GameObject> objectContainer;       ///< the draggable objects, hidden while the scene plays
  engine::Ref<engine::GameObject> finger;                ///< hand hint, hidden while the scene plays
  engine::Ref<engine::AudioSource> audioSource;          ///< plays the voices

  void Start() override;

  BOOST_DESCRIBE_CLASS(OutcomeScene, (engine::Component),
                       (player, playerTargetPosition, playerLocalRotation, caption, objectContainer, finger,
                        audioSource),
                       (), ())

 protected:
  /// @name Member hooks
  ///@{
  /// The canvas the scene ends on (hidden at start).
  virtual engine::GameObject* OwnCanvas() const = 0;
  /// Takes the member's other animation controllers and logs what it assigns.
  virtual void TakeAnimators() {}
  virtual engine::Routine Play() = 0;
  ///@}

  /// Hides caption, objectContainer and finger.
  void HidePlayArea() const;
  static void Show(const engine::Ref<engine::GameObject>& object, bool on);
  void PlaySound(const engine::Ref<engine::AudioClip>& clip) const;
  static void PlayState(const engine::Ref<engine::Animator>& animator, const std::string& state);
  /// Moves `who` to `target` over `seconds` (an inactive handle when either is missing).
  static engine::Tween MoveTo(const engine::Ref<engine::GameObject>& who, const engine::Ref<engine::Transform>& target,
                              float seconds);
  static void TurnTo(const engine::Ref<engine::GameObject>& who, engine::Vector3 localEuler);
  /// With a player controller: logs the move, plays "sneak", moves the character to `target` over `seconds` and
  /// turns it to playerLocalRotation; answers whether it had one.
  bool SneakTo(const engine::Ref<engine::Transform>& target, float seconds);
  /// The animation controller of `who`, or null.
  static engine::Animator* AnimatorOf(const engine::Ref<engine::GameObject>& who);

  engine::Ref<engine::Animator> playerAnimator;
};

}  // namespace ferlith
