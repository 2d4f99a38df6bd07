// DragInspectItems: a Dulmire food item. A press lifts it close to the camera (the plane z = fixedZPosition, offset
// by (xOffset, yOffset) from where it stood) with its gravity off and its hint label shown; it then follows the
// finger at 10 world units per screen width or height. Released over the dust box, a marked item is dumped; any
// other release bounces it back with the cross and the wrong sound (the cross goes 1.0 s later in real time).
// An item flying into the box ignores presses until it is destroyed.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "games/find/dulmire/inspect_dust_box.h"

namespace dulmire {

class DragInspectItems final : public engine::Component {
 public:
  bool isCorrectItem = false;                     ///< marked to be thrown away
  engine::Vector3 initialPosition;                ///< world position the item returns to
  engine::Vector3 initialMousePosition;           ///< pointer (pixels) at the press
  bool isDragging = false;                        ///< a drag is in progress
  float xOffset = -2;                             ///< x offset of the held item from its press position
  float yOffset = -10;                            ///< y offset of the held item from its press position
  float fixedZPosition = -20;                     ///< world z of the held item
  float fixedYPosition = 0.5f;                    ///< not read by any rule
  engine::Ref<InspectDustBox> currentDustBox;     ///< the box the item is over
  engine::Ref<engine::GameObject> hintUI;         ///< hint label shown while held (from the organiser at start)
  engine::Ref<engine::AudioClip> grabSound;       ///< press
  engine::Ref<engine::AudioSource> audioSource;   ///< plays the clips
  engine::Ref<engine::GameObject> crossMark;      ///< shown after a wrong release
  engine::Ref<engine::AudioClip> wrongSound;      ///< wrong release
  engine::Ref<engine::Rigidbody> rb;              ///< the item's own body (taken at start)

  /// Takes this item's hint label from the organiser's entry, when the scene has one.
  void SetupHintUI();
  /// Bounces the item back to initialPosition.
  void ResetPosition();
  /// From now on the item is flying into the box: presses are ignored.
  void MarkDumped() { dumped_ = true; }
  bool IsDumped() const { return dumped_; }

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  std::string TypeName() const override { return "DragInspectItems"; }

  BOOST_DESCRIBE_CLASS(DragInspectItems, (engine::Component),
                       (isCorrectItem, initialPosition, initialMousePosition, isDragging, xOffset, yOffset,
                        fixedZPosition, fixedYPosition, currentDustBox, hintUI, grabSound, audioSource, crossMark,
                        wrongSound, rb, SetupHintUI, ResetPosition),
                       (), ())

 private:
  void WrongRelease();

  bool dumped_ = false;
  bool pressIgnored_ = false;
};

}  // namespace dulmire
