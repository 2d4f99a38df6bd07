// The interval launcher: its pace, the turn of each body, the pulse of the launcher and the push.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/scene_fixture.h"
#include "kit/interval_launcher.h"

namespace kit_test {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// Supplies the launcher under test with a template and rules that a test can change, then checks
// its launches against the clock. The fixture's Launcher function builds the object with its spawn
// point, and the base class asks for the template and the rules through the two overrides.
// Launched bodies are found by their clone name. Times are sums over successive steps, so changing
// one step shifts the checks after it.
class TestLauncher final : public kit::IntervalLauncher {
 public:
  Ref<GameObject> ballPrefab;
  kit::IntervalLauncherSettings rules;

  // Described and registered: the launch is a call by name.
  BOOST_DESCRIBE_CLASS(TestLauncher, (kit::IntervalLauncher), (ballPrefab), (), ())

 protected:
  GameObject* LaunchTemplate() const override { return ballPrefab.get(); }
  kit::IntervalLauncherSettings LaunchRules() const override { return rules; }
};

}  // namespace kit_test

ENGINE_REGISTER_COMPONENT(kit_test::TestLauncher)

namespace kit_test {
namespace {

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return Vector3::Distance(a, b) <= tolerance; }

class IntervalLauncherTest : public engine::testing::SceneFixture {
 protected:
  GameObject* Template(bool withBody) {
    GameObject* t = engine::World::Get().CreateObject("Patty", nullptr, /*isTemplate=*/true);
    t->set_tag("Patty");
    t->AddComponent<engine::BoxCollider>();
    // Without gravity a body's velocity comes from the push alone, so it can be compared with
    // (-10, 0, 0).
    if (withBody) t->AddComponent<engine::Rigidbody>()->useGravity = false;
    return t;
  }
  TestLauncher* Launcher(GameObject* prefab, Quaternion spawnTurn = Quaternion::identity()) {
    GameObject* g = Create("Launcher");
    g->transform().set_position({8, 1, 0});
    // A rest scale other than 1 shows that the pulse is relative: it peaks at 2 * 1.15 = 2.3.
    g->transform().set_localScale({2, 2, 2});
    GameObject* spawn = Create("SpawnPoint", &g->transform());
    spawn->transform().set_rotation(spawnTurn);
    auto* l = g->AddComponent<TestLauncher>();
    l->ballPrefab = prefab;
    l->spawnPoint = &spawn->transform();
    return l;
  }
  // The template is named \"Patty\" without the suffix, so it is not counted.
  static int Launched() { return static_cast<int>(engine::testing::FindSceneObjects("Patty(Clone)").size()); }
};

TEST_F(IntervalLauncherTest, LaunchesAtOnceThenEveryIntervalReadOnceAtStart) {
  TestLauncher* launcher = Launcher(Template(true));
  StepFrames(2);
  EXPECT_EQ(Launched(), 1);
  launcher->spawnInterval = 0.5f;  // too late: the pace was read when the launcher started
  // Launches fall at about 0, 2, 4 and 6 s. This step ends near 1.93 s, where a pace of 0.5 s
  // would already have given several.
  StepSeconds(1.9);
  EXPECT_EQ(Launched(), 1);
  StepSeconds(0.15);
  EXPECT_EQ(Launched(), 2);
  // The clock now stands near 6.08 s, just past the fourth launch.
  StepSeconds(4);
  EXPECT_EQ(Launched(), 4);
}

TEST_F(IntervalLauncherTest, AFasterGameClockLaunchesMoreOftenInRealTime) {
  Launcher(Template(true));
  engine::Time::set_timeScale(1.4f);
  StepFrames(2);
  EXPECT_EQ(Launched(), 1);
  // Two game seconds at scale 1.4 take about 1.43 real seconds; the extra 0.05 s steps over the
  // launch, still well short of 2 real seconds.
  StepSeconds(2.0 / 1.4 + 0.05);
  EXPECT_EQ(Launched(), 2);
}

TEST_F(IntervalLauncherTest, EachBodyTakesTheSpawnTurnThenTheTiltAndIsPushedAlongWorldLeft) {
  const Quaternion spawnTurn = Quaternion::Euler(0, 90, 0);
  Launcher(Template(true), spawnTurn);
  StepFrames(4);
  GameObject* body = engine::testing::FindSceneObject("Patty(Clone)");
  ASSERT_NE(body, nullptr);
  // Multiplying on the right applies the tilt about the body's own x axis, after the spawn turn.
  const Quaternion expected = spawnTurn * Quaternion::AngleAxis(-10, Vector3::right());
  EXPECT_LT(Quaternion::Angle(body->transform().rotation(), expected), 0.05f);
  // The spawn point is turned by 90 degrees, so a push along its local left would have no x part;
  // -10 on x shows that the world axis is used.
  EXPECT_TRUE(Near(body->GetComponent<engine::Rigidbody>()->velocity(), {-10, 0, 0}, 1e-3f));
}

TEST_F(IntervalLauncherTest, TheLauncherPulsesUpAndBackToItsRestScale) {
  TestLauncher* launcher = Launcher(Template(true));
  StepFrames(2);
  // The pulse takes about 0.15 s up and the same time down, so the two steps read its peak and its
  // end.
  StepSeconds(0.15);
  EXPECT_NEAR(launcher->transform().localScale().x, 2.3f, 0.05f);
  StepSeconds(0.15);
  EXPECT_NEAR(launcher->transform().localScale().x, 2.f, 1e-4f);
  EXPECT_TRUE(Near(launcher->originalScale, {2, 2, 2}));
}

TEST_F(IntervalLauncherTest, ABodyWithoutRigidBodyIsCreatedAndTurnedButNotPushed) {
  Launcher(Template(false));
  StepFrames(2);
  GameObject* body = engine::testing::FindSceneObject("Patty(Clone)");
  ASSERT_NE(body, nullptr);
  const Vector3 start = body->transform().position();
  StepSeconds(0.5);
  EXPECT_EQ(body->transform().position(), start);
  // Euler angles are read in the range 0 to 360, so the tilt of -10 appears as 350.
  EXPECT_NEAR(body->transform().eulerAngles().x, 350, 0.05f);
}

TEST_F(IntervalLauncherTest, AMissingTemplateWarnsOnEveryLaunchAndTheScheduleGoesOn) {
  TestLauncher* launcher = Launcher(nullptr);
  StepSeconds(2.1);
  // The launches at 0 and 2 s each warn.
  EXPECT_EQ(log.Count(kit::IntervalLauncher::kMissingTemplate), 2);
  // The template is asked for anew at each launch, so the one at 4 s succeeds without a restart.
  launcher->ballPrefab = Template(true);
  StepSeconds(2);
  EXPECT_EQ(Launched(), 1);
}

TEST_F(IntervalLauncherTest, ALauncherWithoutShapingOnlyCreatesTheBody) {
  TestLauncher* launcher = Launcher(Template(true));
  // The rules are replaced before the first frame, ahead of the first launch. Members not named
  // here keep their defaults.
  launcher->rules = {.pulseUpTime = 0, .setsFrameRate = false, .remembersScale = false, .shapesLaunch = false};
  StepSeconds(0.3);
  GameObject* body = engine::testing::FindSceneObject("Patty(Clone)");
  ASSERT_NE(body, nullptr);
  EXPECT_LT(Quaternion::Angle(body->transform().rotation(), Quaternion::identity()), 0.01f);
  EXPECT_TRUE(Near(body->GetComponent<engine::Rigidbody>()->velocity(), {0, 0, 0}));
  EXPECT_TRUE(Near(launcher->transform().localScale(), {2, 2, 2}));
}

}  // namespace
}  // namespace kit_test
