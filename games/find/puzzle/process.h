// Process: the table's fill counter. Objects tagged "Draggable" that enter the table's trigger are counted while
// their centre stays inside the trigger's bounds; the label counts smoothly to the new percentage, and the clear
// shows on the frame the count reaches exactly 100 % (again on every return to 100).
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"

namespace puzzle {

class Process final : public engine::Component {
 public:
  std::int32_t draggableObject = 10;                        ///< objects that make 100 %
  std::vector<engine::Ref<engine::GameObject>> objectsInTable;  ///< counted, each once
  std::int32_t lastPercentComplete = 0;
  engine::Ref<engine::TextMesh> processText;
  engine::Ref<engine::GameObject> gameClearCanvas;
  engine::Ref<engine::GameObject> clearEffect;

  /// Percent of `count` out of `total` as the single-precision quotient times 100, truncated.
  static std::int32_t Percent(std::size_t count, std::int32_t total);
  /// Whether the object's world position lies inside the world bounds of the table's collider.
  bool IsObjectInCollider(const engine::GameObject& object) const;
  void UpdateObjectsInTable();
  void UpdateProcessText();
  void GameClear();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(Process, (engine::Component),
                       (draggableObject, lastPercentComplete, processText, gameClearCanvas, clearEffect), (), ())

 private:
  void WriteLabel(float value) const;
  engine::Tween labelCount_;
};

/// DragDrop: a plainer drag for scenes that do without Grabber: the object follows the ray's hit on the dragging
/// plane and, on release, sits at table height over a "PlacementArea" and lower anywhere else.
class DragDrop final : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;  ///< the main camera, taken at start
  engine::LayerMask draggingPlaneLayer;    ///< the layers of the dragging plane
  engine::Ref<engine::Component> placementArea;  ///< unused

  void Start() override;
  void Update() override;
  void OnMouseDown() override { pressed_ = true; }

  BOOST_DESCRIBE_CLASS(DragDrop, (engine::Component), (mainCamera, draggingPlaneLayer, placementArea), (), ())

 private:
  bool pressed_ = false;
};

}  // namespace puzzle
