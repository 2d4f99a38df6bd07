/*
 * Drives the game one box at a time. A tap of the wanted colour claims the next spot and starts a
 * tweened hop; the landing that finds the spots used up schedules the closing, whose sequence ends
 * in FinishBox, and that either brings the next box or ends the game. currentSpotIndex is the next
 * unclaimed spot and moves at the tap, not at the landing, so objects in flight together get
 * different spots. Objects can be destroyed while a tween or routine still runs, so the callbacks
 * hold Refs and test them before use.
 */
#include "games/jam/weskel/match_manager.h"

#include <memory>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "games/jam/weskel/match_object.h"

namespace weskel {

using engine::Log;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

void MatchManager::Start() {
  if (clearCanvas) clearCanvas->SetActive(false);
  BringInBox();
}

std::string MatchManager::WantedColor() const {
  // currentBoxIndex is a public field, so it is checked here before it is used as an index.
  if (currentBoxIndex < 0 || currentBoxIndex >= static_cast<std::int32_t>(boxConfigs.size())) return "";
  return boxConfigs[currentBoxIndex].colorName;
}

void MatchManager::PlayOnce(const Ref<engine::AudioClip>& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void MatchManager::Effect(const Ref<engine::GameObject>& prefab, Vector3 at) {
  if (prefab) engine::Instantiate(*prefab, at, Quaternion::identity());
}

void MatchManager::BringInBox() {
  currentSpotIndex = 0;
  closeScheduled = false;
  if (boxConfigs.empty()) {
    Log::Error("MatchManager: boxConfigs is empty, no box is brought in");
    return;
  }
  // The index must already be inside boxConfigs here; FinishBox keeps it there with its modulo.
  const BoxConfig& config = boxConfigs[currentBoxIndex];
  if (!config.boxPrefab || !clearBoxSpawnPoint) {
    Log::Error("MatchManager: box " + std::to_string(currentBoxIndex) + " (" + config.colorName +
               ") has no boxPrefab or spawn point, no box is brought in");
    return;
  }
  currentBox = engine::Instantiate(*config.boxPrefab, clearBoxSpawnPoint->position(), clearBoxSpawnPoint->rotation());
  // Without a waiting point the box simply stays where it was made.
  if (clearBoxPoint) Tweens::Move(currentBox->transform(), clearBoxPoint->position(), kArriveSeconds);
}

void MatchManager::OnMatchObjectTapped(MatchObject& object) {
  // After the clear, and without a box, there is nothing a tap could go into.
  if (isCleared || boxConfigs.empty()) return;
  if (object.colorName == WantedColor()) {
    PlaceInSpot(object);
    return;
  }
  StartRoutine(Shake(&object.transform(), kShakeSeconds, kShakeMagnitude));
  object.transform().set_position(object.GetOriginalPosition());
}

engine::Routine MatchManager::Shake(Ref<Transform> object, float duration, float magnitude) {
  if (!object) co_return;
  const Vector3 rest = object->localPosition();
  for (float elapsed = 0; elapsed < duration && object; elapsed += engine::Time::deltaTime()) {
    // The sideways range is much wider than the upright one: at magnitude 0.1 the object moves up
    // to 0.3 on x but only 0.01 on y. Offsets are added to the rest position, not to the last
    // shifted one, so they do not add up.
    const float x = engine::Random::Range(-3.f, 3.f) * magnitude;
    const float y = engine::Random::Range(-0.1f, 0.1f) * magnitude;
    object->set_localPosition(rest + Vector3(x, y, 0));
    co_await engine::NextFrame();
  }
  if (object) object->set_localPosition(rest);
}

// Tests the space the object fills now, using the half-size of its collider's bounds. Those bounds
// follow the world axes, hence the identity rotation. An object without a collider is never
// blocked.
bool MatchManager::IsBlocked(const MatchObject& object) const {
  const engine::Collider* own = object.Col();
  if (!own) return false;
  const engine::LayerMask mask(wallLayer.value | glassLayer.value);
  for (engine::Collider* hit : engine::Physics::OverlapBox(object.transform().position(), own->bounds().extents,
                                                           Quaternion::identity(), mask))
    if (&hit->gameObject() != &object.gameObject()) return true;
  return false;
}

void MatchManager::PlaceInSpot(MatchObject& object) {
  // This return comes before interaction is disabled, so an object tapped while the box is full
  // stays as it was.
  if (currentSpotIndex >= static_cast<std::int32_t>(spots.size())) return;
  const Ref<Transform> spot = spots[currentSpotIndex];
  currentSpotIndex += 1;
  object.DisableInteraction();
  if (!spot) return;

  Transform& t = object.transform();
  const Vector3 target = spot->position();
  const Vector3 scale = object.OriginalScale();
  const Ref<MatchObject> hopper(&object);
  const Ref<MatchManager> self(this);
  // The flag outlives this call and is shared by copies of the callback, so a block is handled
  // once even if the rise updates again.
  auto blocked = std::make_shared<bool>(false);
  engine::Sequence hop = Tweens::NewSequence();
  hop.SetTarget(&t);
  // Only the rise carries the blocking test; the moves across and down run without one. A full hop
  // takes 3 x 0.2 s plus 2 x 0.1 s, so Land comes 0.8 s after the tap.
  engine::Tween rise = Tweens::MoveY(t, kRiseHeight, kHopStepSeconds);
  rise.OnUpdate([self, hopper, blocked, hop]() mutable {
    if (*blocked || !self || !hopper || !self->IsBlocked(*hopper)) return;
    *blocked = true;
    self->currentSpotIndex -= 1;
    self->PlayOnce(self->hitSound);
    // The hop has to end before the fall starts, or both would drive the same transform.
    // Interaction comes back at the end of the fall, so the object cannot be tapped on its way
    // down.
    hop.Kill();
    Tweens::Move(hopper->transform(), hopper->GetOriginalPosition(), kFallBackSeconds).OnComplete([self, hopper] {
      if (!self || !hopper) return;
      self->Effect(self->glassHitEffectPrefab, hopper->transform().position());
      hopper->EnableInteraction();
    });
  });
  hop.Append(rise);
  hop.Append(Tweens::Move(t, Vector3(target.x, kRiseHeight, target.z), kHopStepSeconds));
  hop.Append(Tweens::MoveY(t, target.y, kHopStepSeconds));
  // Both sizes derive from the scale stored at start: squashed to 0.6, then left at 0.9 of it, so
  // the object sits in the box slightly smaller.
  hop.Append(Tweens::Scale(t, scale * 0.6f, kSquashSeconds));
  hop.Append(Tweens::Scale(t, scale * 0.9f, kSquashSeconds));
  hop.OnComplete([self, hopper, spot] {
    if (self && hopper && spot) self->Land(*hopper, *spot);
  });
}

void MatchManager::Land(MatchObject& object, Transform& spot) {
  object.transform().set_rotation(spot.rotation());
  PlayOnce(setSound);
  Effect(setEffectPrefab, spot.position());
  matchedObjects.emplace_back(&object.gameObject());
  object.EnableInteraction();
  // Once per box: quick taps land several objects after the spots ran out, and each would close the box again.
  if (currentSpotIndex >= static_cast<std::int32_t>(spots.size()) && !closeScheduled) {
    closeScheduled = true;
    // The method is found by its name, so renaming it means changing this string too.
    Invoke("TriggerClearBoxAnimation", kCloseDelaySeconds);
  }
}

// Appended steps run one after another: lid 0.3 s, pause 0.5 s, slide 0.5 s, so FinishBox follows
// after 1.3 s. Without a lid the sequence begins with the sound and takes 1 s.
void MatchManager::TriggerClearBoxAnimation() {
  if (!currentBox) return;
  engine::Sequence close = Tweens::NewSequence();
  close.SetTarget(&transform());
  if (Transform* lid = currentBox->transform().Find("Lid")) {
    lid->gameObject().SetActive(true);
    close.Append(Tweens::LocalMove(*lid, Vector3::zero(), kLidSeconds));
  } else {
    Log::Error("MatchManager: " + currentBox->name() + " has no child \"Lid\"");
  }
  const Ref<MatchManager> self(this);
  close.AppendCallback([self] {
    if (self) self->PlayOnce(self->closeLid);
  });
  close.AppendInterval(kLidPauseSeconds);
  close.Append(Tweens::MoveX(currentBox->transform(), kSlideOutX, kSlideOutSeconds));
  // Join runs each move beside the step appended last, so this loop must stay directly behind the
  // box's slide.
  for (const Ref<engine::GameObject>& object : matchedObjects)
    if (object) close.Join(Tweens::MoveX(object->transform(), kSlideOutX, kSlideOutSeconds));
  close.OnComplete([self] {
    if (self) self->FinishBox();
  });
}

void MatchManager::FinishBox() {
  for (const Ref<engine::GameObject>& object : matchedObjects)
    if (object) engine::Destroy(object.get());
  matchedObjects.clear();
  if (currentBox) engine::Destroy(currentBox.get());
  currentSpotIndex = 0;
  clearedBoxes += 1;
  // The end is decided by the number of boxes cleared, not by the index. With 3 boxes and a start
  // at index 1 the order is 1, 2, 0, and then the clear screen.
  if (clearedBoxes < static_cast<std::int32_t>(boxConfigs.size())) {
    currentBoxIndex = (currentBoxIndex + 1) % static_cast<std::int32_t>(boxConfigs.size());
    BringInBox();
  } else {
    ShowClearCanvas();
  }
}

void MatchManager::ShowClearCanvas() {
  // Set even when there is no canvas, because this flag is what stops further taps.
  isCleared = true;
  if (clearCanvas) clearCanvas->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(MatchManager)

}  // namespace weskel
