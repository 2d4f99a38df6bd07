/*
 * Runs the item bar: it hands out slots, finds matching items, and turns a match into a merged
 * object that flies at a destroy box. An item first reserves a slot, then OnObjectPlaced stores it
 * and looks for matches; a match brings the effect, the OnMatch event and the clearing of its
 * slots, and with a box of that type also FlyMergedObject and TakeDamage. spotOccupied and
 * spotsItems run in parallel by slot: a reserved slot is occupied but has no item yet. Boxes are
 * kept by type, and their OnDestroy event is passed on as OnDestroyBoxDestroyed.
 */
#include "games/jam/yorvane/ufo_game_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "games/jam/yorvane/collect_object.h"
#include "games/jam/yorvane/destroy_box.h"
#include "games/jam/yorvane/yorvane_text.h"

namespace yorvane {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

// Copies the looks of `model` (meshes and renderers, children included) under `parent`; nothing else of the model
// comes along, so the copy holds no slot, no collider and no body.
GameObject* CopyLooks(const Transform& model, Transform* parent) {
  GameObject* copy = GameObject::Create(model.gameObject().name(), parent);
  copy->transform().SetLocalPositionAndRotation(model.localPosition(), model.localRotation());
  copy->transform().set_localScale(model.localScale());
  if (auto* filter = model.gameObject().GetComponent<engine::MeshFilter>()) {
    auto* f = copy->AddComponent<engine::MeshFilter>();
    f->primitive = filter->primitive;
    f->sharedMesh = filter->sharedMesh;
  }
  if (auto* renderer = model.gameObject().GetComponent<engine::MeshRenderer>()) {
    auto* r = copy->AddComponent<engine::MeshRenderer>();
    r->sharedMaterials = renderer->sharedMaterials;
    r->set_enabled(renderer->enabled());
  }
  // Children hang under the copy with their own local pose; an inactive one is left out with all
  // below it.
  for (Transform* child : model.children())
    if (child->gameObject().activeSelf()) CopyLooks(*child, &copy->transform());
  return copy;
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------------------------

void UFOGameManager::Start() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) audioSource = gameObject().AddComponent<engine::AudioSource>();

  // A negative MaxItems would turn into a huge unsigned number, hence the 0. With 7 spots and
  // MaxItems 5 there are 5 slots; with no spots MaxItems slots exist, yet ReserveSpot gives none
  // out.
  std::size_t slots = static_cast<std::size_t>(std::max(0, MaxItems));
  if (!itemSpots.empty()) {
    slots = std::min(itemSpots.size(), slots);
  } else {
    Log::Warning("アイテムスポットが設定されていません。Inspector でセットアップしてください。");
  }
  spotOccupied.assign(slots, false);
  spotsItems.assign(slots, Ref<CollectObject>());

  mergedObjectBase = GameObject::Create("MergedObjectBase");
  mergedObjectBase->SetActive(false);

  const std::vector<DestroyBox*> boxes = engine::FindObjectsOfType<DestroyBox>();
  if (!boxes.empty()) {
    Log::Info(Fill("シーン内に{0}個のDestroyBoxを見つけました。登録します。", {std::to_string(boxes.size())}));
  } else {
    Log::Warning(
        "シーン内にDestroyBoxが見つかりません。DestroyBoxコンポーネントを持つオブジェクトをシーンに追加してください。");
  }
  for (DestroyBox* box : boxes) RegisterDestroyBox(box);
}

void UFOGameManager::Play(const Ref<engine::AudioClip>& clip) {
  if (clip && audioSource) audioSource->PlayOneShot(clip);
}

// ---- The bar ------------------------------------------------------------------------------------------------------

Vector3 UFOGameManager::ReserveSpot(CollectObject* item, ItemType type, std::int32_t& spotIndex, bool& spotAvailable) {
  // The outputs start as failure, so both ways out without a slot leave -1 and false and return a
  // point above the manager.
  spotIndex = -1;
  spotAvailable = false;
  const Vector3 fallback = transform().position() + Vector3::up() * ReturnHeightOffset;
  if (itemSpots.empty()) return fallback;
  for (std::size_t i = 0; i < spotOccupied.size(); ++i) {
    if (spotOccupied[i] || i >= itemSpots.size() || !itemSpots[i]) continue;
    // Marked at reservation, not on arrival, so a second item asking while the first is under way
    // gets another slot. CancelReservation or ReleaseSpot gives it back.
    spotOccupied[i] = true;
    spotIndex = static_cast<std::int32_t>(i);
    spotAvailable = true;
    Log::Info(Fill("アイテムをスポット {0} に配置します", {std::to_string(i + 1)}));
    return itemSpots[i]->position();
  }
  Log::Info("利用可能なスポットがありません。アイテムを元の位置に戻します。");
  return fallback;
}

