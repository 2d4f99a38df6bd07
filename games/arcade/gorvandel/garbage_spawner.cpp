/*
 * Polls a parent's children every frame and, when none carries the garbage tag, runs one delayed
 * spawn that ends by switching this object off, with isSpawning keeping a second run from
 * starting.
 */
#include "games/arcade/gorvandel/garbage_spawner.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "games/arcade/gorvandel/river_player_controller.h"

namespace gorvandel {

ENGINE_REGISTER_COMPONENT(GarbageSpawner)

int CountGarbageChildren(const engine::Transform* parent) {
  if (!parent) return 0;
  int n = 0;
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->gameObject().CompareTag(RiverPlayerController::kGarbageTag)) ++n;
  return n;
}

bool GarbageSpawner::AreAllGarbageObjectsRemoved() const { return CountGarbageChildren(garbageParent.get()) == 0; }

void GarbageSpawner::Update() {
  if (!isSpawning && AreAllGarbageObjectsRemoved()) StartRoutine(SpawnGarbageWithDelay());
}

engine::Routine GarbageSpawner::SpawnGarbageWithDelay() {
  // Set before the wait, because Update keeps finding no garbage until the delay is over.
  isSpawning = true;
  co_await engine::Seconds(spawnDelay);
  if (garbagePrefab && spawnPoint) {
    engine::Instantiate(*garbagePrefab, spawnPoint->position(), spawnPoint->rotation());
    engine::Log::Info("GarbagePrefab generated.");
    gameObject().SetActive(false);
  } else {
    engine::Log::Error("GarbagePrefab or SpawnPoint is not assigned.");
  }
  // Also reached after the error, so Update begins another wait while a reference is missing.
  isSpawning = false;
}

}  // namespace gorvandel
