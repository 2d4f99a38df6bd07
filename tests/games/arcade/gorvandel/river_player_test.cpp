// The river character: a vehicle hit leaves its garbage on the stack but still knocks it back and slows the game;
// aboard a boat it ignores every contact; its stack removal refuses a bad index; its pose refresh logs.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/games/arcade/gorvandel/gorvandel_rig.h"

namespace gorvandel_test {
namespace {

class RiverPlayerTest : public RiverTest {
 protected:
  RiverPlayerController* Loaded(int garbage) {
    RiverPlayerController* river = River();
    for (int i = 0; i < garbage; ++i) river->StackItem(Garbage({0, 0, 1}, "Garbage" + std::to_string(i + 1)));
    StepSeconds(0.4);
    return river;
  }
  GameObject* Car(RiverPlayerController& p) {
    GameObject* car = Body("Car", "Bus", p.transform().position() + Vector3{-0.95f, 1, 0}, 1);
    car->GetComponent<engine::Rigidbody>()->isKinematic = true;
    return car;
  }
};

TEST_F(RiverPlayerTest, AVehicleHitKeepsTheGarbageButKnocksBackAndSlowsTheGame) {
  RiverPlayerController* river = Loaded(3);
  GameObject* car = Car(*river);
  river->OnCollisionEnter(ContactWith(*car));
  engine::Destroy(car);  // gone, so no second hit when the collider comes back
  EXPECT_EQ(river->itemStack.size(), 3u);
  for (const auto& item : river->itemStack) EXPECT_EQ(item->transform().parent(), river->canStackPoint.get());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  EXPECT_FALSE(river->playerCollider->enabled());
  EXPECT_TRUE(log.Contains("Stack is not empty. Items in stack: 3"));
  StepSeconds(0.6);  // 0.5 s of real time, then the running scale again
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  StepSeconds(0.5);
  EXPECT_TRUE(river->playerCollider->enabled());
}

TEST_F(RiverPlayerTest, AboardItIgnoresEveryContact) {
  RiverPlayerController* river = Loaded(1);
  river->SetOnBoat(true, nullptr);
  river->OnCollisionEnter(ContactWith(*Car(*river)));
  GameObject* garbage = Garbage({0, 0, 1}, "Loose");
  river->OnCollisionEnter(ContactWith(*garbage));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(river->itemStack.size(), 1u);
  EXPECT_EQ(garbage->transform().parent(), nullptr);
}

TEST_F(RiverPlayerTest, RemovingGarbageRefusesABadIndexAndReLaysTheRest) {
  RiverPlayerController* river = Loaded(3);
  for (int bad : {-1, 3}) {
    river->RemoveAndSlideGarbage(bad);
    EXPECT_TRUE(log.Contains("Invalid index: " + std::to_string(bad) + ". Stack count: 3"));
  }
  EXPECT_EQ(river->itemStack.size(), 3u);
  river->RemoveAndSlideGarbage(0);
  EXPECT_TRUE(log.Contains("Removed item at index 0. Remaining stack count: 2"));
  StepSeconds(0.3);
  ASSERT_EQ(river->itemStack.size(), 2u);
  EXPECT_TRUE(Near(river->itemStack[1]->transform().localPosition(), {0, river->verticalDecrease, 0}));
  EXPECT_EQ(river->GetGarbageFromStack(), river->itemStack[1].get());
  river->UpdateItemStack();  // rebuilt from the stack point's children
  EXPECT_EQ(river->itemStack.size(), 2u);
}

}  // namespace
}  // namespace gorvandel_test
