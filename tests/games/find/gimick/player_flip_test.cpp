// The hop player on a bare body: the tap cooldown per side, the push burst, the flip animation and the button spring.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/scene_fixture.h"
#include "games/find/gimick/player_flip.h"

namespace gimick_test {
namespace {

using engine::Vector3;
using gimick::PlayerFlip;

class PlayerFlipTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    // A floating body of mass 1, so each impulse shows in the velocity as it is.
    character = Create("Santa");
    body = character->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->mass = 1;
    character->AddComponent<engine::SphereCollider>();
    controller = std::make_unique<engine::AnimatorController>();
    controller->states = {{"Idle", 1, true, 1}, {"RightFlip", 0.6f, false, 1}, {"LeftFlip", 0.6f, false, 1}};
    animator = character->AddComponent<engine::Animator>();
    animator->controller = controller.get();
    flip = character->AddComponent<PlayerFlip>();
    left = &Create("LeftButton")->transform();
    right = &Create("RightButton")->transform();
    StepFrames(1);
  }

  /// Runs frames until the game clock reads `t` (frames last 1/60 s).
  void At(float t) { StepUntil([t] { return engine::Time::time() >= t - 1e-4f; }, 10); }

  engine::GameObject* character = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Animator* animator = nullptr;
  std::unique_ptr<engine::AnimatorController> controller;
  PlayerFlip* flip = nullptr;
  engine::Transform* left = nullptr;
  engine::Transform* right = nullptr;
};

TEST_F(PlayerFlipTest, TheSameSideWaitsOutTheCooldownTheOtherSideDoesNot) {
  struct Case {
    const char* name;
    bool secondRight;
    float secondAt;
    bool accepted;
  };
  const Case cases[] = {
      {"right again at 1.3 s", true, 1.3f, false},
      {"right again at 1.5 s, as the cooldown ends", true, 1.5f, true},
      {"left at 1.3 s", false, 1.3f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    At(1.0f);
    flip->OnRightButtonClicked(right);
    EXPECT_FLOAT_EQ(flip->lastTapTime, 1.0f);
    At(c.secondAt);
    engine::Transform* button = c.secondRight ? right : left;
    c.secondRight ? flip->OnRightButtonClicked(button) : flip->OnLeftButtonClicked(button);
    EXPECT_FLOAT_EQ(flip->lastTapTime, c.accepted ? c.secondAt : 1.0f);
    EXPECT_EQ(flip->lastTapWasRight, c.secondRight || !c.accepted);
    // The tapped button springs either way: 1.2 after 0.1 s, back to 1 after 0.2 s.
    StepSeconds(0.1);
    EXPECT_NEAR(button->localScale().x, 1.2f, 1e-3f);
    StepSeconds(0.1);
    EXPECT_NEAR(button->localScale().x, 1.f, 1e-3f);
    TearDown();
  }
}

TEST_F(PlayerFlipTest, ABurstIsTwentyFiveImpulsesUpAndToTheSide) {
  flip->OnRightButtonClicked(right);
  StepSeconds(1);
  // 25 impulses of 5 along (0.4, 0.7) normalised on a body of mass 1.
  const Vector3 direction = Vector3(0.4f, 0.7f, 0).normalized();
  EXPECT_NEAR(body->velocity().x, 125 * direction.x, 1e-2f);
  EXPECT_NEAR(body->velocity().y, 125 * direction.y, 1e-2f);
  EXPECT_NEAR(direction.x, 0.496f, 1e-3f);

  // Quick bursts on both sides add up: the sideways parts cancel, the upward ones add.
  body->set_velocity(Vector3::zero());
  flip->OnLeftButtonClicked(left);
  flip->OnRightButtonClicked(right);
  StepSeconds(1);
  EXPECT_NEAR(body->velocity().x, 0, 1e-2f);
  EXPECT_NEAR(body->velocity().y, 250 * direction.y, 2e-2f);
}

TEST_F(PlayerFlipTest, AFlipStillPlayingIsNotRestartedButTheOtherSideSwitchesIt) {
  flip->tapCooldown = 0.1f;
  flip->OnRightButtonClicked(right);
  StepSeconds(0.3);
  const float halfway = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("RightFlip"));
  ASSERT_GT(halfway, 0.3f);
  flip->OnRightButtonClicked(right);
  StepFrames(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("RightFlip"));
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, halfway);
  EXPECT_NEAR(flip->lastTapTime, engine::Time::time() - 2.f / 60, 1e-5f);  // the tap itself was taken

  flip->OnLeftButtonClicked(left);
  StepFrames(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("LeftFlip"));
  EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f);
}

}  // namespace
}  // namespace gimick_test
