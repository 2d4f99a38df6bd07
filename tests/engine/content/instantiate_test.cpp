/*
 * Checks what Instantiate copies and when the hooks of the copy run. The fixture builds a template
 * tree in code, with references into the tree and out of it, and each test copies it and compares
 * the copy with the source. References into the tree must move to the copy, while those to the
 * outside must stay. The order shown is fields first, then Awake and OnEnable, with Start left to
 * the next FrameLoop::Frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_test_types.h"
#include "engine/content/instantiate.h"
#include "engine/core/frame_loop.h"

using namespace engine;
using namespace content_test;

namespace {

class Instantiating : public ContentTest {
 protected:
  // A template "Crate" with a child "Lid" and an inactive child "Hidden", whose references point inside (Lid) and
  // outside (the scene object Shelf).
  void SetUp() override {
    // Must come first, because it resets the world and would take away objects made before it.
    ContentTest::SetUp();
    shelf = GameObject::Create("Shelf");
    // Only the root is marked as a template; Lid and Hidden belong to it through their parent.
    crate = World::Get().CreateObject("Crate", nullptr, /*isTemplate=*/true);
    crate->set_tag("Box");
    crate->set_layer(9);
    crate->transform().set_localPosition({1, 2, 3});
    crate->transform().set_localScale({2, 2, 2});
    lid = World::Get().CreateObject("Lid", &crate->transform());
    lid->transform().set_localPosition({0, 1, 0});
    hidden = World::Get().CreateObject("Hidden", &crate->transform());
    hidden->SetActive(false);

    crateLinker = crate->AddComponent<Linker>();
    // Both Linkers have to exist before the fields are set, since they refer to each other.
    lidLinker = lid->AddComponent<Linker>();
    crateLinker->speed = 4;
    crateLinker->target = lid;
    crateLinker->partner = lidLinker;
    crateLinker->anchor = &lid->transform();
    crateLinker->prefab = shelf;
    // Mixes a child, an outside object and the root itself, so a list is checked element by
    // element for both kinds of reference.
    crateLinker->spots = {lid, shelf, crate};
    lidLinker->partner = crateLinker;
    // Gives the copy a component that wakes but gets no OnEnable.
    lidLinker->set_enabled(false);
    // Leaves the list empty for the tests, so what they read there comes from their own copies.
    Linker::awakened().clear();
  }

  GameObject* shelf = nullptr;
  GameObject* crate = nullptr;
  GameObject* lid = nullptr;
  GameObject* hidden = nullptr;
  Linker* crateLinker = nullptr;
  Linker* lidLinker = nullptr;
};

// Answers null when there is no such child, so a test can assert on the result before using it.
GameObject* Child(GameObject* g, const char* name) {
  Transform* t = g->transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

TEST_F(Instantiating, CopiesTheTreeRemappingInsideReferencesAndKeepingOutsideOnes) {
  GameObject* copy = Instantiate(*crate);
  ASSERT_NE(copy, nullptr);
  // Just the root gets the suffix; the children are found below under their old names.
  EXPECT_EQ(copy->name(), "Crate(Clone)");
  EXPECT_EQ(copy->tag(), "Box");
  EXPECT_EQ(copy->layer(), 9);
  EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(copy->activeInHierarchy()) << "the copy lives in the scene";
  GameObject* copyLid = Child(copy, "Lid");
  GameObject* copyHidden = Child(copy, "Hidden");
  ASSERT_NE(copyLid, nullptr);
  ASSERT_NE(copyHidden, nullptr);
  EXPECT_EQ(copyLid->transform().localPosition(), Vector3(0, 1, 0));
  EXPECT_FALSE(copyHidden->activeSelf());

  Linker& c = *copy->GetComponent<Linker>();
  Linker& cl = *copyLid->GetComponent<Linker>();
  EXPECT_EQ(c.speed, 4);
  EXPECT_EQ(c.target.get(), copyLid);
  EXPECT_EQ(c.partner.get(), &cl);
  EXPECT_EQ(c.anchor.get(), &copyLid->transform());
  EXPECT_EQ(c.prefab.get(), shelf) << "outside reference kept";
  ASSERT_EQ(c.spots.size(), 3u);
  EXPECT_EQ(c.spots[0].get(), copyLid);
  EXPECT_EQ(c.spots[1].get(), shelf);
  // The template root is inside its own tree, so a reference to it becomes one to the copy's root.
  EXPECT_EQ(c.spots[2].get(), copy);
  EXPECT_EQ(cl.partner.get(), &c);
  EXPECT_FALSE(cl.enabled()) << "a disabled component is copied disabled";

  EXPECT_EQ(crateLinker->target.get(), lid) << "the template is untouched";
  // The two are the copy's own Linkers, on the root and on Lid.
  EXPECT_EQ(FindObjectsOfType<Linker>(true).size(), 2u) << "template components are not in scene searches";
}

TEST_F(Instantiating, AwakeSeesCopiedFieldsAndStartSeesWhatTheCallerSetAfterwards) {
  GameObject* copy = Instantiate(*crate);
  Linker& c = *copy->GetComponent<Linker>();
  // 4 is the template's value and not the default 1, so fields are copied before Awake runs.
  EXPECT_EQ(c.awakeSpeed, 4);
  EXPECT_TRUE(c.awakeSawTarget);
  EXPECT_TRUE(c.awakeSawPartner);
  // The parent wakes before its child. Lid is listed although its Linker is disabled, because
  // being disabled holds back OnEnable and not Awake.
  EXPECT_EQ(Linker::awakened(), (std::vector<std::string>{"Crate(Clone)", "Crate(Clone)/Lid"}));
  EXPECT_EQ(c.enables, 1);
  EXPECT_EQ(copy->transform().Find("Lid")->gameObject().GetComponent<Linker>()->enables, 0);
  EXPECT_EQ(crateLinker->awakeSpeed, -1) << "templates never get hooks";

  c.speed = 9;
  // Start waits for the next frame, which gives the caller time to change the copy.
  EXPECT_EQ(c.startSpeed, -1);
  FrameLoop::Frame();
  EXPECT_EQ(c.startSpeed, 9);
}

TEST_F(Instantiating, AnInactiveTemplateGivesACopyThatWakesWhenFirstActivated) {
  // Only the root is switched off, yet no Linker below it wakes either until the root is
  // activated.
  crate->SetActive(false);
  GameObject* copy = Instantiate(*crate);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Linker::awakened().empty());
  copy->SetActive(true);
  EXPECT_EQ(Linker::awakened(), (std::vector<std::string>{"Crate(Clone)", "Crate(Clone)/Lid"}));
}

