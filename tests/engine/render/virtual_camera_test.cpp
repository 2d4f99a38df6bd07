/*
 * Checks how virtual cameras drive the one real camera through the CameraBrain. Each test places
 * virtual cameras with MakeVcam, changes their priority or settings, steps frames and then reads
 * the main camera's pose. The brain picks a live camera and either cuts or blends to it, so most
 * expected positions are points on a line between two cameras. A change of priority shows up after
 * the next stepped frame.
 */
#include "engine/render/virtual_camera.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"

namespace engine {
namespace {

class VirtualCameras : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    main = testing::MakeMainCamera();
  }

  // Adds the component before setting the priority, so the camera is enabled first and raised
  // afterwards. Both events count when priorities tie, which makes the order of calls in a test
  // matter.
  VirtualCamera* MakeVcam(const char* name, Vector3 pos, int priority) {
    GameObject* go = Create(name);
    go->transform().set_position(pos);
    auto* v = go->AddComponent<VirtualCamera>();
    v->Priority = priority;
    return v;
  }

  Vector3 MainPos() const { return main->transform().position(); }

  Camera* main = nullptr;
};

TEST_F(VirtualCameras, TheHighestPriorityCameraIsShownAndTheFirstOneCutsIn) {
  MakeVcam("Low", {0, 0, 0}, 5);
  VirtualCamera* high = MakeVcam("High", {10, 0, 0}, 20);
  StepFrames(1);
  EXPECT_EQ(MainPos(), Vector3(10, 0, 0));
  ASSERT_NE(CameraBrain::Get(), nullptr);
  EXPECT_EQ(CameraBrain::Get()->ActiveVirtualCamera(), high);
  EXPECT_TRUE(high->IsLive());
  // The default blend takes two seconds, yet the first camera to go live does not use it, as there
  // is no earlier virtual camera to blend from.
  EXPECT_FALSE(CameraBrain::Get()->IsBlending());
  // The brain was put on the main camera.
  EXPECT_EQ(main->GetComponent<CameraBrain>(), CameraBrain::Get());
}

TEST_F(VirtualCameras, OnATieTheMostRecentlyEnabledOrRaisedCameraWins) {
  VirtualCamera* a = MakeVcam("A", {1, 0, 0}, 10);
  VirtualCamera* b = MakeVcam("B", {2, 0, 0}, 5);
  VirtualCamera* c = MakeVcam("C", {3, 0, 0}, 5);
  // Fetched before a frame has run: the brain exists as soon as virtual cameras have been added.
  CameraBrain* brain = CameraBrain::Get();
  // With a cut, the position can be compared exactly one frame after a switch.
  brain->defaultBlend.style = CameraBlendStyle::Cut;
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);

  b->Priority = 10;  // raised to a tie: the raised one wins
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_EQ(MainPos(), Vector3(2, 0, 0));

  // B still stands at 10, so C wins as the one raised last.
  a->Priority = 5;  // lowering never wins a tie; C raised in the same frame does
  c->Priority = 10;
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);

  b->set_enabled(false);
  b->set_enabled(true);  // re-enabled: most recently activated among the tie
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);

  b->gameObject().SetActive(false);  // an inactive camera does not count
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);

  a->Priority = 10;
  a->Prioritize();
  StepFrames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
}

