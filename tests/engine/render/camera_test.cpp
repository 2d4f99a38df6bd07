/*
 * Checks how a camera converts between screen, viewport and world points, how it casts rays and
 * which camera counts as the main one. Screen points are in pixels, viewport points run from 0 to
 * 1 across the camera's rect, and in both z is the depth along the camera's forward axis. The
 * numbers rest on a screen of 720 by 1280, so (360, 640) is its centre. One test sets another size
 * to show that the conversions follow it.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/testing/scene_fixture.h"

namespace engine {
namespace {

// The tolerance is absolute and applies to each component, so callers working at large depths have
// to scale it themselves.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol) << "x of " << a.ToString() << " vs " << b.ToString();
  EXPECT_NEAR(a.y, b.y, tol) << "y of " << a.ToString() << " vs " << b.ToString();
  EXPECT_NEAR(a.z, b.z, tol) << "z of " << a.ToString() << " vs " << b.ToString();
}

class CameraQueries : public testing::SceneFixture {
 protected:
  Camera* MakeCamera(Vector3 pos, Vector3 euler, const char* tag = "MainCamera") {
    GameObject* go = Create("Camera");
    go->set_tag(tag);
    go->transform().SetPositionAndRotation(pos, Quaternion::Euler(euler));
    return go->AddComponent<Camera>();
  }
};

struct CameraCase {
  const char* name;
  bool orthographic;
  float fov;
  Rect rect;
  Vector3 euler;
};

TEST_F(CameraQueries, ScreenAndWorldPointsRoundTripForEveryKindOfCamera) {
  // The last camera covers only x 360 to 720 and y 320 to 960, so screen points such as (0, 0) lie
  // outside its viewport and must still convert both ways.
  const CameraCase cases[] = {
      {"perspective", false, 60, {0, 0, 1, 1}, {0, 0, 0}},
      {"narrow turned", false, 25, {0, 0, 1, 1}, {30, -70, 10}},
      {"orthographic", true, 60, {0, 0, 1, 1}, {90, 0, 0}},
      {"half-screen viewport", false, 60, {0.5f, 0.25f, 0.5f, 0.5f}, {10, 20, 0}},
  };
  const Vector3 screenPoints[] = {{360, 640, 10}, {0, 0, 2}, {720, 1280, 50}, {100.5f, 1000.25f, 0.5f}};
  for (const CameraCase& s : cases) {
    SCOPED_TRACE(s.name);
    Camera* cam = MakeCamera({1, 2, -3}, s.euler);
    cam->orthographic = s.orthographic;
    cam->fieldOfView = s.fov;
    cam->rect = s.rect;
    for (Vector3 sp : screenPoints) {
      Vector3 world = cam->ScreenToWorldPoint(sp);
      // Rounding error grows with depth, so the tolerance does too: 0.1 at depth 50, and never
      // below 2e-3 for depths under 1.
      ExpectNear(cam->WorldToScreenPoint(world), sp, 2e-3f * std::max(1.f, sp.z));
      Vector3 vp = cam->ScreenToViewportPoint(sp);
      ExpectNear(cam->ViewportToScreenPoint(vp), sp);
      ExpectNear(cam->ViewportToWorldPoint(vp), world, 1e-3f * std::max(1.f, sp.z));
      ExpectNear(cam->WorldToViewportPoint(world), vp, 1e-4f * std::max(1.f, sp.z));
    }
    DestroyImmediate(&cam->gameObject());
  }
}

TEST_F(CameraQueries, ScreenCentreAtDepthLiesOnTheForwardAxisAndDepthIsDistanceAlongIt) {
  Camera* cam = MakeCamera({0, 5, 0}, {90, 0, 0});  // looking straight down
  Vector3 p = cam->ScreenToWorldPoint({360, 640, 5});
  ExpectNear(p, {0, 0, 0});
  Vector3 s = cam->WorldToScreenPoint({0, -1, 0});
  // The camera is at y 5 and looks down, so a point at y -1 has a depth of 5 - (-1) = 6.
  EXPECT_NEAR(s.z, 6, 1e-4f);
  // Screen right is world +x when looking down with no yaw; the top of the screen is world +z.
  EXPECT_GT(cam->ScreenToWorldPoint({700, 640, 5}).x, 0.1f);
  EXPECT_GT(cam->ScreenToWorldPoint({360, 1270, 5}).z, 0.1f);
  // A point behind the camera reports a negative depth.
  EXPECT_LT(cam->WorldToScreenPoint({0, 10, 0}).z, 0);
}

TEST_F(CameraQueries, PerspectiveEdgesFollowTheFieldOfViewAndAspect) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90;  // half height at depth d is d
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 1, 4}), {0, 4, 4});
  float aspect = 720.f / 1280.f;
  // The field of view is vertical, so the half width is the half height times the aspect: 4 *
  // 0.5625 = 2.25.
  ExpectNear(cam->ViewportToWorldPoint({1, 0.5f, 4}), {4 * aspect, 0, 4});
  cam->orthographic = true;
  cam->orthographicSize = 3;
  // Without perspective the half height is orthographicSize at any depth, so the corner is at x
  // -1.6875 and y -3, and the depth of 7 only sets z.
  ExpectNear(cam->ViewportToWorldPoint({0, 0, 7}), {-3 * aspect, -3, 7});
}

TEST_F(CameraQueries, ConversionsFollowTheScreenSize) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  Screen::SetSize(1280, 720);
  EXPECT_EQ(cam->pixelWidth(), 1280);
  EXPECT_EQ(cam->pixelHeight(), 720);
  ExpectNear(cam->ScreenToViewportPoint({640, 360, 3}), {0.5f, 0.5f, 3});
  cam->rect = Rect(0, 0, 0.5f, 1);
  EXPECT_EQ(cam->pixelWidth(), 640);
  // The aspect is that of the camera's own pixel area, 640 by 720, and not that of the whole
  // screen.
  EXPECT_NEAR(cam->aspect(), 640.f / 720.f, 1e-6f);
}

TEST_F(CameraQueries, RayFromTheNearPlaneThroughAScreenPoint) {
  Camera* cam = MakeCamera({0, 1, -10}, {0, 0, 0});
  Ray r = cam->ScreenPointToRay({360, 640, 0});
  // The ray starts on the near plane and not at the camera's position.
  ExpectNear(r.origin, {0, 1, -10 + cam->nearClipPlane});
  ExpectNear(r.direction, {0, 0, 1});
  // Any screen point's ray passes through that point's world position at every depth.
  Vector3 sp(100, 1200, 0);
  Ray r2 = cam->ScreenPointToRay(sp);
  Vector3 at20 = cam->ScreenToWorldPoint({sp.x, sp.y, 20});
  // This ray leaves at an angle, so the length along it to depth 20 is more than the depth
  // difference. The projection finds the closest point on the ray, which equals at20 only if the
  // ray really passes through it.
  float along = Vector3::Dot(at20 - r2.origin, r2.direction);
  ExpectNear(r2.GetPoint(along), at20);
  cam->orthographic = true;
  // Orthographic rays are parallel, so even this off-centre pixel gives the forward direction.
  ExpectNear(cam->ScreenPointToRay(sp).direction, {0, 0, 1});
}

TEST_F(CameraQueries, RayThroughTheCentreHitsWhatTheCameraLooksAt) {
  Camera* cam = MakeCamera({0, 6, -8}, {0, 0, 0});
  cam->transform().LookAt(Vector3(3, 0, 4));
  GameObject* target = Create("Target");
  target->transform().set_position({3, 0, 4});
  target->AddComponent<BoxCollider>();
  GameObject* wall = Create("Off to the side");
  wall->transform().set_position({-3, 0, 4});
  wall->AddComponent<BoxCollider>();

  RaycastHit hit;
  Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  ASSERT_TRUE(Physics::Raycast(centre, hit));
  EXPECT_EQ(hit.gameObject, target);
  // Kept apart because the casts below are handed the same hit.
  float distance = hit.distance;
  // A length short of the target, or a mask without its layer, finds nothing.
  EXPECT_FALSE(Physics::Raycast(centre, hit, distance * 0.5f));
  // Each layer is one bit of the mask, so layer 8 is found with 1 << 8 and missed with 1 << 0.
  target->set_layer(8);
  EXPECT_FALSE(Physics::Raycast(centre, hit, Mathf::Infinity, LayerMask(1u << 0)));
  EXPECT_TRUE(Physics::Raycast(centre, hit, Mathf::Infinity, LayerMask(1u << 8)));
  // The pixel where the target is drawn gives a ray that hits it too.
  Vector3 onScreen = cam->WorldToScreenPoint(wall->transform().position());
  // The wall is off the centre ray, which makes this a check of an off-centre pixel.
  ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(onScreen), hit));
  EXPECT_EQ(hit.gameObject, wall);
}

TEST_F(CameraQueries, MainIsTheTaggedEnabledCameraElseTheFirstEnabledOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera({}, {}, "Untagged");
  EXPECT_EQ(Camera::main(), plain);
  Camera* tagged = MakeCamera({}, {}, "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  // Disabling the component and, further down, deactivating its object each take the tagged camera
  // out of the choice, and the untagged one steps in.
  tagged->set_enabled(false);
  EXPECT_EQ(Camera::main(), plain);
  tagged->set_enabled(true);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
}

TEST_F(CameraQueries, RightUpAndForwardComeFromTheTransform) {
  Camera* cam = MakeCamera({}, {0, 90, 0});
  // A yaw of 90 degrees turns forward from +z to +x, and right from +x to -z.
  ExpectNear(cam->transform().forward(), {1, 0, 0});
  ExpectNear(cam->transform().right(), {0, 0, -1});
  // Screen right follows the camera's right vector.
  Vector3 a = cam->ScreenToWorldPoint({300, 640, 5}), b = cam->ScreenToWorldPoint({400, 640, 5});
  // Moving 100 pixels to the right must move the world point along the right vector, so the dot
  // product is positive.
  EXPECT_GT(Vector3::Dot(b - a, cam->transform().right()), 0);
}

}  // namespace
}  // namespace engine
