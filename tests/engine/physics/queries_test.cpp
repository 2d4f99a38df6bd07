// Queries: rays, line and sphere casts, sweeps, overlaps, bounds and closest points.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/scene_file.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Places shapes at known positions and compares what the physics world answers with distances
// worked out by hand. Many scenes line up unit boxes on the z axis and look along it from the
// origin, so a box at z shows its near face at z - 0.5. Questions are asked straight after objects
// are created, moved or disabled, and the answers must already reflect that; only the mesh test
// steps the simulation. The last test leaves geometry aside and loads layer pairs from build lists
// written to temporary files.
class Queries : public PhysicsFixture {};

TEST_F(Queries, RaycastAnswersTheNearestHitWithItsDetails) {
  // Dynamic, so that the hit has a rigidbody to report as well as a collider.
  GameObject* near = Box("Near", {0, 0, 5}, Kind::Dynamic);
  Box("Far", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, Body(near));
  EXPECT_EQ(hit.transform, &near->transform());
  EXPECT_EQ(hit.gameObject, near);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  // The limits 4.4 and 4.6 lie on either side of the near face at 4.5, which shows that the
  // distance is measured to the surface and not to the centre.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 4.4f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
  // The struct still holds the earlier hit, so this also checks that a miss clears it.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
  EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(Queries, MasksAndTriggerRulesFilterHits) {
  // The name must be set before GetMask can turn it into the bit for layer 9.
  LayerMask::SetLayerName(9, "Enemy");
  GameObject* zone = Box("Zone", {0, 0, 3}, Kind::Static, true);
  GameObject* enemy = Box("Enemy", {0, 0, 6});
  enemy->set_layer(9);
  Box("Wall", {0, 0, 9});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject, zone);  // triggers are hit by default
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, Mathf::Infinity, LayerMask(),
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject, enemy);
  // No trigger rule is needed here: the zone is on another layer, so the mask alone removes it.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, LayerMask::GetMask({"Enemy"})));
  EXPECT_EQ(hit.gameObject, enemy);
  // The inverted mask drops the enemy and the trigger rule drops the zone, which leaves the wall
  // as the nearest hit.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, ~LayerMask::GetMask({"Enemy"}).value,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
  // Queries that give no trigger rule follow this global switch; the last cast shows that an
  // explicit Collide overrides it.
  Physics::set_queriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject, enemy);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, LayerMask(), QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.gameObject, zone);
}

TEST_F(Queries, RayStartingInsideAColliderMissesIt) {
  Box("Around", {0, 0, 0}, Kind::Static, false, {2, 2, 2});
  GameObject* ahead = Box("Ahead", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject, ahead);
  GameObject* sphere = Create("Sphere");
  sphere->transform().set_position({0, 0, 20});
  sphere->AddComponent<SphereCollider>()->radius = 2;
  // The ray starts at the sphere's centre and goes up, away from both boxes, so only the sphere
  // itself could be hit.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 20}, {0, 1, 0}), hit));
}

