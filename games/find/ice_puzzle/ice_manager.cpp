/*
 * Passes a tap to the block under the pointer and decides whether the stage is won or lost. Update
 * triggers the hit block and sets isClicked; later in the frame LateUpdate trims iceBlocks, then
 * starts the clear show or opens a stall window. The flags isGameCleared, isGameOver and
 * isCheckingGameOver keep the outcomes apart and the stall windows from overlapping.
 */
#include "games/find/ice_puzzle/ice_manager.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace ice_puzzle {

using engine::Ref;
namespace Tweens = engine::Tweens;

namespace {
void Show(const Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

void IceManager::Awake() { Tweens::SetCapacity(500, 50); }

void IceManager::Start() {
  if (fossilParts) originalFossilScale = fossilParts->transform().localScale();
}

void IceManager::UnregisterIceBlock(IceBlock* block) {
  auto it = std::find_if(iceBlocks.begin(), iceBlocks.end(), [block](const Ref<IceBlock>& b) { return b == block; });
  if (it != iceBlocks.end()) iceBlocks.erase(it);
}

// Null and duplicates are ignored: UnregisterIceBlock erases just the first match, so a block
// listed twice would stay behind.
void IceManager::RegisterIceBlock(IceBlock* block) {
  if (!block) return;
  if (std::none_of(iceBlocks.begin(), iceBlocks.end(), [block](const Ref<IceBlock>& b) { return b == block; }))
    iceBlocks.emplace_back(block);
}

void IceManager::Update() {
  if (!engine::Input::GetMouseButtonDown(0) || isGameOver) return;
  if (engine::Camera* camera = engine::Camera::main()) {
    // Like the pointer's own press ray, the tap passes "Ignore Raycast": the tray's invisible walls are there.
    static const engine::LayerMask taps(~(1u << engine::LayerMask::NameToLayer("Ignore Raycast")));
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                 engine::Mathf::Infinity, taps) &&
        hit.collider) {
      if (auto* block = hit.collider->gameObject().GetComponent<IceBlock>()) {
        block->TriggerForce();
        isClicked = true;
      }
    }
  }
  // Outside the raycast branch, so a press that hits no block hides the caption too.
  Show(ProtoCaption, false);
}

void IceManager::LateUpdate() {
  // Drops gone or inactive blocks, even those that never called UnregisterIceBlock. It must
  // precede the emptiness test, which would otherwise count stale entries.
  std::erase_if(iceBlocks, [](const Ref<IceBlock>& b) { return !b || !b->gameObject().activeInHierarchy(); });
  // Pushers still flying after a stall could empty the list later: a lost game stays lost.
  if (!isGameCleared && !isGameOver && iceBlocks.empty() && !(ClearCanvas && ClearCanvas->activeSelf())) {
    engine::Log::Info(kClearText);
    GameClear();
    // GameClear sets no flag itself and its canvas shows only 0.7 s later; without this line the
    // next frame would start the show again.
    isGameCleared = true;
  } else if (isClicked && !isCheckingGameOver && !isGameCleared && !isGameOver) {
    CheckForGameOver();
    isCheckingGameOver = true;
  }
}

void IceManager::CheckForGameOver() { StartRoutine(StallTest()); }

engine::Routine IceManager::StallTest() {
  lastIceBlockCount = static_cast<std::int32_t>(iceBlocks.size());
  co_await engine::Seconds(checkDuration);
  // 7 blocks before and after the window lose the game; with 6 left, the next LateUpdate opens a
  // new window counting from 6.
  if (static_cast<std::int32_t>(iceBlocks.size()) == lastIceBlockCount && !isGameCleared && !isGameOver) GameOver();
  isCheckingGameOver = false;
}

void IceManager::GameOver() {
  isGameOver = true;
  Show(ProtoCaption, false);
  Show(GameOverCanvas, true);
  Show(GameOverEffect, true);
}

void IceManager::GameClear() { StartRoutine(ClearRoutine()); }

// Canvas at 0.7 s, first scale step from 1.1 to 1.3 s, last until 2.1 s. The move starts at 0.5 s
// and, at its default 1 s, overlaps the first scale step. The fossil is tested again after the
// waits because it may be gone by then.
engine::Routine IceManager::ClearRoutine() {
  co_await engine::Seconds(0.5f);
  if (fossilParts) {
    Tweens::Move(fossilParts->transform(), targetPosition, moveAndRotateDuration).SetEase(engine::Ease::OutCirc);
    Tweens::Rotate(fossilParts->transform(), targetRotation, moveAndRotateDuration).SetEase(engine::Ease::OutCirc);
  }
  co_await engine::Seconds(0.2f);
  Show(ClearCanvas, true);
  Show(ClearEffect, true);
  co_await engine::Seconds(0.4f);
  if (!fossilParts) co_return;
  co_await engine::Completion(
      Tweens::Scale(fossilParts->transform(), targetScale, 0.2f).SetEase(engine::Ease::OutCirc));
  if (!fossilParts) co_return;
  co_await engine::Completion(
      Tweens::Scale(fossilParts->transform(), targetScale3, 0.8f).SetEase(engine::Ease::OutElastic));
}

void IceManager::CreateObstacleAfterDelay(float delay, engine::Vector3 position) {
  StartRoutine(PlaceObstacle(delay, position));
}

// Arguments are taken by value, so they outlive the caller during the wait.
engine::Routine IceManager::PlaceObstacle(float delay, engine::Vector3 position) {
  co_await engine::Seconds(delay);
  if (ObstacleObjectPrefab) engine::Instantiate(*ObstacleObjectPrefab, position, engine::Quaternion::identity());
}

ENGINE_REGISTER_COMPONENT(IceManager)

}  // namespace ice_puzzle
