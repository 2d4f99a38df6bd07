/*
 * Checks the engine's hooks, clock, destroys, searches, transforms and scene switches by running
 * whole frames and reading what they leave behind. Recorder and the small labelled components
 * append "label:Hook" lines to one static journal, reached through J(). The fixture clears it
 * before a test, and tests clear it again just before the step they measure, so that hooks from
 * the set-up do not show. A frame is 1/60 s long, so the expected journals, step counts and times
 * can be exact. Refs are held beside raw pointers to see whether an object is still alive once a
 * frame has run.
 */
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/content/registry.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Recorder;

namespace {

std::vector<std::string>& J() { return Recorder::journal(); }

// The label is set after AddComponent returns. On an active object Awake and OnEnable have run by
// then and are journaled as "r"; on an inactive one they come later and carry the given label.
Recorder* AddRecorder(GameObject* g, const std::string& label) {
  auto* r = g->AddComponent<Recorder>();
  r->label = label;
  return r;
}

/// Registered types, so the world knows which per-frame hooks each overrides.
class UpdateOnly : public Component {
 public:
  std::string label;
  void Update() override { J().push_back(label + ":Update"); }
  BOOST_DESCRIBE_CLASS(UpdateOnly, (Component), (), (), ())
};
class LateOnly : public Component {
 public:
  std::string label;
  void LateUpdate() override { J().push_back(label + ":LateUpdate"); }
  BOOST_DESCRIBE_CLASS(LateOnly, (Component), (), (), ())
};
// Overrides no hook, so it must never show in the journal. Placed between ticking components, it
// checks that skipping or destroying one does not disturb its neighbours' order.
class Still : public Component {
 public:
  BOOST_DESCRIBE_CLASS(Still, (Component), (), (), ())
};

template <class T>
T* Add(const std::string& label) {
  auto* c = GameObject::Create(label)->AddComponent<T>();
  // Still has no label member, so for it the text serves as the object's name alone.
  if constexpr (requires { c->label; }) c->label = label;
  return c;
}

class LifecycleTest : public CoreTest {
 protected:
  // The journal is a static that outlives a test, so without the clear the lines of the previous
  // test would still be in it.
  void SetUp() override {
    CoreTest::SetUp();
    J().clear();
  }
};

}  // namespace

// Recorder, Thrower and DeadRefUser are not registered here and are still expected to tick, so
// registering is no condition for getting hooks.
ENGINE_REGISTER_COMPONENT(UpdateOnly)
ENGINE_REGISTER_COMPONENT(LateOnly)
ENGINE_REGISTER_COMPONENT(Still)

