// The opening showcase: the pack's blend shapes open, five drawn cards fan out and slide off, and all is hidden.
#include <gtest/gtest.h>

#include "games/arcade/ombrel/card_pack_open.h"
#include "tests/games/arcade/ombrel/ombrel_rig.h"

namespace ombrel_test {
namespace {

class CardPackOpenTest : public OmbrelTest {};

TEST_F(CardPackOpenTest, ThePackOpensFansFiveCardsAndIsGoneAfterAboutFiveSeconds) {
  Build();
  GameObject* g = Create("Showcase");
  g->transform().set_position({0, 10, -20});
  auto* shapes = g->AddComponent<engine::BlendShapeWeights>();
  shapes->blendShapeNames = {"Open1", "Open2"};
  shapes->weights = {30, 30};
  auto* show = g->AddComponent<CardPackOpen>();
  show->blendShapeTarget = shapes;
  show->cardRarityList = rarity;
  Ref<Transform>* spots[] = {&show->cardStartSpot, &show->cardOpenSpot, &show->cardGetSpot, &show->cardExitSpot};
  const Vector3 at[] = {{0, 8, -20}, {0, 11, -20}, {0, 10, -20}, {14, 10, -20}};
  for (int i = 0; i < 4; ++i) {
    *spots[i] = &Create("Spot" + std::to_string(i), &g->transform())->transform();
    (*spots[i])->set_position(at[i]);
  }
  StepSeconds(0.35);
  EXPECT_LT(shapes->GetBlendShapeWeight(0), 10.f);  // both start again from 0
  StepSeconds(1.3);  // 1.65 s
  EXPECT_FLOAT_EQ(shapes->GetBlendShapeWeight(0), 100.f);
  EXPECT_FLOAT_EQ(shapes->GetBlendShapeWeight(1), 100.f);
  ASSERT_EQ(show->cards().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    Transform& t = show->cards()[i]->transform();
    EXPECT_TRUE(Near(t.localScale(), Vector3::one() * 1.4f));
    EXPECT_TRUE(Near(t.position(), at[2] + Vector3{0, 0, -0.1f * i}, 1e-3f)) << i;  // at the get spot
  }
  StepSeconds(3.1);  // 4.75 s: all five slid out, the last card first and the first one last
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(Near(show->cards()[i]->transform().position(), at[3] + Vector3{0, 0, -0.1f * i}, 1e-3f)) << i;
  StepSeconds(0.4);  // 5.15 s: sliding off toward -x
  EXPECT_TRUE(g->activeSelf());
  EXPECT_LT(g->transform().position().x, -10);
  StepSeconds(0.25);  // 5.4 s
  EXPECT_FALSE(g->activeSelf());
  for (const auto& card : show->cards()) EXPECT_FALSE(card->activeSelf());
}

}  // namespace
}  // namespace ombrel_test
