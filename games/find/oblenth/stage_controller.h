// StageController: the Oblenth turntable, tray and clear. A press above H div 4 turns the broken model; a press in
// the bottom fifth (while no piece is dragged) scrolls the tray of parts along world x within [minX, maxX]; a press
// between the two lines starts nothing. Every listed object that carries an ObjectDeactivator counts once each time
// it goes inactive; when the count reaches the number listed (exactly), the play area and hand hint go, the view
// cuts to the clear camera, the model turns to its show pose with a bounce of scale and the clear canvas shows
// (1.05 s after). Input keeps running after the clear.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/render/virtual_camera.h"
#include "games/find/common/stage_controller.h"

namespace oblenth {

class StageController final : public find::StageControllerBase {
 public:
  engine::Ref<engine::Transform> objectsContainer;          ///< the tray that holds the parts
  float scrollSpeed = 0.03f;                                ///< world units of tray move per pixel
  float minX = -53.21f;                                     ///< lowest world x of the tray
  float maxX = 0;                                           ///< highest world x of the tray
  bool isScrolling = false;                                 ///< a tray scroll is in progress
  std::vector<engine::Ref<engine::GameObject>> objectsToCheck;  ///< objects whose deactivation counts
  int inactiveObjectCount = 0;                              ///< deactivations counted so far
  engine::Ref<engine::GameObject> gameClearCanvas;          ///< clear screen, hidden at start
  engine::Ref<engine::GameObject> objectContainer;          ///< play area (tray and parts), hidden at the clear
  engine::Ref<engine::GameObject> fingerObject;             ///< hand hint, hidden at the clear
  engine::Ref<engine::VirtualCamera> playCamera;            ///< play view
  engine::Ref<engine::VirtualCamera> clearCamera;           ///< clear view

  StageController() : StageControllerBase(4) {}

  /// Counts one deactivation and starts the clear at the listed number.
  void HandleObjectDeactivated();
  /// The play camera's object off, the clear camera's on.
  void SwitchToClearCamera();
  /// Turns the model to finalRotation with the scale bounce, then shows the clear canvas.
  void PlayClearAnimation();

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "StageController"; }

  BOOST_DESCRIBE_CLASS(StageController, (find::StageControllerBase),
                       (objectsContainer, scrollSpeed, minX, maxX, isScrolling, objectsToCheck, inactiveObjectCount,
                        gameClearCanvas, objectContainer, fingerObject, playCamera, clearCamera,
                        HandleObjectDeactivated, SwitchToClearCamera, PlayClearAnimation),
                       (), ())
};

}  // namespace oblenth
