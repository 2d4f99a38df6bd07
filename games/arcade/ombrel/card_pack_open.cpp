/*
 * Plays the pack opening as one routine, started by Start, whose waits set the order of every
 * phase. The tweens run alongside it, so each wait must be matched by hand to the tweens before
 * it. The drawn cards are kept in cards_, and their index there sets both their depth and their
 * turn to leave. Cards and spots are checked again after waits, since they may be gone by then.
 */
#include "games/arcade/ombrel/card_pack_open.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace ombrel {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
namespace Tweens = engine::Tweens;

void CardPackOpen::Start() { StartRoutine(OpenCardPack()); }

void CardPackOpen::OpenShape(int index) {
  if (!blendShapeTarget || index < 0 || index >= blendShapeTarget->blendShapeCount()) return;
  // The tween callbacks capture this local Ref rather than the component, so they do not depend on
  // the component and can check that the model still exists.
  Ref<engine::BlendShapeWeights> target = blendShapeTarget;
  target->SetBlendShapeWeight(index, 0);
  Tweens::To([target, index] { return target ? target->GetBlendShapeWeight(index) : 0.f; },
             [target, index](float w) {
               if (target) target->SetBlendShapeWeight(index, w);
             },
             100.f, blendShapeDuration);
}

engine::Routine CardPackOpen::OpenCardPack() {
  co_await engine::Seconds(0.3f);
  OpenShape(open1BlendShapeIndex);
  OpenShape(open2BlendShapeIndex);
  if (audioSource) audioSource->PlayOneShot(packOpenSound);
  co_await engine::Seconds(0.2f);

  if (!cardStartSpot || !cardOpenSpot || !cardGetSpot || !cardExitSpot) {
    engine::Log::Warning(name() + ": a card spot is not set; the showcase shows no cards");
    co_return;
  }
  cards_.clear();
  if (cardRarityList)
    for (const Ref<GameObject>& t : cardRarityList->DrawCards(kCards)) {
      // Empty draws are skipped, so cards_ may hold fewer than kCards and the fan closes up
      // without gaps.
      if (!t) continue;
      GameObject* card = engine::Instantiate(*t, cardStartSpot->position(), engine::Quaternion::identity());
      if (!card) continue;
      card->transform().set_localScale(Vector3::one() * kCardScale);
      cards_.push_back(card);
    }
  // Spaces the cards in depth: card 0 sits on the spot and card 4 lies at z -0.4 from it.
  auto fan = [](int i) { return Vector3{0, 0, -0.1f * static_cast<float>(i)}; };

  for (std::size_t i = 0; i < cards_.size(); ++i) {
    if (!cards_[i]) continue;
    engine::Transform& t = cards_[i]->transform();
    Tweens::Move(t, cardOpenSpot->position() + fan(static_cast<int>(i)), 0.5f).SetEase(engine::Ease::OutQuad);
    Tweens::Rotate(t, Vector3{0, 384.5f, 0}, 0.5f).SetEase(engine::Ease::OutQuad);
  }
  co_await engine::Seconds(0.5f);
  if (!cardGetSpot) co_return;
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    if (!cards_[i]) continue;
    engine::Transform& t = cards_[i]->transform();
    Tweens::Move(t, cardGetSpot->position() + fan(static_cast<int>(i)), 0.5f).SetEase(engine::Ease::OutQuad);
    Tweens::Rotate(t, Vector3{0, 196, 0}, 0.8f).SetEase(engine::Ease::OutQuad);
  }
  // Waits for the 0.8 s turn, the longer of the two tweens, so both are over before a card leaves.
  co_await engine::Seconds(0.8f);
  // The last card, furthest along -z, leaves first. Each 0.6 s wait outlasts the 0.5 s slide, so
  // cards go one at a time; five take 3 s.
  for (int i = static_cast<int>(cards_.size()) - 1; i >= 0; --i) {
    if (!cards_[i] || !cardExitSpot) continue;
    Tweens::Move(cards_[i]->transform(), cardExitSpot->position() + fan(i), 0.5f).SetEase(engine::Ease::InQuad);
    if (audioSource) audioSource->PlayOneShot(cardSlideSound);
    co_await engine::Seconds(0.6f);
  }
  for (const Ref<GameObject>& card : cards_)
    if (card) Tweens::MoveX(card->transform(), card->transform().position().x - 40, 1);
  Tweens::MoveX(transform(), transform().position().x - 40, 1);
  // Half the length of the 1 s slides, so cards and showcase are hidden while still moving.
  co_await engine::Seconds(0.5f);
  for (const Ref<GameObject>& card : cards_)
    if (card) card->SetActive(false);
  gameObject().SetActive(false);
}

ENGINE_REGISTER_COMPONENT(CardPackOpen)

}  // namespace ombrel
