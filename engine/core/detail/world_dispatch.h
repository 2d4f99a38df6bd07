// The core's own entry points into the world: the frame loop's per-frame dispatch, the application notifications
// and the hooks GameObject and Component call when objects are added, activated or enabled. Not for game code.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/world.h"

namespace engine::detail {

/// The per-frame hooks a component's type overrides; the world ticks a component only in the loops it overrides.
namespace tick_bits {
enum : std::uint8_t { Update = 1u << 0, FixedUpdate = 1u << 1, LateUpdate = 1u << 2, All = 7 };
}  // namespace tick_bits
/// Answers a component's tick_bits; the content registry installs it. Without one every component ticks.
using TickReader = std::uint8_t (*)(const Component& c);
void SetTickReader(TickReader reader);

struct WorldDispatch {
  static void RunStarts() { World::Get().RunStarts(); }
  static void RunFixedUpdates() { World::Get().RunFixedUpdates(); }
  static void RunUpdates() { World::Get().RunUpdates(); }
  static void RunLateUpdates() { World::Get().RunLateUpdates(); }
  /// Calls fn on every active component (application notifications).
  static void ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    World::Get().ForEachActiveComponent(fn);
  }

  static void AddComponentTo(GameObject& go, Component* c) { World::Get().AddComponentTo(go, c); }
  static void OnActiveChanged(GameObject& go, bool wasActiveInHierarchy) {
    World::Get().OnActiveChanged(go, wasActiveInHierarchy);
  }
  static void OnComponentEnabledChanged(Component& c) { World::Get().OnComponentEnabledChanged(c); }

  /// The world's object store.
  static WorldState& state() { return World::Get().impl(); }
};

}  // namespace engine::detail