TEST_F(LifecycleTest, FrameRunsHooksInTheFixedOrder) {
  GameObject* g = GameObject::Create("A");
  J().clear();
  AddRecorder(g, "a");
  // Added to an active object: Awake and OnEnable at once (before the label is set).
  EXPECT_EQ(J(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  J().clear();
  FrameLoop::Frame();  // 1/60 s: no physics step yet (0.0167 < 0.02)
  EXPECT_EQ(J(), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
  J().clear();
  FrameLoop::Frame();  // 0.0333 s: one physics step, before Update
  EXPECT_EQ(J(), (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

// Update runs for all components before any LateUpdate, which is why b, made before c, comes last
// in the journal. Within one hook the order is that of creation.
TEST_F(LifecycleTest, OnlyOverriddenHooksTickInCreationOrderAcrossDestroys) {
  Add<UpdateOnly>("a");
  Still* s1 = Add<Still>("s1");
  LateOnly* b = Add<LateOnly>("b");
  Add<Still>("s2");
  Add<UpdateOnly>("c");
  FrameLoop::Frame();
  J().clear();
  // s1 and b both lie between a and c, so removing them leaves gaps among the survivors, while a
  // and c must keep their order.
  Destroy(&s1->gameObject());
  Destroy(&b->gameObject());
  FrameLoop::Frame();  // a destroyed object still gets the rest of its frame
  EXPECT_EQ(J(), (std::vector<std::string>{"a:Update", "c:Update", "b:LateUpdate"}));
  Add<Still>("s3");
  Add<UpdateOnly>("d");
  Add<LateOnly>("e");
  FrameLoop::Frame();
  J().clear();
  // By now b's line is gone. The new d comes after c rather than in a freed place, which would
  // have put it between a and c.
  FrameLoop::Frame();
  EXPECT_EQ(J(), (std::vector<std::string>{"a:Update", "c:Update", "d:Update", "e:LateUpdate"}));
}

// One frame is 16666.67 microseconds. Rounding each to 16667 would give 1000020 after 60 frames,
// so the exact million shows that the fraction is carried over.
TEST_F(LifecycleTest, ClockAdvancesInWholeMicrosecondsWithoutDrift) {
  FrameLoop::RunFrames(60);
  EXPECT_EQ(Time::realMicros(), 1000000);
  EXPECT_EQ(Time::frameCount(), 60);
  Time::set_timeScale(0.5f);
  FrameLoop::RunFrames(60);
  EXPECT_EQ(Time::realMicros(), 2000000);
  // The first 60 frames gave 1000000 and the next 60, at half speed, 500000.
  EXPECT_EQ(Time::scaledMicros(), 1500000);
  // At scale 0 the scaled clock stands still, so no physics step comes due either.
  Time::set_timeScale(0);
  FrameLoop::RunFrames(10);
  EXPECT_EQ(Time::scaledMicros(), 1500000);
  EXPECT_EQ(FrameLoop::physicsStepsThisFrame(), 0);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
  Time::set_timeScale(5);
  FrameLoop::Frame();  // 5/60 s = 0.0833 s of scaled time: four 0.02 s steps
  // Four steps use 0.08 s, and the 0.0033 s left over is too short for a fifth.
  EXPECT_EQ(FrameLoop::physicsStepsThisFrame(), 4);
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsFirstActivationToAwake) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  // The child's own active flag stays on. It is the inactive parent that holds back its hooks.
  GameObject* child = GameObject::Create("C", &parent->transform());
  J().clear();
  AddRecorder(child, "c");
  EXPECT_TRUE(J().empty());
  FrameLoop::Frame();
  EXPECT_TRUE(J().empty());
  // The hooks run inside SetActive, with no frame in between. They carry the label "c" because it
  // was set while the child was still waiting.
  parent->SetActive(true);
  EXPECT_EQ(J(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  J().clear();
  parent->SetActive(false);
  EXPECT_EQ(J(), (std::vector<std::string>{"c:OnDisable"}));
  J().clear();
  parent->SetActive(true);
  EXPECT_EQ(J(), (std::vector<std::string>{"c:OnEnable"}));  // Awake only once
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
  GameObject* g = GameObject::Create("A");
  Recorder* r = AddRecorder(g, "a");
  // The object is active, so Awake and OnEnable have already run, but no frame has passed and
  // Start is still due. Disabling now must hold it back for the three frames below.
  r->set_enabled(false);
  J().clear();
  FrameLoop::RunFrames(3);
  EXPECT_TRUE(J().empty());
  r->set_enabled(true);
  FrameLoop::Frame();
  ASSERT_GE(J().size(), 2u);
  // OnEnable comes from set_enabled itself and Start from the frame after it, so their order is
  // fixed.
  EXPECT_EQ(J()[0], "a:OnEnable");
  EXPECT_EQ(J()[1], "a:Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoUnset) {
  GameObject* g = GameObject::Create("Doomed");
  AddRecorder(g, "d");
  Ref<GameObject> ref(g);
  FrameLoop::Frame();
  J().clear();
  // Called between two frames, so the end meant here is that of the next Frame call, which still
  // runs the object's Update and LateUpdate first.
  Destroy(g);
  EXPECT_TRUE(ref);                      // still alive for the rest of the frame
  EXPECT_TRUE(g->IsPendingDestroy());    // but out of searches at once
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  FrameLoop::Frame();
  EXPECT_FALSE(ref);
  // The rest of the frame's callbacks still came, then the destroy at its end.
  ASSERT_GE(J().size(), 2u);
  EXPECT_EQ(J()[J().size() - 3], "d:LateUpdate");
  EXPECT_EQ(J()[J().size() - 2], "d:OnDisable");
  EXPECT_EQ(J().back(), "d:OnDestroy");
  // A Ref to a destroyed object tests as false, and going through it throws instead of giving a
  // pointer.
  EXPECT_THROW(ref->name(), MissingReference);
  Destroy(ref);  // harmless on a dead ref
  FrameLoop::Frame();
}

TEST_F(LifecycleTest, TimedDestroyCountsScaledSeconds) {
  GameObject* g = GameObject::Create("Later");
  Ref<GameObject> ref(g);
  Destroy(g, 0.5f);
  // The scale changes after the call and still stretches the wait: 0.5 s of scaled time is now 1.0
  // s of real time, which lies between the 0.9 s and 1.1 s checked below.
  Time::set_timeScale(0.5f);
  FrameLoop::RunSeconds(0.9);  // 0.45 s scaled
  EXPECT_TRUE(ref);
  FrameLoop::RunSeconds(0.2);  // 0.55 s scaled
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  GameObject* p = GameObject::Create("P");
  GameObject* c = GameObject::Create("C", &p->transform());
  Ref<GameObject> child(c);
  // Only the parent is passed to Destroy; the child goes with it at the end of the same frame.
  Destroy(p);
  FrameLoop::Frame();
  EXPECT_FALSE(child);
}

class Thrower : public Component {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so a call that fails is counted too.
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(LifecycleTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
  GameObject* g = GameObject::Create("T");
  auto* t = g->AddComponent<Thrower>();
  // Made after the thrower, so its Update comes later in the frame and would be lost if the
  // exception ended the pass.
  AddRecorder(GameObject::Create("After"), "after");
  J().clear();
  FrameLoop::RunFrames(2);
  // Two calls in two frames: a component that throws is neither disabled nor dropped.
  EXPECT_EQ(t->updates, 2);
  EXPECT_EQ(std::count(J().begin(), J().end(), "after:Update"), 2);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains("boom"));
}

class DeadRefUser : public Component {
 public:
  Ref<GameObject> target;
  // Uses the target without testing it, so with a dead target the exception leaves Update and has
  // to be caught by the frame loop.
  void Update() override { target->SetActive(false); }
};

TEST_F(LifecycleTest, DereferencingADestroyedObjectIsCaughtAsMissingReference) {
  auto* u = GameObject::Create("U")->AddComponent<DeadRefUser>();
  GameObject* t = GameObject::Create("T");
  u->target = t;
  // Takes the object away at once. A plain Destroy would keep it alive through this frame's
  // Update, and the dereference would succeed.
  DestroyImmediate(t);
  FrameLoop::Frame();
  EXPECT_TRUE(log.Contains("MissingReferenceException"));
}

TEST_F(LifecycleTest, SearchesSeeOnlyActiveObjectsUnlessAsked) {
  GameObject* a = GameObject::Create("A");
  a->set_tag("Player");
  AddRecorder(a, "a");
  GameObject* b = GameObject::Create("B");
  b->set_tag("Player");
  AddRecorder(b, "b");
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  GameObject* c = GameObject::Create("Leaf", &a->transform());
  // A path with a slash is followed from parent to child, while a bare name also finds an object
  // that is not a root.
  EXPECT_EQ(GameObject::Find("A/Leaf"), c);
  EXPECT_EQ(GameObject::Find("Leaf"), c);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
  GameObject* p = GameObject::Create("P");
  p->transform().set_position({10, 0, 0});
  p->transform().set_rotation(Quaternion::Euler(0, 90, 0));
  p->transform().set_localScale({2, 2, 2});
  GameObject* c = GameObject::Create("C");
  c->transform().set_position({10, 0, 5});
  // Keeping the world pose means working out a new local one. The offset from P is (0, 0, 5);
  // undoing P's yaw of 90 gives (-5, 0, 0), and dividing by its scale of 2 gives -2.5.
  c->transform().SetParent(&p->transform());
  Vector3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.z, 5, 1e-4);
  Vector3 l = c->transform().localPosition();
  // +90 yaw turns +z to +x, so the child's world +z offset is local -x (scaled by 1/2).
  EXPECT_NEAR(l.x, -2.5f, 1e-4);
  EXPECT_NEAR(l.z, 0, 1e-4);
  // P moves by -10 along x and carries the child from 10 to 0.
  p->transform().set_position({0, 0, 0});
  EXPECT_NEAR(c->transform().position().x, 0, 1e-4);
}

// The results are compared as rotations, not as numbers, because different triples of angles can
// describe the same rotation. The case with x at 89 lies close to the pole, where y and z turn
// about nearly the same axis.
TEST_F(LifecycleTest, EulerAnglesRoundTripInZThenXThenYOrder) {
  struct Case {
    Vector3 e;
  } cases[] = {{{30, 45, 60}}, {{0, 270, 0}}, {{350, 10, 180}}, {{89, 0, 0}}};
  for (auto& c : cases) {
    Vector3 back = Quaternion::Euler(c.e).eulerAngles();
    Quaternion a = Quaternion::Euler(c.e), b = Quaternion::Euler(back);
    EXPECT_LT(Quaternion::Angle(a, b), 0.05f) << c.e.ToString() << " -> " << back.ToString();
  }
  // Yaw turns forward to the right.
  Vector3 f = Quaternion::Euler(0, 90, 0) * Vector3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoad) {
  SceneManager::set_buildList({{"One", "one.json"}, {"Two", "two.json"}});
  // Makes one object named after the path, so a later Find tells which scene has been loaded.
  SceneManager::SetLoader([](const std::string& path, std::string&) {
    GameObject::Create("From " + path);
    return true;
  });
  std::string err;
  ASSERT_TRUE(SceneManager::LoadSceneNow("One", err)) << err;
  GameObject* kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  Ref<GameObject> scenic(GameObject::Find("From one.json"));
  // This only queues the load. The switch happens in the next Frame, which destroys the old
  // scene's objects but not the one marked to be kept.
  SceneManager::LoadScene(1);
  EXPECT_TRUE(SceneManager::HasPendingLoad());
  FrameLoop::Frame();
  EXPECT_FALSE(scenic);
  EXPECT_NE(GameObject::Find("Kept"), nullptr);
  EXPECT_NE(GameObject::Find("From two.json"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_TRUE(log.Contains("Loaded scene 'Two' (build index 1)"));
}

// A component that notes, when it is disabled, whether its scene was still loaded.
class UnloadWitness : public engine::Component {
 public:
  // One list shared by all witnesses and kept between tests, so another test using this component
  // would have to clear it first.
  static std::vector<bool>& seen() {
    static std::vector<bool> s;
    return s;
  }
  void OnDisable() override { seen().push_back(engine::SceneManager::GetActiveScene().isLoaded()); }
};

TEST_F(LifecycleTest, ASceneBeingTornDownIsNotLoadedForItsOwnObjects) {
  SceneManager::set_buildList({{"One", "one.json"}, {"Two", "two.json"}});
  SceneManager::SetLoader([](const std::string&, std::string&) { return true; });
  std::string err;
  ASSERT_TRUE(SceneManager::LoadSceneNow("One", err)) << err;
  GameObject* a = GameObject::Create("A");
  a->AddComponent<UnloadWitness>();
  GameObject* b = GameObject::Create("B");
  b->AddComponent<UnloadWitness>();
  FrameLoop::Frame();
  // B is disabled while the scene is loaded and notes true. Being disabled already, it gets no
  // second OnDisable in the teardown, so the false that follows comes from A.
  b->SetActive(false);  // play
  SceneManager::LoadScene(1);
  FrameLoop::Frame();  // teardown
  EXPECT_EQ(UnloadWitness::seen(), (std::vector<bool>{true, false}));
  // The flag belongs to the active scene, which is now "Two", so it is true again after the
  // switch.
  EXPECT_TRUE(SceneManager::GetActiveScene().isLoaded());
  GameObject::Create("C")->AddComponent<UnloadWitness>();
  engine::World::Reset();  // the app's end
  EXPECT_EQ(UnloadWitness::seen(), (std::vector<bool>{true, false, false}));
}
