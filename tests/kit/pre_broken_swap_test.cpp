// The pre-broken swap toolbox: which bodies count as pieces, and how the intact part stops showing.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "kit/pre_broken_swap.h"
#include "prop_test_support.h"

namespace prop_test {
namespace {

using namespace kit;

// Builds a small tree of bodies and checks which of them the swap helpers pick, push or switch
// off. The piece sets differ in how deep they reach, so the tree has a body at the root, one on a
// child and one on a grandchild, plus a child with none. The helpers are static and take the root,
// so no component is needed. Frames run just where a push has to reach the velocities.
class PreBrokenSwaps : public PropFixture {
 protected:
  /// Root (with a body) > A (body) > A1 (body), and Root > B (no body).
  GameObject* Tree() {
    // The boxes are 0.2 wide and 2 apart, so no contact between them disturbs the velocities.
    GameObject* root = Box("Root", {0, 0, 0}, true, {0.2f, 0.2f, 0.2f});
    GameObject* a = Box("A", {2, 0, 0}, true, {0.2f, 0.2f, 0.2f});
    a->transform().SetParent(&root->transform());
    GameObject* a1 = Box("A1", {4, 0, 0}, true, {0.2f, 0.2f, 0.2f});
    a1->transform().SetParent(&a->transform());
    Create("B", &root->transform());
    return root;
  }
};

TEST_F(PreBrokenSwaps, PieceSetsPickTheirBodies) {
  GameObject* root = Tree();
  auto names = [](const std::vector<Rigidbody*>& bodies) {
    std::string s;
    for (Rigidbody* b : bodies) s += b->gameObject().name() + " ";
    return s;
  };
  // The order is parent before child. The next two lines show that DirectChildren leaves out the
  // root, the grandchild A1 and the bodiless B, and that OwnBody stops at the root.
  EXPECT_EQ(names(PreBrokenSwap::PieceBodies(*root, PreBrokenSwap::Pieces::AllBodies)), "Root A A1 ");
  EXPECT_EQ(names(PreBrokenSwap::PieceBodies(*root, PreBrokenSwap::Pieces::DirectChildren)), "A ");
  EXPECT_EQ(names(PreBrokenSwap::PieceBodies(*root, PreBrokenSwap::Pieces::OwnBody)), "Root ");
}

TEST_F(PreBrokenSwaps, ExplodeAndPushEachReachOnlyThePieces) {
  GameObject* root = Tree();
  // The push fades linearly to zero at radius 5. A, at distance 2, gets 100 * (1 - 2/5) = 60; A1,
  // at distance 4, would get 20 if it were wrongly included.
  PreBrokenSwap::Explode(*root, PreBrokenSwap::Pieces::DirectChildren, 100, {0, 0, 0}, 5, 0,
                         ForceMode::VelocityChange);
  PreBrokenSwap::PushEach(*root, PreBrokenSwap::Pieces::OwnBody, [](Rigidbody&) { return Vector3(0, 3, 0); });
  StepFrames(2);
  EXPECT_NEAR(root->transform().Find("A")->gameObject().GetComponent<Rigidbody>()->velocity().x, 100 * (1 - 2.f / 5),
              1e-2f);
  EXPECT_EQ(root->transform().Find("A/A1")->gameObject().GetComponent<Rigidbody>()->velocity(), Vector3::zero());
  EXPECT_NEAR(root->GetComponent<Rigidbody>()->velocity().y, 3, 1e-4f);
}

TEST_F(PreBrokenSwaps, SwitchOffTurnsRenderersAndCollidersOff) {
  GameObject* root = Tree();
  root->AddComponent<MeshRenderer>();
  root->transform().Find("A")->gameObject().AddComponent<MeshRenderer>();
  // With false the switch stays on the root itself, so the collider of A is still on.
  PreBrokenSwap::SwitchOff(*root, false);
  EXPECT_FALSE(root->GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(root->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(root->transform().Find("A")->gameObject().GetComponent<BoxCollider>()->enabled());
  GameObject* broken = Box("Broken", {6, 0, 0}, true, {0.2f, 0.2f, 0.2f});
  broken->AddComponent<MeshRenderer>();
  broken->transform().SetParent(&root->transform());
  // Being inactive is what marks this child as the prepared version; the wide switch-off below
  // passes over it.
  broken->SetActive(false);
  PreBrokenSwap::SwitchOff(*root, true);
  EXPECT_TRUE(broken->GetComponent<MeshRenderer>()->enabled());  // the prepared version, inactive, keeps its own
  EXPECT_TRUE(broken->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(root->transform().Find("A")->gameObject().GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(root->transform().Find("A/A1")->gameObject().GetComponent<BoxCollider>()->enabled());
  // A1 stood at x = 4; the query finds nothing there without a physics step in between.
  EXPECT_FALSE(Physics::CheckSphere({4, 0, 0}, 0.05f));
}

TEST_F(PreBrokenSwaps, ShowCopyOfAnUnsetTemplateLogs) {
  // An unset template yields null and a log line, so callers have to expect a null copy.
  EXPECT_EQ(PreBrokenSwap::ShowCopy(nullptr, Vector3::zero(), Quaternion::identity()), nullptr);
  EXPECT_TRUE(log.Contains("PreBrokenSwap: the broken version is not set"));
}

}  // namespace
}  // namespace prop_test
