/*
 * Runs a wash across frames by a few flags. OnTriggerEnter moves the pet from the player's stack
 * to animalSpot and sets isInteracting; Update then turns pointer input into turns or taps, and a
 * tap on dirt starts BrushAndCleanRoutine. That routine holds isBrushing, which pauses Update,
 * until Animal::RemoveDirt has taken the patch. Once Update sees isShowerComplete it calls
 * EndInteraction, which reverses the camera and player switches.
 */
#include "games/arcade/pet_salon/shower.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "games/arcade/pet_salon/pet_salon_player_controller.h"

namespace pet_salon {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
// Negative, so a drag to the right turns the pet by a negative angle: 50 pixels give -10 degrees.
constexpr float kTurnPerPixel = -0.2f;  // degrees
constexpr float kBrushStroke = 0.65f;   // world x of one stroke
constexpr int kBrushStrokes = 4;
constexpr const char* kFadeColor = "_BaseColor";

void SetHint(const Ref<GameObject>& hint, bool on) {
  if (hint) hint->SetActive(on);
}
}  // namespace

void Shower::Start() {
  playerController = engine::FindObjectOfType<PetSalonPlayerController>();
  if (!playerController) engine::Log::Error(kNoPlayer);
}

void Shower::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || !playerController) return;
  if (animalSpot && animalSpot->childCount() > 0) {
    engine::Log::Warning(kSpotTaken);
    return;
  }
  GameObject* top = playerController->GetAnimalFromStack();
  Animal* animal = top ? top->GetComponent<Animal>() : nullptr;
  // The pet is only looked at until every check has passed, so a refusal leaves the stack as it
  // was.
  if (!animal || animal->isShowerComplete) return;
  if (animal->animalSize != validSize) {
    engine::Log::Warning(kWrongSize);
    return;
  }
  if (!animalSpot) return;
  playerController->RemoveAnimalFromStack();
  PlaceAnimalAtSpot(top);
  playerController->set_enabled(false);
  SwitchCamera();
  currentAnimal = top;
  isInteracting = true;
  isDragging = false;
  pressSeen_ = false;
  SetHint(FingerUI, true);
}

void Shower::PlaceAnimalAtSpot(GameObject* animal) {
  engine::Transform& t = animal->transform();
  // Taken before the reparenting, which changes it. Dividing by the spot's scale below restores
  // the world size: a pet of 1 under a spot of 2 gets local scale 0.5. The spot's scale must
  // therefore be nonzero on every axis.
  const Vector3 worldScale = t.lossyScale();
  t.SetParent(nullptr, true);
  t.SetParent(animalSpot.get(), false);
  t.set_localPosition(Vector3::zero());
  t.set_rotation(animalSpot->rotation());
  const Vector3 spotScale = animalSpot->lossyScale();
  t.set_localScale({worldScale.x / spotScale.x, worldScale.y / spotScale.y, worldScale.z / spotScale.z});
  if (auto* body = animal->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  if (auto* collider = animal->GetComponent<engine::Collider>()) collider->set_enabled(true);
}

void Shower::SwitchCamera() {
  if (mainCamera) mainCamera->Priority = 0;
  if (showerCamera) showerCamera->Priority = 10;
}

void Shower::Update() {
  // Input is not read while brushing, so a press that begins then never sets pressSeen_ and its
  // release is no tap.
  if (!isInteracting || !currentAnimal || isBrushing) return;
  HandleMouseInput();
  auto* animal = currentAnimal ? currentAnimal->GetComponent<Animal>() : nullptr;
  if (animal && animal->isShowerComplete) EndInteraction();
}

void Shower::HandleMouseInput() {
  const Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    mouseDownPos = pointer;
    isDragging = false;
    pressSeen_ = true;
  } else if (engine::Input::GetMouseButton(0) && pressSeen_) {
    const float dx = pointer.x - mouseDownPos.x;
    // With a threshold of 30, moving from x 100 to 140 turns the pet by -8 degrees and makes 140
    // the new reference; the next turn needs x above 170 or below 110.
    if (std::abs(dx) > dragThreshold) {
      isDragging = true;
      RotateAnimal(dx);
      mouseDownPos = pointer;
    }
  }
  // A separate test, not another else branch, so a press and release within one frame still counts
  // as a tap. isDragging stays set until the next press, which keeps the release after a turn from
  // tapping.
  if (engine::Input::GetMouseButtonUp(0)) {
    if (pressSeen_ && !isDragging) PerformTapAction(pointer);
    pressSeen_ = false;
  }
}

void Shower::RotateAnimal(float dx) {
  if (currentAnimal) currentAnimal->transform().Rotate(Vector3::up(), dx * kTurnPerPixel, engine::Space::Self);
}