void UFOGameManager::OnObjectPlaced(CollectObject* item, std::int32_t spotIndex, Vector3) {
  if (spotIndex < 0 || spotIndex >= SlotCount()) {
    Log::Error(Fill("無効なスポットインデックス: {0}", {std::to_string(spotIndex)}));
    return;
  }
  spotsItems[static_cast<std::size_t>(spotIndex)] = item;
  ++collectedItemCount;
  Play(collectSound);
  if (item) CheckForMatches(item->itemType);
  // Comes after the matching, which frees slots: a last item that completes a match leaves the bar
  // not full and the sound stays out. Slots reserved but not yet filled count as taken.
  CheckFullBar();
}

void UFOGameManager::OnObjectReturned(CollectObject*) { Play(returnSound); }

void UFOGameManager::CancelReservation(std::int32_t spotIndex) {
  if (spotIndex < 0 || spotIndex >= SlotCount()) return;
  // Only the flag is cleared, as a reservation has no item stored yet; for a placed item
  // ReleaseSpot clears both.
  spotOccupied[static_cast<std::size_t>(spotIndex)] = false;
  Log::Info(Fill("スポット {0} の予約をキャンセルしました", {std::to_string(spotIndex + 1)}));
}

void UFOGameManager::ReleaseSpot(std::int32_t spotIndex) {
  if (spotIndex < 0 || spotIndex >= SlotCount()) return;
  spotOccupied[static_cast<std::size_t>(spotIndex)] = false;
  spotsItems[static_cast<std::size_t>(spotIndex)].reset();
  Log::Info(Fill("スポット {0} を開放しました", {std::to_string(spotIndex + 1)}));
}

bool UFOGameManager::IsSpotAvailable(std::int32_t spotIndex) const {
  return spotIndex >= 0 && spotIndex < SlotCount() && !spotOccupied[static_cast<std::size_t>(spotIndex)];
}

Vector3 UFOGameManager::GetSpotPosition(std::int32_t spotIndex) const {
  // Checked against itemSpots, not the slot count, so a spot beyond MaxItems still has a position;
  // a bad index or an empty spot gives the manager's own.
  if (spotIndex >= 0 && static_cast<std::size_t>(spotIndex) < itemSpots.size() && itemSpots[spotIndex])
    return itemSpots[spotIndex]->position();
  return transform().position();
}

void UFOGameManager::CheckFullBar() {
  // std::all_of is true for an empty range, so a bar with no slots is ruled out first.
  if (spotOccupied.empty() || !std::all_of(spotOccupied.begin(), spotOccupied.end(), [](bool b) { return b; }))
    return;
  Log::Info("全てのスポットがアイテムで埋まりました！");
  Play(completeSound);
}

// ---- Matching -----------------------------------------------------------------------------------------------------

void UFOGameManager::CheckForMatches(ItemType type) {
  std::vector<int> slots;
  std::vector<Ref<CollectObject>> items;
  for (std::size_t i = 0; i < spotsItems.size(); ++i) {
    if (spotsItems[i] && spotsItems[i]->itemType == type) {
      slots.push_back(static_cast<int>(i));
      items.push_back(spotsItems[i]);
    }
  }
  const int found = static_cast<int>(items.size());
  if (found < MatchCount) return;
  const bool exact = found == MatchCount;
  if (exact) {
    Log::Info(Fill("{0}が{1}個マッチしました！", {ItemTypeName(type), std::to_string(found)}));
    Play(matchSound);
  } else {
    Log::Info(Fill("{0}が{1}個見つかりましたが、マッチには{2}個だけを使用します。",
                   {ItemTypeName(type), std::to_string(found), std::to_string(MatchCount)}));
    // Items were gathered in slot order, so the lowest slots win: with MatchCount 3 and items in
    // 0, 2, 3 and 5, the one in 5 stays. The slot list is rebuilt to fit the kept items.
    items.resize(static_cast<std::size_t>(std::max(0, MatchCount)));
    slots.clear();
    for (const Ref<CollectObject>& item : items)
      for (std::size_t i = 0; i < spotsItems.size(); ++i)
        if (spotsItems[i] == item) {
          slots.push_back(static_cast<int>(i));
          break;
        }
  }

  // The effect and the merged object start at the average position, x 2 for items at 0, 2 and 4.
  // The empty test guards the division, since a MatchCount of 0 or less leaves no items.
  Vector3 centre = transform().position();
  if (!items.empty()) {
    Vector3 sum;
    for (const Ref<CollectObject>& item : items)
      if (item) sum += item->transform().position();
    centre = sum / static_cast<float>(items.size());
  }

  SpawnMatchEffect(centre, type, effectsParent.get(), 1);
  // Listeners are told before the slots are cleared, so the matched items are still in the bar
  // when they hear of it.
  OnMatch.Invoke(items, type);

  DestroyBox* target = GetDestroyBoxOfType(type);
  if (!target) {
    if (exact)
      Log::Info(Fill("タイプ{0}のDestroyBoxが見つかりません。マッチしたアイテムは削除されますが、DestroyBoxへの攻撃は行われません。",
                     {ItemTypeName(type)}));
    RemoveFromBar(slots);
    return;
  }
  CreateMergedObjectAndAttack(centre, type, items, target);
}