TEST_F(VirtualCameras, DefaultBlendEasesInAndOutOverTwoSecondsAndReadsTheBlendedPose) {
  VirtualCamera* a = MakeVcam("A", {0, 0, 0}, 10);
  VirtualCamera* b = MakeVcam("B", {10, 0, 0}, 1);
  b->fieldOfView = 30;
  StepFrames(1);
  EXPECT_EQ(MainPos(), Vector3(0, 0, 0));
  b->Priority = 11;
  StepFrames(1);  // the blend starts from where the camera is
  CameraBrain* brain = CameraBrain::Get();
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(MainPos().x, 0, 1e-4f);

  // 0.5 s of 2 s is t = 0.25, and 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625. Over 10 units that is x
  // = 1.5625.
  StepSeconds(0.5);  // a quarter in: smooth-step weight 0.15625
  EXPECT_NEAR(MainPos().x, 1.5625f, 0.02f);
  StepSeconds(0.5);  // half-way
  EXPECT_NEAR(MainPos().x, 5, 0.02f);
  // Field of view blends with the same weight: halfway between 60 and 30 is 45.
  EXPECT_NEAR(main->fieldOfView, 45, 0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  StepSeconds(1.1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(MainPos(), Vector3(10, 0, 0));
  EXPECT_FLOAT_EQ(main->fieldOfView, 30);
  (void)a;
}

TEST_F(VirtualCameras, CutStylesAndPerCameraOverridesSetTheBlend) {
  MakeVcam("A", {0, 0, 0}, 10);
  VirtualCamera* b = MakeVcam("B", {10, 0, 0}, 1);
  VirtualCamera* c = MakeVcam("C", {0, 10, 0}, 1);
  StepFrames(1);
  CameraBrain* brain = CameraBrain::Get();
  // The duration of 2 has no effect with Cut.
  brain->defaultBlend = {CameraBlendStyle::Cut, 2};
  b->Priority = 20;
  StepFrames(1);
  EXPECT_EQ(MainPos(), Vector3(10, 0, 0));

  // The incoming camera's own blend replaces the brain's Cut. Halfway from (10, 0) to (0, 10) is
  // (5, 5).
  c->overrideBlend = true;
  c->blend = {CameraBlendStyle::Linear, 1};
  c->Priority = 30;
  StepFrames(1);
  StepSeconds(0.5);
  EXPECT_NEAR(MainPos().x, 5, 0.1f);
  EXPECT_NEAR(MainPos().y, 5, 0.1f);
  StepSeconds(0.6);
  EXPECT_EQ(MainPos(), Vector3(0, 10, 0));
}

TEST_F(VirtualCameras, BlendsCountScaledTimeUnlessTheBrainIgnoresIt) {
  MakeVcam("A", {0, 0, 0}, 10);
  VirtualCamera* b = MakeVcam("B", {10, 0, 0}, 1);
  StepFrames(1);
  CameraBrain* brain = CameraBrain::Get();
  brain->defaultBlend = {CameraBlendStyle::Linear, 1};
  Time::set_timeScale(0);
  b->Priority = 20;
  StepSeconds(0.5);
  EXPECT_NEAR(MainPos().x, 0, 1e-4f);
  // The frozen half second did not count towards the blend, so another 0.5 s of the 1 s blend
  // brings x to 5, not 10.
  brain->ignoreTimeScale = true;
  StepSeconds(0.5);
  EXPECT_NEAR(MainPos().x, 5, 0.2f);
}

TEST_F(VirtualCameras, AnInterruptedBlendStartsFromTheBlendedPose) {
  MakeVcam("A", {0, 0, 0}, 10);
  VirtualCamera* b = MakeVcam("B", {10, 0, 0}, 1);
  VirtualCamera* c = MakeVcam("C", {10, 0, 0}, 1);
  StepFrames(1);
  CameraBrain* brain = CameraBrain::Get();
  brain->defaultBlend = {CameraBlendStyle::Linear, 1};
  b->Priority = 20;
  StepFrames(1);
  StepSeconds(0.5);
  float mid = MainPos().x;
  ASSERT_NEAR(mid, 5, 0.2f);
  // C gets the same x as the interrupted pose, so x must hold still during the new blend. A
  // restart from A or B would show as a jump to 0 or 10.
  c->transform().set_position({mid, 10, 0});
  c->Priority = 30;
  StepFrames(1);
  EXPECT_NEAR(MainPos().x, mid, 1e-3f);  // no jump back to A or on to B
  StepSeconds(0.5);
  EXPECT_NEAR(MainPos().y, 5, 0.2f);
  EXPECT_NEAR(MainPos().x, mid, 1e-3f);
}

TEST_F(VirtualCameras, FollowAndLookAtPoseTheCameraEveryFrame) {
  GameObject* player = Create("Player");
  GameObject* focus = Create("Focus");
  focus->transform().set_position({0, 0, 10});
  VirtualCamera* v = MakeVcam("Follow", {}, 10);
  v->Follow = &player->transform();
  v->followOffset = {0, 5, -10};
  v->LookAt = &focus->transform();
  StepFrames(1);
  EXPECT_EQ(MainPos(), Vector3(0, 5, -10));
  Vector3 f = main->transform().forward();
  // The camera at (0, 5, -10) looks at (0, 0, 10), a direction of (0, -5, 20) whose length is the
  // root of 25 + 400.
  EXPECT_NEAR(f.y, -5 / std::sqrt(425.f), 1e-4f);
  player->transform().set_position({3, 0, 0});
  StepFrames(1);
  EXPECT_EQ(MainPos(), Vector3(3, 5, -10));
  // A destroyed target leaves the camera where it was.
  DestroyImmediate(player);
  StepFrames(1);
  EXPECT_EQ(MainPos(), Vector3(3, 5, -10));
}

TEST_F(VirtualCameras, WithoutVirtualCamerasTheMainCameraIsLeftAlone) {
  main->transform().set_position({1, 2, 3});
  StepFrames(3);
  EXPECT_EQ(MainPos(), Vector3(1, 2, 3));
  // The brain is added for virtual cameras, so with none of them the main camera does not get one.
  EXPECT_EQ(main->GetComponent<CameraBrain>(), nullptr);
}

}  // namespace
}  // namespace engine
