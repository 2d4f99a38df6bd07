// A prop for tests of the app's end: it makes the teardown of its scene take `seconds` of wall time (its OnDestroy
// blocks that long), and it leaves a preference set but unsaved from its Start, so a test can tell whether the store
// was saved before the process ended. Only the test build of the app (veltra_slow_exit) has it: content must not be
// able to stall the shipped app.
#pragma once

#include <string>

#include "engine/content/registry.h"
#include "engine/core/component.h"

namespace veltra_app_test {

class SlowTeardown final : public engine::Component {
 public:
  /// Wall seconds its OnDestroy blocks.
  float seconds = 0;
  /// Set to 1 at Start without saving ("" sets nothing).
  std::string preference;

  void Start() override;
  void OnDestroy() override;

  BOOST_DESCRIBE_CLASS(SlowTeardown, (engine::Component), (seconds, preference), (), ())
};

}  // namespace veltra_app_test
