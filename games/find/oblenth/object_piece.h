// ObjectPiece: an Oblenth part in the tray, dragged onto its place on the broken model (the family's piece drag,
// games/find/common/piece_drag.h). A part placed right turns into the repaired piece and then goes away, which its
// ObjectDeactivator reports toward the clear.
#pragma once

#include <boost/describe.hpp>

#include "engine/content/registry.h"
#include "games/find/common/piece_drag.h"

namespace oblenth {

class ObjectPiece final : public find::PieceDrag {
 public:
  engine::Ref<engine::GameObject> objectBefore;  ///< the part's spot; its collider is the target trigger
  engine::Ref<engine::GameObject> objectAfter;   ///< the repaired piece shown after a correct drop

  std::string TypeName() const override { return "ObjectPiece"; }

  BOOST_DESCRIBE_CLASS(ObjectPiece, (find::PieceDrag), (objectBefore, objectAfter), (), ())

 protected:
  const find::PieceDragSettings& Settings() const override;
  find::PieceSpots Spots() const override { return {objectBefore.get(), objectAfter.get(), nullptr, nullptr}; }
};

}  // namespace oblenth
