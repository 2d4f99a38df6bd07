/*
 * Builds each settings row on its first request and returns the same constant object from then on;
 * values not set here keep the defaults of their struct.
 */
#include "games/arcade/grumbel/grumbel_settings.h"

namespace grumbel {

namespace {

arcade::CarryStackSettings MakePlayerSettings() {
  arcade::CarryStackSettings s;
  s.itemTags = {"Patty"};
  s.layout = arcade::StackLayout::ColumnDown;
  s.defaultEuler = {0, 0, 180};  // cooked patties from the grill area take the same turn
  s.overshoot = {0, -0.004f, 0};
  s.bandDivisor = 2;
  return s;
}

arcade::HandOffSettings MakeStationHandOff() {
  arcade::HandOffSettings s;
  s.overshoot = {0, 0.004f, 0};
  return s;
}

}  // namespace

// The static lives until program exit, so callers may keep the reference.
const arcade::CarryStackSettings& PlayerSettings() {
  static const arcade::CarryStackSettings s = MakePlayerSettings();
  return s;
}

const arcade::HandOffSettings& StationHandOff() {
  static const arcade::HandOffSettings s = MakeStationHandOff();
  return s;
}

}  // namespace grumbel