TEST_F(Queries, RaycastAllAndLinecast) {
  // Created out of order on purpose: the expected A, B, C can then come only from sorting by
  // distance.
  Box("C", {0, 0, 9});
  Box("A", {0, 0, 3});
  Box("B", {0, 0, 6});
  auto all = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject->name(), "A");
  EXPECT_EQ(all[1].gameObject->name(), "B");
  EXPECT_EQ(all[2].gameObject->name(), "C");
  // The near faces are at 2.5, 5.5 and 8.5, so a reach of 6 takes in two.
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 6).size(), 2u);
  RaycastHit hit;
  // The line ends at 2.4, just short of the first face at 2.5. The next one runs backwards from z
  // 10 and meets the far side of C at 9.5.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2.4f}, hit));
  ASSERT_TRUE(Physics::Linecast({0, 0, 10}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject->name(), "C");
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

TEST_F(Queries, SphereCastHitsWhatTheSphereSweepsButNotWhatItStartsIn) {
  Box("Side", {1.2f, 0, 5});  // the ray misses it, a sphere of radius 0.8 does not
  Box("Start", {0, 0, 0});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 1}, {0, 0, 1}), hit));
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.8f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Side");
  // The near edge of Side passes 0.7 from the path (1.2 - 0.5) at z 4.5. A sphere of radius 0.8
  // touches it sqrt(0.64 - 0.49) = 0.39 earlier, at a distance of about 4.11.
  EXPECT_NEAR(hit.distance, 5 - 0.5f - std::sqrt(0.8f * 0.8f - 0.7f * 0.7f), 2e-2f);
  // The box the sphere starts in is left out of the full list too, so only Side remains.
  EXPECT_EQ(Physics::SphereCastAll(Ray({0, 0, 0}, {0, 0, 1}), 0.8f).size(), 1u);
}

