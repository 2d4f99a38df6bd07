// Blend-shape weights of a skinned mesh: named morph targets and their weights (0..100 by convention).
//
// The engine draws no skinning; the weights are state that games set, tween and test, and that a renderer may
// show. Shapes are addressed by index, as the games store them; names are for content and lookups.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class BlendShapeWeights : public Component {
 public:
  /// Shape names in index order.
  std::vector<std::string> blendShapeNames;
  /// Weights in index order (missing entries count as 0).
  std::vector<float> weights;

  /// Number of shapes (the longer of the two lists).
  int blendShapeCount() const;
  /// Weight of shape `index`; 0 with an error logged when out of range.
  float GetBlendShapeWeight(int index) const;
  /// Sets shape `index`; out of range logs an error and changes nothing.
  void SetBlendShapeWeight(int index, float weight);
  /// Index of the shape named `name`, or -1.
  int GetBlendShapeIndex(const std::string& name) const;

  std::string TypeName() const override { return "BlendShapeWeights"; }

  BOOST_DESCRIBE_CLASS(BlendShapeWeights, (Component), (blendShapeNames, weights), (), ())
};

}  // namespace engine
