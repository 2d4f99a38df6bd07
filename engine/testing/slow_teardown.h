// A prop for tests of the app's end: it makes the teardown of its scene take `seconds` of wall time (its OnDestroy
// blocks that long), and it leaves a preference set but unsaved from its Start, so a test can tell whether the store
// was saved before the process ended.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine::testing {

class SlowTeardown final : public Component {
 public:
  /// Wall seconds its OnDestroy blocks.
  float seconds = 0;
  /// Set to 1 at Start without saving ("" sets nothing).
  std::string preference;

  void Start() override;
  void OnDestroy() override;

  BOOST_DESCRIBE_CLASS(SlowTeardown, (Component), (seconds, preference), (), ())
};

}  // namespace engine::testing