void UFOGameManager::SpawnMatchEffect(Vector3 at, ItemType type, Transform* parent, float scale) {
  if (!matchEffectPrefab) return;
  GameObject* effect = engine::Instantiate(*matchEffectPrefab, at, engine::Quaternion::identity(), parent);
  if (!effect) return;
  if (scale != 1) effect->transform().set_localScale(Vector3::one() * scale);
  effect->transform().SetPositionAndRotation(at, engine::Quaternion::identity());
  // The effect's method is found by this name, so the two must be renamed together. It gets the
  // type as a number from 0, 2 for Type3.
  effect->transform().SendMessage("PlayEffect", engine::MethodArg(static_cast<int>(type)));
}

void UFOGameManager::RemoveFromBar(const std::vector<int>& slots) {
  for (int i : slots) {
    if (i < 0 || i >= SlotCount()) continue;
    spotOccupied[static_cast<std::size_t>(i)] = false;
    // A copy of the reference, since the array entry is reset before the item is last used.
    Ref<CollectObject> item = spotsItems[static_cast<std::size_t>(i)];
    if (!item) continue;
    item->gameObject().SetActive(false);
    spotsItems[static_cast<std::size_t>(i)].reset();
    // The slot may soon belong to another item, so this one must no longer name it.
    item->reservedSpotIndex = -1;
    engine::Destroy(&item->gameObject(), 0.5f);
  }
}

// ---- The merged object --------------------------------------------------------------------------------------------

void UFOGameManager::CreateMergedObjectAndAttack(Vector3 centre, ItemType type,
                                                 const std::vector<Ref<CollectObject>>& items, DestroyBox* target) {
  if (!target) {
    Log::Warning("ターゲットボックスが設定されていません。");
    return;
  }
  GameObject* merged = GameObject::Create("MergedObject_" + ItemTypeName(type));
  merged->transform().set_position(centre);

  const Transform* model = nullptr;
  if (!items.empty() && items.front()) {
    const CollectObject& first = *items.front();
    if (auto* renderer = first.GetComponentInChildren<engine::Renderer>())
      model = &renderer->transform();
    else if (first.transform().childCount() > 0)
      model = first.transform().GetChild(0);
  }
  if (model) {
    GameObject* looks = CopyLooks(*model, &merged->transform());
    // The copy brings the model's offset inside the item; clearing it puts the looks on the merged
    // object's centre, about which it spins in flight.
    looks->transform().SetLocalPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());
  } else {
    GameObject* sphere = GameObject::Create("Sphere", &merged->transform());
    sphere->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Sphere;
    sphere->transform().set_localScale(Vector3::one() * 0.5f);
    engine::Material* material = engine::Material::Create(engine::Shader::Find("Standard"), "MergedObject");
    material->set_color(GetColorForItemType(type));
    sphere->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
  }

  std::vector<int> slots;
  for (std::size_t i = 0; i < spotsItems.size(); ++i)
    if (spotsItems[i] && std::find(items.begin(), items.end(), spotsItems[i]) != items.end())
      slots.push_back(static_cast<int>(i));
  RemoveFromBar(slots);

  StartRoutine(FlyMergedObject(Ref<GameObject>(merged), Ref<DestroyBox>(target), type));
}

