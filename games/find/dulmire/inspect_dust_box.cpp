/*
 * Drives the lid and the flight of a dumped item. The trigger callbacks call OpenLid and CloseLid,
 * which share isLidOpen and pass the actual movement to MoveLid. DumpItem starts a tween, and its
 * completion informs InspectManager, spawns the effect, destroys the item and starts the delayed
 * close, in that order.
 */
#include "games/find/dulmire/inspect_dust_box.h"

#include "engine/content/instantiate.h"
#include "engine/physics/collider.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "games/find/dulmire/drag_inspect_items.h"
#include "games/find/dulmire/inspect_manager.h"

namespace dulmire {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
constexpr float kLidSeconds = 0.2f;
constexpr float kDumpSeconds = 0.3f;
constexpr float kCloseDelaySeconds = 0.5f;
// Lid poses are local, relative to the lid's parent, so they hold wherever the box stands; the
// closed rotation is zero.
const Vector3 kLidOpenPosition{0, 1.504f, -0.448f};
const Vector3 kLidOpenEuler{-96.416f, 0, 0};
const Vector3 kLidClosedPosition{0, 1.048f, 0.004f};
constexpr const char* kItemsTag = "Items";
}  // namespace

void InspectDustBox::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(kItemsTag)) OpenLid();
}

void InspectDustBox::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag(kItemsTag)) CloseLid();
}

void InspectDustBox::OpenLid() {
  // A second item arriving while the lid is open neither restarts the movement nor repeats the
  // sound. The flag changes when the movement starts, not when it ends.
  if (isLidOpen) return;
  isLidOpen = true;
  MoveLid(kLidOpenPosition, kLidOpenEuler, openSound);
}

void InspectDustBox::CloseLid() {
  // Also absorbs a delayed close that comes after an item's exit has already shut the lid.
  if (!isLidOpen) return;
  isLidOpen = false;
  MoveLid(kLidClosedPosition, Vector3::zero(), closeSound);
}

void InspectDustBox::MoveLid(Vector3 localPosition, Vector3 localEuler, const Ref<engine::AudioClip>& clip) {
  if (lid) {
    Tweens::LocalMove(*lid, localPosition, kLidSeconds);
    Tweens::LocalRotate(*lid, localEuler, kLidSeconds);
  }
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void InspectDustBox::DumpItem(GameObject* item) {
  if (!item) return;
  // Checked before the item is marked, so a throw here leaves it still open to presses.
  if (!dumpSpot) throw engine::MissingReference("InspectDustBox.dumpSpot");
  if (auto* drag = item->GetComponent<DragInspectItems>()) drag->MarkDumped();
  Ref<GameObject> dumped = item;
  Ref<InspectDustBox> self = this;
  // The spot's position is read once at the start; moving the spot during the flight does not bend
  // the path.
  Tweens::Move(item->transform(), dumpSpot->position(), kDumpSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([dumped, self] {
        if (!self || !dumped) return;
        // Must come before Destroy, while the pointer still identifies a live item.
        if (InspectManager::Instance) InspectManager::Instance->RemoveCorrectItem(dumped.get());
        if (self->dumpEffectPrefab && self->dumpSpot) {
          engine::Instantiate(*self->dumpEffectPrefab, self->dumpSpot->position(), engine::Quaternion::identity());
          if (self->audioSource && self->dumpSound) self->audioSource->PlayOneShot(self->dumpSound);
        }
        engine::Destroy(dumped);
        // Runs on the box, because the item is being destroyed and could not carry the wait.
        self->StartRoutine(self->DelayedCloseLid());
      });
}

engine::Routine InspectDustBox::DelayedCloseLid() {
  co_await engine::Seconds(kCloseDelaySeconds);
  CloseLid();
}

ENGINE_REGISTER_COMPONENT(InspectDustBox)

}  // namespace dulmire
