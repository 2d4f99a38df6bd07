// ToiletCharacter: one Quorvel character that needs a paper of its colour. It carries out the moves the manager
// orders (stand in the waiting line, walk in and sit, step off the seat and celebrate, walk to the exit and go) and
// plays the animation of its state; it decides nothing itself and only reports that it has reached its seat.
//
// Rules:
//   - A move request (walk in, win step, exit, move to a spot) is ignored while another move runs (`isMoving`).
//   - SetState with the current state does nothing (the running animation is not restarted).
//   - Sit turns the character to (0, -140, 0) world degrees, the waiting line to (0, -90, 0).
//   - While in Move and not driven by a stand-alone tween, the character looks along its motion (the walk out).
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "games/jam/quorvel/paper_color.h"

namespace quorvel {

enum class CharacterState : std::int32_t { Move = 0, Sit = 1, Win = 2, Idle = 3 };
BOOST_DESCRIBE_ENUM(CharacterState, Move, Sit, Win, Idle)

/// The enumerator's name ("Sit").
std::string StateName(CharacterState state);

class ToiletCharacter final : public engine::Component {
 public:
  /// World yaw of a seated character, degrees.
  static constexpr float SIT_ROTATION_Y = -140;
  /// World yaw of a character in the waiting line, degrees.
  static constexpr float WAITING_ROTATION_Y = -90;
  static constexpr const char* ANIM_IDLE = "Idle";
  static constexpr const char* ANIM_MOVE = "Walk";
  static constexpr const char* ANIM_SIT = "Sit";
  static constexpr const char* ANIM_WIN = "Win";

  PaperColor characterColor = PaperColor::White;  ///< the colour of paper this character needs
  engine::Ref<engine::AudioClip> winSound;        ///< played once when the win step ends
  float waitingToEntranceDuration = 0;            ///< seconds (given by Initialize)
  float entranceToBaseDuration = 0;               ///< seconds
  float baseToSitDuration = 0;                    ///< seconds
  float sitToBaseDuration = 0;                    ///< seconds, the win step
  float baseToExitDuration = 0;                   ///< seconds, the walk to the exit
  float rotationDuration = 0;                     ///< seconds, the turn toward the exit
  engine::Ref<engine::Animator> animator;         ///< plays the state animations (found on the character)

  /// Run once when the walk in reaches the seat (after Sit is set and the move has ended).
  std::function<void()> onSitPositionReached;

  /// @name Read-only values
  ///@{
  PaperColor CharacterColor() const { return characterColor; }
  CharacterState CurrentState() const { return currentState; }
  /// Whether a move is under way.
  bool IsMoving() const { return isMoving; }
  /// The last spot reached (the seat after a walk in), or null.
  engine::Transform* CurrentSpot() const { return currentSpot.get(); }
  ///@}

  /// Stores the six move lengths (seconds), finds the animator and takes Idle.
  void Initialize(float toEntrance, float entranceToBase, float baseToSit, float sitToBase, float baseToExit,
                  float rotation);
  /// Changes state and animation (nothing when the state is the current one).
  void SetState(CharacterState state);
  /// Ends any tween on the character at once (completed) and stands it at `position`, facing the line's way.
  void SetWaitingPosition(engine::Vector3 position);
  /// Walks entrance -> base -> sit over the three walk-in durations (InOutSine) and sits.
  void MoveToBase(engine::Transform& entrance, engine::Transform& base, engine::Transform& sit);
  /// Steps off the seat to `base` in sitToBaseDuration and plays the win animation.
  void PlayWinAnimation(engine::Transform& base);
  /// Turns toward `exit`, walks there and destroys the character.
  void MoveToExit(engine::Transform& exit);
  /// Turns toward `target`, walks there in waitingToEntranceDuration and takes Sit (when `sit`) or Idle.
  void MoveToSpot(engine::Transform& target, bool sit);
  /// Whether `spot` is the last spot reached.
  bool IsAtSpot(const engine::Transform* spot) const;
  /// Ends a waiting-line move without its completion, so that a walk in may start at once.
  void EndLineMove();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ToiletCharacter"; }

  BOOST_DESCRIBE_CLASS(ToiletCharacter, (engine::Component),
                       (characterColor, winSound, waitingToEntranceDuration, entranceToBaseDuration, baseToSitDuration,
                        sitToBaseDuration, baseToExitDuration, rotationDuration, animator),
                       (), ())

 private:
  void Play(const char* animation);
  bool FindAnimator();

  // runtime state
  engine::Ref<engine::Transform> currentSpot;
  bool isMoving = false;
  CharacterState currentState = CharacterState::Move;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Vector3 lastPosition;
};

}  // namespace quorvel
