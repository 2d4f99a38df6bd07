// A small Yorvane level built in code for the tests: a bar of slots along x at z = 10, items and boxes placed where
// a test wants them, a UFO with a beam, and a walker on a lane, seen from above by an orthographic camera so that
// screen x/y map to world x/z.
#pragma once

#include <gtest/gtest.h>

#include <memory>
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
#include "engine/render/mesh_renderer.h"
#include "engine/testing/scene_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/jam/yorvane/collect_object.h"
#include "games/jam/yorvane/death_gimmick.h"
#include "games/jam/yorvane/destroy_box.h"
#include "games/jam/yorvane/rescue_character.h"
#include "games/jam/yorvane/ufo_game_manager.h"
#include "games/jam/yorvane/ufo_player_controller.h"

namespace yorvane::testing {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

class YorvaneLevel : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    GameObject* cam = Create("Main Camera");
    cam->set_tag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 16;
    cam->transform().SetPositionAndRotation({0, 30, 0}, engine::Quaternion::Euler(90, 0, 0));
  }

  engine::AudioClip* Clip(const std::string& name) {
    return static_cast<engine::AudioClip*>(
        engine::AssetDatabase::Add("tests/yorvane/" + name + ".wav", engine::AudioClip::Tone(name, 440, 0.1f)));
  }

  /// The manager with `slots` slots 2 apart along x at z = 10 (slot 0 at x = -4).
  UFOGameManager* Manager(int slots = 5) {
    GameObject* g = Create("UFOGameManager");
    manager = g->AddComponent<UFOGameManager>();
    for (int i = 0; i < slots; ++i) {
      GameObject* s = Create("Spot" + std::to_string(i));
      s->transform().set_position({-4.f + 2.f * i, 0, 10});
      manager->itemSpots.emplace_back(&s->transform());
    }
    manager->returnSound = Clip("return");
    manager->completeSound = Clip("complete");
    return manager;
  }

  /// A visible template (kept outside the scene) with a MatchEffect, as the scene's match flash.
  GameObject* EffectTemplate() {
    GameObject* t = engine::World::Get().CreateObject("MatchEffect", nullptr, true);
    t->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Sphere;
    t->AddComponent<engine::MeshRenderer>();
    t->AddComponent<MatchEffect>();
    return t;
  }

  /// An item of `type` at `at`: a sphere collider and a child model with a renderer.
  CollectObject* Item(ItemType type, Vector3 at, const std::string& name = "") {
    GameObject* g = Create(name.empty() ? "Item" + std::to_string(++count) : name);
    g->transform().set_position(at);
    g->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    GameObject* model = Create("Model", &g->transform());
    model->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Cube;
    model->AddComponent<engine::MeshRenderer>();
    auto* item = g->AddComponent<CollectObject>();
    item->itemType = type;
    return item;
  }

  /// Reserves the lowest free slot for `item` and lands it there at once.
  int Land(CollectObject* item) {
    std::int32_t slot = -1;
    bool ok = false;
    manager->ReserveSpot(item, item->itemType, slot, ok);
    item->reservedSpotIndex = slot;
    if (ok) {
      item->transform().set_position(manager->GetSpotPosition(slot));
      manager->OnObjectPlaced(item, slot, manager->GetSpotPosition(slot));
    }
    return slot;
  }

  /// A 1 x 1 x 1 box of `type` at `at`.
  DestroyBox* Box(ItemType type, Vector3 at, int hitPoints = 3, const std::string& name = "") {
    GameObject* g = Create(name.empty() ? "Box" + std::to_string(++count) : name);
    g->transform().set_position(at);
    g->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Cube;
    g->AddComponent<engine::MeshRenderer>();
    g->AddComponent<engine::BoxCollider>();
    auto* box = g->AddComponent<DestroyBox>();
    box->boxItemType = type;
    box->hitPoints = hitPoints;
    return box;
  }

  /// The UFO at `at` (hover height 3) with a beam trigger reaching the ground below it.
  UFOPlayerController* Ufo(Vector3 at) {
    GameObject* g = Create("UFO");
    g->transform().set_position(at);
    g->AddComponent<engine::SphereCollider>()->radius = 0.8f;
    g->AddComponent<engine::Rigidbody>()->isKinematic = true;
    GameObject* beam = Create("Beam", &g->transform());
    beam->transform().set_localPosition({0, -1.6f, 0});
    auto* trigger = beam->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {1.4f, 3, 1.4f};
    GameObject* spot = Create("GetSpot", &g->transform());
    spot->transform().set_localPosition({0, -0.5f, 0});
    ufo = g->AddComponent<UFOPlayerController>();
    ufo->LightCollider = trigger;
    ufo->GetSpot = &spot->transform();
    ufo->showVirtualPad = false;
    return ufo;
  }

  /// The walker on the ground at `at` walking +x, with a capsule, a body, an animator and both canvases.
  RescueCharacter* Walker(Vector3 at) {
    auto controller = std::make_unique<engine::AnimatorController>();
    for (const char* s : {"Walk", "Panic", "Victory", "Death", "Run"}) controller->AddState(s);
    auto* asset = static_cast<engine::AnimatorController*>(
        engine::AssetDatabase::Add("tests/yorvane/walker.json", std::move(controller)));
    GameObject* floor = Create("Floor");
    floor->transform().set_position({0, -0.5f, at.z});
    floor->transform().set_localScale({60, 1, 6});
    floor->AddComponent<engine::BoxCollider>();
    GameObject* g = Create("Walker");
    g->transform().set_position(at + Vector3(0, 0.9f, 0));
    auto* capsule = g->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    g->AddComponent<engine::Rigidbody>();
    g->AddComponent<engine::Animator>()->controller = asset;
    GameObject* look = Create("Look", &g->transform());
    look->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Capsule;
    look->AddComponent<engine::MeshRenderer>();
    clearCanvas = Create("ClearCanvas");
    clearCanvas->AddComponent<engine::CanvasGroup>();
    gameOverCanvas = Create("GameOverCanvas");
    gameOverCanvas->AddComponent<engine::CanvasGroup>();
    walker = g->AddComponent<RescueCharacter>();
    walker->gameClearCanvas = clearCanvas;
    walker->gameOverCanvas = gameOverCanvas;
    return walker;
  }

  /// A goal zone (trigger tagged "Goal") at `at`, 1 wide, with a goal spot 0.5 beyond its centre when asked.
  GameObject* Goal(Vector3 at, bool withSpot) {
    GameObject* g = Create("Goal");
    g->set_tag("Goal");
    g->transform().set_position(at + Vector3(0, 1, 0));
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 2, 1.6f};
    if (withSpot) {
      GameObject* spot = Create("GoalSpot", &g->transform());
      spot->transform().set_localPosition({0.5f, 0, 0});
      walker->goalSpot = &spot->transform();
    }
    return g;
  }

  /// An obstacle cube tagged "Obstacle" at `at` (kinematic).
  DeathGimmick* Gimmick(Vector3 at, float delay, float speed, float direction) {
    GameObject* g = Create("Gimmick");
    g->set_tag("Obstacle");
    g->transform().set_position(at + Vector3(0, 0.6f, 0));
    g->AddComponent<engine::BoxCollider>();
    auto* gimmick = g->AddComponent<DeathGimmick>();
    gimmick->startDelay = delay;
    gimmick->moveSpeed = speed;
    gimmick->moveDirection = direction;
    return gimmick;
  }

  /// An overlay canvas with an image of `size` pixels centred at `centre` (a button, say).
  GameObject* UiPanel(engine::Vector2 centre, engine::Vector2 size) {
    GameObject* canvas = Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* panel = Create("Panel", &canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(centre - Centre());  // anchored at the screen's centre
    panel->AddComponent<engine::Image>();
    return panel;
  }

  /// Screen centre, pixels.
  static engine::Vector2 Centre() { return {360, 640}; }

  UFOGameManager* manager = nullptr;
  UFOPlayerController* ufo = nullptr;
  RescueCharacter* walker = nullptr;
  GameObject* clearCanvas = nullptr;
  GameObject* gameOverCanvas = nullptr;
  int count = 0;
};

}  // namespace yorvane::testing
