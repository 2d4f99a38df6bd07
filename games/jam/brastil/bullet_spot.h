// BulletSpot and BulletSpotManager: the shooting spots of Brastil, in the order they are filled and scanned.
//
// A box that enters the drop zone is given the first spot that is neither filled nor held, and holds it while it is
// carried there (about 0.5 s), so a second box arriving meanwhile takes the next one. A spot is filled when the box
// is seated, and emptied by ClearSpot, which destroys the box still in it.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace brastil {

class BulletDragPhysics;

class BulletSpot final : public engine::Component {
 public:
  /// @name State, read-only except IsShooting, which the shooting sequence owns
  ///@{
  bool IsFilled() const { return isFilled; }
  bool IsShooting = false;
  BulletDragPhysics* CurrentBullet() const { return currentBullet.get(); }
  /// A box is on its way into this spot.
  bool IsHeld() const;
  ///@}

  /// Keeps the spot for `box` while it is carried in.
  void Hold(BulletDragPhysics& box);
  /// Seats the box: it takes the spot's placement, becomes its child at 0.8 of its first scale.
  void SetBullet(engine::GameObject& box);
  /// Destroys the box still in the spot and empties it.
  void ClearSpot();

  std::string TypeName() const override { return "brastil::BulletSpot"; }
  BOOST_DESCRIBE_CLASS(BulletSpot, (engine::Component), (), (), ())

 private:
  bool isFilled = false;
  engine::Ref<BulletDragPhysics> currentBullet;
  engine::Ref<BulletDragPhysics> heldFor;
};

class BulletSpotManager final : public engine::Component {
 public:
  /// The first manager created; a later one destroys its own object.
  static engine::Ref<BulletSpotManager> Instance;

  std::vector<engine::Ref<BulletSpot>> bulletSpots;  ///< fill and scan order

  /// The first spot in list order that is neither filled nor held, or null.
  BulletSpot* GetEmptySpot() const;

  void Awake() override;
  std::string TypeName() const override { return "brastil::BulletSpotManager"; }
  BOOST_DESCRIBE_CLASS(BulletSpotManager, (engine::Component), (bulletSpots), (), ())
};

}  // namespace brastil
