// ObjectPieceDrag: a Ferlith draggable object (the family's piece drag, games/find/common/piece_drag.h) with a right
// spot and a wrong one, both shown only while the object is dragged. Each spot's after object starts an outcome
// scene; after a right drop the object stays active with its renderer off.
#pragma once

#include <boost/describe.hpp>

#include "engine/content/registry.h"
#include "games/find/common/piece_drag.h"

namespace ferlith {

class ObjectPieceDrag final : public find::PieceDrag {
 public:
  engine::Ref<engine::GameObject> objectBefore1;     ///< the right spot; its collider is the target trigger
  engine::Ref<engine::GameObject> objectAfter1;      ///< shown after a right drop
  engine::Ref<engine::GameObject> objectBeforeFail;  ///< the wrong spot; its collider is the fail trigger
  engine::Ref<engine::GameObject> objectAfterFail;   ///< shown after a wrong-spot drop

  std::string TypeName() const override { return "ObjectPieceDrag"; }

  BOOST_DESCRIBE_CLASS(ObjectPieceDrag, (find::PieceDrag),
                       (objectBefore1, objectAfter1, objectBeforeFail, objectAfterFail), (), ())

 protected:
  const find::PieceDragSettings& Settings() const override;
  find::PieceSpots Spots() const override {
    return {objectBefore1.get(), objectAfter1.get(), objectBeforeFail.get(), objectAfterFail.get()};
  }
};

}  // namespace ferlith
