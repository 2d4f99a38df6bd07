// Small scene builders the test suites share: a box with an optional body, a floor for agents, the main camera.
//
// Inline, so the engine libraries never link them: a suite uses only the builders whose modules it links (a box needs
// physics, a floor navigation, a camera the renderer). Each object is created in the current scene and placed
// before its components are added.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh_walkable.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace engine::testing {

enum class BoxBody { None, Kinematic, Dynamic };

struct BoxSpec {
  Vector3 size = Vector3::one();  ///< of the box collider, world units
  BoxBody body = BoxBody::None;    ///< a static box has no rigid body
  bool trigger = false;
  bool gravity = false;            ///< of the body; test bodies float unless asked
  std::string tag;                 ///< empty: untagged
};

/// A box collider object at `position`, with a body as `spec` says.
inline GameObject* MakeBox(const std::string& name, Vector3 position, const BoxSpec& spec = {}) {
  GameObject* go = GameObject::Create(name);
  if (!spec.tag.empty()) go->set_tag(spec.tag);
  go->transform().set_position(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = spec.size;
  box->isTrigger = spec.trigger;
  if (spec.body != BoxBody::None) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = spec.body == BoxBody::Kinematic;
    rb->useGravity = spec.gravity;
  }
  return go;
}

/// A floor "Floor" of `width` x `depth` (its scale) whose top centre is `top`, walkable for agents; with `collider`
/// it also stops bodies.
inline GameObject* MakeFloor(float width, float depth, Vector3 top = {}, bool collider = true) {
  GameObject* go = GameObject::Create("Floor");
  go->transform().set_position(top - Vector3{0, 0.5f, 0});
  go->transform().set_localScale({width, 1, depth});
  if (collider) go->AddComponent<BoxCollider>();
  go->AddComponent<NavMeshWalkable>();
  return go;
}

/// The main camera "Main Camera" (tag "MainCamera") at `position`, turned by `rotation`.
inline Camera* MakeMainCamera(Vector3 position = {}, Quaternion rotation = Quaternion::identity()) {
  GameObject* go = GameObject::Create("Main Camera");
  go->set_tag("MainCamera");
  go->transform().SetPositionAndRotation(position, rotation);
  return go->AddComponent<Camera>();
}

/// The main camera looking straight down from `position`, orthographic with `orthographicSize` (the puzzle boards).
inline Camera* MakeTopDownCamera(Vector3 position, float orthographicSize = 16) {
  Camera* camera = MakeMainCamera(position, Quaternion::Euler(90, 0, 0));
  camera->orthographic = true;
  camera->orthographicSize = orthographicSize;
  return camera;
}

}  // namespace engine::testing
