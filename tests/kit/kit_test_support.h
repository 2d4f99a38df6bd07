// Shared helpers of the kit tests: the kit scene's objects by path, and probes that read what the frame loop did.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/scene_fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kit_test {

/// Records a body's velocity right after every physics step that followed exactly one frame since the step
/// before, so a velocity change queued by one frame's update is seen on its own (a frame without a step lets two
/// frames' changes add up).
class StepVelocityProbe : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> body;
  std::vector<engine::Vector3> velocities;

  void Start() override { StartRoutine(Watch()); }
  engine::Vector3 last() const { return velocities.empty() ? engine::Vector3::zero() : velocities.back(); }

 private:
  engine::Routine Watch() {
    int lastFrame = -1;
    while (true) {
      co_await engine::NextPhysicsStep();
      const int frame = engine::Time::frameCount();
      if (body && frame == lastFrame + 1) velocities.push_back(body->velocity());
      lastFrame = frame;
    }
  }
};

/// The kit scene, loaded and run for one frame.
class KitSceneFixture : public engine::testing::SceneFixture {
 protected:
  void LoadKit() {
    LoadScene("Kit");
    StepFrames(1);
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Find(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no component of the asked type on '" + path + "'");
    return *c;
  }
  std::string CoinText() { return Get<engine::Text>("Canvas/CoinLabel/CoinText").text; }
  float CoinScale() { return Find("Canvas/CoinLabel/CoinText").transform().localScale().x; }
  /// Taps the middle of a UI element as a finger would.
  void TapUi(const std::string& path) {
    engine::Vector2 centre = Get<engine::RectTransform>(path).GetScreenRect().center();
    engine::testing::Pointer::Tap(centre);
  }
};

}  // namespace kit_test
