/*
 * Keeps the weights of a mesh's blend shapes in two parallel lists that may differ in length. The
 * longer list sets the valid index range, reads fill the gap with 0, and the setter grows the
 * weight list on demand. A bad index is logged with the object's name and otherwise ignored.
 */
#include "engine/animation/blend_shape_weights.h"

#include <algorithm>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedErrors(LogLevel::Error);
}  // namespace


int BlendShapeWeights::blendShapeCount() const {
  return static_cast<int>(std::max(blendShapeNames.size(), weights.size()));
}

float BlendShapeWeights::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= blendShapeCount()) {
    repeatedErrors.Write("BlendShapeWeights: index " + std::to_string(index) + " is out of range (" +
               std::to_string(blendShapeCount()) + " shapes) on " + gameObject().name());
    return 0;
  }
  // An index covered only by a name has no stored weight yet.
  return index < static_cast<int>(weights.size()) ? weights[index] : 0.f;
}

void BlendShapeWeights::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    repeatedErrors.Write("BlendShapeWeights: index " + std::to_string(index) + " is out of range (" +
               std::to_string(blendShapeCount()) + " shapes) on " + gameObject().name());
    return;
  }
  // With three names and no weights, setting shape 1 grows the list to two entries; shape 2 still
  // reads as 0.
  if (index >= static_cast<int>(weights.size())) weights.resize(index + 1, 0.f);
  weights[index] = weight;
}

// Searches the names only, so a shape that has just a weight cannot be found; the first of
// duplicate names wins.
int BlendShapeWeights::GetBlendShapeIndex(const std::string& name) const {
  for (std::size_t i = 0; i < blendShapeNames.size(); ++i)
    if (blendShapeNames[i] == name) return static_cast<int>(i);
  return -1;
}

ENGINE_REGISTER_COMPONENT(BlendShapeWeights)

}  // namespace engine
