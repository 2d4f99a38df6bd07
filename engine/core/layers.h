// Layers by name (0..31) and layer masks. Names 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and
// 5 "UI" are built in; the build list names the rest, and names the pairs of layers that never collide (the physics
// module applies them).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct LayerMask {
  std::uint32_t value = 0xFFFFFFFFu;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t v) : value(v) {}
  constexpr operator std::uint32_t() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

  /// Layer index of a name, or -1.
  static int NameToLayer(std::string_view name);
  /// Name of a layer index, or "" when unnamed.
  static std::string LayerToName(int layer);
  /// Mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  /// Names a layer (content does this from the build list).
  static void SetLayerName(int layer, std::string name);

  /// Pairs of layers that never collide, as the build list gives them; `ignoredPairsVersion` changes with each set.
  static void SetIgnoredPairs(std::vector<std::pair<int, int>> pairs);
  static const std::vector<std::pair<int, int>>& ignoredPairs();
  static int ignoredPairsVersion();
};

}  // namespace engine
