/*
 * Passes a washed pet from the player to its owner through animalSpot. OnTriggerEnter fills the
 * spot and sets isComplete, which the owner's Update is polling; the owner then walks over and
 * calls MoveAnimalToCustomerHoldSpot, which empties the spot and schedules the owner's callback.
 */
#include "games/arcade/pet_salon/pet_salon_resister.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "games/arcade/pet_salon/animal.h"
#include "games/arcade/pet_salon/pet_salon_player_controller.h"

namespace pet_salon {

using engine::GameObject;

void PetSalonResister::Start() { playerController = engine::FindObjectOfType<PetSalonPlayerController>(); }

void PetSalonResister::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || !playerController) return;
  if (animalSpot && animalSpot->childCount() > 0) {
    engine::Log::Warning(kSpotTaken);
    return;
  }
  // Only looks at the top pet; the stack is changed after all checks pass, so a refused pet stays
  // with the player.
  GameObject* top = playerController->GetAnimalFromStack();
  Animal* animal = top ? top->GetComponent<Animal>() : nullptr;
  if (!animal || !animal->isShowerComplete || !animalSpot) return;
  playerController->RemoveAnimalFromStack();
  PlaceAnimalAtSpot(top);
  // Set after the placing, because it sends the owner to fetch the pet from the spot.
  animal->isComplete = true;
  engine::Log::Info("Animal " + top->name() + " が Resister に配置され、完了状態になりました。");
}

void PetSalonResister::PlaceAnimalAtSpot(GameObject* animal) {
  if (!animal || !animalSpot) return;
  animal->transform().SetParent(animalSpot.get(), true);
  animal->transform().SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
  if (auto* body = animal->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  if (auto* collider = animal->GetComponent<engine::Collider>()) collider->set_enabled(false);
  if (playerController) playerController->CheckCardStack();
}

void PetSalonResister::MoveAnimalToCustomerHoldSpot(engine::Transform* holdSpot, engine::Transform*,
                                                    std::function<void()> callback) {
  // With no pet on the spot the callback is dropped, not delayed.
  if (!animalSpot || animalSpot->childCount() == 0) {
    engine::Log::Warning(kSpotEmpty);
    return;
  }
  engine::Transform* animal = animalSpot->GetChild(0);
  if (holdSpot) {
    // Reparenting leaves the spot without a child, so the register can accept the next pet.
    animal->SetParent(holdSpot, true);
    animal->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
  }
  engine::Log::Info("Animal " + animal->gameObject().name() + " が Customer の holdSpot に移動しました。");
  onAnimalMovedCallback = std::move(callback);
  // The method is found by this string, so it must follow any rename of InvokeCallback.
  Invoke("InvokeCallback", 0.5f);
}

void PetSalonResister::InvokeCallback() {
  if (!onAnimalMovedCallback) return;
  // Moved out and cleared before the call, so a callback that stores a new one does not have it
  // wiped afterwards.
  auto callback = std::move(onAnimalMovedCallback);
  onAnimalMovedCallback = nullptr;
  callback();
}

ENGINE_REGISTER_COMPONENT(PetSalonResister)

}  // namespace pet_salon
