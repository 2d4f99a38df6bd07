/*
 * Supplies the frame rate setting, the screen-line test and the turn formula shared by the stage
 * controllers.
 */
#include "games/find/common/stage_controller.h"

#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace find {

void StageControllerBase::Start() { engine::Application::set_targetFrameRate(60); }

int StageControllerBase::ScreenLine(int divisor) { return engine::Screen::height() / divisor; }

bool StageControllerBase::PressStartsTurn(engine::Vector3 pointer) const {
  return pointer.y > static_cast<float>(ScreenLine(turnLineDivisor_));
}

// Does not store the pointer: the caller must update lastMousePosition, or the same move is
// applied again. At speed 0.1, 50 px to the right gives -5 degrees.
void StageControllerBase::TurnStep(engine::Transform& target, engine::Vector3 pointer) const {
  const float degrees = -(pointer.x - lastMousePosition.x) * rotationSpeed;
  target.Rotate(engine::Vector3::up(), degrees, engine::Space::World);
}

}  // namespace find
