/*
 * Finds its line renderer once, then copies two positions into it each frame.
 */
#include "kit/rope.h"

namespace kit {

void Rope::Start() {
  lineRenderer = GetComponent<engine::LineRenderer>();
  // Update writes points 0 and 1, so both must exist; a longer line keeps its length.
  if (lineRenderer && lineRenderer->positionCount() < 2) lineRenderer->set_positionCount(2);
}

void Rope::Update() {
  if (!lineRenderer) return;
  if (startPoint) lineRenderer->SetPosition(0, startPoint->position());
  if (playerPoint) lineRenderer->SetPosition(1, playerPoint->position());
}

ENGINE_REGISTER_COMPONENT(Rope)

}  // namespace kit
