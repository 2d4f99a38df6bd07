/*
 * Configures the shared carry-stack player for this game and passes a vehicle hit on to the car's
 * relay.
 */
#include "games/arcade/vending/vending_player_controller.h"

#include "games/arcade/vending/car_obstacle.h"

namespace vending {

const arcade::CarryStackSettings& VendingPlayerController::Settings() const {
  static const arcade::CarryStackSettings settings = [] {
    arcade::CarryStackSettings s;
    s.itemTags = {"Can"};
    s.layout = arcade::StackLayout::Grid;
    s.rotations = {{"CardPack", {90, 0, 180}}};
    s.overshoot = {0, 0.01f, 0};
    s.poseWhenEmpty = true;
    s.poseOnStart = true;
    s.reactsToBus = true;
    s.slowMotion = {0.1f, 0.5f, 1.f, 0};
    return s;
  }();
  return settings;
}

void VendingPlayerController::OnVehicleHit(const engine::Collision& collision) {
  // The base handles the hit first; telling the relay leads to the car's colliders being switched
  // off a frame later.
  ObstacleHitScatter::OnVehicleHit(collision);
  if (!collision.gameObject) return;
  // A vehicle without a relay gets no report.
  if (auto* relay = collision.gameObject->GetComponent<CarContactRelay>()) relay->OnPlayerHit(gameObject());
}

ENGINE_REGISTER_COMPONENT(VendingPlayerController)

}  // namespace vending
