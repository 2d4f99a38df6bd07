// The loading label's animation: "Now Loading" followed by zero to three dots, one step every dotIncrementTime
// seconds of scaled time, for as long as the loading scene is shown. The first step (no dots) shows at once.
#pragma once

#include <cstdint>

#include "engine/content/registry.h"
#include "engine/ui/text.h"

namespace Veltra::SDKManagement::Runtime {

class LoadScreen final : public engine::Component {
 public:
  /// The label that shows the loading text.
  engine::Ref<engine::Text> loadingText;
  /// Time between two steps of the dots (scaled seconds).
  float dotIncrementTime = 0;
  /// Dots to show at the next step, 0 to 3.
  std::int32_t dotCount = 0;

  BOOST_DESCRIBE_CLASS(LoadScreen, (engine::Component), (loadingText, dotIncrementTime, dotCount), (), ())

  void Start() override;

 private:
  engine::Routine CycleDots();
};

}  // namespace Veltra::SDKManagement::Runtime
