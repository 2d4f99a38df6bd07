// IceManager: the IcePuzzle scene's block list, the tap that sets a block off, and the end tests. After the
// first tap a stall test runs back to back: a window of `checkDuration` in which no block left the list ends the
// game; an empty list (tested late in each frame, before any stall test) clears it and puts the fossil on show.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "games/find/ice_puzzle/ice_block.h"

namespace ice_puzzle {

class IceManager final : public engine::Component {
 public:
  static constexpr const char* kClearText = "ステージクリア！";

  std::vector<engine::Ref<IceBlock>> iceBlocks;        ///< blocks still to burst
  engine::Ref<engine::GameObject> ObstacleObjectPrefab;  ///< placed where a block burst
  engine::Ref<engine::GameObject> fossilParts;         ///< moved and scaled at the clear
  engine::Ref<engine::GameObject> ClearCanvas;
  engine::Ref<engine::GameObject> ClearEffect;
  engine::Ref<engine::GameObject> GameOverCanvas;
  engine::Ref<engine::GameObject> GameOverEffect;
  engine::Ref<engine::GameObject> ProtoCaption;        ///< hidden at the first press
  bool isClicked = false;                              ///< a block has been tapped
  bool isGameCleared = false;
  bool isGameOver = false;
  bool isCheckingGameOver = false;
  std::int32_t lastIceBlockCount = 0;
  float checkDuration = 0.65f;                         ///< seconds of one stall test
  engine::Vector3 targetPosition;                      ///< world position of the fossil's show pose
  engine::Quaternion targetRotation = engine::Quaternion::identity();
  float moveAndRotateDuration = 1;
  engine::Vector3 targetScale{0.4f, 0.4f, 0.4f};       ///< first scale step of the fossil
  engine::Vector3 targetScale3{0.5f, 0.5f, 0.5f};      ///< final scale of the fossil
  engine::Vector3 originalFossilScale;                 ///< taken at start

  void UnregisterIceBlock(IceBlock* block);
  void RegisterIceBlock(IceBlock* block);
  /// Places the obstacle template at `position` after `delay` scaled seconds.
  void CreateObstacleAfterDelay(float delay, engine::Vector3 position);
  void GameOver();
  void GameClear();
  void CheckForGameOver();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  BOOST_DESCRIBE_CLASS(IceManager, (engine::Component),
                       (iceBlocks, ObstacleObjectPrefab, fossilParts, ClearCanvas, ClearEffect, GameOverCanvas,
                        GameOverEffect, ProtoCaption, isClicked, isGameCleared, isGameOver, isCheckingGameOver,
                        lastIceBlockCount, checkDuration, targetPosition, targetRotation, moveAndRotateDuration,
                        targetScale, targetScale3, GameOver, GameClear, CheckForGameOver),
                       (), ())

 private:
  engine::Routine ClearRoutine();
  engine::Routine StallTest();
  engine::Routine PlaceObstacle(float delay, engine::Vector3 position);
};

}  // namespace ice_puzzle
