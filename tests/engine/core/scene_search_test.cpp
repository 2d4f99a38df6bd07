// Scene searches by type and the active-in-hierarchy state they filter on, checked against the plain answers:
// a walk over every searchable component with a dynamic_cast, and a climb over every ancestor.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core_test_support.h"

using namespace engine;
using core_test::CoreTest;

namespace {

// Base, Mid and Leaf form a chain, so a search for Base must return all three kinds, merged in the
// order the components were made.
class Base : public Component {};
class Mid : public Base {};
class Leaf final : public Mid {};
class Other : public Component {};
class Late : public Base {};  // no component of it exists until a search for it has been made
/// Not a component: found through the components that also derive from it.
class Marked {
 public:
  virtual ~Marked() = default;
};
// Has two polymorphic bases, so its Marked part lies at another address than its Component part. A
// search for Marked has to convert the pointer by a real cast.
class MarkedOther final : public Other, public Marked {};
class Rare : public Component {};  // first searched for when every component of its derived type is gone
class RareLeaf final : public Rare {};

// The reference answer: it tests each component afresh and remembers nothing between calls. The
// dynamic_cast also crosses over to Marked, which Component knows nothing of.
template <class T>
std::vector<T*> PlainAnswer(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : World::Get().SearchableComponents(includeInactive))
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

// The single search must give the front of the full list, or null when the list is empty, with and
// without inactive objects.
template <class T>
void ExpectPlainAnswers(const std::string& step) {
  for (bool includeInactive : {false, true}) {
    const std::vector<T*> plain = PlainAnswer<T>(includeInactive);
    // The type's name is whatever the compiler gives; it serves to tell failures apart and is not
    // compared.
    const std::string where = step + ", " + typeid(T).name() + (includeInactive ? ", inactive too" : "");
    EXPECT_EQ(FindObjectsOfType<T>(includeInactive), plain) << where;
    EXPECT_EQ(FindObjectOfType<T>(includeInactive), plain.empty() ? nullptr : plain.front()) << where;
  }
}

// Runs after each step, so whatever a search remembers from one step is put to the test by the
// next change. Rare is not in this list, because its own step has to be the first to search for
// it.
void ExpectEverySearchAsPlain(const std::string& step) {
  ExpectPlainAnswers<Component>(step);
  ExpectPlainAnswers<Transform>(step);
  ExpectPlainAnswers<Base>(step);
  ExpectPlainAnswers<Mid>(step);
  ExpectPlainAnswers<Leaf>(step);
  ExpectPlainAnswers<Late>(step);
  ExpectPlainAnswers<Other>(step);
  ExpectPlainAnswers<Marked>(step);
}

template <class T>
T* Make(const std::string& name, GameObject* parent = nullptr) {
  return GameObject::Create(name, parent ? &parent->transform() : nullptr)->AddComponent<T>();
}

class SceneSearchTest : public CoreTest {};

TEST_F(SceneSearchTest, SearchesByTypeAnswerAsAWalkOverTheSceneThroughAddsDestroysAndDeactivations) {
  // Shared by the steps, which capture them by reference. Later steps use objects made in earlier
  // ones, so the order of the table matters.
  GameObject *a = nullptr, *b = nullptr, *c = nullptr, *parent = nullptr, *hidden = nullptr;
  Leaf* leafOnC = nullptr;
  std::vector<GameObject*> crowd;
  struct Step {
    std::string what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"derived types made before their bases",
       [&] {
         a = &Make<Leaf>("A")->gameObject();
         b = &Make<Mid>("B")->gameObject();
         c = &Make<Base>("C")->gameObject();
         Make<Other>("D");
         Make<MarkedOther>("E");
       }},
      {"a type searched while none of it exists, then made",
       [&] {
         // Late has already been searched for after the first step, when none existed. That empty
         // answer must not stick once the object below is made.
         EXPECT_EQ(FindObjectOfType<Late>(), nullptr);
         Make<Late>("F");
       }},
      {"a later component on an early object", [&] { leafOnC = c->AddComponent<Leaf>(); }},
      {"a destroy leaves the searches at once", [&] { Destroy(b); }},
      {"and the world at the end of the frame", [&] { FrameLoop::Frame(); }},
      {"a destroyed component",
       [&] {
         // Removes the one component; its object C stays, along with the Base it was made with.
         Destroy(leafOnC);
         FrameLoop::Frame();
       }},
      {"an inactive parent hides its children",
       [&] {
         parent = GameObject::Create("P");
         Make<Mid>("Q", parent);
         // R is switched off itself as well as through its parent, so when P becomes active again
         // Q returns to the active searches and R does not.
         Make<Leaf>("R", parent)->gameObject().SetActive(false);
         parent->SetActive(false);
       }},
      {"the parent active again", [&] { parent->SetActive(true); }},
      {"moved under an inactive parent",
       [&] {
         hidden = GameObject::Create("Hidden");
         hidden->SetActive(false);
         // A keeps its own active flag. The move alone takes it out of the active searches.
         a->transform().SetParent(&hidden->transform());
       }},
      {"objects still being made",
       [&] {
         const std::size_t before = FindObjectsOfType<Leaf>(true).size();
         // What is made before the matching EndConstruction stays out of searches, even those that
         // include inactive objects, and appears as soon as the bracket closes.
         World::Get().BeginConstruction();
         Make<Leaf>("Making");
         EXPECT_EQ(FindObjectsOfType<Leaf>(true).size(), before);
         ExpectEverySearchAsPlain("while made");
         World::Get().EndConstruction();
         EXPECT_EQ(FindObjectsOfType<Leaf>(true).size(), before + 1);
       }},
      {"templates",
       [&] {
         // The last argument makes the object a template, which must not be found even when
         // inactive objects are asked for.
         Leaf* inTemplate = World::Get().CreateObject("Template", nullptr, true)->AddComponent<Leaf>();
         const std::vector<Leaf*> all = FindObjectsOfType<Leaf>(true);
         EXPECT_EQ(std::find(all.begin(), all.end(), inTemplate), all.end());
       }},
      {"many destroyed in one frame",
       [&] {
         for (int i = 0; i < 40; ++i) crowd.push_back(&Make<Leaf>("Crowd" + std::to_string(i))->gameObject());
         // Destroys the 20 with even numbers, which leaves a hole beside each survivor. The next
         // step relies on number 1 being still alive.
         for (std::size_t i = 0; i < crowd.size(); i += 2) Destroy(crowd[i]);
         FrameLoop::Frame();
       }},
      {"destroyed at once", [&] { DestroyImmediate(crowd[1]); }},
      {"made after the holes", [&] { Make<Mid>("Newest"); }},
      {"a type whose every component is gone, searched for, then made again",
       [&] {
         // Made and destroyed before any search for Rare, so the first search meets a known type
         // with no component left. RareLeaf must still count as a Rare when one is made again.
         DestroyImmediate(&Make<RareLeaf>("Gone")->gameObject());
         ExpectPlainAnswers<Rare>("none left");
         Make<RareLeaf>("Back");
         ExpectPlainAnswers<Rare>("made again");
         EXPECT_EQ(FindObjectsOfType<Rare>().size(), 1u);
       }},
  };
  for (const Step& step : steps) {
    step.act();
    ExpectEverySearchAsPlain(step.what);
  }
  // First found is first made, across the types a search covers.
  EXPECT_EQ(FindObjectOfType<Base>(true), a->GetComponent<Leaf>());
}

