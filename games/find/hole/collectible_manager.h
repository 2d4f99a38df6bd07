// CollectibleManager: the process-wide count of collected kinds. The first one becomes `Instance` and survives scene
// loads; a later one removes its own object when created, so the counts carry over.
#pragma once

#include <cstdint>
#include <map>

#include "engine/content/registry.h"
#include "games/find/hole/collectible.h"

namespace hole {

class CollectibleManager final : public engine::Component {
 public:
  static CollectibleManager* Instance() { return instance_.get(); }

  std::map<CollectibleType, std::int32_t> collectibleCount;

  void CountCollectible(CollectibleType collectibleType);
  /// The kind's count; 0 for a kind not seen yet.
  std::int32_t GetCollectibleCount(CollectibleType collectibleType) const;
  void SetCollectibleCount(CollectibleType collectibleType, std::int32_t count);

  void Awake() override;
  /// Drops the instance (the engine's reset, which also destroys its object).
  static void ForgetInstance() { instance_.reset(); }

  BOOST_DESCRIBE_CLASS(CollectibleManager, (engine::Component), (), (), ())

 private:
  static inline engine::Ref<CollectibleManager> instance_;
};

}  // namespace hole
