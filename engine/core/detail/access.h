// Access to the private state of objects and components for the core's own .cpp files (their bookkeeping and
// lifecycle flags; game code reads only what component.h and game_object.h show).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/detail/routine_state.h"

namespace engine::detail {

struct ComponentAccess {
  static bool& awoken(Component* c) { return c->awoken_; }
  static bool& started(Component* c) { return c->started_; }
  static bool& enabledCalled(Component* c) { return c->enabledCalled_; }
  static bool& destroyed(Component* c) { return c->destroyed_; }
  static bool enabled(Component* c) { return c->enabled_; }
  static int& index(Component* c) { return c->worldIndex_; }
  static int& typeFile(Component* c) { return c->typeFile_; }
  static int& typeSlot(Component* c) { return c->typeSlot_; }
  static GameObject*& owner(Component* c) { return c->gameObject_; }
  static std::vector<std::shared_ptr<RoutineState>>& routines(Component* c) { return c->routines_; }
};

struct GameObjectAccess {
  static bool& pending(GameObject* g) { return g->pendingDestroy_; }
  static bool& inConstruction(GameObject* g) { return g->inConstruction_; }
  static bool& everActive(GameObject* g) { return g->everActive_; }
  static bool& isTemplate(GameObject* g) { return g->isTemplate_; }
  static int& index(GameObject* g) { return g->worldIndex_; }
  static Scene*& scene(GameObject* g) { return g->scene_; }
  static Transform*& transform(GameObject* g) { return g->transform_; }
  static std::vector<std::unique_ptr<Component>>& components(GameObject* g) { return g->components_; }
  static GameObject* New() { return new GameObject(); }
  static void RefreshActiveChain(GameObject* g) { g->RefreshActiveChain(); }
};

}  // namespace engine::detail
