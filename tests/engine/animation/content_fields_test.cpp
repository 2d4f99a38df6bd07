// The motion components read from a scene file: registered names, field names and asset references.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/blend_shape_weights.h"
#include "engine/animation/velocity_estimator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/testing/engine_reset.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

void WriteTinyWav(const fs::path& p) {
  // 8 frames of 16-bit mono silence at 8 kHz.
  const std::uint8_t head[] = {'R', 'I', 'F', 'F', 52, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                               1,   0,   1,   0,   0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0,
                               'd', 'a', 't', 'a', 16, 0, 0, 0};
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(head), sizeof head);
  // Eight frames of one 16-bit sample need 16 zero bytes.
  for (int i = 0; i < 16; ++i) out.put(0);
}

TEST(MotionContent, AnimatorAudioBlendShapesAndEstimatorLoadFromASceneFile) {
  engine::testing::ResetEngineState();
  LogCapture log;
  const fs::path root = fs::temp_directory_path() / ("motion_scene_" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "assets");
  // The clip and the controller are written before the scene is loaded, since the scene refers to
  // both by paths relative to the content root.
  WriteTinyWav(root / "assets" / "chime.wav");
  // Walk is listed second but named as the default, so finding it current later proves that
  // defaultState was read and not just the first state taken.
  std::ofstream(root / "assets" / "hero.json")
      << R"({"type": "AnimatorController", "states": [{"name": "Idle"}, {"name": "Walk", "length": 0.5}],
             "defaultState": "Walk"})";
  std::ofstream(root / "scenes" / "Motion.json") << R"({"objects": [
    {"name": "Hero", "components": [
      {"type": "Animator", "controller": "assets/hero.json", "speed": 2},
      {"type": "AudioSource", "clip": "assets/chime.wav", "pitch": 1.5, "volume": 0.5},
      {"type": "BlendShapeWeights", "blendShapeNames": ["Open1", "Open2"], "weights": [0, 40]},
      {"type": "VelocityEstimator", "velocityAverageFrames": 3}
    ]}]})";
  // The root is swapped only for the load and restored before the assertion, so an early return
  // leaves the setting as it was.
  const std::string oldRoot = AssetDatabase::contentRoot();
  AssetDatabase::set_contentRoot(root.string());
  std::string error;
  // The load is done when this returns: the object is looked up and checked below without running
  // a frame. On failure, error holds the text for the assertion message.
  const bool loaded = SceneManager::LoadSceneNow("scenes/Motion.json", error);
  AssetDatabase::set_contentRoot(oldRoot);
  ASSERT_TRUE(loaded) << error;

  GameObject* hero = GameObject::Find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* animator = hero->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->speed, 2.f);
  // Can only be Walk if the "controller" path in the scene was resolved to the JSON asset.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Walk");
  // playOnAwake (on by default) played the clip when the scene woke.
  ASSERT_EQ(AudioLog::Count("chime"), 1);
  // The log holds the values in force when the sound started, so these lines also show that pitch
  // and volume were set before the source woke.
  EXPECT_FLOAT_EQ(AudioLog::plays()[0].pitch, 1.5f);
  EXPECT_FLOAT_EQ(AudioLog::plays()[0].volume, 0.5f);
  // Weights pair with names by position: [0, 40] gives index 1, "Open2", the 40.
  EXPECT_EQ(hero->GetComponent<BlendShapeWeights>()->GetBlendShapeWeight(1), 40.f);
  EXPECT_EQ(hero->GetComponent<VelocityEstimator>()->velocityAverageFrames, 3);
  fs::remove_all(root);
  engine::testing::ResetEngineState();
}

}  // namespace
