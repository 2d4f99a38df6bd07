/*
 * Runs one routine per car record that waits, drives and deactivates the car. Contacts arrive from
 * the car's relay or from the player, and both end in OnCarContact. The record's flag lets the
 * first report through and drops the second, whichever side came first.
 */
#include "games/arcade/vending/car_obstacle.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"

namespace vending {

using engine::GameObject;
using engine::Vector3;

void CarObstacle::Start() {
  for (std::size_t i = 0; i < carList.size(); ++i) {
    if (GameObject* car = carList[i].carObject.get()) {
      auto* relay = car->GetComponent<CarContactRelay>();
      if (!relay) relay = car->AddComponent<CarContactRelay>();
      relay->obstacle = this;
    }
    // The routine keeps an index and reads the record after the delay, so carList must not shrink
    // or be reordered while cars wait.
    StartRoutine(HandleCarMovement(i));
  }
}

engine::Routine CarObstacle::HandleCarMovement(std::size_t car) {
  co_await engine::Seconds(carList[car].startDelay);
  co_await DriveCar(car);
}

engine::Routine CarObstacle::DriveCar(std::size_t car) {
  engine::Ref<engine::GameObject> object = carList[car].carObject;
  engine::Ref<engine::Transform> finish = carList[car].finishSpot;
  if (!object || !finish) co_return;
  // A duration of 0 skips the loop, so nothing is divided by zero and the car goes straight to its
  // end. With 4, a car at elapsed 1 is a quarter of the way.
  const float duration = carList[car].driveDuration;
  const Vector3 start = object->transform().position();
  const Vector3 end = finish->position();
  float elapsed = 0;
  while (elapsed < duration) {
    if (!object) co_return;
    object->transform().set_position(start + (end - start) * engine::Mathf::Clamp01(elapsed / duration));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!object) co_return;
  // The loop's last step stops short of the end, since elapsed is still below duration there.
  object->transform().set_position(end);
  object->SetActive(false);
}

void CarObstacle::OnCarContact(engine::GameObject& car, GameObject* other) {
  if (!other || !other->CompareTag("Player")) return;
  for (CarData& record : carList) {
    if (record.carObject.get() != &car || record.hasCollidedWithPlayer) continue;
    // Marked before the routine starts, so a second report in the same frame cannot start another.
    record.hasCollidedWithPlayer = true;
    StartRoutine(SwitchOffColliders(&car));
  }
}

engine::Routine CarObstacle::SwitchOffColliders(engine::Ref<GameObject> car) {
  // After this contact has reached the player too: a collider switched off now could hide it from the player.
  co_await engine::NextFrame();
  if (!car) co_return;
  for (auto* collider : car->GetComponentsInChildren<engine::Collider>(true)) collider->set_enabled(false);
}

void CarContactRelay::OnCollisionEnter(const engine::Collision& collision) {
  if (obstacle) obstacle->OnCarContact(gameObject(), collision.gameObject);
}

void CarContactRelay::OnPlayerHit(GameObject& player) {
  if (obstacle) obstacle->OnCarContact(gameObject(), &player);
}

ENGINE_REGISTER_COMPONENT(CarObstacle)
ENGINE_REGISTER_COMPONENT(CarContactRelay)

}  // namespace vending
