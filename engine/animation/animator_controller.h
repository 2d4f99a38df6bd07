// Animator controllers: the content asset that lists an animator's states, layers and parameters.
//
// A controller is data only: states have a name, a length in seconds and a loop flag; layer 0 is the base layer
// ("Base Layer", weight 1, its states in `states`); `layers` adds further layers with their own states and a
// default weight. There is no skeletal motion: games read and test the states, and the renderer may show them.
//
//   {"type": "AnimatorController",
//    "states": [{"name": "Idle", "length": 1}, {"name": "Jump", "length": 0.6, "loop": false}],
//    "layers": [{"name": "Upper", "defaultWeight": 0, "states": [{"name": "Hold"}]}],
//    "parameters": [{"name": "isHolding", "type": "Bool"}]}
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/content/registry.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
BOOST_DESCRIBE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

struct AnimatorStateDef {
  std::string name;
  float length = 1;  ///< seconds of one play at speed 1
  bool loop = true;
  float speed = 1;   ///< multiplies the animator's speed in this state
};
BOOST_DESCRIBE_STRUCT(AnimatorStateDef, (), (name, length, loop, speed))

struct AnimatorLayerDef {
  std::string name;
  float defaultWeight = 0;
  std::string defaultState;  ///< "" means the first state
  std::vector<AnimatorStateDef> states;
};
BOOST_DESCRIBE_STRUCT(AnimatorLayerDef, (), (name, defaultWeight, defaultState, states))

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};
BOOST_DESCRIBE_STRUCT(AnimatorParameterDef, (), (name, type, defaultFloat, defaultInt, defaultBool))

class AnimatorController : public Asset {
 public:
  /// States of the base layer (layer 0).
  std::vector<AnimatorStateDef> states;
  /// Base-layer state played first; "" means the first one.
  std::string defaultState;
  /// Layers 1 and up.
  std::vector<AnimatorLayerDef> layers;
  std::vector<AnimatorParameterDef> parameters;

  /// Name of the base layer.
  static constexpr const char* kBaseLayerName = "Base Layer";

  /// @name Building in code (tests, built-in controllers)
  ///@{
  /// Adds a state to a layer (0 the base layer); answers this controller for chaining.
  AnimatorController& AddState(const std::string& name, float length = 1, bool loop = true, int layer = 0);
  /// Adds layer `layerCount()`.
  AnimatorController& AddLayer(const std::string& name, float defaultWeight = 0);
  AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type);
  ///@}

  /// @name Queries (layer 0 is the base layer)
  ///@{
  int layerCount() const { return 1 + static_cast<int>(layers.size()); }
  const std::string& LayerName(int layer) const;
  float LayerDefaultWeight(int layer) const;
  const std::vector<AnimatorStateDef>& LayerStates(int layer) const;
  /// Index of the layer's starting state, or -1 when it has none.
  int DefaultStateIndex(int layer) const;
  /// Layer index by name, or -1.
  int FindLayer(const std::string& name) const;
  /// State index in a layer by name, or -1.
  int FindState(int layer, const std::string& name) const;
  const AnimatorParameterDef* FindParameter(const std::string& name) const;
  ///@}

  std::string TypeName() const override { return "AnimatorController"; }

  BOOST_DESCRIBE_CLASS(AnimatorController, (Asset), (states, defaultState, layers, parameters), (), ())
};

}  // namespace engine
