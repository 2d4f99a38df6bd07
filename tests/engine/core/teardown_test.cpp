// Tearing objects down: a scene load, the world's reset (the app's end) and a destroy give the same hooks in the
// same order, leave no reference set, and keep templates apart from the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "engine/core/scene.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Recorder;

namespace {

std::vector<std::string>& J() { return Recorder::journal(); }

class TeardownTest : public CoreTest {
 protected:
  // Loads "One" so that there is a scene to leave. The loader makes no objects, so the journal
  // holds nothing but what a test builds.
  void SetUp() override {
    CoreTest::SetUp();
    J().clear();
    SceneManager::set_buildList({{"One", "one.json"}, {"Two", "two.json"}});
    SceneManager::SetLoader([](const std::string&, std::string&) { return true; });
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("One", error)) << error;
  }

  Recorder* Add(GameObject* g, const std::string& label) {
    auto* r = g->AddComponent<Recorder>();
    r->label = label;
    return r;
  }

  // P { C1 { G }, C2 (inactive, never awoken), C3 (its recorder disabled) }, then a second root R.
  std::vector<Ref<GameObject>> BuildScene() {
    GameObject* p = GameObject::Create("P");
    Add(p, "p");
    GameObject* c1 = GameObject::Create("C1", &p->transform());
    Add(c1, "c1");
    Add(GameObject::Create("G", &c1->transform()), "g");
    GameObject* c2 = GameObject::Create("C2", &p->transform());
    c2->SetActive(false);
    Add(c2, "c2");
    Add(GameObject::Create("C3", &p->transform()), "c3")->set_enabled(false);
    GameObject* r = GameObject::Create("R");
    Add(r, "r");
    // One frame lets the recorders start, and the clear drops the set-up hooks, so what follows
    // belongs to the teardown.
    FrameLoop::Frame();
    J().clear();
    // R must stay last: the test below expects all the other refs to go unset and treats the last
    // one by itself.
    return {p, c1, c2, r};
  }
};

TEST_F(TeardownTest, ASceneLoadAResetAndADestroyGiveTheSameHooksInTreeOrder) {
  // The whole tree is disabled first, parents before children, and then destroyed in the same
  // order. C2 never awoke and gets neither hook; C3's recorder is already disabled and gets
  // OnDestroy alone.
  const std::vector<std::string> tree = {"p:OnDisable", "c1:OnDisable", "g:OnDisable",  "p:OnDestroy",
                                         "c1:OnDestroy", "g:OnDestroy", "c3:OnDestroy"};
  std::vector<std::string> withRoot = tree;
  // R's pair follows P's complete tree, so the two passes are made root by root, not over the
  // whole scene.
  withRoot.insert(withRoot.end(), {"r:OnDisable", "r:OnDestroy"});
  struct Case {
    std::string how;
    std::function<void(GameObject* p)> tearDown;
    std::vector<std::string> journal;
    bool rootStays;
  } cases[] = {
      {"a scene load",
       [](GameObject*) {
         SceneManager::LoadScene(1);
         FrameLoop::Frame();
       },
       withRoot, false},
      {"the world's reset", [](GameObject*) { World::Reset(); }, withRoot, false},
      {"a destroy",
       [](GameObject* p) {
         Destroy(p);
         FrameLoop::Frame();
       },
       tree, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::vector<Ref<GameObject>> refs = BuildScene();
    c.tearDown(refs[0].get());
    std::vector<std::string> hooks;
    // Two of the cases run a frame, which also journals updates, while the reset does not. Keeping
    // just the teardown hooks makes the three comparable.
    for (const std::string& line : J())
      if (line.find(":OnDisable") != std::string::npos || line.find(":OnDestroy") != std::string::npos)
        hooks.push_back(line);
    EXPECT_EQ(hooks, c.journal);
    for (std::size_t i = 0; i + 1 < refs.size(); ++i) EXPECT_FALSE(refs[i]) << i;
    EXPECT_EQ(static_cast<bool>(refs.back()), c.rootStays);
    // The destroy leaves R behind, and the next case must start from an empty world.
    World::Reset();
    J().clear();
  }
}

TEST_F(TeardownTest, ADeepChainIsTornDownWholeInOrder) {
  constexpr int kDepth = 3000;
  std::vector<Ref<GameObject>> chain;
  Transform* parent = nullptr;
  for (int i = 0; i < kDepth; ++i) {
    GameObject* g = GameObject::Create("Link", parent);
    Add(g, std::to_string(i));
    chain.emplace_back(g);
    parent = &g->transform();
  }
  J().clear();
  World::Reset();
  // 3000 links give 3000 OnDisable lines, at 0 to 2999, and then 3000 OnDestroy lines from 3000
  // on.
  ASSERT_EQ(J().size(), 2u * kDepth);
  EXPECT_EQ(J()[0], "0:OnDisable");
  EXPECT_EQ(J()[kDepth - 1], std::to_string(kDepth - 1) + ":OnDisable");
  EXPECT_EQ(J()[kDepth], "0:OnDestroy");
  EXPECT_EQ(J().back(), std::to_string(kDepth - 1) + ":OnDestroy");
  for (const auto& link : chain) EXPECT_FALSE(link);
}

TEST_F(TeardownTest, TemplatesGetNoHooksAndGoOnlyWithTheWorld) {
  GameObject* tmpl = World::Get().CreateObject("Template", nullptr, true);
  // The journal is not cleared after this, so the check at the end also covers Awake and OnEnable.
  Add(tmpl, "t");
  GameObject* part = World::Get().CreateObject("Part", &tmpl->transform(), true);
  Ref<GameObject> partRef(part), tmplRef(tmpl);
  GameObject* spare = World::Get().CreateObject("Spare", &tmpl->transform(), true);
  Ref<GameObject> spareRef(spare);
  Ref<GameObject> scenic(GameObject::Create("Scenic"));
  DestroyImmediate(part);  // a template's own part, as a failed load buries what it made
  EXPECT_FALSE(partRef);
  // Part is gone and Spare is left, so the template's list of children was updated too.
  EXPECT_EQ(tmpl->transform().childCount(), 1);
  Destroy(tmpl);  // refused: only the world's end takes templates
  SceneManager::LoadScene(1);
  FrameLoop::Frame();
  EXPECT_TRUE(tmplRef);
  EXPECT_TRUE(spareRef);
  // An ordinary object went with the old scene, which proves that the load took place and the
  // template outlived it.
  EXPECT_FALSE(scenic);
  World::Reset();
  EXPECT_FALSE(tmplRef);
  EXPECT_FALSE(spareRef);
  EXPECT_TRUE(J().empty());
}

}  // namespace