void Shower::PerformTapAction(Vector3 screenPoint) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit) || !hit.collider) return;
  // The collider's own object: a patch is a collider on the pet's body, whose object is the pet.
  GameObject& object = hit.collider->gameObject();
  engine::Log::Info("Ray hit: " + object.name());
  if (!object.GetComponent<Dirt>()) return;
  SetHint(FingerUI, false);
  StartRoutine(BrushAndCleanRoutine(&object, hit.point));
}

// Times the fades to the brush. With brushDuration 1, four strokes of 0.2 s make a total of 0.8 s,
// and a patch with three children gets four fades of 0.2 s. Without a brush the total is
// brushDuration itself.
engine::Routine Shower::BrushAndCleanRoutine(Ref<GameObject> dirt, Vector3 hitPoint) {
  isBrushing = true;
  Ref<GameObject> brush;
  engine::Tween stroke;
  float total = brushDuration;
  if (brushPrefab) {
    brush = engine::Instantiate(*brushPrefab, hitPoint + brushOffset, engine::Quaternion::Euler(85, 0, 30));
    if (brush) {
      // An even number of yoyo loops brings the brush back to where it began.
      stroke = Tweens::MoveX(brush->transform(), brush->transform().position().x + kBrushStroke, brushDuration / 5)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(kBrushStrokes, engine::LoopType::Yoyo);
      total = kBrushStrokes * brushDuration / 5;
    }
  }
  if (dirt) {
    // Collected as Refs up front, because the hierarchy may change while the fades are awaited.
    std::vector<Ref<GameObject>> children;
    for (engine::Transform* child : dirt->transform().children()) children.push_back(&child->gameObject());
    // The extra one is the patch itself, which also keeps the divisor above zero when there are no
    // children.
    const float each = total / static_cast<float>(children.size() + 1);
    for (const Ref<GameObject>& child : children) co_await FadeObject(child, each);
    co_await FadeObject(dirt, each);
  }
  // The fades and the stroke run on separate counts, so the brush is destroyed only after its
  // tween has ended.
  if (stroke.IsActive())
    co_await engine::Until([stroke] { return stroke.IsComplete() || !stroke.IsActive(); });
  else
    co_await engine::NextFrame();

  // The pet is looked up before RemoveDirt, which destroys the patch the search starts from.
  Animal* parent = dirt ? dirt->GetComponentInParent<Animal>() : nullptr;
  engine::Log::Info("parentAnimal: " + (parent ? parent->name() + " (" + parent->TypeName() + ")" : std::string()));
  if (parent)
    parent->RemoveDirt(dirt.get());
  else
    engine::Log::Warning(kNoParent);
  if (CleanEffect) engine::Instantiate(*CleanEffect, hitPoint, engine::Quaternion::identity());
  if (brush) engine::Destroy(brush.get());
  SetHint(FingerUI, true);
  // Lets Update run again; after the last patch it ends the wash and hides the hint just shown.
  isBrushing = false;
}

engine::Routine Shower::FadeObject(Ref<GameObject> target, float fadeTime) {
  if (!target) co_return;
  std::vector<Ref<engine::Material>> materials;
  for (auto* renderer : target->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (engine::Material* m = renderer->material()) materials.push_back(m);
  float elapsed = 0;
  // A fadeTime of zero or less skips the loop and leaves the alpha untouched.
  while (elapsed < fadeTime) {
    elapsed += engine::Time::deltaTime();
    // Clamped so a long last frame ends at exactly 0: 0.05 s into a 0.2 s fade gives 0.75, and
    // 0.23 s gives 0.
    const float alpha = 1 - engine::Mathf::Clamp01(fadeTime > 0 ? elapsed / fadeTime : 1.f);
    for (const Ref<engine::Material>& m : materials) {
      if (!m || !m->HasProperty(kFadeColor)) continue;
      // The colour is read back each frame so that only its alpha changes.
      engine::Color c = m->GetColor(kFadeColor);
      c.a = alpha;
      m->SetColor(kFadeColor, c);
    }
    co_await engine::NextFrame();
  }
}

void Shower::EndInteraction() {
  isInteracting = false;
  if (mainCamera) mainCamera->Priority = 10;
  if (showerCamera) showerCamera->Priority = 0;
  // Only the reference is dropped: the pet remains a child of animalSpot, so OnTriggerEnter
  // refuses another until it is taken away.
  currentAnimal = nullptr;
  SetHint(FingerUI, false);
  if (playerController) playerController->set_enabled(true);
}

ENGINE_REGISTER_COMPONENT(Shower)

}  // namespace pet_salon
