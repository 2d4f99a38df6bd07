/*
 * Starts the whole wrong-move feedback in one call and returns at once, leaving the growth and the
 * hide to timers.
 */
#include "games/find/common/wrong_marker.h"

#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace find {

void ShowWrongMarker(const engine::Ref<engine::GameObject>& marker, const engine::Ref<engine::AudioSource>& audioSource,
                     const engine::Ref<engine::AudioClip>& wrongSound) {
  if (!marker) return;
  marker->SetActive(true);
  if (audioSource && wrongSound) audioSource->PlayOneShot(wrongSound);
  engine::Transform& t = marker->transform();
  // Reset on each call, because a marker shown before still has its final scale and would have
  // nothing to grow.
  t.set_localScale(engine::Vector3::zero());
  engine::Tweens::Scale(t, 0.75f, 0.5f).SetEase(engine::Ease::OutBack);
  // `marker` is the caller's reference, so the delayed callback needs its own copy.
  engine::Ref<engine::GameObject> hide = marker;
  engine::Tweens::DelayedCall(
      kWrongMarkerShowSeconds,
      [hide] {
        if (hide) hide->SetActive(false);
      },
      true);
}

}  // namespace find
