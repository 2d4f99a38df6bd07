/*
 * Holds an animator's states, layers and parameters, filled by chained builder calls and read back
 * by index or name. Layer 0 lives in the controller's own fields, so layer n above it is entry n -
 * 1 of `layers`, and the queries apply that shift. A layer number out of range yields an empty or
 * zero result, and a name that is not found yields -1 or null.
 */
#include "engine/animation/animator_controller.h"

namespace engine {

namespace {
// Returned by reference for a bad layer number, so they must outlive every caller.
const std::vector<AnimatorStateDef> kNoStates;
const std::string kNoName;
}  // namespace

AnimatorController& AnimatorController::AddState(const std::string& name, float length, bool loop, int layer) {
  AnimatorStateDef s{name, length, loop, 1};
  // Zero and negative layers both mean the base layer. A layer that AddLayer has not made yet
  // drops the state without a message, so add the layer first.
  if (layer <= 0)
    states.push_back(std::move(s));
  else if (layer <= static_cast<int>(layers.size()))
    layers[layer - 1].states.push_back(std::move(s));
  return *this;
}

AnimatorController& AnimatorController::AddLayer(const std::string& name, float defaultWeight) {
  layers.push_back({name, defaultWeight, "", {}});
  return *this;
}

AnimatorController& AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type) {
  parameters.push_back({name, type, 0, 0, false});
  return *this;
}

const std::string& AnimatorController::LayerName(int layer) const {
  static const std::string base = kBaseLayerName;
  if (layer == 0) return base;
  if (layer < 0 || layer > static_cast<int>(layers.size())) return kNoName;
  return layers[layer - 1].name;
}

float AnimatorController::LayerDefaultWeight(int layer) const {
  if (layer == 0) return 1;
  if (layer < 0 || layer > static_cast<int>(layers.size())) return 0;
  return layers[layer - 1].defaultWeight;
}

const std::vector<AnimatorStateDef>& AnimatorController::LayerStates(int layer) const {
  if (layer == 0) return states;
  if (layer < 0 || layer > static_cast<int>(layers.size())) return kNoStates;
  return layers[layer - 1].states;
}

int AnimatorController::DefaultStateIndex(int layer) const {
  const auto& list = LayerStates(layer);
  if (list.empty()) return -1;
  // The list is not empty, which proves the layer is in range and lets layer - 1 index `layers`.
  const std::string& wanted = layer == 0 ? defaultState : layers[layer - 1].defaultState;
  if (!wanted.empty()) {
    int i = FindState(layer, wanted);
    if (i >= 0) return i;
  }
  // A default name that matches no state falls back to the first state, as an empty one does.
  return 0;
}

int AnimatorController::FindLayer(const std::string& name) const {
  if (name == kBaseLayerName) return 0;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i) + 1;
  return -1;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
  const auto& list = LayerStates(layer);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer goes into `parameters`, so a later AddParameter may leave it dangling.
const AnimatorParameterDef* AnimatorController::FindParameter(const std::string& name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

ENGINE_REGISTER_ASSET(AnimatorController)

}  // namespace engine
