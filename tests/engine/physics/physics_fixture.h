// Small scenes for the physics tests: boxes of each kind, an event recorder, and stepping helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"

namespace physics_test {

using namespace engine;

/// Collects every contact and trigger callback its object receives, as "Enter:Other" lines.
class Recorder : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;  // copies, in order of the contact callbacks
  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.collider, &c); }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.collider, &c); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider, &c); }
  void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", &o, nullptr); }
  void OnTriggerStay(Collider& o) override { Add("TriggerStay", &o, nullptr); }
  void OnTriggerExit(Collider& o) override { Add("TriggerExit", &o, nullptr); }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }

 private:
  void Add(const char* what, Collider* other, const Collision* c) {
    events.push_back(std::string(what) + ":" + other->gameObject().name());
    if (c) collisions.push_back(*c);
  }
};

enum class Kind { Static, Kinematic, Dynamic };

class PhysicsFixture : public engine::testing::SceneFixture {
 protected:
  static constexpr float kStep = 0.02f;

  /// A box collider object with an optional body; dynamic bodies get no gravity unless asked.
  GameObject* Box(const std::string& name, Vector3 position, Kind kind = Kind::Static, bool trigger = false,
                  Vector3 size = Vector3::one(), bool gravity = false) {
    using engine::testing::BoxBody;
    const BoxBody body = kind == Kind::Static ? BoxBody::None : kind == Kind::Kinematic ? BoxBody::Kinematic
                                                                                       : BoxBody::Dynamic;
    return engine::testing::MakeBox(name, position,
                                    {.size = size, .body = body, .trigger = trigger, .gravity = gravity});
  }
  GameObject* Ground(float top = 0) { return Box("Ground", {0, top - 0.5f, 0}, Kind::Static, false, {40, 1, 40}); }
  static Recorder* Record(GameObject* go) { return go->AddComponent<Recorder>(); }
  static Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Physics::Simulate(kStep);
  }
};

}  // namespace physics_test
