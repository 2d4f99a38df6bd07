// QuorvelManager: the rules of one Quorvel level. Toilets hold seated characters of a paper colour, more characters
// wait in a line, and the paper bar fills with the papers of tapped rolls. Every 0.1 s (and whenever a paper lands,
// a blocked roll bumps or a newcomer sits down) a colour pass gives each seated character, toilets in array order,
// the first paper of its colour in bar order; the paper flies to the toilet's holder, the character celebrates with
// confetti and a flush, walks to the exit, and the front of the line walks in and sits down.
//
// Ends: the clear screen 1 s after every character has left the toilets and the line; the game-over screen 0.5 s
// after the bar has stayed full for 0.5 s with nothing being handled, every character at a toilet seated and none
// with a colour on the bar. The first 0.5 s after the start run no pass and no end test.
//
// processingSpots and processingPaperSpots keep a toilet or a paper from being taken by two handlings at once; the
// start of every colour pass drops what a stopped handling left behind there.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "games/jam/quorvel/paper_spot.h"
#include "games/jam/quorvel/toilet_character.h"

namespace quorvel {

/// One toilet and the points its characters walk through, filled in the scene.
struct ToiletSpotData {
  engine::Ref<engine::Transform> spot;            ///< the toilet; its seated character becomes its child
  engine::Ref<engine::Transform> holderSpot;      ///< the paper holder a matched paper flies to
  engine::Ref<ToiletCharacter> currentCharacter;  ///< seated or walking in; unset when the toilet is free
  engine::Ref<engine::Transform> baseSpot;        ///< in front of the seat: middle of the walk in, win step
  engine::Ref<engine::Transform> sitSpot;         ///< the seat
  engine::Ref<engine::Transform> entranceSpot;    ///< first point of the walk in
  engine::Ref<engine::Transform> confettiSpot;    ///< where the confetti of a win is shown
};
BOOST_DESCRIBE_STRUCT(ToiletSpotData, (),
                      (spot, holderSpot, currentCharacter, baseSpot, sitSpot, entranceSpot, confettiSpot))

/// A character of the waiting line; queuePosition 0 is the front.
struct WaitingCharacterData {
  engine::Ref<ToiletCharacter> character;
  std::int32_t queuePosition = 0;
};
BOOST_DESCRIBE_STRUCT(WaitingCharacterData, (), (character, queuePosition))

/// A character template of the level.
struct CharacterPrefab {
  engine::Ref<engine::GameObject> prefab;  ///< template carrying a ToiletCharacter
};
BOOST_DESCRIBE_STRUCT(CharacterPrefab, (), (prefab))

class QuorvelManager final : public engine::Component {
 public:
  std::vector<ToiletSpotData> toiletSpots;                 ///< the toilets, in the order the colour pass examines them
  std::vector<engine::Ref<engine::Transform>> paperSpots;  ///< the bar, in fill and pass order; each has a PaperSpot
  engine::Ref<engine::Transform> exitSpot;                 ///< where served characters walk to
  std::vector<CharacterPrefab> characterPrefabs;    ///< every character in order: the first three sit at the start
  engine::Ref<engine::Transform> waitingLineStart;  ///< the front of the line
  float waitingSpacing = 2;                         ///< world units between waiting characters along x
  float waitingToEntranceDuration = 0.5f;           ///< seconds
  float entranceToBaseDuration = 0.2f;              ///< seconds
  float baseToSitDuration = 0.2f;                   ///< seconds (the walk in takes the three: 0.9 s)
  float sitToBaseDuration = 0.2f;                   ///< seconds of the winner's step off the seat
  float baseToExitDuration = 0.5f;                  ///< seconds of the walk to the exit
  float characterRotationDuration = 0.5f;           ///< seconds of the turn toward the exit
  float winAnimationDuration = 1;                   ///< seconds from the win step to the walk to the exit
  float queueMoveDuration = 0.5f;                   ///< seconds of one shuffle forward of the line
  engine::Ref<engine::GameObject> clearCanvas;      ///< clear screen
  engine::Ref<engine::GameObject> gameOverCanvas;   ///< game-over screen
  engine::Ref<engine::GameObject> fingerUI;         ///< hand-pointer overlay, hidden at the end
  float gameOverDelay = 0.5f;                       ///< seconds the lose state must hold, and the wait after it
  float clearDelay = 1;                             ///< seconds before the clear screen
  engine::Ref<engine::GameObject> confettiEffectPrefab;  ///< confetti effect template
  engine::Ref<engine::AudioSource> audioSource;          ///< plays the flush
  engine::Ref<engine::AudioClip> flushSound;             ///< played at each win

