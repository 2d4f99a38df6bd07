// Rows of values for the family's rule tests, named by the shape they give the rule. They mirror the kinds of
// members the family has (a column down or up, a grid that always looks loaded, a faster game steering a body, a
// column forward of packs and cards) without depending on any game.
#pragma once

#include "games/arcade/common/carry_stack_player.h"
#include "games/arcade/common/money_pile.h"
#include "games/arcade/common/stack_hand_off.h"

namespace arcade_test::rows {

using arcade::CarryStackSettings;
using arcade::HandOffSettings;
using arcade::StackLayout;

/// "Patty" in a column growing down, other tags turned 180 degrees about forward, presses in the lower half.
inline const CarryStackSettings& DownColumn() {
  static const CarryStackSettings s = [] {
    CarryStackSettings r;
    r.itemTags = {"Patty"};
    r.defaultEuler = {0, 0, 180};
    r.overshoot = {0, -0.004f, 0};
    r.bandDivisor = 2;
    return r;
  }();
  return s;
}

/// "Animal" in a column growing up, turned 90 degrees, flying high first; hit by a "Bus".
inline const CarryStackSettings& UpColumn() {
  static const CarryStackSettings s = [] {
    CarryStackSettings r;
    r.itemTags = {"Animal"};
    r.layout = StackLayout::ColumnUp;
    r.rotations = {{"Animal", {0, 90, 0}}};
    r.overshoot = {0, 10, 0};
    r.baseOffset = 2;
    r.reactsToBus = true;
    return r;
  }();
  return s;
}

/// "Garbage" and "Treasure" in a column growing up, both turned 90 degrees; hit by a "Bus".
inline const CarryStackSettings& TwoTagUpColumn() {
  static const CarryStackSettings s = [] {
    CarryStackSettings r;
    r.itemTags = {"Garbage"};
    r.layout = StackLayout::ColumnUp;
    r.rotations = {{"Garbage", {0, 90, 0}}, {"Treasure", {0, 90, 0}}};
    r.overshoot = {0, 10, 0};
    r.reactsToBus = true;
    return r;
  }();
  return s;
}

namespace detail {
inline CarryStackSettings LoadedGrid() {
  CarryStackSettings r;
  r.itemTags = {"Can"};
  r.layout = StackLayout::Grid;
  r.rotations = {{"CardPack", {90, 0, 180}}};
  r.overshoot = {0, 0.01f, 0};
  r.poseWhenEmpty = true;
  r.poseOnStart = true;
  r.reactsToBus = true;
  return r;
}
inline CarryStackSettings FastBodyGrid() {
  CarryStackSettings r = LoadedGrid();
  r.poseOnStart = false;
  r.usesAgent = false;
  r.runningTimeScale = 1.5f;
  r.slowMotion.runningScale = 1.5f;
  return r;
}
}  // namespace detail

/// "Can" in a grid, always looking loaded (the pose on from the start); hit by a "Bus".
inline const CarryStackSettings& LoadedGrid() {
  static const CarryStackSettings s = detail::LoadedGrid();
  return s;
}

/// The loaded grid in a game running at 1.5, steering a body instead of an agent.
inline const CarryStackSettings& FastBodyGrid() {
  static const CarryStackSettings s = detail::FastBodyGrid();
  return s;
}

/// The fast body grid whose hit throws steeper and shows no effect.
inline const CarryStackSettings& SteepFastBodyGrid() {
  static const CarryStackSettings s = [] {
    CarryStackSettings r = detail::FastBodyGrid();
    r.scatter.spread = 2;
    r.scatter.lift = 5;
    r.scatter.showHitEffect = false;
    return r;
  }();
  return s;
}

/// Cards and packs in a column growing forward, packs turned (90, 0, 180), cards 180 about forward.
inline const CarryStackSettings& ForwardColumn() {
  static const CarryStackSettings s = [] {
    CarryStackSettings r;
    r.itemTags = {"Common", "Rare", "Epic", "Legend", "CardPack"};
    r.layout = StackLayout::ColumnForward;
    r.rotations = {{"CardPack", {90, 0, 180}}};
    r.defaultEuler = {0, 0, 180};
    r.overshoot = {0, 0, 0.004f};
    return r;
  }();
  return s;
}

/// A pile station whose items rise 0.004 past their slot first.
inline const HandOffSettings& RaisedPile() {
  static const HandOffSettings s = [] {
    HandOffSettings r;
    r.overshoot = {0, 0.004f, 0};
    return r;
  }();
  return s;
}

/// A spot station over a grid player: keeps the pose when nothing moved and refreshes it after the re-lay.
inline const HandOffSettings& GridSpots() {
  static const HandOffSettings s = [] {
    HandOffSettings r;
    r.kind = arcade::HandOffKind::Spot;
    r.playerLayout = StackLayout::Grid;
    r.keepHolding = arcade::KeepHolding::WhenNothingMoved;
    r.refreshPoseAfterMove = true;
    return r;
  }();
  return s;
}

/// A quick payer: 0.1 s flights, 0.02 s apart.
inline constexpr arcade::MoneyPayment kQuickPayment{0.1f, 0.02f};

}  // namespace arcade_test::rows
