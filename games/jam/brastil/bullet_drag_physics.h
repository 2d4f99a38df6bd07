// BulletDragPhysics: a Brastil ammo box, the swept drag body (games/jam/common) that carries bullets of one colour.
//
// Dropped into a "Goal" zone it is carried into the first free shooting spot (0.2 s to movePosition, 0.3 s to the
// spot) and seated there, its collider off; with no spot free it is bounced back, flat, away from the zone. Presses
// and releases are ignored while it is carried or bounced. The shooting sequence uses its bullets first to last;
// the last one removed destroys the box.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "games/jam/brastil/bullet_color.h"
#include "games/jam/common/swept_drag_body.h"

namespace brastil {

class BulletSpot;

class BulletDragPhysics final : public jam::SweptDragBody {
 public:
  static constexpr float kToMovePointSeconds = 0.2f;
  static constexpr float kToSpotSeconds = 0.3f;

  engine::Ref<engine::Transform> movePosition;  ///< the point a box passes on its way into a spot
  brastil::bulletColor bulletColor = brastil::bulletColor::Red;
  std::vector<engine::Ref<engine::GameObject>> bulletsInBox;  ///< the bullets it holds, used first to last

  /// @name State, read-only
  ///@{
  bool IsMovingToSpot() const { return isMovingToSpot; }
  engine::Vector3 InitialScale() const { return initialScale; }
  ///@}

  /// The first bullet that still exists, or null.
  engine::GameObject* GetAvailableBullet() const;
  /// Removes and destroys a used bullet; destroys the box when no bullet is left.
  void RemoveBullet(engine::GameObject* bullet);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "brastil::BulletDragPhysics"; }

  BOOST_DESCRIBE_CLASS(BulletDragPhysics, (jam::SweptDragBody), (movePosition, bulletColor, bulletsInBox), (), ())

 protected:
  jam::SweptDragSettings DragRules() const override;
  bool IsBusy() const override { return isMovingToSpot; }
  void OnKnockbackStart() override { isMovingToSpot = false; }

 private:
  engine::Routine MoveToSpot(engine::Ref<BulletSpot> spot);

  // runtime state
  engine::Vector3 initialScale{1, 1, 1};
  bool isMovingToSpot = false;
};

}  // namespace brastil
