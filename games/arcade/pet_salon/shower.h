// Shower: the washing station of Pet Salon for one pet size.
//
// Walking into its trigger with an unwashed pet of its size on top of the stack puts the pet on the shower's place
// (world size kept, kinematic, collider on), switches the player's component off and raises the shower camera over
// the play camera. While the wash runs (and no brushing), a press followed by a sideways move of more than
// dragThreshold pixels turns the pet by -0.2 degrees per pixel about its own up axis (each step measured from the
// last), and a release of a press that did not turn the pet taps: a ray from the main camera through the point
// takes the hit collider's own object, and a dirt patch there is brushed (the brush strokes 4 times over 4/5 of
// brushDuration) while the patch's children and then the patch fade out one after the other, each over an equal
// share of that time, on each renderer's own material copy; then the patch is removed from its pet. The last patch
// ends the wash in the same frame: cameras back, player on again. The washed pet stays on the place until the
// player walks into it.
//
// Only presses that begin during the wash count: the finger that steered the player in is still down when the
// wash starts, and its release is no tap and its hold no turn.
#pragma once

#include <vector>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/render/virtual_camera.h"
#include "games/arcade/pet_salon/animal.h"

namespace pet_salon {

class PetSalonPlayerController;

class Shower final : public engine::Component {
 public:
  static constexpr const char* kNoPlayer = "PetSalonPlayerController がシーン内に見つかりません。";
  static constexpr const char* kSpotTaken = "AnimalSpotに既に動物がいます。新しい動物を配置できません。";
  static constexpr const char* kWrongSize = "サイズが一致していないため、このシャワーに動物を設置できません。";
  static constexpr const char* kNoParent = "parentAnimalがnullです。DirtがAnimalの子階層か確認してください。";

  /// @name Fields
  ///@{
  engine::Ref<engine::Transform> animalSpot;     ///< where the pet stands while washed
  engine::Ref<engine::VirtualCamera> mainCamera;
  engine::Ref<engine::VirtualCamera> showerCamera;
  engine::Ref<engine::GameObject> FingerUI;      ///< hand hint shown while the player may tap
  engine::Ref<engine::GameObject> CleanEffect;   ///< made where a patch was cleaned
  engine::Ref<engine::GameObject> brushPrefab;
  float brushDuration = 1;                       ///< base time of one brushing, seconds
  engine::Vector3 brushOffset;                   ///< brush offset from the tapped point
  AnimalSize validSize = AnimalSize::Small;
  float dragThreshold = 30;                      ///< pixels of sideways move per turn step
  engine::Ref<PetSalonPlayerController> playerController;  ///< found by a scene search at start
  engine::Ref<engine::GameObject> currentAnimal;
  bool isInteracting = false;
  bool isBrushing = false;
  engine::Vector3 mouseDownPos;
  bool isDragging = false;
  ///@}

  void PlaceAnimalAtSpot(engine::GameObject* animal);
  void SwitchCamera();
  void HandleMouseInput();
  /// Turns the pet by dx x -0.2 degrees about its own up axis.
  void RotateAnimal(float dx);
  void PerformTapAction(engine::Vector3 screenPoint);
  engine::Routine BrushAndCleanRoutine(engine::Ref<engine::GameObject> dirt, engine::Vector3 hitPoint);
  /// Fades the "_BaseColor" alpha of every renderer under `target` (own copies) from 1 to 0 over `fadeTime`.
  engine::Routine FadeObject(engine::Ref<engine::GameObject> target, float fadeTime);
  void EndInteraction();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(Shower, (engine::Component),
                       (animalSpot, mainCamera, showerCamera, FingerUI, CleanEffect, brushPrefab, brushDuration,
                        brushOffset, validSize, dragThreshold, playerController, currentAnimal, isInteracting,
                        isBrushing, mouseDownPos, isDragging, EndInteraction),
                       (), ())

 private:
  bool pressSeen_ = false;  // the current press began during the wash
};

}  // namespace pet_salon
