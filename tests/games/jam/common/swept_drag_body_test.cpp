// The swept drag rule on both of its members, dragged by the pointer under a camera looking straight down.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"
#include "games/jam/brastil/bullet_drag_physics.h"
#include "games/jam/plasket/block_drag_physics.h"

namespace jam::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::Pointer;

// One drag class under test: its name for reports, a function that adds it to an object and
// returns it as the shared base, and its top speed in world units a second. The tests work through
// the base and take the expected speed from here, so `cap` must agree with the class.
struct Member {
  std::string name;
  std::function<SweptDragBody*(GameObject&)> add;
  float cap;
};
void PrintTo(const Member& m, std::ostream* os) { *os << m.name; }

// The caps differ, so the speed test also shows that each class uses its own limit.
const Member kMembers[] = {
    {"BulletDragPhysics", [](GameObject& g) { return g.AddComponent<brastil::BulletDragPhysics>(); }, 50},
    {"BlockDragPhysics", [](GameObject& g) { return g.AddComponent<plasket::BlockDragPhysics>(); }, 20},
};

class SweptDrag : public engine::testing::SceneFixture, public ::testing::WithParamInterface<Member> {
 protected:
  // The block is a unit cube with its centre at height 0.5. There is no floor, so gravity is off
  // to keep it at that height, and frozen rotation keeps its faces square to the walls. The drag
  // component comes last, when the body and collider are in place.
  void SetUp() override {
    SceneFixture::SetUp();
    engine::testing::MakeTopDownCamera({0, 30, 0});

    GameObject* block = Create("Block");
    block->transform().set_position({0, 0.5f, 0});
    body = block->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    block->AddComponent<engine::BoxCollider>();
    drag = GetParam().add(*block);
    StepFrames(1);
  }

  void AddWall(float x) {
    GameObject* wall = Create("Wall");
    wall->transform().set_position({x, 0.5f, 0});
    wall->AddComponent<engine::BoxCollider>();
  }

  Vector3 Position() const { return drag->transform().position(); }

  engine::Rigidbody* body = nullptr;
  SweptDragBody* drag = nullptr;
};

TEST_P(SweptDrag, AStillFingerLeavesTheBlockStandingWithZeroVelocity) {
  // The press is off the block's centre by 0.2 in x and 0.1 in z. The block must keep that offset
  // and stay put, not jump to centre itself under the finger.
  Pointer::PressWorld({0.2f, 0.5f, 0.1f});
  EXPECT_TRUE(drag->IsDragging());
  // The body is dynamic while it is held and kinematic again after the release, so the flag is
  // checked on both sides.
  EXPECT_FALSE(body->isKinematic);
  StepFrames(10);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_NEAR(Vector3::Distance(Position(), {0, 0.5f, 0}), 0, 1e-3f);
  Pointer::Release();
  EXPECT_FALSE(drag->IsDragging());
  EXPECT_TRUE(body->isKinematic);
}

TEST_P(SweptDrag, AWallBetweenBlockAndFingerStopsTheBlockFlushAgainstIt) {
  AddWall(3);  // its face at x = 2.5, so the block's centre stops at 2
  Pointer::PressWorld({0, 0.5f, 0});
  // The finger goes well past the wall, so the block keeps being pulled against it for the whole
  // second.
  Pointer::MoveToWorld({6, 0.5f, 0});
  StepSeconds(1);
  EXPECT_NEAR(Position().x, 2.f, 0.02f);
  // The check above allows 0.02 either way; this one narrows the overshoot to 0.001, so the block
  // may stop slightly short but not sink in.
  EXPECT_LE(Position().x, 2.f + 1e-3f) << "the sweep never lets it into the wall";
  EXPECT_NEAR(Position().y, 0.5f, 1e-4f) << "the drag has no vertical part";
  EXPECT_LT(body->velocity().magnitude(), 1.f);
}

TEST_P(SweptDrag, AFarFingerGivesExactlyTheCappedSpeed) {
  Pointer::PressWorld({0, 0.5f, 0});
  // The offset (8, 6) is 10 long, far more than a capped block covers in a frame. A cap of 50
  // gives a velocity of (40, 0, 30) and a cap of 20 gives (16, 0, 12).
  Pointer::MoveToWorld({8, 0.5f, 6});
  StepFrames(1);
  EXPECT_NEAR(body->velocity().magnitude(), GetParam().cap, 1e-3f);
  EXPECT_EQ(body->velocity().y, 0.f);
  EXPECT_NEAR(body->velocity().x / body->velocity().z, 8.f / 6.f, 1e-3f) << "straight at the finger";
}

INSTANTIATE_TEST_SUITE_P(Members, SweptDrag, ::testing::ValuesIn(kMembers),
                         [](const ::testing::TestParamInfo<Member>& info) { return info.param.name; });

}  // namespace
}  // namespace jam::testing
