/*
 * Runs the common start of an outcome scene and supplies the helpers its sequence is built from.
 * The helpers start an effect and return at once, so the sequence itself must wait for as long as
 * a move should last. They skip missing references.
 */
#include "games/find/ferlith/outcome_scene.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"

namespace ferlith {

using engine::Ref;
namespace Tweens = engine::Tweens;

namespace {
constexpr float kTurnSeconds = 0.5f;
}  // namespace

void OutcomeScene::Start() {
  if (engine::GameObject* canvas = OwnCanvas()) canvas->SetActive(false);
  // Must come before Play, whose SneakTo and PlayState calls read this controller.
  playerAnimator = AnimatorOf(player);
  TakeAnimators();
  StartRoutine(Play());
}

void OutcomeScene::HidePlayArea() const {
  Show(caption, false);
  Show(objectContainer, false);
  Show(finger, false);
}

void OutcomeScene::Show(const Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void OutcomeScene::PlaySound(const Ref<engine::AudioClip>& clip) const {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void OutcomeScene::PlayState(const Ref<engine::Animator>& animator, const std::string& state) {
  if (animator) animator->Play(state);
}

// The target's local position is read once, at the call, and used unconverted, so both objects
// need the same parent space for the move to end on the target.
engine::Tween OutcomeScene::MoveTo(const Ref<engine::GameObject>& who, const Ref<engine::Transform>& target,
                                   float seconds) {
  if (!who || !target) return {};
  return Tweens::LocalMove(who->transform(), target->localPosition(), seconds).SetEase(engine::Ease::InOutQuad);
}

void OutcomeScene::TurnTo(const Ref<engine::GameObject>& who, engine::Vector3 localEuler) {
  if (!who) return;
  Tweens::LocalRotate(who->transform(), localEuler, kTurnSeconds).SetEase(engine::Ease::InOutQuad);
}

// True means only that a controller exists: with no target the turn and animation still start, but
// no move does.
bool OutcomeScene::SneakTo(const Ref<engine::Transform>& target, float seconds) {
  if (!playerAnimator) return false;
  engine::Log::Info("Player moving to target position");
  TurnTo(player, playerLocalRotation);
  PlayState(playerAnimator, "sneak");
  MoveTo(player, target, seconds);
  return true;
}

engine::Animator* OutcomeScene::AnimatorOf(const Ref<engine::GameObject>& who) {
  return who ? who->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace ferlith
