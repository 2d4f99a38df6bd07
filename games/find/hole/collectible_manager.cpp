/*
 * Keeps one tally per collectible kind in a single instance that outlives scene loads. Awake
 * settles which instance stays, and DestroyTrigger reaches it through Instance() for each
 * swallowed object.
 */
#include "games/find/hole/collectible_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace hole {

void CollectibleManager::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(&gameObject());
}

// A kind's first count creates its entry at 0 and raises it to 1.
void CollectibleManager::CountCollectible(CollectibleType collectibleType) { ++collectibleCount[collectibleType]; }

std::int32_t CollectibleManager::GetCollectibleCount(CollectibleType collectibleType) const {
  // Looking up with find keeps the query const and adds no entry for an unseen kind.
  auto it = collectibleCount.find(collectibleType);
  return it == collectibleCount.end() ? 0 : it->second;
}

void CollectibleManager::SetCollectibleCount(CollectibleType collectibleType, std::int32_t count) {
  collectibleCount[collectibleType] = count;
}

namespace {
// Tests start every process-wide state fresh with the engine's reset.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::World::AddResetHandler([] { CollectibleManager::ForgetInstance(); });
  return true;
}();
}  // namespace

ENGINE_REGISTER_COMPONENT(CollectibleManager)

}  // namespace hole
