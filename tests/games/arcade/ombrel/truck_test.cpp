// The delivery truck and its boxes, and the keeper's mixed stack of cards and packs.
#include <gtest/gtest.h>

#include "games/arcade/common/hold_pose.h"
#include "tests/games/arcade/ombrel/ombrel_rig.h"

namespace ombrel_test {
namespace {

// Checks the truck's timed delivery loop and, separately, how the keeper lines up a card and a
// pack it has touched. SetUp places the truck's two route points 20 units apart, with three box
// spots and a box template holding three packs, before a frame is stepped. The truck tests then
// step to chosen moments of the 13 s cycle, where arrivals fall at 5, 18 and 31 s, so an extra
// step early in a test shifts the later checks. The keeper test raises its contacts by hand
// instead of walking into the items.
class TruckTest : public OmbrelTest {
 protected:
  void SetUp() override {
    OmbrelTest::SetUp();
    MainCamera();
    Floor(60, 60);
    GameObject* g = Create("Truck");
    truck = g->AddComponent<TCGTruck>();
    truck->spotStart = &Create("Start")->transform();
    truck->spotStart->set_position({-20, 0, 20});
    truck->spotShop = &Create("Shop")->transform();
    truck->spotShop->set_position({0, 0, 20});
    for (auto* field : {&truck->boxSpot1, &truck->boxSpot2, &truck->boxSpot3}) {
      GameObject* spot = Create("BoxSpot" + std::to_string(spots_.size() + 1));
      // spots_ grows at the end of each pass, so its size is the index of the current spot: x
      // comes out as -4, 0 and 4.
      spot->transform().set_position({-4.f + 4.f * static_cast<float>(spots_.size()), 0, 10});
      *field = &spot->transform();
      spots_.push_back(&spot->transform());
    }
    GameObject* box = engine::World::Get().CreateObject("Box", nullptr, /*isTemplate=*/true);
    box->AddComponent<BoxCardPack>();
    for (int i = 0; i < 3; ++i) {
      // The packs are children of the box, so its childCount is the number of packs left.
      GameObject* pack = engine::World::Get().CreateObject("Pack" + std::to_string(i), &box->transform(), true);
      pack->set_tag("CardPack");
    }
    truck->boxPrefab = box;
  }
  GameObject* BoxOn(int spot) const {
    // Two boxes on one spot also answer null, so a doubled delivery fails the tests just as a
    // missing one does.
    Transform* s = spots_[spot];
    return s->childCount() == 1 ? &s->GetChild(0)->gameObject() : nullptr;
  }

  TCGTruck* truck = nullptr;
  std::vector<Transform*> spots_;
};

TEST_F(TruckTest, OneCycleIsThirteenSecondsAndEachArrivalFillsTheEmptySpots) {
  StepSeconds(2.5);
  // Half of the 5 s drive covers half of the 20 units. At 4 units a second the tolerance of 0.2
  // allows 0.05 s.
  EXPECT_NEAR(truck->transform().position().x, -10, 0.2f);  // linear drive
  EXPECT_EQ(BoxOn(0), nullptr);
  StepSeconds(2.6);  // 5.1 s: arrived and unloaded
  EXPECT_TRUE(Near(truck->transform().position(), truck->spotShop->position(), 1e-3f));
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(BoxOn(i), nullptr) << i;
    EXPECT_TRUE(Near(BoxOn(i)->transform().position(), spots_[i]->position()));
  }
  StepSeconds(2.8);  // 7.9 s: still parked
  EXPECT_TRUE(Near(truck->transform().position(), truck->spotShop->position(), 1e-3f));
  StepSeconds(5.2);  // 13.1 s: back at the start, driving in again
  EXPECT_NEAR(truck->transform().position().x, -20 + 0.1f * 4, 0.2f);
}

TEST_F(TruckTest, OnlyEmptySpotsGetABoxAndAFullYardGetsNothing) {
  StepSeconds(5.1);
  GameObject* first[3] = {BoxOn(0), BoxOn(1), BoxOn(2)};
  StepSeconds(13);  // the second arrival at 18 s finds all three standing
  // Comparing pointers shows that the same boxes still stand there, not fresh ones put in their
  // place.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BoxOn(i), first[i]) << i;

  // The keeper takes the middle box's packs one by one: two left, it stays; none left, it is gone next frame.
  GameObject* middle = first[1];
  // The Ref turns false once the box is destroyed, which the raw pointer could not show.
  Ref<GameObject> middleRef(middle);
  middle->transform().GetChild(0)->SetParent(nullptr, true);
  StepFrames(2);
  EXPECT_EQ(BoxOn(1), middle);
  middle->transform().GetChild(0)->SetParent(nullptr, true);
  // Index 0 again, because detaching a pack moves the next one down.
  middle->transform().GetChild(0)->SetParent(nullptr, true);
  StepFrames(2);
  EXPECT_EQ(spots_[1]->childCount(), 0);
  EXPECT_FALSE(middleRef);

  // 5.1 + 13 + 13 s plus four frames lands just past 31 s.
  StepSeconds(13);  // 31 s: the next arrival refills only that spot
  EXPECT_EQ(BoxOn(0), first[0]);
  EXPECT_EQ(BoxOn(2), first[2]);
  ASSERT_NE(BoxOn(1), nullptr);
  EXPECT_EQ(BoxOn(1)->transform().childCount(), 3);
}

class KeeperTest : public OmbrelTest {};

TEST_F(KeeperTest, ACardThenAPackMakeOneForwardColumn) {
  Build();
  StepFrames(1);
  GameObject* card = Body("Card", "Common", {0, 0.5f, -10}, 0.3f);
  GameObject* pack = Body("Pack", "CardPack", {0, 0.5f, -10}, 0.3f);
  // The order of the two contacts decides the stack order checked below.
  keeper->OnCollisionEnter(ContactWith(*card));
  keeper->OnCollisionEnter(ContactWith(*pack));
  StepSeconds(0.4);
  ASSERT_EQ(keeper->cardStack.size(), 2u);
  EXPECT_EQ(keeper->cardStack[0].get(), card);
  EXPECT_EQ(keeper->cardStack[1].get(), pack);
  EXPECT_TRUE(Near(card->transform().localPosition(), {0, 0, 0}));
  // The second item sits 0.002 further along the column's local z, so the two do not share a
  // plane.
  EXPECT_TRUE(Near(pack->transform().localPosition(), {0, 0, 0.002f}));
  EXPECT_LT(engine::Quaternion::Angle(card->transform().localRotation(), engine::Quaternion::Euler(0, 0, 180)), 0.1f);
  EXPECT_LT(engine::Quaternion::Angle(pack->transform().localRotation(), engine::Quaternion::Euler(90, 0, 180)), 0.1f);
  EXPECT_TRUE(arcade::HoldPose::IsOn(keeper->playerAnimator.get()));
}

}  // namespace
}  // namespace ombrel_test
