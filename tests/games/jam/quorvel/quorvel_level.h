// A small Quorvel level built in code for the tests: toilets in a row, a bar of paper spots, a waiting line, and
// rolls placed where a test wants them, seen from above by an orthographic camera so taps land on the rolls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"
#include "games/jam/quorvel/paper_spot.h"
#include "games/jam/quorvel/quorvel_manager.h"
#include "games/jam/quorvel/toilet_character.h"
#include "games/jam/quorvel/toilet_paper_roll.h"

namespace quorvel {
// Readable test failures.
inline void PrintTo(CharacterState state, std::ostream* os) { *os << StateName(state); }
inline void PrintTo(PaperColor color, std::ostream* os) { *os << ColorName(color); }
}  // namespace quorvel

namespace quorvel::testing {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

/// Toilets 3 apart along x at z = 10, the bar at z = 5, the line from x = 8 along +x, rolls below z = 0.
class QuorvelLevel : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    auto controller = std::make_unique<engine::AnimatorController>();
    controller->AddState("Idle").AddState("Walk").AddState("Sit").AddState("Win", 1, false);
    animatorController = static_cast<engine::AnimatorController*>(
        engine::AssetDatabase::Add("tests/quorvel/character_controller.json", std::move(controller)));
    bump = Clip("bump");
    flush = Clip("flush");

    engine::testing::MakeTopDownCamera({0, 30, 2});
  }

  engine::AudioClip* Clip(const std::string& name) {
    return static_cast<engine::AudioClip*>(
        engine::AssetDatabase::Add("tests/quorvel/" + name + ".wav", engine::AudioClip::Tone(name, 440, 0.1f)));
  }

  /// A character template of one colour (kept outside the scene).
  GameObject* CharacterTemplate(PaperColor color) {
    GameObject* t = engine::World::Get().CreateObject("Character" + ColorName(color), nullptr, true);
    t->AddComponent<engine::Animator>()->controller = animatorController;
    t->AddComponent<ToiletCharacter>()->characterColor = color;
    return t;
  }

  /// Builds the manager with `toilets` toilets, `spots` bar spots and the characters in order.
  void Build(int toilets, int spots, const std::vector<PaperColor>& characters) {
    GameObject* managerObject = Create("QuorvelManager");
    manager = managerObject->AddComponent<QuorvelManager>();
    manager->audioSource = managerObject->AddComponent<engine::AudioSource>();
    manager->flushSound = flush;
    for (int i = 0; i < toilets; ++i) {
      GameObject* toilet = Create("Toilet" + std::to_string(i));
      toilet->transform().set_position({-6.f + 3.f * i, 0, 10});
      auto point = [&](const char* name, Vector3 offset) {
        GameObject* p = Create(name, &toilet->transform());
        p->transform().set_localPosition(offset);
        return Ref<Transform>(&p->transform());
      };
      ToiletSpotData data;
      data.spot = &toilet->transform();
      data.holderSpot = point("Holder", {-1, 1, 0});
      data.baseSpot = point("Base", {0, 0, -1.5f});
      data.sitSpot = point("Sit", {0, 0.5f, 0});
      data.entranceSpot = point("Entrance", {1.5f, 0, 1.5f});
      data.confettiSpot = point("Confetti", {0, 2, 0});
      manager->toiletSpots.push_back(data);
    }
    GameObject* paperTemplate = engine::World::Get().CreateObject("Paper", nullptr, true);
    for (int i = 0; i < spots; ++i) {
      GameObject* s = Create("Spot" + std::to_string(i));
      s->transform().set_position({-6.f + 1.5f * i, 0, 5});
      auto* spot = s->AddComponent<PaperSpot>();
      for (PaperColor c : {PaperColor::Red, PaperColor::Blue, PaperColor::Yellow, PaperColor::Green})
        spot->colorPrefabs.push_back({c, Ref<GameObject>(paperTemplate)});
      manager->paperSpots.emplace_back(&s->transform());
      paperSpots.push_back(spot);
    }
    GameObject* exit = Create("Exit");
    exit->transform().set_position({-14, 0, 6});
    manager->exitSpot = &exit->transform();
    GameObject* line = Create("WaitingLineStart");
    line->transform().set_position({8, 0, 10});
    manager->waitingLineStart = &line->transform();
    manager->confettiEffectPrefab = engine::World::Get().CreateObject("Confetti", nullptr, true);
    clearCanvas = Create("ClearCanvas");
    clearCanvas->SetActive(false);
    gameOverCanvas = Create("GameOverCanvas");
    gameOverCanvas->SetActive(false);
    finger = Create("FingerUI");
    manager->clearCanvas = clearCanvas;
    manager->gameOverCanvas = gameOverCanvas;
    manager->fingerUI = finger;
    for (PaperColor c : characters) manager->characterPrefabs.push_back({Ref<GameObject>(CharacterTemplate(c))});
  }

  /// A roll at `at`: a 2 x 0.6 x 1 trigger box on the roll, a core along x with its own trigger box that grows with
  /// the core, and a strip toward -z.
  ToiletPaperRoll* AddRoll(PaperColor color, Vector3 at, const std::string& name = "") {
    GameObject* root = Create(name.empty() ? "Roll" + std::to_string(++rollCount) : name);
    root->transform().set_position(at);
    root->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 0.6f, 1};
    GameObject* core = Create("Core", &root->transform());
    core->transform().set_localScale({2, 1, 1});
    auto* coreBox = core->AddComponent<engine::BoxCollider>();
    coreBox->isTrigger = true;
    GameObject* sheet = Create("Sheet", &root->transform());
    sheet->transform().set_localPosition({0, 0, -1});
    auto* roll = root->AddComponent<ToiletPaperRoll>();
    roll->paperColor = color;
    roll->paperCore = &core->transform();
    roll->paperSheet = &sheet->transform();
    roll->bumpSound = bump;
    return roll;
  }

  /// A finger tap on the roll (press, one frame, release, one frame).
  void Tap(const ToiletPaperRoll* roll) { engine::testing::Pointer::TapWorld(roll->transform().position()); }

  /// Taps every roll within one frame, in order.
  void TapInOneFrame(const std::vector<const ToiletPaperRoll*>& rolls) {
    for (const ToiletPaperRoll* r : rolls) {
      const engine::Vector2 px = engine::testing::Pointer::ScreenOf(r->transform().position());
      engine::Input::FeedPointerDown(px);
      engine::Input::FeedPointerUp(px);
    }
    StepFrames(1);
  }

  ToiletCharacter* At(int toilet) const { return manager->toiletSpots[toilet].currentCharacter.get(); }
  const ToiletSpotData& Toilet(int toilet) const { return manager->toiletSpots[toilet]; }
  bool Active(GameObject* canvas) const { return canvas->activeInHierarchy(); }
  /// Steps until the manager has run its start delay.
  void StartGame() {
    ASSERT_TRUE(StepUntil([&] { return manager->GameStarted(); }, 2));
  }

  engine::AnimatorController* animatorController = nullptr;
  engine::AudioClip* bump = nullptr;
  engine::AudioClip* flush = nullptr;
  QuorvelManager* manager = nullptr;
  std::vector<PaperSpot*> paperSpots;
  GameObject* clearCanvas = nullptr;
  GameObject* gameOverCanvas = nullptr;
  GameObject* finger = nullptr;
  int rollCount = 0;
};

}  // namespace quorvel::testing
