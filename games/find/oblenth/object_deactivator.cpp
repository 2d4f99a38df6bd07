#include "games/find/oblenth/object_deactivator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace oblenth {

void ObjectDeactivator::OnDisable() {
  // A scene load or the app's end tears every object down; that is no part going away in play.
  const engine::Scene* scene = gameObject().scene();
  if (scene && !scene->isLoaded()) return;
  engine::Log::Info("ObjectDeactivator: Object has been deactivated - " + gameObject().name());
  OnDeactivated.Invoke();
}

ENGINE_REGISTER_COMPONENT(ObjectDeactivator)

}  // namespace oblenth