engine::Routine UFOGameManager::FlyMergedObject(Ref<GameObject> merged, Ref<DestroyBox> target, ItemType type) {
  // Capturing by reference works across the waits because the parameters live in the routine's own
  // frame until it ends.
  auto boxGone = [&] { return !target || !target->gameObject().activeInHierarchy(); };
  if (boxGone()) {
    if (merged) engine::Destroy(merged.get());
    co_return;
  }
  const Vector3 start = merged->transform().position();
  const Vector3 end = target->transform().position();
  float elapsed = 0;
  Tweens::Scale(merged->transform(), merged->transform().localScale() * 1.2f, 0.2f).SetEase(engine::Ease::OutBack);

  while (elapsed < mergedObjectFlyTime) {
    // A box gone in mid-flight ends the attack with no effect and no damage; the merged object
    // must still be destroyed here or it would hang in the air.
    if (boxGone() || !merged) {
      if (merged) engine::Destroy(merged.get());
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    const float t = engine::Mathf::Clamp(elapsed / mergedObjectFlyTime, 0.f, 1.f);
    // Eases in and out: t 0.25 gives 0.156, 0.5 gives 0.5. The arc uses s as well, so it is at
    // full height half way along the path and back to 0 at the box.
    const float s = t * t * (3 - 2 * t);
    merged->transform().set_position(start + (end - start) * s +
                                     Vector3::up() * (mergedObjectArcHeight * std::sin(engine::Mathf::PI * s)));
    merged->transform().Rotate(Vector3::up(), 360 * engine::Time::deltaTime(), engine::Space::World);
    co_await engine::NextFrame();
  }

  SpawnMatchEffect(end, type, nullptr, 2);
  // The box may have gone during the last wait; the effect plays all the same, but shake and
  // damage need the box.
  if (target) {
    Tweens::ShakePosition(target->transform(), 0.5f, 0.5f, 10, 90, false, true);
    target->TakeDamage(1, type);
  }
  if (merged) engine::Destroy(merged.get());
}

// ---- The box registry ---------------------------------------------------------------------------------------------

void UFOGameManager::RegisterDestroyBox(DestroyBox* box) {
  if (!box) return;
  // The list is chosen by boxItemType, which must not change while the box is registered:
  // UnregisterDestroyBox looks under the type the box has then.
  auto& list = typeToDestroyBoxes[box->boxItemType];
  // A box already listed is left alone; a second entry would double its sound and its chance of
  // being picked.
  if (std::find(list.begin(), list.end(), box) != list.end()) return;
  list.emplace_back(box);
  box->OnDestroy.Add(this, &UFOGameManager::PlayDestroyBoxSound);
  Log::Info(Fill("DestroyBox登録: タイプ{0}のボックスを登録しました。", {ItemTypeName(box->boxItemType)}));
}

void UFOGameManager::UnregisterDestroyBox(DestroyBox* box) {
  if (!box) return;
  const ItemType type = box->boxItemType;
  auto it = typeToDestroyBoxes.find(type);
  if (it == typeToDestroyBoxes.end()) return;
  auto& list = it->second;
  auto at = std::find(list.begin(), list.end(), box);
  // A box that is not listed leaves here, so unregistering twice in a row raises the event once.
  if (at == list.end()) return;
  box->OnDestroy.Remove(this, &UFOGameManager::PlayDestroyBoxSound);
  list.erase(at);
  Log::Info(Fill("DestroyBox登録解除: タイプ{0}のボックスを解除しました。", {ItemTypeName(type)}));
  OnDestroyBoxDestroyed.Invoke(box->transform().position(), type);
  if (list.empty()) {
    // Erased last, because list refers into this entry and is dead afterwards.
    typeToDestroyBoxes.erase(type);
    Log::Info(Fill("DestroyBox登録解除: タイプ{0}のボックスが全て解除されました。", {ItemTypeName(type)}));
  }
}

bool UFOGameManager::HasDestroyBoxOfType(ItemType type) const {
  auto it = typeToDestroyBoxes.find(type);
  return it != typeToDestroyBoxes.end() && !it->second.empty();
}

DestroyBox* UFOGameManager::GetDestroyBoxOfType(ItemType type) const {
  auto it = typeToDestroyBoxes.find(type);
  if (it == typeToDestroyBoxes.end() || it->second.empty()) return nullptr;
  // Several boxes of one type share the hits by a random pick. The result can be null for a box
  // gone without being unregistered; CheckForMatches takes that as no box.
  const int pick = engine::Random::Range(0, static_cast<int>(it->second.size()));
  return it->second[static_cast<std::size_t>(pick)].get();
}

std::vector<Ref<DestroyBox>> UFOGameManager::BoxesOfType(ItemType type) const {
  auto it = typeToDestroyBoxes.find(type);
  return it == typeToDestroyBoxes.end() ? std::vector<Ref<DestroyBox>>{} : it->second;
}

// Called through a registered box's OnDestroy event, which RegisterDestroyBox hooks up; it passes
// the news on to the manager's own listeners, such as RescueCharacter.
void UFOGameManager::PlayDestroyBoxSound(Vector3 position, ItemType type) {
  Play(destroySound);
  OnDestroyBoxDestroyed.Invoke(position, type);
}

ENGINE_REGISTER_COMPONENT(UFOGameManager)

}  // namespace yorvane
