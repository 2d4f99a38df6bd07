// The shipped Weskel scene as a test rig: its objects, pane and manager by name, and a finger that taps them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "tests/games/jam/common/jam_scene.h"
#include "games/jam/weskel/match_manager.h"
#include "games/jam/weskel/match_object.h"
#include "games/jam/weskel/slide_glass.h"

namespace weskel::testing {

class WeskelScene : public jam::testing::JamScene {
 protected:
  std::string SceneName() const override { return "Weskel"; }
  void SetUp() override {
    JamScene::SetUp();
    manager = Find("MatchManager").GetComponent<MatchManager>();
    for (const char* name : {"Red1", "Red2", "Red3", "Blue1", "Blue2", "Blue3", "Green1", "Green2"})
      objects[name] = Find("Objects/" + std::string(name)).GetComponent<MatchObject>();
  }

  MatchObject* Obj(const std::string& name) { return objects.at(name); }
  /// A tap on the object's top; Blue3 is tapped on the part the pane leaves free.
  void Tap(const std::string& name) {
    const float aside = name == "Blue3" ? 0.25f : 0;
    const engine::Vector3 top = Obj(name)->transform().position() + engine::Vector3(aside, 0.35f, 0);
    engine::testing::Pointer::TapWorld(top);
  }
  /// Taps several objects, one frame apart.
  void QuickTaps(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const engine::Vector3 top = Obj(name)->transform().position() + engine::Vector3(0, 0.35f, 0);
      const engine::Vector2 px = engine::testing::Pointer::ScreenOf(top);
      engine::Input::FeedPointerDown(px);
      StepFrames(1);
      engine::Input::FeedPointerUp(px);
      StepFrames(1);
    }
  }
  int Matched() const { return static_cast<int>(manager->matchedObjects.size()); }

  MatchManager* manager = nullptr;
  std::map<std::string, MatchObject*> objects;
};

}  // namespace weskel::testing
