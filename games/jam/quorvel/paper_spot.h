// PaperSpot: one slot of the Quorvel paper bar. A roll that comes free reserves the first free slot for its colour,
// then places a paper of that colour on it; the manager later sends the paper flying to a toilet's holder, where it
// vanishes and the slot is free again.
//
// Rules:
//   - IsFilled holds from the reservation on (a paper is on its way), IsActuallyFilled only once it has landed.
//   - CurrentColor answers the reserved colour while reserved, else the colour of the paper on the slot.
//   - A paper that is already flying, or a slot without a paper, refuses a flight and runs its completion at once.
//   - After a normal flight the completion runs twice (once when the paper vanishes, once when the flight ends);
//     callers tolerate it.
#pragma once

#include <boost/describe.hpp>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "games/jam/quorvel/paper_color.h"

namespace quorvel {

class ToiletCharacter;
class ToiletPaperRoll;

/// Which paper object a slot shows for one colour.
struct ColorPrefab {
  PaperColor color = PaperColor::White;
  engine::Ref<engine::GameObject> prefab;  ///< template of the paper shown on a slot
};
BOOST_DESCRIBE_STRUCT(ColorPrefab, (), (color, prefab))

class PaperSpot final : public engine::Component {
 public:
  std::vector<ColorPrefab> colorPrefabs;          ///< paper template per colour
  engine::Vector3 holderScale{0.8f, 0.8f, 0.8f};  ///< local scale of the paper when it reaches a holder
  engine::Vector3 holderRotation{0, 90, 0};       ///< world rotation of the paper at a holder, degrees
  engine::Ref<engine::AudioClip> popSound;        ///< played when the paper vanishes at the holder

  /// @name Read-only values
  ///@{
  /// A paper lies on the slot or is on its way to it.
  bool IsFilled() const { return isFilled || isReserved; }
  /// A paper lies on the slot.
  bool IsActuallyFilled() const { return isFilled; }
  bool IsReserved() const { return isReserved; }
  bool HasEverBeenFilled() const { return hasEverBeenFilled; }
  bool IsMovingToHolder() const { return isMovingToHolder; }
  PaperColor CurrentColor() const { return isReserved ? reservedColor : currentColor; }
  /// The paper object shown on the slot, or null.
  engine::GameObject* CurrentPaper() const { return currentPaper.get(); }
  ///@}

  /// Claims the slot for a paper of `color`; false when it is filled or already reserved.
  bool ReserveSpot(PaperColor color);
  /// Holds the paper for `character` (a flight then waits until it sits).
  void ReserveForCharacter(ToiletCharacter* character);
  /// Drops the reservation and the character it was held for.
  void ClearReservation();
  /// Shows a paper of the roll's colour landing on the slot (0.35 s), then asks the manager for a colour pass.
  void PlacePaper(const ToiletPaperRoll& roll);
  /// Whether the paper may fly now (not flying, and no character it waits for is still walking).
  bool CanMoveToHolder();
  /// Flies the paper to `holder` (1.05 s) and frees the slot; `onComplete` (may be empty) runs when it is done or
  /// at once when the flight is refused.
  void MoveToHolderSpot(engine::Transform& holder, std::function<void()> onComplete);
  /// Destroys the paper object shown on the slot.
  void DestroyPaper();

  void Start() override;
  std::string TypeName() const override { return "PaperSpot"; }

  BOOST_DESCRIBE_CLASS(PaperSpot, (engine::Component), (colorPrefabs, holderScale, holderRotation, popSound), (), ())

 private:
  // runtime state
  bool isFilled = false;
  PaperColor currentColor = PaperColor::White;
  bool isReserved = false;
  PaperColor reservedColor = PaperColor::White;
  bool hasEverBeenFilled = false;
  bool isMovingToHolder = false;
  engine::Ref<engine::GameObject> currentPaper;
  engine::Vector3 paperScale = engine::Vector3::one();
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<ToiletCharacter> waitingCharacter;
};

}  // namespace quorvel