TEST_F(Queries, SweepThatStartsTouchingHitsOnlyWhenMovingIn) {
  Ground();
  GameObject* wall = Box("Wall", {1, 0.5f, 0});
  GameObject* block = Box("Block", {0, 0.5f, 0}, Kind::Kinematic);  // touches the ground and the wall
  Rigidbody* rb = Body(block);
  RaycastHit hit;
  ASSERT_TRUE(rb->SweepTest({1, 0, 0}, hit, 2, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject, wall);
  EXPECT_NEAR(hit.distance, 0, 1e-3f);
  EXPECT_FALSE(rb->SweepTest({-1, 0, 0}, hit, 2));  // away from the wall, along the ground
  // This motion runs parallel to both touched surfaces, so neither may block it. If touching alone
  // counted, a body standing on the ground could never sweep sideways freely.
  EXPECT_FALSE(rb->SweepTest({0, 0, 1}, hit, 2));
  EXPECT_TRUE(rb->SweepTest({0, -1, 0}, hit, 2));  // into the ground
  EXPECT_EQ(hit.gameObject->name(), "Ground");
  // The block's right face is now at -1.5 and the wall's left face at 0.5, a gap of 2.
  block->transform().set_position({-2, 0.5f, 0});
  ASSERT_TRUE(rb->SweepTest({1, 0, 0}, hit, 5));
  EXPECT_NEAR(hit.distance, 2, 1e-2f);
}

TEST_F(Queries, SweepUsesEveryColliderOfTheBodyAndIgnoresItsOwn) {
  GameObject* cart = Create("Cart");
  cart->AddComponent<Rigidbody>()->isKinematic = true;
  cart->AddComponent<BoxCollider>();
  // The nose has no Rigidbody of its own, so its collider belongs to the cart's body and is swept
  // along with it.
  GameObject* nose = Create("Nose", &cart->transform());
  nose->transform().set_localPosition({0, 0, 2});
  nose->AddComponent<BoxCollider>();
  GameObject* zone = Box("Zone", {0, 0, 4}, Kind::Static, true);
  Box("Wall", {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(Body(cart)->SweepTest({0, 0, 1}, hit, 10, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
  // The nose's front is at 2.5 and the wall's face at 5.5. From the cart's own box the distance
  // would be 5.
  EXPECT_NEAR(hit.distance, 3, 1e-2f);  // the nose reaches it first
  ASSERT_TRUE(Body(cart)->SweepTest({0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.gameObject, zone);
  // Both cart colliders can reach the zone and the wall within 10, yet each target is listed once,
  // and the nose in front of the cart's box is not listed.
  EXPECT_EQ(Body(cart)->SweepTestAll({0, 0, 1}, 10).size(), 2u);
}

TEST_F(Queries, OverlapsAnswerInCreationOrder) {
  // Static, dynamic and trigger objects are mixed, so an answer grouped by kind would come out in
  // the wrong order.
  Box("First", {0.4f, 0, 0});
  Box("Second", {-0.4f, 0, 0}, Kind::Dynamic);
  Box("Far", {10, 0, 0});
  Box("Third", {0, 0.4f, 0}, Kind::Static, true);
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.5f)), (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.5f, LayerMask(), QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(names(Physics::OverlapBox({10, 0, 0}, {0.2f, 0.2f, 0.2f})), (std::vector<std::string>{"Far"}));
  // The box top is at 0.5. A sphere of radius 0.2 reaches down to 0.4 from a centre at 0.6, but
  // only to 0.6 from 0.8.
  EXPECT_TRUE(Physics::CheckSphere({10, 0.6f, 0}, 0.2f));
  EXPECT_FALSE(Physics::CheckSphere({10, 0.8f, 0}, 0.2f));
  // A turned box reaches where the unturned one does not.
  EXPECT_FALSE(Physics::CheckBox({10, 0, 1.3f}, {1, 0.1f, 0.1f}));
  // The quarter turn lays the half extent of 1 along z, so the box reaches back to 0.3, past the
  // face at 0.5; unturned it stops at 1.2.
  EXPECT_TRUE(Physics::CheckBox({10, 0, 1.3f}, {1, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0)));
}

TEST_F(Queries, MovesByTransformAreSeenAtOnce) {
  GameObject* box = Box("Box", {0, 0, 0});
  // No step follows, so the query itself has to pick up the new transform, and later the disabled
  // collider.
  box->transform().set_position({5, 0, 0});
  EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
  box->GetComponent<BoxCollider>()->set_enabled(false);
  EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 0.1f));
}

TEST_F(Queries, BoundsCoverTheRotatedScaledShapeEvenWhenDisabled) {
  GameObject* go = Box("Box", {1, 2, 3}, Kind::Static, false, {2, 1, 1});
  go->transform().set_rotation(Quaternion::Euler(0, 0, 90));
  // The scale acts in the box's own axes before the turn: 2 x 1 x 1 becomes 2 x 3 x 1, and the 90
  // degrees about z swap the first two.
  go->transform().set_localScale({1, 3, 1});
  auto* box = go->GetComponent<BoxCollider>();
  box->set_enabled(false);
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4f);
  EXPECT_NEAR(b.size().x, 3, 1e-4f);  // the 3-scaled height now lies along x
  EXPECT_NEAR(b.size().y, 2, 1e-4f);
  EXPECT_NEAR(b.size().z, 1, 1e-4f);

  GameObject* s = Create("Sphere");
  auto* sphere = s->AddComponent<SphereCollider>();
  sphere->center = {0, 1, 0};
  s->transform().set_localScale({2, 1, 1});
  EXPECT_NEAR(sphere->bounds().center.y, 1, 1e-4f);
  EXPECT_NEAR(sphere->bounds().size().z, 2, 1e-4f);  // radius 0.5 times the largest scale 2
}

TEST_F(Queries, ClosestPointAnswersItselfInsideAndTheSurfaceOutside) {
  GameObject* go = Box("Box", {0, 0, 0});
  auto* box = go->GetComponent<BoxCollider>();
  // Compared exactly, because a point inside must come back unchanged and not be pushed to the
  // surface.
  EXPECT_EQ(box->ClosestPoint({0.2f, 0.1f, 0}), Vector3(0.2f, 0.1f, 0));
  Vector3 p = box->ClosestPoint({3, 0.2f, 0});
  EXPECT_NEAR(p.x, 0.5f, 1e-5f);
  EXPECT_NEAR(p.y, 0.2f, 1e-5f);
  GameObject* c = Create("Capsule");
  auto* capsule = c->AddComponent<CapsuleCollider>();
  Vector3 q = capsule->ClosestPoint({0, 5, 0});
  // A default capsule stands along y and ends at height 1.
  EXPECT_NEAR(q.y, 1, 1e-5f);
  EXPECT_EQ(Physics::ClosestPoint({0, 0.5f, 0.1f}, *capsule), Vector3(0, 0.5f, 0.1f));
}

TEST_F(Queries, MeshCollidersFromArrays) {
  // A unit tetrahedron-like wedge as a convex mesh, and a concave floor of two triangles.
  GameObject* hull = Create("Hull");
  hull->transform().set_position({0, 0, 5});
  auto* mc = hull->AddComponent<MeshCollider>();
  mc->convex = true;
  // Eight corners of a cube with edge 2 and no triangles: a convex hull needs only the points. The
  // near face is at 5 - 1 = 4.
  mc->SetMesh({{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
              {});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject, hull);
  EXPECT_NEAR(hit.distance, 4, 2e-2f);
  EXPECT_EQ(mc->ClosestPoint({0.5f, 0, 5}), Vector3(0.5f, 0, 5));

  GameObject* floor = Create("Floor");
  auto* fm = floor->AddComponent<MeshCollider>();
  // Five vertices allow indices 0 to 4, so the triangle using 9 must go, which leaves two
  // triangles or six indices. Their winding turns the front faces up, and the two rays below
  // depend on that.
  fm->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 0, 0}}, {0, 1, 2, 0, 2, 3, 0, 1, 9});
  EXPECT_EQ(fm->triangles.size(), 6u);  // the triangle with index 9 is dropped
  EXPECT_TRUE(log.Contains("dropped 1 triangle"));
  ASSERT_TRUE(Physics::Raycast(Ray({1, 3, 1}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.gameObject, floor);
  EXPECT_NEAR(hit.distance, 3, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Ray({1, -3, 1}, {0, 1, 0}), hit));  // from below: the back faces

  GameObject* ball = Create("Ball");
  ball->transform().set_position({0, 1, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  // 1.2 s is ample for a fall of 0.5. The ball must settle at its radius, so the concave mesh
  // holds bodies as well as answering rays.
  Steps(60);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

TEST_F(Queries, ColliderRaycastTestsOnlyThatCollider) {
  GameObject* a = Box("A", {0, 0, 3});
  // A cast through the whole world would stop at this box, at 0.5; the collider's own Raycast has
  // to look past it to the face at 2.5.
  Box("Blocker", {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(a->GetComponent<BoxCollider>()->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10));
  EXPECT_EQ(hit.gameObject, a);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_FALSE(a->GetComponent<BoxCollider>()->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 2));
}

// The build list names pairs of layers that never collide, by the layer names it sets itself.
TEST_F(PhysicsFixture, TheBuildListSetsLayerPairsThatNeverCollide) {
  const std::string dir = ::testing::TempDir();
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir + name) << text;
    return dir + name;
  };
  std::string error;
  // The pairs use names given in the same text, so the loader has to apply the layers before it
  // resolves the pairs.
  ASSERT_TRUE(LoadBuildList(write("pairs.json", R"({"scenes": [], "layers": {"20": "Sunk", "21": "Ground"},
      "ignoreLayerCollisions": [["Sunk", "Ground"]]})"), error)) << error;
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(20, 21));
  // The pair is written once but must hold both ways round, while a layer in it still collides
  // with itself.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(21, 20));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(20, 20));

  // The first case does not name its layers, so "Sunk" must still be known from the load above for
  // "Nowhere" to be the one reported.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"scenes": [], "ignoreLayerCollisions": [["Sunk", "Nowhere"]]})", "unknown layer \"Nowhere\""},
      {R"({"scenes": [], "ignoreLayerCollisions": [["Sunk"]]})", "[0]: expected a pair of layer names"},
      {R"({"scenes": [], "ignoreLayerCollisions": {"Sunk": "Ground"}})", "expected an array"},
  };
  for (const auto& [text, message] : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(LoadBuildList(write("bad.json", text), error));
    EXPECT_NE(error.find("field 'ignoreLayerCollisions'"), std::string::npos) << error;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace physics_test
