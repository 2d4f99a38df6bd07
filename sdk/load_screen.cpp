/*
 * Runs an endless routine that rewrites the whole label at every step.
 */
#include "sdk/load_screen.h"

#include <algorithm>
#include <string>

namespace Veltra::SDKManagement::Runtime {

namespace {
constexpr const char* kLabel = "Now Loading";
constexpr std::int32_t kDotSteps = 4;
}  // namespace

void LoadScreen::Start() {
  loadingText->text = kLabel;
  dotCount = 0;
  StartRoutine(CycleDots());
}

engine::Routine LoadScreen::CycleDots() {
  while (true) {
    // The clamp matters because the field is public: a negative count cast to size_t would become
    // a huge length.
    loadingText->text = std::string(kLabel) + std::string(static_cast<std::size_t>(std::max(dotCount, 0)), '.');
    // The count runs 0, 1, 2, 3; then 3 + 1 equals kDotSteps and it returns to 0.
    dotCount = dotCount + 1 == kDotSteps ? 0 : dotCount + 1;
    co_await engine::Seconds(dotIncrementTime);
  }
}

ENGINE_REGISTER_COMPONENT(LoadScreen)

}  // namespace Veltra::SDKManagement::Runtime
