// An agent on an object with a falling rigid body, as the carry players are built: the body's settling and the
// agent's steps must not fight.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "nav_test_support.h"

namespace nav_test {
namespace {

TEST_F(NavTest, AgentWithARigidBodyKeepsToTheFloorWhileSteppedAndWalked) {
  GameObject* floor = Floor(20, 20);
  floor->AddComponent<engine::BoxCollider>();
  NavMeshAgent* a = Agent({0, 0, 0}, "Player");
  a->gameObject().AddComponent<engine::CapsuleCollider>()->center = {0, 1, 0};
  auto* body = a->gameObject().AddComponent<engine::Rigidbody>();
  body->constraints = engine::RigidbodyConstraints::FreezeRotation;
  for (int i = 0; i < 120; ++i) {
    a->Move({0.05f, 0, 0});
    StepFrames(1);
  }
  EXPECT_NEAR(a->transform().position().x, 6, 0.05f);
  EXPECT_NEAR(a->transform().position().y, 0, 0.05f);
  a->SetDestination({-6, 0, 3});
  ASSERT_TRUE(StepUntil([&] { return Arrived(*a); }, 10));
  EXPECT_NEAR(a->transform().position().x, -6, 0.05f);
  EXPECT_NEAR(a->transform().position().y, 0, 0.05f);
}

}  // namespace
}  // namespace nav_test
