// A rig for the organiser games: a main camera facing +z from z = -40 (orthographic, 100 pixels per world unit on
// the 720 x 1280 test screen, so the screen centre looks at x = y = 0), silent audio.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/testing/scene_fixture.h"

namespace find_test {

class FrontRig : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    engine::GameObject* cam = Create("Main Camera");
    cam->set_tag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 6.4f;
    cam->transform().set_position({0, 0, -40});
  }
  engine::GameObject* Inactive(const std::string& name) {
    engine::GameObject* object = Create(name);
    object->SetActive(false);
    return object;
  }
};

}  // namespace find_test
