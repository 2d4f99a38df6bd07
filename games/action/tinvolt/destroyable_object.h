// DestroyableObject: the Tinvolt crate, a member of the destroyable rule (kit/destroyable_object.h)
// with its own values: durability 6, every hit counts, no label and no pre-broken version; its pieces (the coins)
// appear in a disc of radius 2 in the world x-y plane through the crate, keeping its depth, and the crate removes
// itself when it breaks.
#pragma once

#include "kit/destroyable_object.h"

namespace tinvolt {

class DestroyableObject final : public kit::DestroyableObject {
 public:
  int durability = 6;  ///< hit points left

  const kit::DestroyableSettings& Settings() const override;
  int& Points() override { return durability; }

  BOOST_DESCRIBE_CLASS(DestroyableObject, (kit::DestroyableObject), (durability), (), ())
};

}  // namespace tinvolt
