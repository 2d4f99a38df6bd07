#include "games/arcade/pet_salon/pet_salon_player_controller.h"

namespace pet_salon {

const arcade::CarryStackSettings& PetSalonPlayerController::Settings() const {
  static const arcade::CarryStackSettings settings = [] {
    arcade::CarryStackSettings s;
    s.itemTags = {"Animal"};
    s.layout = arcade::StackLayout::ColumnUp;
    s.rotations = {{"Animal", {0, 90, 0}}};
    s.overshoot = {0, 10, 0};
    s.baseOffset = 2;
    s.reactsToBus = true;
    s.scatter.throwTag = "Can";  // pets are never thrown: they stay on the stack through a hit
    s.slowMotion = {0.1f, 0.5f, 1.f, 0};
    return s;
  }();
  return settings;
}

ENGINE_REGISTER_COMPONENT(PetSalonPlayerController)

}  // namespace pet_salon
