/*
 * Checks the table that maps type names to type descriptions, and the calls by method name built
 * on it. The test types are entered by the registration macros before a test runs, so the lookup
 * tests use plain TEST and need no world. A lookup answers a TypeInfo or null; its fields, isAsset
 * and call members are what the tests examine.
 */
#include <gtest/gtest.h>

#include "content_test_types.h"
#include "engine/content/registry.h"
#include "engine/core/messages.h"

using namespace engine;
using namespace content_test;

TEST(Registry, FindsATypeByShortNameFullNameAndTypeInfo) {
  const TypeInfo* byShort = Registry::Get().Find("Linker");
  ASSERT_NE(byShort, nullptr);
  EXPECT_EQ(byShort->fullName, "content_test::Linker");
  // Pointer equality shows that each way of asking leads to the same entry, not to an equal copy.
  EXPECT_EQ(Registry::Get().Find("content_test::Linker"), byShort);
  EXPECT_EQ(Registry::Get().Find(typeid(Linker)), byShort);
  EXPECT_FALSE(byShort->isAsset);
  EXPECT_TRUE(Registry::Get().Find("TestClip")->isAsset);
  EXPECT_EQ(Registry::Get().Find("NoSuchType"), nullptr);
  // Unlisted is described but was not registered, so a description alone does not make a type
  // known.
  EXPECT_EQ(Registry::Get().Find(typeid(Unlisted)), nullptr);
  // Fields in declaration order; methods are not fields.
  EXPECT_EQ(byShort->fields, (std::vector<std::string>{"speed", "label", "target", "partner", "anchor", "prefab",
                                                        "prefabLinker", "clip", "spots"}));
}

TEST(Registry, AnAmbiguousShortNameAnswersNullButTheFullNameWorks) {
  EXPECT_TRUE(Registry::Get().IsAmbiguous("Twin"));
  EXPECT_EQ(Registry::Get().Find("Twin"), nullptr);
  ASSERT_NE(Registry::Get().Find("content_test::a::Twin"), nullptr);
  // The type is compared as well, since the other Twin would also answer something other than
  // null.
  EXPECT_EQ(Registry::Get().Find("content_test::b::Twin")->type, &typeid(b::Twin));
  EXPECT_FALSE(Registry::Get().IsAmbiguous("Linker"));
}

TEST(Registry, RegisteringATypeTwiceKeepsOneEntry) {
  const std::size_t before = Registry::Get().All().size();
  // The macro has already entered Linker. A second entry would also risk making its short name
  // ambiguous, which is why the lookup is repeated below.
  detail::RegisterType<Linker>();
  EXPECT_EQ(Registry::Get().All().size(), before);
  EXPECT_NE(Registry::Get().Find("Linker"), nullptr);
}

TEST(Registry, ShortNameDropsNamespacesOutsideTemplateArguments) {
  // The name is cut after the last "::" that stands outside angle brackets, so a::b::Box<a::Item>
  // loses a::b:: but keeps the a:: of its argument.
  const std::pair<const char*, const char*> cases[] = {
      {"Plain", "Plain"},
      {"quorvel::QuorvelManager", "QuorvelManager"},
      {"a::b::Box<a::Item>", "Box<a::Item>"},
      {"(anonymous namespace)::Local", "Local"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(detail::ShortName(in), out) << in;
}

TEST(Registry, AnAssetNamesItsRegisteredTypeInLogs) {
  LoudClip clip;
  clip.set_name("pop");
  EXPECT_EQ(clip.TypeName(), "LoudClip");
  EXPECT_EQ(clip.ToString(), "pop (LoudClip)");
}

TEST(DescribedMethods, AreCallableByNameThroughTheTypeInfo) {
  // There is no fixture here, so the test resets the world itself, before and after.
  World::Reset();
  GameObject* g = GameObject::Create("Caller");
  auto* l = g->AddComponent<Linker>();
  const TypeInfo* info = Registry::Get().Find(typeid(*l));
  ASSERT_NE(info, nullptr);

  EXPECT_TRUE(info->call(*l, "Poke", nullptr));
  EXPECT_EQ(l->pokes, 1);
  // The argument goes in by pointer, with null meaning none, so it needs a named object.
  MethodArg three(3);
  EXPECT_TRUE(info->call(*l, "Bump", &three));
  EXPECT_EQ(l->bumped, 3);
  MethodArg text("renamed");
  EXPECT_TRUE(info->call(*l, "Rename", &text));
  EXPECT_EQ(l->label, "renamed");

  EXPECT_FALSE(info->call(*l, "Bump", nullptr)) << "a method that needs an argument is not called without one";
  EXPECT_FALSE(info->call(*l, "Bump", &text)) << "nor with an argument it cannot take";
  EXPECT_FALSE(info->call(*l, "Missing", nullptr));
  EXPECT_FALSE(info->call(*l, "speed", nullptr)) << "a field is not a method";
  // Still 3, so the refused calls did not run Bump with some default value.
  EXPECT_EQ(l->bumped, 3);

  // The engine's calls by name go through the same table.
  l->SendMessage("Bump", MethodArg(4));
  l->SendMessage("Poke");
  // 3 from the direct call plus 4 from the message, and Poke has now run twice.
  EXPECT_EQ(l->bumped, 7);
  EXPECT_EQ(l->pokes, 2);
  World::Reset();
}
