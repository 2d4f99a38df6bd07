// GarbageSpawner: once no garbage is left under the watched parent, one object is made from the template at the
// spawn point after spawnDelay, and the spawner switches its own object off for good. Garbage the character or the
// boat picks up is re-parented to their stacks, so it leaves the parent at once.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/component.h"

namespace gorvandel {

class GarbageSpawner final : public engine::Component {
 public:
  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::Transform> garbageParent;
  engine::Ref<engine::GameObject> garbagePrefab;
  engine::Ref<engine::Transform> spawnPoint;
  float spawnDelay = 1;  ///< scaled seconds
  bool isSpawning = false;
  ///@}

  /// No direct child of garbageParent is tagged "Garbage".
  bool AreAllGarbageObjectsRemoved() const;

  void Update() override;

  BOOST_DESCRIBE_CLASS(GarbageSpawner, (engine::Component),
                       (garbageParent, garbagePrefab, spawnPoint, spawnDelay, isSpawning), (), ())

 private:
  engine::Routine SpawnGarbageWithDelay();
};

/// Direct children of `parent` tagged "Garbage" (0 without a parent).
int CountGarbageChildren(const engine::Transform* parent);

}  // namespace gorvandel
