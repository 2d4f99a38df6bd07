/*
 * Turns the engine's OnDisable call into a log line followed by an event that other components can
 * subscribe to.
 */
#include "games/find/oblenth/object_deactivator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace oblenth {

void ObjectDeactivator::OnDisable() {
  engine::Log::Info("ObjectDeactivator: Object has been deactivated - " + gameObject().name());
  OnDeactivated.Invoke();
}

ENGINE_REGISTER_COMPONENT(ObjectDeactivator)

}  // namespace oblenth
