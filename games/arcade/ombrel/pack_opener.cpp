/*
 * Turns packs handed over by the keeper into cards lying on two spots. The base class hand-off
 * fills cardPackStack, and its OnTransferred hook starts a chain if the table is idle:
 * MoveCardPackToOpenPosition, then OpenCardPack, which starts a PlaceCardOnSpot for each usable
 * card and then goes on to the next pack. isOpening is held from the start of the move until the
 * pack has left the pile, so the chain handles one pack at a time.
 */
#include "games/arcade/ombrel/pack_opener.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "games/arcade/common/streak_pitch.h"

namespace ombrel {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

constexpr const char* kPlayerTag = "Player";

arcade::HandOffSettings MakeHandOff() {
  arcade::HandOffSettings s;
  s.pileEuler = {0, 0, 180};
  s.overshootTime = 0;
  s.keepHolding = arcade::KeepHolding::WhenItemsRemain;
  return s;
}

}  // namespace

const arcade::HandOffSettings& PackOpener::HandOff() const {
  static const arcade::HandOffSettings s = MakeHandOff();
  return s;
}

void PackOpener::Start() {
  playerController = FindPlayer<TCGPlayerController>("TCGPlayerController");
}

void PackOpener::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  isInPackOpenArea = true;
  StartRoutine(TransferCardPackFromPlayer());
}

void PackOpener::OnTriggerExit(engine::Collider&) { isInPackOpenArea = false; }

engine::Routine PackOpener::TransferCardPackFromPlayer() { co_await TransferFromPlayer(playerController); }

std::vector<Vector3> PackOpener::PlayerSlots(const std::vector<Ref<GameObject>>& stack) const {
  return arcade::PacksAndOthersSlots(stack, kPackTag, verticalDecrease, verticalDecreasePlayer);
}

void PackOpener::PlaySetSound() {
  arcade::StreakPitch::StationSet(1.5f).Play(audioSource.get(), setSound.get(), lastSetTime, pitch, setStreak);
}

void PackOpener::OnTransferred(arcade::CarryStackPlayer&, int) {
  // Pruning first keeps front() from being a destroyed pack. Nothing is started while a pack is
  // being opened, because OpenCardPack looks at the pile again when it ends and so finds packs
  // that arrived meanwhile.
  arcade::PruneDead(cardPackStack);
  if (!isOpening && !cardPackStack.empty()) StartRoutine(MoveCardPackToOpenPosition(cardPackStack.front()));
}

engine::Routine PackOpener::MoveCardPackToOpenPosition(Ref<GameObject> pack) {
  if (isOpening || !pack) co_return;
  if (!openPosition) {
    engine::Log::Warning(name() + ": openPosition is not set; packs stay on the pile");
    co_return;
  }
  // Set before the first wait, so a hand-off during the move finds the table busy, and after the
  // checks above, so an early return leaves the table idle.
  isOpening = true;
  Tweens::Move(pack->transform(), openPosition->position(), kMoveTime).SetEase(engine::Ease::OutQuad);
  // openTime counts from the start of the move, which runs alongside it.
  co_await engine::Seconds(openTime);
  StartRoutine(OpenCardPack(pack));
}

engine::Routine PackOpener::OpenCardPack(Ref<GameObject> pack) {
  if (audioSource) audioSource->PlayOneShot(packOpenSound);
  co_await engine::Seconds(0.1f);
  if (cardRarityList) {
    for (const Ref<GameObject>& card : cardRarityList->DrawCards(drawCards)) {
      if (!card) continue;
      // A template with neither tag is skipped, so a pack can yield fewer than drawCards cards.
      // The placing routines are started without being awaited and do not hold up this one.
      if (card->CompareTag("Common"))
        StartRoutine(PlaceCardOnSpot(card, commonSpot, &commonCardsOnSpot));
      else if (card->CompareTag("Legend"))
        StartRoutine(PlaceCardOnSpot(card, legendSpot, &legendCardsOnSpot));
    }
  } else {
    engine::Log::Warning(name() + ": cardRarityList is not set; the pack yields no card");
  }
  co_await engine::Seconds(0.2f);
  // The pack may have been destroyed during the waits; the steps after this block run either way,
  // so the table becomes idle again.
  if (pack) {
    pack->SetActive(false);
    // The pack is matched by identity, not position, since it may be at either end of the pile and
    // hand-offs can add packs during the waits.
    std::erase_if(cardPackStack, [&](const Ref<GameObject>& p) { return p.get() == pack.get(); });
  }
  arcade::PruneDead(cardPackStack);
  // Must be cleared before the next move is started, which returns at once while the flag is set.
  // With a pile of A, B, C the order of opening is A, then C, then B.
  isOpening = false;
  if (!cardPackStack.empty()) StartRoutine(MoveCardPackToOpenPosition(cardPackStack.back()));
}

Vector3 PackOpener::CardSlotPosition(Vector3 spot, int k) {
  // Slots fill rows of three, two rows to a layer. Slot 4 is offset by (1.4, 0, -2) and slot 7 by
  // (1.4, 0.2, 0), one layer above slot 1.
  return spot + Vector3{static_cast<float>(k % 3) * 1.4f, static_cast<float>(k / 6) * 0.2f,
                        -2.f * static_cast<float>((k / 3) % 2)};
}

engine::Routine PackOpener::PlaceCardOnSpot(Ref<GameObject> cardTemplate, Ref<Transform> spot,
                                            std::vector<Ref<GameObject>>* slots) {
  if (!cardTemplate || !slots) co_return;
  if (!spot || !openPosition) {
    engine::Log::Warning(name() + ": a card spot or openPosition is not set; the card is not laid");
    co_return;
  }
  int k = -1;
  for (std::size_t i = 0; i < slots->size(); ++i) {
    const Ref<GameObject>& c = (*slots)[i];
    if (!c || c->transform().parent() != spot.get()) {
      k = static_cast<int>(i);
      break;
    }
  }
  // No free slot was found, so an empty entry is appended. If the card cannot be created below,
  // the entry stays empty and counts as free for the next card. There is no wait between choosing
  // the slot and filling it, so two cards for one spot cannot get the same slot.
  if (k < 0) {
    slots->push_back({});
    k = static_cast<int>(slots->size()) - 1;
  }

  GameObject* card = engine::Instantiate(*cardTemplate, openPosition->position(), engine::Quaternion::identity());
  if (!card) co_return;
  Transform& t = card->transform();
  t.set_localScale(Vector3::one() * kCardScale);
  auto* collider = card->GetComponent<engine::Collider>();
  if (collider) collider->set_enabled(false);
  t.SetParent(spot.get(), true);

  Tweens::Move(t, CardSlotPosition(spot->position(), k), 0.3f).SetEase(engine::Ease::OutQuad);
  Tweens::Rotate(t, Vector3{270, 180, 0}, 0.3f);
  Ref<GameObject> laid(card);
  // All three tweens last 0.3 s, so the end of this one marks the landing. The callback holds its
  // own reference and tests it, because the card may be destroyed before then.
  Tweens::Scale(t, kCardScale, 0.3f).OnComplete([laid] {
    if (!laid) return;
    if (auto* c = laid->GetComponent<engine::Collider>()) c->set_enabled(true);
  });
  (*slots)[k] = laid;
  co_await engine::Seconds(0.05f);
}

ENGINE_REGISTER_COMPONENT(PackOpener)

}  // namespace ombrel
