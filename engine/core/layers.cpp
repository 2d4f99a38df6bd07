/*
 * Keeps the process-wide table of 32 layer names and the list of layer pairs that ignore each
 * other. Masks are built by looking up names in the table, so names must be set before GetMask can
 * see them.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a{};
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots are skipped, so an empty name gives -1 instead of the first free layer. If two
  // layers share a name, the lower index wins.
  for (int i = 0; i < 32; ++i)
    if (!names()[i].empty() && names()[i] == name) return i;
  return -1;
}
std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? names()[layer] : std::string(); }
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> list) {
  std::uint32_t v = 0;
  for (auto n : list) {
    int l = NameToLayer(n);
    // Each layer sets the bit of its index: "Default" and "UI" give 1 | 32 = 33.
    if (l >= 0) v |= 1u << l;
  }
  return LayerMask(v);
}
void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

namespace {
struct IgnoredPairs {
  std::vector<std::pair<int, int>> pairs;
  int version = 0;
};
IgnoredPairs& ignored() {
  static IgnoredPairs p;
  return p;
}
}  // namespace

void LayerMask::SetIgnoredPairs(std::vector<std::pair<int, int>> pairs) {
  ignored().pairs = std::move(pairs);
  // The version rises even when the new pairs equal the old ones, so it signals a set, not a
  // difference.
  ++ignored().version;
}
const std::vector<std::pair<int, int>>& LayerMask::ignoredPairs() { return ignored().pairs; }
int LayerMask::ignoredPairsVersion() { return ignored().version; }

}  // namespace engine
