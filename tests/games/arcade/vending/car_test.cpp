// Vending cars: a car waits its delay, drives to its finish in its drive time and is switched off there; its
// first contact with the player throws the carried cans off with a moment of slow motion, and it hits once only.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/games/arcade/vending/vending_rig.h"

namespace vending_test {
namespace {

class CarTest : public VendingTest {
 protected:
  CarData& AddCar(Vector3 from, Vector3 to, float delay, float drive) {
    if (!cars) cars = Create("Cars")->AddComponent<CarObstacle>();
    GameObject* car = Create("Car");
    car->set_tag("Bus");
    car->transform().set_position(from);
    car->AddComponent<engine::BoxCollider>()->size = {2, 1.5f, 1.2f};
    car->AddComponent<engine::Rigidbody>()->isKinematic = true;
    GameObject* finish = Create("Finish");
    finish->transform().set_position(to);
    cars->carList.push_back({car, &finish->transform(), delay, drive, false});
    return cars->carList.back();
  }
  CarObstacle* cars = nullptr;
};

TEST_F(CarTest, ACarLeavesAfterItsDelayAndIsSwitchedOffAtItsFinish) {
  Build();
  CarData& car = AddCar({-10, 0.75f, 20}, {10, 0.75f, 20}, 2, 4);
  Ref<GameObject> object = car.carObject;
  StepSeconds(1.95);
  EXPECT_TRUE(Near(object->transform().position(), {-10, 0.75f, 20}));
  StepSeconds(2.05);  // halfway through the drive
  EXPECT_NEAR(object->transform().position().x, 0, 0.4);
  EXPECT_TRUE(object->activeSelf());
  StepSeconds(2.1);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_TRUE(Near(object->transform().position(), {10, 0.75f, 20}));
  EXPECT_FALSE(car.hasCollidedWithPlayer);
}

TEST_F(CarTest, ACarHitsThePlayerOnceThrowingTheCansOffInSlowMotion) {
  Build();
  CarData& car = AddCar({-12, 0.75f, -6}, {12, 0.75f, -6}, 0.5f, 3);
  player->rb->constraints = engine::RigidbodyConstraints::FreezeRotation;  // a body the car can push
  Load(5);
  StepSeconds(0.3);
  const std::vector<Ref<GameObject>> cans = player->itemStack;
  ASSERT_TRUE(StepUntil([&] { return car.hasCollidedWithPlayer; }, 4));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  EXPECT_TRUE(player->itemStack.empty());
  for (const Ref<GameObject>& can : cans) {
    EXPECT_EQ(can->transform().parent(), nullptr);
    EXPECT_TRUE(Near(can->transform().localScale(), Vector3::one() * 1.881905f));
    EXPECT_FALSE(can->GetComponent<engine::Rigidbody>()->isKinematic);
  }
  EXPECT_TRUE(arcade::HoldPose::IsOn(player->playerAnimator.get()));  // Vending keeps the pose
  StepFrames(27);                                                      // under half a real second
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  StepFrames(6);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  for (auto* collider : car.carObject->GetComponentsInChildren<engine::Collider>(true))
    EXPECT_FALSE(collider->enabled());
  ASSERT_TRUE(StepUntil([&] { return !car.carObject->activeSelf(); }, 10));
  EXPECT_EQ(engine::AudioLog::PlaysOf("set").size(), 1u);  // one hit sound: one hit
}

}  // namespace
}  // namespace vending_test
