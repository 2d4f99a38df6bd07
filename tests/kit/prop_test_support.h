// Shared fixture of the breakable-prop and explosion tests: boxes, template trees, clips and a step counter.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"

namespace prop_test {

using namespace engine;

/// Counts physics steps: its FixedUpdate runs before each step's simulation (one counter per scene).
class StepCounter : public Component {
 public:
  static inline int steps = 0;
  void FixedUpdate() override { ++steps; }
};

/// Notes in which physics step each trigger enter came.
class TriggerSteps : public Component {
 public:
  std::vector<int> triggerSteps;
  void OnTriggerEnter(Collider&) override { triggerSteps.push_back(StepCounter::steps); }
};

class PropFixture : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    AudioSystem::set_output(AudioOutput::Silent);
    AudioLog::Clear();
    StepCounter::steps = 0;
    Create("Counter")->AddComponent<StepCounter>();
  }

  GameObject* Box(const std::string& name, Vector3 position, bool body, Vector3 size = Vector3::one()) {
    return engine::testing::MakeBox(
        name, position, {.size = size, .body = body ? engine::testing::BoxBody::Dynamic : engine::testing::BoxBody::None});
  }
  /// A template root (outside the scene) and template children under it.
  static GameObject* Template(const std::string& name, Transform* parent = nullptr) {
    return World::Get().CreateObject(name, parent, true);
  }
  /// A template of `n` one-unit pieces with bodies, side by side along x around the root.
  static GameObject* PiecesTemplate(const std::string& name, int n) {
    GameObject* root = Template(name);
    for (int i = 0; i < n; ++i) {
      GameObject* piece = Template("Piece" + std::to_string(i), &root->transform());
      piece->transform().set_localPosition({(i - (n - 1) * 0.5f) * 1.2f, 0, 0});
      piece->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
      piece->AddComponent<Rigidbody>()->useGravity = false;
    }
    return root;
  }
  AudioClip* Clip(const std::string& name) {
    clips.push_back(AudioClip::Tone(name, 440, 0.2f));
    clips.back()->set_name(name);
    return clips.back().get();
  }
  static std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* g : World::Get().Objects())
      if (g->name() == name) out.push_back(g);
    return out;
  }

  std::vector<std::unique_ptr<AudioClip>> clips;
};

}  // namespace prop_test
