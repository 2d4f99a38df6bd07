// Small scenes for the find-game tests: a main camera looking straight down (orthographic, screen up = world +z),
// trigger spots, draggable pieces with their kinematic bodies, and a stand-in member of each family rule.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"
#include "games/find/common/piece_drag.h"
#include "games/find/common/stage_controller.h"

namespace find_test {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Pointer;

inline bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) <= 1e-3f; }

/// A stage controller that only holds the family fields (what a piece writes to).
class TestStage final : public find::StageControllerBase {
 public:
  TestStage() : StageControllerBase(4) {}
};

/// A piece whose member values are chosen by the test.
class TestPiece final : public find::PieceDrag {
 public:
  Ref<GameObject> target, after, fail, failAfter;
  find::PieceDragSettings settings;

 protected:
  const find::PieceDragSettings& Settings() const override { return settings; }
  find::PieceSpots Spots() const override { return {target.get(), after.get(), fail.get(), failAfter.get()}; }
};

class FindTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    engine::testing::MakeTopDownCamera({0, 30, 0});
  }

  /// A trigger box of `size` at `position`.
  GameObject* Spot(const std::string& name, Vector3 position, Vector3 size = {2, 2, 2}) {
    GameObject* spot = Create(name);
    spot->transform().set_position(position);
    auto* box = spot->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return spot;
  }

  /// An inactive after object.
  GameObject* After(const std::string& name, Vector3 position) {
    GameObject* after = Create(name);
    after->transform().set_position(position);
    after->transform().set_localScale({2, 2, 2});
    after->SetActive(false);
    return after;
  }

  /// A draggable body (collider, kinematic body, renderer) of the piece type T.
  template <class T>
  T* Piece(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* piece = Create(name, parent);
    piece->transform().set_position(position);
    piece->AddComponent<engine::MeshRenderer>();
    piece->AddComponent<engine::BoxCollider>();
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return piece->AddComponent<T>();
  }

  /// A wrong marker (inactive) and its sound, set on the member.
  GameObject* Marker() {
    GameObject* marker = Create("WrongMarker");
    marker->SetActive(false);
    return marker;
  }

  /// A virtual camera with the rig camera's view (a shown one drives the main camera).
  engine::VirtualCamera* RigView(const std::string& name) {
    GameObject* view = Create(name);
    view->transform().SetPositionAndRotation({0, 30, 0}, engine::Quaternion::Euler(90, 0, 0));
    auto* camera = view->AddComponent<engine::VirtualCamera>();
    camera->orthographicSize = 16;
    return camera;
  }

  static Vector2 Px(Vector3 world) { return Pointer::ScreenOf(world); }
};

}  // namespace find_test
