// Outline: a highlight drawn as a coloured shell around every mesh renderer of its object and the objects below
// it. Switching the component off (or deactivating its object) removes the shell; the meshes themselves are not
// changed. The shell is `OutlineWidth` pixels wide on screen whatever the distance.
#pragma once

#include <boost/describe.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Outline final : public Component {
 public:
  /// @name Serialized fields
  ///@{
  Color OutlineColor = Color::white();
  float OutlineWidth = 2;  ///< pixels
  ///@}

  std::string TypeName() const override { return "Outline"; }
  BOOST_DESCRIBE_CLASS(Outline, (Component), (OutlineColor, OutlineWidth), (), ())
};

}  // namespace engine
