// Enable hooks of the components that make the mesh: each one joins or leaves the bake's sources.
#include "engine/content/registry.h"
#include "engine/nav/detail/nav_world.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_mesh_walkable.h"

namespace engine {

using nav_internal::NavWorld;

void NavMeshSurface::OnEnable() { NavWorld::Get().AddSource(this); }
void NavMeshSurface::OnDisable() { NavWorld::Get().RemoveSource(this); }
void NavMeshWalkable::OnEnable() { NavWorld::Get().AddSource(this); }
void NavMeshWalkable::OnDisable() { NavWorld::Get().RemoveSource(this); }
void NavMeshObstacle::OnEnable() { NavWorld::Get().AddSource(this); }
void NavMeshObstacle::OnDisable() { NavWorld::Get().RemoveSource(this); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::NavMeshSurface)
ENGINE_REGISTER_COMPONENT(engine::NavMeshWalkable)
ENGINE_REGISTER_COMPONENT(engine::NavMeshObstacle)
