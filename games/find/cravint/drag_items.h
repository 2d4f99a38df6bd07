// DragItems: a Cravint tool the player drags onto the pegboard (a held item, games/find/common/held_item.h).
// Touching any place of the organiser (its own or not) makes that place the current one; the release hands the
// tool to the organiser's placement test, or bounces it back with the wrong marker when it touches no place. With
// no organiser in the scene a release leaves the tool where it is.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "games/find/common/held_item.h"

namespace cravint {

class DragItems final : public find::HeldItem {
 public:
  engine::Ref<engine::GameObject> currentPlacement;  ///< the place the tool touches now

  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  std::string TypeName() const override { return "DragItems"; }

  BOOST_DESCRIBE_CLASS(DragItems, (find::HeldItem), (currentPlacement), (), ())
};

}  // namespace cravint
