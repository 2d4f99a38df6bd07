/*
 * Plays the four outcome sequences as coroutines. The base Start takes the player's controller,
 * calls TakeAnimators for the others, then starts Play, so Play can rely on both steps. Moves,
 * turns and sounds start without blocking; the co_await lines alone set the pace, so a tween may
 * still be running when the next step begins. Changing a wait therefore shifts how the moves
 * overlap.
 */
#include "games/find/ferlith/object_activation_handlers.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

namespace ferlith {

using engine::Log;
using engine::Seconds;

namespace {
constexpr float kSneakSeconds = 3.5f;
constexpr float kPoliceRunSeconds = 2;
constexpr float kLeaveSeconds = 1.5f;

void LogAssigned(const char* what, const engine::Ref<engine::GameObject>& object) {
  if (object) Log::Info(std::string(what) + " object is assigned: " + object->name());
}
}  // namespace

// --- ObjectActivationHandler -----------------------------------------------------------------------------------

void ObjectActivationHandler::TakeAnimators() {
  // The player's controller is already taken by Start; only the officer's is needed here.
  policeAnimator = AnimatorOf(police);
  LogAssigned("Player", player);
  LogAssigned("Police", police);
}

engine::Routine ObjectActivationHandler::Play() {
  HidePlayArea();
  if (!SneakTo(playerTargetPosition, kSneakSeconds)) Log::Warning("Player animator is null");
  // Shorter than the 3.5 s sneak on purpose of overlap: the officer's 2 s run starts at 1.5 s, so
  // both moves end at about 3.5 s.
  co_await Seconds(1.5f);

  Show(exclamationMark, true);
  PlaySound(policeVoice);
  if (!policeAnimator) {
    Log::Warning("Police animator is null");
    co_return;
  }
  Log::Info("Police moving to target position");
  PlayState(policeAnimator, "Run");
  // MoveTo gives an empty handle when the officer or the target is missing; the fixed wait below
  // then takes the same 2 s, so the later steps keep their times.
  const engine::Tween run = MoveTo(police, policeTargetPosition, kPoliceRunSeconds);
  if (run)
    co_await engine::Completion(run);
  else
    co_await Seconds(kPoliceRunSeconds);

  TurnTo(police, policeLocalRotation);
  Show(gun, true);
  PlayState(policeAnimator, "Shoot");
  PlayState(playerAnimator, "SitDown");
  co_await Seconds(0.3f);

  if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) renderer->set_enabled(false);
  Show(objectFinish, true);
  co_await Seconds(1);

  Show(gameOverCanvas, true);
}

// --- ObjectActivationHandlerClear1 -----------------------------------------------------------------------------

void ObjectActivationHandlerClear1::TakeAnimators() { LogAssigned("Player", player); }

engine::Routine ObjectActivationHandlerClear1::Play() {
  HidePlayArea();
  // The result is ignored: without a player controller the full 3.5 s still pass before the cheer.
  SneakTo(playerTargetPosition, kSneakSeconds);
  co_await Seconds(kSneakSeconds);

  PlayState(playerAnimator, "StageClear0");
  PlaySound(happyVoice);
  co_await Seconds(1);

  // Brings back the container and finger that HidePlayArea hid, so the next drag can begin; the
  // caption stays hidden.
  Show(objectContainer, true);
  Show(finger, true);
  Show(meat, true);
}

// --- ObjectActivationMeatClear ---------------------------------------------------------------------------------

void ObjectActivationMeatClear::TakeAnimators() { dogAnimator = AnimatorOf(dog); }

engine::Routine ObjectActivationMeatClear::Play() {
  HidePlayArea();
  // Without a dog controller the sequence ends here, with the play area already hidden.
  if (!dogAnimator) co_return;
  TurnTo(dog, dogLocalRotation);
  PlaySound(dogVoice);
  PlayState(dogAnimator, "Eat");
  co_await Seconds(1);

  SneakTo(playerTargetPosition, kSneakSeconds);
  co_await Seconds(kSneakSeconds);

  PlayState(playerAnimator, "StageClear0");
  PlaySound(happyVoice);
  co_await Seconds(1);

  PlayState(playerAnimator, "sneak");
  MoveTo(player, playerTargetPositionEnd, kLeaveSeconds);
  // The leaving move lasts 1.5 s, so the character is hidden 1 s in, while still on the way out.
  co_await Seconds(1);

  Show(player, false);
  Show(gameClearCanvas, true);
}

// --- ObjectActivationMeatFail ----------------------------------------------------------------------------------

void ObjectActivationMeatFail::TakeAnimators() {
  dogAnimator = AnimatorOf(dog);
  policeAnimator = AnimatorOf(police);
}

engine::Routine ObjectActivationMeatFail::Play() {
  HidePlayArea();
  if (!dogAnimator) co_return;
  TurnTo(dog, dogLocalRotation);
  PlaySound(dogVoice);
  PlayState(dogAnimator, "Attack");
  co_await Seconds(1);

  Show(exclamationMark, true);
  PlaySound(policeVoice);
  if (!policeAnimator) co_return;
  Log::Info("Police moving to target position");
  PlayState(policeAnimator, "Run");
  MoveTo(police, policeTargetPosition, kPoliceRunSeconds);
  // Half of the 2 s run: the trash falls as the officer passes the midpoint, and the second 1 s
  // wait ends with the run, just before the turn and the shot.
  co_await Seconds(1);

  PlaySound(bumpSound);
  Show(trashBefore, false);
  Show(trashAfter, true);
  co_await Seconds(1);

  TurnTo(police, policeLocalRotation);
  Show(gun, true);
  PlayState(policeAnimator, "Shoot");
  PlayState(playerAnimator, "SitDown");
  Show(gameFailureCanvas, true);
}

ENGINE_REGISTER_COMPONENT(ObjectActivationHandler)
ENGINE_REGISTER_COMPONENT(ObjectActivationHandlerClear1)
ENGINE_REGISTER_COMPONENT(ObjectActivationMeatClear)
ENGINE_REGISTER_COMPONENT(ObjectActivationMeatFail)

}  // namespace ferlith