  /// One colour pass now.
  void CheckColorMatch();
  /// The first bar spot that is neither filled nor reserved, or null when the bar is full.
  PaperSpot* FindAvailablePaperSpot();
  /// Clears the game-over flag and the no-match timer and hides both end screens; nothing else is restored.
  void ResetGame();
  /// Whether `toilet` (an entry of ToiletSpots) is being served or seated.
  bool IsSpotProcessing(const ToiletSpotData& toilet) const;
  const std::vector<ToiletSpotData>& ToiletSpots() const { return toiletSpots; }

  /// @name Run-time state, read-only (tests and tools)
  ///@{
  const std::vector<engine::Ref<ToiletCharacter>>& ActiveCharacters() const { return activeCharacters; }
  const std::vector<WaitingCharacterData>& WaitingCharacters() const { return waitingCharacters; }
  bool IsPaperSpotProcessing(const PaperSpot* spot) const;
  bool IsMovingWaitingLine() const { return isMovingWaitingLine; }
  bool IsGameOver() const { return isGameOver; }
  bool GameStarted() const { return gameStarted; }
  /// Seconds the lose state has held.
  float NoMatchTimer() const { return noMatchTimer; }
  ///@}

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "QuorvelManager"; }

  BOOST_DESCRIBE_CLASS(QuorvelManager, (engine::Component),
                       (toiletSpots, paperSpots, exitSpot, characterPrefabs, waitingLineStart, waitingSpacing,
                        waitingToEntranceDuration, entranceToBaseDuration, baseToSitDuration, sitToBaseDuration,
                        baseToExitDuration, characterRotationDuration, winAnimationDuration, queueMoveDuration,
                        clearCanvas, gameOverCanvas, fingerUI, gameOverDelay, clearDelay, confettiEffectPrefab,
                        audioSource, flushSound, CheckColorMatch, ResetGame),
                       (), ())

 private:
  engine::Routine StartDelay();
  engine::Routine HandleColorMatch(ToiletSpotData* toilet, engine::Ref<PaperSpot> spot, std::string spotName);
  engine::Routine PlaceNextCharacter(ToiletSpotData* toilet);
  engine::Routine ShowEndScreen(float delay, engine::Ref<engine::GameObject> canvas, std::string missingWarning);
  void CleanUpMatch(ToiletSpotData* toilet, const engine::Ref<PaperSpot>& spot);
  void SpawnConfetti(engine::Transform* spot);
  void MoveWaitingLineForward();
  void EndTest();
  ToiletCharacter* CreateCharacter(const CharacterPrefab& entry, engine::Vector3 position, int index);
  void InitializeCharacter(ToiletCharacter& character) const;
  bool IsActive(const ToiletCharacter* character) const;
  bool InProcessing(const ToiletSpotData* toilet) const;
  bool InProcessingPaper(const PaperSpot* spot) const;
  void RemoveProcessing(const ToiletSpotData* toilet);
  void RemoveProcessingPaper(const PaperSpot* spot);
  void RemoveActive(const ToiletCharacter* character);
  std::string ToiletName(const ToiletSpotData& toilet) const;

  // runtime state
  std::vector<engine::Ref<ToiletCharacter>> activeCharacters;
  std::deque<engine::Ref<engine::GameObject>> pendingTemplates;
  std::vector<WaitingCharacterData> waitingCharacters;
  std::vector<ToiletSpotData*> processingSpots;              // insertion order, no repeats
  std::vector<engine::Ref<PaperSpot>> processingPaperSpots;  // insertion order, no repeats
  bool isMovingWaitingLine = false;
  float checkMatchCooldown = 0.1f;
  float nextCheckTime = 0;
  bool isGameOver = false;
  float noMatchTimer = 0;
  bool gameStarted = false;
  float gameStartDelay = 0.5f;
};

}  // namespace quorvel
