// StageController3Drag: the Ferlith street diorama turns for a press above H div 5 while no object is dragged (the
// draggable objects point their stageController here, so the diorama holds still under a dragged object). The
// pointer is stored only at the press and after each turn step. Of its clear fields only gameClearCanvas is used:
// hidden at start; the outcome scenes end the game.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/render/virtual_camera.h"
#include "games/find/common/stage_controller.h"

namespace ferlith {

class StageController3Drag final : public find::StageControllerBase {
 public:
  engine::Ref<engine::GameObject> gameClearCanvas;              ///< hidden at start
  engine::Ref<engine::GameObject> objectContainer;              ///< not read
  engine::Ref<engine::GameObject> fingerObject;                 ///< not read
  engine::Ref<engine::VirtualCamera> playCamera;                ///< not read
  engine::Ref<engine::VirtualCamera> clearCamera;               ///< not read
  std::vector<engine::Ref<engine::GameObject>> objectsToCheck;  ///< not read
  int inactiveObjectCount = 0;                                  ///< not read

  StageController3Drag() : StageControllerBase(5) {}

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "StageController3Drag"; }

  BOOST_DESCRIBE_CLASS(StageController3Drag, (find::StageControllerBase),
                       (gameClearCanvas, objectContainer, fingerObject, playCamera, clearCamera, objectsToCheck,
                        inactiveObjectCount),
                       (), ())
};

}  // namespace ferlith
