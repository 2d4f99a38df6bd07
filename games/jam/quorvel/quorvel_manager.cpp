/*
 * Runs the game from the first seating to the end screen. Start seats up to three characters and
 * lines up the others; CheckColorMatch then pairs seated characters with landed papers and starts
 * one HandleColorMatch routine per pair. That routine flies the paper, plays the win, sends the
 * character out and calls PlaceNextCharacter for the freed toilet. The routines overlap, so
 * processingSpots and processingPaperSpots mark what is already in use, and each routine has to
 * lift its marks when it is done. EndTest reads the same lists to decide between cleared and
 * stuck.
 */
#include "games/jam/quorvel/quorvel_manager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "games/jam/quorvel/quorvel_text.h"

namespace quorvel {

using engine::Log;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
// Runs one step of a match handling; a failure is logged as `prefix` + its message, a line break and where it
// happened (C++ keeps no stack trace of a thrown error, so the step is named), and answers false.
// Kept out of the routine itself: its body holds no try block.
bool GuardStep(const char* prefix, const char* step, const std::function<void()>& body) {
  // Covers only what runs inside the call itself. Tween callbacks that fire later are outside the
  // try, and so is anything thrown that does not derive from std::exception.
  try {
    body();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(prefix) + e.what() + "\n  at quorvel::QuorvelManager::HandleColorMatch (" + step +
                       ")");
    return false;
  }
}

std::string NameOf(const Ref<Transform>& t) { return t ? t->gameObject().name() : "null"; }
}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------------------------

void QuorvelManager::Start() {
  // Templates 0 to 2 are meant for the toilets and the others for the line. With five templates, 3
  // and 4 are queued here.
  for (std::size_t i = 3; i < characterPrefabs.size(); ++i) pendingTemplates.push_back(characterPrefabs[i].prefab);

  const std::size_t seated = std::min<std::size_t>(3, characterPrefabs.size());
  for (std::size_t i = 0; i < seated; ++i) {
    if (i >= toiletSpots.size()) continue;  // a template without its toilet is not used at all
    ToiletSpotData& toilet = toiletSpots[i];
    ToiletCharacter* character = CreateCharacter(characterPrefabs[i], toilet.sitSpot->position(), static_cast<int>(i));
    if (!character) continue;
    InitializeCharacter(*character);
    character->transform().SetParent(toilet.spot.get());
    // A seated character must be in activeCharacters as well as in its toilet: CheckColorMatch
    // drops the processing mark of a toilet whose character is not active.
    activeCharacters.emplace_back(character);
    toilet.currentCharacter = character;
    character->SetState(CharacterState::Sit);
  }

  // The counter follows the templates, not the characters created, so a template that fails leaves
  // a gap in the line. With a spacing of 2, the third template stands 4 units from the start.
  // Adding 3 gives the template's index in characterPrefabs for the error text.
  for (int a = 0; !pendingTemplates.empty(); ++a) {
    CharacterPrefab entry{pendingTemplates.front()};
    pendingTemplates.pop_front();
    const Vector3 position = waitingLineStart->position() + Vector3(waitingSpacing * static_cast<float>(a), 0, 0);
    ToiletCharacter* character = CreateCharacter(entry, position, a + 3);
    if (!character) continue;
    InitializeCharacter(*character);
    character->SetWaitingPosition(position);
    character->SetState(CharacterState::Idle);
    waitingCharacters.push_back({Ref<ToiletCharacter>(character), a});
  }

  StartRoutine(StartDelay());
}

