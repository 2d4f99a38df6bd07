// Tells the world which per-frame hooks each component's registered type overrides, so that components which never
// tick cost the frame loop nothing.
#include "engine/content/registry.h"
#include "engine/core/detail/world_dispatch.h"

namespace engine {
namespace {

std::uint8_t TicksViaRegistry(const Component& c) {
  const std::uint32_t hooks = Registry::HooksOf(c);
  std::uint8_t ticks = 0;
  if (hooks & hook_bits::Update) ticks |= detail::tick_bits::Update;
  if (hooks & hook_bits::FixedUpdate) ticks |= detail::tick_bits::FixedUpdate;
  if (hooks & hook_bits::LateUpdate) ticks |= detail::tick_bits::LateUpdate;
  return ticks;
}

[[maybe_unused]] const bool installed = (detail::SetTickReader(&TicksViaRegistry), true);

}  // namespace
}  // namespace engine
