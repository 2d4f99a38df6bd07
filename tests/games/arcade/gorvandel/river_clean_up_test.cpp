// The river getting clean: the spawner fires once, 1 s after the last garbage left its parent; the water's colours
// move a share of the way to the clean colours only when its garbage count drops.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/scene_lookup.h"
#include "games/arcade/gorvandel/garbage_spawner.h"
#include "games/arcade/gorvandel/water_script.h"
#include "tests/games/arcade/gorvandel/gorvandel_rig.h"

namespace gorvandel_test {
namespace {

using engine::Color;
using gorvandel::GarbageSpawner;
using gorvandel::WaterScript;

class CleanUpTest : public RiverTest {
 protected:
  // Hides RiverTest::River, so in this fixture the name makes the body of water and not the
  // character. Only the `garbage` children carry the tag; the extra child shows that untagged ones
  // are left out of the count.
  GameObject* River(int garbage) {
    GameObject* river = Create("River");
    for (int i = 0; i < garbage; ++i)
      Garbage({0, 0, 10}, "Garbage" + std::to_string(i + 1))->transform().SetParent(&river->transform());
    Create("Reeds", &river->transform());  // not garbage
    return river;
  }
  // Moves the first tagged child out to the scene root, which is how garbage leaves the river when
  // it is carried off. It returns at once, because taking a child out shifts the indices the loop
  // runs on. With no garbage left it does nothing.
  static void PickUp(GameObject& river) {
    for (int i = 0; i < river.transform().childCount(); ++i)
      if (river.transform().GetChild(i)->gameObject().CompareTag("Garbage")) {
        river.transform().GetChild(i)->SetParent(nullptr, true);
        return;
      }
  }
  static bool NearColor(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
  }
};

TEST_F(CleanUpTest, TheSpawnerFiresOnceASecondAfterTheLastGarbage) {
  GameObject* river = River(2);
  // A template is the source for copies, so the test looks for "Treasure(Clone)" and never for the
  // template's own name.
  GameObject* treasure = engine::World::Get().CreateObject("Treasure", nullptr, /*isTemplate=*/true);
  GameObject* g = Create("Spawner");
  auto* spawner = g->AddComponent<GarbageSpawner>();
  spawner->garbageParent = &river->transform();
  spawner->garbagePrefab = treasure;
  GameObject* point = Create("SpawnPoint");
  point->transform().set_position({1, 0, 12});
  spawner->spawnPoint = &point->transform();
  PickUp(*river);
  StepSeconds(2);
  EXPECT_FALSE(log.Contains("GarbagePrefab generated."));  // one still lies there
  PickUp(*river);
  // The two waits close in on the 1 s delay: nothing may exist at 0.95 s, and the treasure must
  // exist at 1.05 s.
  StepSeconds(0.95);
  EXPECT_FALSE(engine::testing::FindSceneObject("Treasure(Clone)"));
  StepSeconds(0.1);
  GameObject* made = engine::testing::FindSceneObject("Treasure(Clone)");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(Near(made->transform().position(), {1, 0, 12}));
  EXPECT_FALSE(g->activeSelf());
  // Three more delays' worth of time with the river still empty, to show that the spawner does not
  // fire again.
  StepSeconds(3);
  EXPECT_EQ(log.Count("GarbagePrefab generated."), 1);
  EXPECT_EQ(engine::testing::FindSceneObjects("Treasure(Clone)").size(), 1u);
}

TEST_F(CleanUpTest, ASpawnerWithoutItsTemplateLogsAndKeepsTrying) {
  // With no garbage at all the river counts as clean from the start, so the spawner's delay begins
  // at once.
  GameObject* river = River(0);
  auto* spawner = Create("Spawner")->AddComponent<GarbageSpawner>();
  spawner->garbageParent = &river->transform();
  // One attempt a second gives messages at about 1 s and 2 s; the third would come at 3 s, hence
  // exactly two.
  StepSeconds(2.5);
  EXPECT_EQ(log.Count("GarbagePrefab or SpawnPoint is not assigned."), 2);
}

TEST_F(CleanUpTest, TheWaterChangesOnlyWhenItsGarbageCountDrops) {
  GameObject* river = River(4);
  GameObject* surface = Create("Water");
  auto* renderer = surface->AddComponent<engine::MeshRenderer>();
  engine::Material* m = engine::Material::Create("Universal Render Pipeline/Lit", "water");
  const Color deep0{0.4f, 0.4f, 0.3f, 1}, shallow0{0.5f, 0.5f, 0.4f, 1}, horizon0{0.6f, 0.6f, 0.5f, 1};
  m->SetColor("_BaseColor", deep0);
  m->SetColor("_ShallowColor", shallow0);
  m->SetColor("_HorizonColor", horizon0);
  renderer->sharedMaterials = {m};
  auto* water = river->AddComponent<WaterScript>();
  water->waterObject = surface;
  StepFrames(1);
  EXPECT_TRUE(log.Contains("Initial water colors captured."));
  EXPECT_TRUE(log.Contains("Total Garbage Count: 4"));
  // Colour changes go to this copy, so every later check reads `own`; `m` would still show the
  // starting colours.
  engine::Material* own = renderer->sharedMaterial();
  ASSERT_NE(own, m);  // the water draws its own copy

  StepSeconds(2);
  EXPECT_TRUE(NearColor(own->GetColor("_BaseColor"), deep0));  // nothing dropped: nothing changes
  // One of four pieces gone gives a progress of (4 - 3) / 4 = 0.25, the share used in the three
  // blends below.
  PickUp(*river);
  StepSeconds(2);
  EXPECT_TRUE(log.Contains("Water properties updated. Progress: 25.00 %, Current Garbage: 3, Total Garbage: 4"));
  // The blend starts from the colours captured at the start, not from the current ones, so the
  // result depends on the progress alone and not on how many updates led to it.
  EXPECT_TRUE(NearColor(own->GetColor("_BaseColor"), Color::Lerp(deep0, water->deepColor, 0.25f)));
  EXPECT_TRUE(NearColor(own->GetColor("_ShallowColor"), Color::Lerp(shallow0, water->shallowColor, 0.25f)));
  EXPECT_TRUE(NearColor(own->GetColor("_HorizonColor"), Color::Lerp(horizon0, water->horizonColor, 0.25f)));

  Garbage({0, 0, 10})->transform().SetParent(&river->transform());  // dropped back in: ignored
  StepSeconds(2);
  // The river holds four pieces again, but the count stays at the lowest value reached, so the
  // water does not turn dirty again.
  EXPECT_EQ(water->currentGarbageCount, 3);
  int updates = 0;
  // rfind with position 0 matches only at the start of the line, and each match adds 1.
  for (const auto& line : log.lines()) updates += line.text.rfind("Water properties updated.", 0) == 0;
  EXPECT_EQ(updates, 1);
  // Four pick-ups, not three: the three pieces left plus the one dropped back in. The comma makes
  // the short wait part of the loop body.
  for (int i = 0; i < 4; ++i) PickUp(*river), StepSeconds(0.1);
  StepSeconds(2);
  EXPECT_TRUE(log.Contains("Progress: 100.00 %, Current Garbage: 0, Total Garbage: 4"));
  EXPECT_TRUE(log.Contains("All Garbage removed. Treasure revealed."));
  EXPECT_TRUE(NearColor(own->GetColor("_BaseColor"), water->deepColor));
}

TEST_F(CleanUpTest, WaterWithoutItsObjectOrRendererLogs) {
  GameObject* river = River(2);
  river->AddComponent<WaterScript>();
  GameObject* other = Create("Other");
  auto* plain = other->AddComponent<WaterScript>();
  // This object has no renderer, which is a different failure from having no water object at all.
  plain->waterObject = Create("Bare");
  StepFrames(1);
  EXPECT_TRUE(log.Contains("WaterObject is not assigned."));
  EXPECT_TRUE(log.Contains("WaterObject does not have a Renderer component."));
  // The river does hold two pieces, so this line would appear if a missing water object did not
  // stop the set-up before counting. A missing renderer does not stop it: "Other" has no garbage
  // and logs a total of 0.
  EXPECT_EQ(log.Count("Total Garbage Count: 2"), 0);  // only the one with a water object counts
  EXPECT_TRUE(log.Contains("Total Garbage Count: 0"));
}

}  // namespace
}  // namespace gorvandel_test