// Answers null after logging when the template is unset or its copy has no ToiletCharacter. Such a
// copy is destroyed again so that no stray object stays in the scene, and both loops in Start skip
// the null.
ToiletCharacter* QuorvelManager::CreateCharacter(const CharacterPrefab& entry, Vector3 position, int index) {
  if (!entry.prefab) {
    Log::Error("Character prefab " + std::to_string(index) + " is not set!");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(*entry.prefab, position, engine::Quaternion::identity());
  auto* character = copy ? copy->GetComponent<ToiletCharacter>() : nullptr;
  if (!character) {
    Log::Error("Character prefab " + std::to_string(index) + " has no ToiletCharacter!");
    if (copy) engine::Destroy(copy);
  }
  return character;
}

// The first three durations are the ones PlaceNextCharacter adds up for its wait, so the walk and
// the wait are set by the same fields.
void QuorvelManager::InitializeCharacter(ToiletCharacter& character) const {
  character.Initialize(waitingToEntranceDuration, entranceToBaseDuration, baseToSitDuration, sitToBaseDuration,
                       baseToExitDuration, characterRotationDuration);
}

engine::Routine QuorvelManager::StartDelay() {
  // Holds back only Update. A paper that lands earlier still triggers a pass, because PaperSpot
  // calls CheckColorMatch directly.
  co_await engine::Seconds(gameStartDelay);
  gameStarted = true;
}

void QuorvelManager::Update() {
  if (!gameStarted) return;
  // This timed pass picks up changes that no landing announces, such as a character reaching its
  // seat. Passes asked for elsewhere do not shift the timer: after a timed pass at 3.0 s with a
  // cooldown of 0.5, the next is due at 3.5 s in any case.
  if (engine::Time::time() >= nextCheckTime) {
    CheckColorMatch();
    nextCheckTime = engine::Time::time() + checkMatchCooldown;
  }
  if (!isGameOver) EndTest();
}

// ---- Processing sets ----------------------------------------------------------------------------------------------

bool QuorvelManager::InProcessing(const ToiletSpotData* toilet) const {
  // Marks are compared by address, and they point at elements of toiletSpots. Those elements must
  // not move while a mark or a running routine refers to them.
  return std::find(processingSpots.begin(), processingSpots.end(), toilet) != processingSpots.end();
}

bool QuorvelManager::InProcessingPaper(const PaperSpot* spot) const {
  return spot && std::any_of(processingPaperSpots.begin(), processingPaperSpots.end(),
                             [spot](const Ref<PaperSpot>& s) { return s.get() == spot; });
}

void QuorvelManager::RemoveProcessing(const ToiletSpotData* toilet) { std::erase(processingSpots, toilet); }

void QuorvelManager::RemoveProcessingPaper(const PaperSpot* spot) {
  std::erase_if(processingPaperSpots, [spot](const Ref<PaperSpot>& s) { return s.raw() == spot; });
}

bool QuorvelManager::IsSpotProcessing(const ToiletSpotData& toilet) const { return InProcessing(&toilet); }

bool QuorvelManager::IsPaperSpotProcessing(const PaperSpot* spot) const { return InProcessingPaper(spot); }

bool QuorvelManager::IsActive(const ToiletCharacter* character) const {
  return character && std::any_of(activeCharacters.begin(), activeCharacters.end(),
                                  [character](const Ref<ToiletCharacter>& c) { return c.get() == character; });
}

void QuorvelManager::RemoveActive(const ToiletCharacter* character) {
  std::erase_if(activeCharacters, [character](const Ref<ToiletCharacter>& c) { return c.raw() == character; });
}

std::string QuorvelManager::ToiletName(const ToiletSpotData& toilet) const { return NameOf(toilet.spot); }

// ---- The colour pass ----------------------------------------------------------------------------------------------

void QuorvelManager::CheckColorMatch() {
  // Stale marks go first, so that a toilet whose character has left, or a paper that has vanished,
  // does not block later matches. A paper's mark can therefore end here, before its routine
  // reaches CleanUpMatch: the slot stops being filled as soon as the flight completes.
  std::erase_if(processingSpots, [this](ToiletSpotData* t) {
    return !t || !t->currentCharacter || !IsActive(t->currentCharacter.get());
  });
  std::erase_if(processingPaperSpots, [](const Ref<PaperSpot>& s) {
    return !s || !s->IsActuallyFilled() || s->CurrentColor() == PaperColor::White;
  });
  if (!processingSpots.empty() || !processingPaperSpots.empty()) {
    Log::Info("Current processing spots:");
    for (ToiletSpotData* t : processingSpots)
      Log::Info("  ToiletSpot: " + ToiletName(*t) + ", Character: " +
                (t->currentCharacter ? ColorName(t->currentCharacter->CharacterColor()) : std::string("null")));
    for (const Ref<PaperSpot>& s : processingPaperSpots)
      Log::Info(Format("  PaperSpot: {0}, Color: {1}, IsMoving: {2}",
                       {s->gameObject().name(), ColorName(s->CurrentColor()), BoolText(s->IsMovingToHolder())}));
  }

  Log::Info("=== START COLOR MATCH CHECK ===");
  for (ToiletSpotData& toilet : toiletSpots) {
    if (!toilet.currentCharacter) continue;
    const ToiletCharacter& c = *toilet.currentCharacter;
    Log::Info(Format("ToiletSpot {0}: Character Color: {1}, State: {2}, Processing: {3}",
                     {ToiletName(toilet), ColorName(c.CharacterColor()), StateName(c.CurrentState()),
                      BoolText(InProcessing(&toilet))}));
  }
  for (const Ref<Transform>& t : paperSpots) {
    PaperSpot* s = t ? t->GetComponent<PaperSpot>() : nullptr;
    if (!s || !s->IsActuallyFilled()) continue;
    Log::Info(Format("PaperSpot {0}: Color: {1}, Processing: {2}, Moving: {3}",
                     {t->gameObject().name(), ColorName(s->CurrentColor()), BoolText(InProcessingPaper(s)),
                      BoolText(s->IsMovingToHolder())}));
  }

  // These lists remember what this pass has paired, even if a routine lifts its processing marks
  // again before the pass is over. They keep the seating loop at the end away from a toilet that
  // was matched just now.
  std::vector<const ToiletSpotData*> matchedToilets;
  std::vector<const PaperSpot*> matchedPapers;
  auto matchedToilet = [&](const ToiletSpotData* t) {
    return std::find(matchedToilets.begin(), matchedToilets.end(), t) != matchedToilets.end();
  };
  auto matchedPaper = [&](const PaperSpot* s) {
    return std::find(matchedPapers.begin(), matchedPapers.end(), s) != matchedPapers.end();
  };

  for (ToiletSpotData& toilet : toiletSpots) {
    if (!toilet.currentCharacter) continue;
    const std::string name = ToiletName(toilet);
    if (InProcessing(&toilet)) {
      Log::Info("Skipping " + name + " - already processing");
      continue;
    }
    if (matchedToilet(&toilet)) {
      Log::Info("Skipping " + name + " - already matched in this frame");
      continue;
    }
    ToiletCharacter& character = *toilet.currentCharacter;
    // Only a seated character can match; one that is still walking in or already winning is left
    // for a later pass.
    if (character.CurrentState() != CharacterState::Sit) {
      Log::Info("Skipping " + name + " - character not in Sit state");
      continue;
    }
    Log::Info(Format("Checking {0}: Character {1} ({2}) for matches",
                     {name, character.gameObject().name(), ColorName(character.CharacterColor())}));
    // The first fitting paper in array order wins. With two Red characters and the papers Blue and
    // Red, the first toilet passes over Blue and takes Red; the second finds Blue unequal and Red
    // already marked, and stays unmatched.
    for (const Ref<Transform>& t : paperSpots) {
      PaperSpot* spot = t ? t->GetComponent<PaperSpot>() : nullptr;
      if (!spot || !spot->IsActuallyFilled()) continue;
      const std::string spotName = t->gameObject().name();
      if (InProcessingPaper(spot)) {
        Log::Info("  Skipping paper spot " + spotName + " - already processing");
        continue;
      }
      if (spot->IsMovingToHolder()) {
        Log::Info("  Skipping paper spot " + spotName + " - currently moving to holder");
        continue;
      }
      if (matchedPaper(spot)) {
        Log::Info("  Skipping paper spot " + spotName + " - already matched in this frame");
        continue;
      }
      Log::Info(Format("  Comparing with paper spot {0}: {1}", {spotName, ColorName(spot->CurrentColor())}));
      if (character.CharacterColor() == spot->CurrentColor()) {
        Log::Info(Format("  ✓ MATCH FOUND: Toilet Spot {0} - Character {1} with Paper {2} at {3}",
                         {name, ColorName(character.CharacterColor()), ColorName(spot->CurrentColor()), spotName}));
        matchedToilets.push_back(&toilet);
        matchedPapers.push_back(spot);
        // Both marks are set before the routine starts, so neither a later toilet in this loop nor
        // another pass can take the same paper.
        processingSpots.push_back(&toilet);
        processingPaperSpots.emplace_back(spot);
        StartRoutine(HandleColorMatch(&toilet, Ref<PaperSpot>(spot), spotName));
        // One paper is enough for a character; without this exit a toilet would claim further
        // papers of its colour.
        break;
      }
      Log::Info(Format("  ✗ No match: Character {0} != Paper {1}",
                       {ColorName(character.CharacterColor()), ColorName(spot->CurrentColor())}));
    }
  }
  Log::Info("=== END COLOR MATCH CHECK ===");

  // Several empty toilets may each start a routine for one waiting character. PlaceNextCharacter
  // tests the line again, so a routine that comes too late ends without doing anything.
  if (waitingCharacters.empty()) return;
  for (ToiletSpotData& toilet : toiletSpots) {
    if (toilet.currentCharacter || InProcessing(&toilet) || matchedToilet(&toilet)) continue;
    Log::Info("Starting placement of the next character for empty spot " + ToiletName(toilet));
    StartRoutine(PlaceNextCharacter(&toilet));
  }
}

// Returns the first slot that is neither filled nor reserved, or null. Nothing is claimed here:
// until the caller reserves the slot, another search returns the same one. With slots filled,
// reserved and free in that order, the answer is the third.
PaperSpot* QuorvelManager::FindAvailablePaperSpot() {
  if (paperSpots.empty()) {
    Log::Error("Paper spots array is not set up properly!");
    return nullptr;
  }
  for (const Ref<Transform>& t : paperSpots) {
    if (!t) {
      Log::Warning("Found null paper spot in array!");
      continue;
    }
    auto* spot = t->GetComponent<PaperSpot>();
    if (!spot) {
      Log::Error("Paper spot " + t->gameObject().name() + " is missing PaperSpot component!");
      continue;
    }
    if (!spot->IsFilled()) return spot;
  }
  Log::Info("No available paper spots found.");
  return nullptr;
}

// ---- One match ----------------------------------------------------------------------------------------------------

engine::Routine QuorvelManager::HandleColorMatch(ToiletSpotData* toilet, Ref<PaperSpot> spot, std::string spotName) {
  // The name and the slot reference arrive by value because the routine lives on across its waits,
  // long after the caller's variables are gone. The toilet is a plain pointer and has to stay
  // valid until the end.
  if (!toilet || !spot) {
    Log::Error("Invalid spot data or paper spot!");
    co_return;
  }
  const std::string name = ToiletName(*toilet);
  Log::Info("Starting HandleColorMatch for ToiletSpot: " + name + " and PaperSpot: " + spotName);
  // Keeps the character this match began with, so the check after the flight can tell whether the
  // toilet still holds the same one.
  const Ref<ToiletCharacter> character = toilet->currentCharacter;
  if (!character) {
    Log::Error("Character is null in spot data " + name + "!");
    co_return;
  }
  // The pair may have been chosen well before this point, as when PlaceNextCharacter picks a paper
  // while the character is still walking, so the colours are compared once more.
  if (character->CharacterColor() != spot->CurrentColor()) {
    Log::Error(Format("Color mismatch in HandleColorMatch: Character {0} != Paper {1}",
                      {ColorName(character->CharacterColor()), ColorName(spot->CurrentColor())}));
    CleanUpMatch(toilet, spot);
    co_return;
  }

  // The flag outlives this routine: the spot runs the completion twice after a normal flight.
  auto arrived = std::make_shared<bool>(false);
  // The guard covers the start of the flight only. A refused flight is not a failure: it runs the
  // completion at once, which sets the flag and lets the wait below end.
  const bool moving = GuardStep("Exception during paper movement: ", "paper movement", [&] {
    Log::Info(Format("Moving paper {0} to holder spot of {1}", {ColorName(spot->CurrentColor()), name}));
    spot->MoveToHolderSpot(*toilet->holderSpot, [arrived, name] {
      *arrived = true;
      Log::Info("Paper movement to holder spot complete for " + name);
    });
  });
  if (!moving) {
    CleanUpMatch(toilet, spot);
    co_return;
  }
  // The flag only ever goes from false to true, so a second completion changes nothing and the
  // routine goes on once.
  co_await engine::Until([arrived] { return *arrived; });

  // Time has passed during the flight, and the toilet may have been emptied or given to someone
  // else. The win must not play for a character that no longer sits there.
  if (toilet->currentCharacter != character || !character) {
    Log::Error("Character changed or disappeared during HandleColorMatch for " + name + "!");
    CleanUpMatch(toilet, spot);
    co_return;
  }

  // Confetti and flush belong to the same step as the animation, so a failure in one of them also
  // ends the match and frees both marks.
  const bool winning = GuardStep("Exception during win animation: ", "win animation", [&] {
    Log::Info("Starting win animation for character at " + name);
    character->PlayWinAnimation(*toilet->baseSpot);
    SpawnConfetti(toilet->confettiSpot.get());
    if (flushSound && audioSource) audioSource->PlayOneShot(flushSound);
  });
  if (!winning) {
    CleanUpMatch(toilet, spot);
    co_return;
  }

  // The routine waits a set time instead of asking the character, so winAnimationDuration has to
  // cover the animation that was started above.
  co_await engine::Seconds(winAnimationDuration);

  const bool exiting = GuardStep("Exception during character exit: ", "character exit", [&] {
    Log::Info("Win animation complete, character exiting from " + name);
    character->MoveToExit(*exitSpot);
    // The toilet must be empty and unmarked before the next placement, since PlaceNextCharacter
    // turns away a toilet that is occupied or processing. Leaving activeCharacters here also lets
    // EndTest see the level as cleared once the last character is on its way out.
    RemoveActive(character.get());
    toilet->currentCharacter.reset();
    CleanUpMatch(toilet, spot);
    Log::Info("Character successfully processed and exited from " + name);
  });
  if (!exiting) {
    // Part of the step may have run before it failed. CleanUpMatch can be called again because it
    // tests each mark before removing it.
    CleanUpMatch(toilet, spot);
    co_return;
  }

  // Fills the toilet right away instead of waiting for the next timed pass. Should a pass start a
  // placement for it too, the later one finds the toilet taken and stops.
  if (!waitingCharacters.empty()) {
    Log::Info("Placing next character in empty spot " + name);
    StartRoutine(PlaceNextCharacter(toilet));
  }
}

void QuorvelManager::CleanUpMatch(ToiletSpotData* toilet, const Ref<PaperSpot>& spot) {
  if (InProcessing(toilet)) {
    Log::Info("Cleaning up processing state for spot " + ToiletName(*toilet));
    RemoveProcessing(toilet);
  }
  if (spot && InProcessingPaper(spot.get())) {
    Log::Info("Cleaning up processing state for paper spot");
    RemoveProcessingPaper(spot.get());
  }
}

void QuorvelManager::SpawnConfetti(Transform* spot) {
  // Confetti is optional: without a template or a place for it the win simply goes on.
  if (!confettiEffectPrefab || !spot) return;
  Log::Info("Spawning confetti effect at " + spot->gameObject().name());
  engine::GameObject* effect =
      engine::Instantiate(*confettiEffectPrefab, spot->position(), engine::Quaternion::identity());
  engine::Destroy(effect, 5);
}

// ---- Seating the next character -----------------------------------------------------------------------------------

engine::Routine QuorvelManager::PlaceNextCharacter(ToiletSpotData* toilet) {
  if (waitingCharacters.empty()) co_return;
  if (InProcessing(toilet) || toilet->currentCharacter) {
    Log::Info("Spot is processing or already has character, skipping placement");
    co_return;
  }
  // Marked before the first wait, so no other pass or placement can use this toilet while its
  // character walks in.
  processingSpots.push_back(toilet);
  // Copied, not referenced, because the erase below removes the entry from the list.
  const WaitingCharacterData front = waitingCharacters.front();
  waitingCharacters.erase(waitingCharacters.begin());
  const Ref<ToiletCharacter> character = front.character;
  // The waiting character is gone. Its entry has been used up, and with the mark lifted a later
  // pass can try the next one in line.
  if (!character) {
    RemoveProcessing(toilet);
    co_return;
  }
  character->transform().SetParent(toilet->spot.get());
  // The toilet and activeCharacters are filled in the same stretch as the mark, with no wait
  // between them. A mark without an active character would be dropped by the next CheckColorMatch.
  toilet->currentCharacter = character;
  activeCharacters.push_back(character);
  Log::Info(Format("Placed new character {0} ({1}) in spot",
                   {character->gameObject().name(), ColorName(character->CharacterColor())}));

  // Looks for a fitting paper while the character is still outside. If there is one, it is marked
  // at once, so that a character seated elsewhere cannot take it during the walk.
  Ref<PaperSpot> paper;
  for (const Ref<Transform>& t : paperSpots) {
    PaperSpot* s = t ? t->GetComponent<PaperSpot>() : nullptr;
    if (s && s->IsActuallyFilled() && s->CurrentColor() == character->CharacterColor() && !InProcessingPaper(s)) {
      paper = s;
      break;
    }
  }
  if (paper) {
    processingPaperSpots.push_back(paper);
    Log::Info(Format("Found matching paper for new character: {0}", {paper->gameObject().name()}));
    Ref<QuorvelManager> self(this);
    // Set before MoveToBase starts the walk, so it is in place when the character sits down. The
    // manager is held by a checked reference because it may be gone by then.
    character->onSitPositionReached = [self, toilet, paper, character] {
      if (!self) return;
      Log::Info(Format("Character {0} reached sit position, handling match with {1} paper",
                       {character ? character->gameObject().name() : std::string("null"),
                        paper ? ColorName(paper->CurrentColor()) : std::string("null")}));
      // The walk took time, so the paper is used only if this character still owns the toilet and
      // the slot still exists.
      if (toilet->currentCharacter == character && paper) {
        paper->MoveToHolderSpot(*toilet->holderSpot, nullptr);
        self->StartRoutine(self->HandleColorMatch(toilet, paper, ""));
      }
      self->RemoveProcessingPaper(paper.raw());
      if (character) character->onSitPositionReached = nullptr;
    };
  }

  // A character taken while the line still moves ends that move first: a walk-in request is ignored while a move
  // runs, and it would never reach its seat.
  character->EndLineMove();
  character->MoveToBase(*toilet->entranceSpot, *toilet->baseSpot, *toilet->sitSpot);

  // Only one line move runs at a time. A placement that begins during one leaves the line as it is
  // and goes straight to the wait below.
  if (!isMovingWaitingLine) {
    isMovingWaitingLine = true;
    MoveWaitingLineForward();
    co_await engine::Seconds(queueMoveDuration);
    isMovingWaitingLine = false;
  }
  // Matches the walk from the line to the seat. The routine that moved the line waits longer: with
  // a queue move of 0.5 s and walk parts of 1, 1 and 0.5 s, it resumes after 3 s, the others after
  // 2.5 s.
  co_await engine::Seconds(waitingToEntranceDuration + entranceToBaseDuration + baseToSitDuration);

  // When a paper was found, the toilet's mark stays on past this point, and CleanUpMatch lifts it
  // at the end of the match. Otherwise it is lifted here, after the walk has had its time, and
  // ordinary passes can pair the toilet.
  if (!paper) {
    Log::Info("No matching paper found for character upon placement, checking again now that character is seated");
    CheckColorMatch();
    RemoveProcessing(toilet);
  }
}

void QuorvelManager::MoveWaitingLineForward() {
  for (WaitingCharacterData& entry : waitingCharacters) {
    if (!entry.character) continue;
    // The front entry has already been removed, so everyone steps up by one. Positions 1 and 2
    // become 0 and 1, which with a spacing of 2 gives offsets of 0 and 2 from the start of the
    // line.
    entry.queuePosition -= 1;
    const Vector3 target =
        waitingLineStart->position() + Vector3(waitingSpacing * static_cast<float>(entry.queuePosition), 0, 0);
    entry.character->SetState(CharacterState::Move);
    // The callback keeps its own reference to the character, because the list entry can be erased
    // before the tween ends.
    const Ref<ToiletCharacter> c = entry.character;
    Tweens::Move(c->transform(), target, queueMoveDuration).SetEase(engine::Ease::InOutQuad).OnComplete([c, target] {
      if (!c) return;
      // The waiting position is stored only on arrival, together with the return to Idle; during
      // the move the character is in the Move state.
      c->SetWaitingPosition(target);
      c->SetState(CharacterState::Idle);
    });
  }
  std::erase_if(waitingCharacters, [](const WaitingCharacterData& e) { return e.queuePosition < 0; });
}

// ---- Ends ---------------------------------------------------------------------------------------------------------

void QuorvelManager::EndTest() {
  // Empty lists alone do not mean a win: at least one slot must have held a paper, so a scene
  // without characters does not count as cleared at once.
  const bool everFilled = std::any_of(paperSpots.begin(), paperSpots.end(), [](const Ref<Transform>& t) {
    PaperSpot* s = t ? t->GetComponent<PaperSpot>() : nullptr;
    return s && s->HasEverBeenFilled();
  });
  if (everFilled && waitingCharacters.empty() && activeCharacters.empty()) {
    StartRoutine(ShowEndScreen(clearDelay, clearCanvas, "Clear Canvas is not assigned!"));
    isGameOver = true;
    return;
  }
  // A match or a walk-in under way can still change the board, so the stuck timer starts over.
  if (!processingSpots.empty() || !processingPaperSpots.empty()) {
    noMatchTimer = 0;
    return;
  }
  // One slot without a landed paper is enough to go on, since the player may still bring the
  // missing colour.
  for (const Ref<Transform>& t : paperSpots) {
    PaperSpot* s = t ? t->GetComponent<PaperSpot>() : nullptr;
    if (!s || !s->IsActuallyFilled()) {
      noMatchTimer = 0;
      return;
    }
  }
  if (activeCharacters.empty() ||
      std::any_of(activeCharacters.begin(), activeCharacters.end(),
                  [](const Ref<ToiletCharacter>& c) { return !c || c->CurrentState() != CharacterState::Sit; })) {
    noMatchTimer = 0;
    return;
  }
  // The checks above have returned for a null slot, a missing PaperSpot and a null character, so
  // the references are used here without another test. A single shared colour means a match is
  // still to come.
  for (const Ref<ToiletCharacter>& c : activeCharacters)
    for (const Ref<Transform>& t : paperSpots)
      if (c->CharacterColor() == t->GetComponent<PaperSpot>()->CurrentColor()) {
        noMatchTimer = 0;
        return;
      }
  // Counts only unbroken stuck time, as each check above sets it back to 0. The delay then applies
  // a second time inside ShowEndScreen: with a gameOverDelay of 3, the screen appears about 6 s
  // after the board got stuck.
  noMatchTimer += engine::Time::deltaTime();
  if (noMatchTimer >= gameOverDelay) {
    StartRoutine(ShowEndScreen(gameOverDelay, gameOverCanvas, "Game Over Canvas is not assigned!"));
    // Stops Update from calling EndTest, so the end screen is started once.
    isGameOver = true;
  }
}

// The canvas and the warning text are taken by value because they are used after the wait. The
// finger is hidden even when no canvas is assigned.
engine::Routine QuorvelManager::ShowEndScreen(float delay, Ref<engine::GameObject> canvas,
                                              std::string missingWarning) {
  co_await engine::Seconds(delay);
  if (fingerUI) fingerUI->SetActive(false);
  if (canvas)
    canvas->SetActive(true);
  else
    Log::Warning(missingWarning);
}

// Resets the end state only; characters, waiting line and paper slots stay as they are. Update
// calls EndTest again from the next frame, so a board that still meets an end condition will end
// again.
void QuorvelManager::ResetGame() {
  isGameOver = false;
  noMatchTimer = 0;
  if (clearCanvas) clearCanvas->SetActive(false);
  if (gameOverCanvas) gameOverCanvas->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(QuorvelManager)

}  // namespace quorvel
