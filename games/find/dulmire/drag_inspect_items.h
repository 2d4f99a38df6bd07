// DragInspectItems: a Dulmire food item (a held item, games/find/common/held_item.h). A press lifts it close to the
// camera, offset by (xOffset, yOffset) from where it stood, with its gravity off. Released over the dust box, a
// marked item is dumped; any other release bounces it back with the cross and the wrong sound (the cross goes
// 1.0 s later in real time). An item flying into the box ignores presses until it is destroyed.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "games/find/common/held_item.h"
#include "games/find/dulmire/inspect_dust_box.h"

namespace dulmire {

class DragInspectItems final : public find::HeldItem {
 public:
  bool isCorrectItem = false;                  ///< marked to be thrown away
  float xOffset = -2;                          ///< x offset of the held item from its press position
  float yOffset = -10;                         ///< y offset of the held item from its press position
  engine::Ref<InspectDustBox> currentDustBox;  ///< the box the item is over
  engine::Ref<engine::GameObject> crossMark;   ///< shown after a wrong release
  engine::Ref<engine::AudioClip> wrongSound;   ///< wrong release
  engine::Ref<engine::Rigidbody> rb;           ///< the item's own body (taken at start)

  /// From now on the item is flying into the box: presses are ignored.
  void MarkDumped() { dumped_ = true; }

  void Start() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  std::string TypeName() const override { return "DragInspectItems"; }

  BOOST_DESCRIBE_CLASS(DragInspectItems, (find::HeldItem),
                       (isCorrectItem, xOffset, yOffset, currentDustBox, crossMark, wrongSound, rb), (), ())

 protected:
  engine::Vector2 HoldOffset() const override { return {xOffset, yOffset}; }

 private:
  void WrongRelease();

  bool dumped_ = false;
  bool pressIgnored_ = false;
};

}  // namespace dulmire