TEST_F(Instantiating, PlacesTheCopyByPositionRotationAndParent) {
  GameObject* holder = GameObject::Create("Holder");
  // With the holder at x = 10, a world x of 5 is a local x of 5 - 10 = -5. Keeping the template's
  // 1 as the world x gives a local x of 1 - 10 = -9.
  holder->transform().set_localPosition({10, 0, 0});

  GameObject* atPoint = Instantiate(*crate, Vector3(5, 0, 5), Quaternion::Euler(0, 90, 0), &holder->transform());
  EXPECT_EQ(atPoint->transform().parent(), &holder->transform());
  EXPECT_NEAR(atPoint->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(atPoint->transform().localPosition().x, -5, 1e-4);
  EXPECT_NEAR(atPoint->transform().eulerAngles().y, 90, 1e-3);

  // With false the template's local pose is kept as it is, relative to the new parent.
  GameObject* local = Instantiate(*crate, &holder->transform(), false);
  EXPECT_EQ(local->transform().localPosition(), Vector3(1, 2, 3));
  GameObject* world = Instantiate(*crate, &holder->transform(), true);
  EXPECT_NEAR(world->transform().position().x, 1, 1e-4) << "keeps the template's pose as its world pose";
  EXPECT_NEAR(world->transform().localPosition().x, -9, 1e-4);

  // Passing a component copies its whole object and answers the matching component of the copy.
  auto* typed = Instantiate(*crateLinker, Vector3(0, 7, 0), Quaternion::identity());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->gameObject().name(), "Crate(Clone)");
  EXPECT_EQ(typed->transform().position(), Vector3(0, 7, 0));
}

TEST_F(Instantiating, ALiveObjectIsCopiedWithItsCurrentValues) {
  GameObject* copy = Instantiate(*crate);
  copy->GetComponent<Linker>()->speed = 11;
  // The source is now an object in the scene, so the value set on it after the first copy must
  // carry over.
  GameObject* second = Instantiate(*copy);
  EXPECT_EQ(second->name(), "Crate(Clone)(Clone)");
  EXPECT_EQ(second->GetComponent<Linker>()->speed, 11);
  EXPECT_EQ(second->GetComponent<Linker>()->prefab.get(), shelf);
  // The reference must lead to the second copy's Lid and not stay on the first copy's.
  EXPECT_EQ(second->GetComponent<Linker>()->target.get(), Child(second, "Lid"));
}

// A programming error: a debug build stops at the copy; a release build goes on without the component.
TEST_F(Instantiating, AnUnregisteredComponentIsSkippedWithAnErrorNamingItsType) {
  auto* extra = lid->AddComponent<Unlisted>();
  extra->value = 8;
#ifndef NDEBUG
  // EXPECT_DEATH runs the call in a child process, so this process goes on with its world
  // unchanged.
  EXPECT_DEATH(Instantiate(*crate), "Instantiate copies only registered component types");
  // GTEST_SKIP leaves the test at once, so the steps below are checked in builds that define
  // NDEBUG.
  GTEST_SKIP() << "the rest is the release build's behaviour";
#endif
  GameObject* copy = Instantiate(*crate);
  GameObject* copyLid = Child(copy, "Lid");
  EXPECT_EQ(copyLid->GetComponent<Unlisted>(), nullptr);
  EXPECT_NE(copyLid->GetComponent<Linker>(), nullptr) << "the rest of the object is still copied";
  EXPECT_TRUE(log.Contains("Unlisted")) << ::testing::PrintToString(log.texts());
  // One skipped component gives one line, and nothing else about the copy is logged.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

TEST_F(Instantiating, ATemplateFileCopiesLikeACodeTemplate) {
  GameObject* roll = LoadTemplate("templates/roll.json");
  ASSERT_NE(roll, nullptr);
  EXPECT_TRUE(Linker::awakened().empty()) << "loading a template runs no hook";
  GameObject* copy = Instantiate(*roll);
  EXPECT_EQ(copy->name(), "Roll(Clone)");
  EXPECT_EQ(copy->transform().position(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(copy->GetComponent<Linker>()->target.get(), Child(copy, "Core"));
  EXPECT_EQ(copy->GetComponent<Linker>()->prefab.get(), copy) << "a reference to its own root is inside the tree";
  EXPECT_EQ(Linker::awakened(), (std::vector<std::string>{"Roll(Clone)", "Roll(Clone)/Core"}));
  // Comparing after the copy was made also shows that Instantiate did not replace the cached
  // template.
  EXPECT_EQ(LoadTemplate("templates/roll.json"), roll) << "loaded once";
}