TEST_F(SceneSearchTest, ASearchAsksEachTypeOnceHoweverManyComponentsItHas) {
  for (int i = 0; i < 50; ++i) {
    Make<Leaf>("L");
    Make<Other>("O");
  }
  // Static, so that the lambda can count without capturing anything.
  static int asked = 0;
  // A local type gives this search a key of its own, shared with no other search.
  struct Key {};
  const World::TypeTest isMid = [](const Component& c) {
    ++asked;
    return dynamic_cast<const Mid*>(&c) != nullptr;
  };
  const std::size_t search = World::Get().TypeSearch(typeid(Key), isMid);
  // Later checks use the difference from this count, so it does not matter how many types the
  // first search asks about.
  const int askedAtFirst = asked;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(World::Get().SearchableComponentsOfType(search, false).size(), 50u);
  // More components of a type already judged must bring no new question, and asking for the same
  // key must give back the same search.
  for (int i = 0; i < 50; ++i) Make<Leaf>("More");
  EXPECT_EQ(World::Get().TypeSearch(typeid(Key), isMid), search);
  EXPECT_EQ(asked, askedAtFirst);
  // No plain Mid has existed in this test so far, so exactly one more question is due.
  Make<Mid>("New type");
  EXPECT_EQ(asked, askedAtFirst + 1);
  // 50 and 50 of Leaf plus one Mid; the 50 of Other do not match.
  EXPECT_EQ(World::Get().SearchableComponentsOfType(search, false).size(), 101u);
}

// Reads just the objects' own flags on the way up to the root, so it does not depend on the state
// that activeInHierarchy reports.
bool PlainActiveInHierarchy(const GameObject& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

TEST_F(SceneSearchTest, ActiveInHierarchyFollowsEveryChangeOfAnObjectOrAnAncestor) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", &a->transform());
  GameObject* c = GameObject::Create("C", &b->transform());
  GameObject* d = GameObject::Create("D", &c->transform());
  GameObject* e = GameObject::Create("E");
  // A to D form one chain and E is a root apart. All five are compared after each step, including
  // those the step should leave alone.
  const std::vector<GameObject*> all = {a, b, c, d, e};
  struct Step {
    std::string what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"a middle link off", [&] { b->SetActive(false); }},
      {"a child of it off too", [&] { d->SetActive(false); }},
      {"the middle link on again", [&] { b->SetActive(true); }},
      {"a root off", [&] { e->SetActive(false); }},
      {"a branch moved under the inactive root", [&] { c->transform().SetParent(&e->transform()); }},
      {"the inactive child on under the inactive root", [&] { d->SetActive(true); }},
      {"the root on", [&] { e->SetActive(true); }},
      {"the branch made a root again", [&] { c->transform().SetParent(nullptr); }},
      {"an object made under an inactive parent",
       [&] {
         // F starts out under an inactive grandparent, with no later change to set its state.
         a->SetActive(false);
         GameObject::Create("F", &b->transform());
       }},
  };
  for (const Step& step : steps) {
    step.act();
    for (GameObject* g : all) EXPECT_EQ(g->activeInHierarchy(), PlainActiveInHierarchy(*g)) << step.what << ": " << g->name();
  }
  // C has left B by now, so F is B's only child.
  EXPECT_FALSE(b->transform().GetChild(0)->gameObject().activeInHierarchy());
}

}  // namespace
