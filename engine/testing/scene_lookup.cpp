/*
 * Finds objects by scanning the world's whole object list on each call; the single-object and
 * active queries are built on the list query.
 */
#include "engine/testing/scene_lookup.h"

#include "engine/core/world.h"

namespace engine::testing {

std::vector<GameObject*> FindSceneObjects(const std::string& nameOrPath) {
  std::string key = nameOrPath;
  // "@/A/B" and "/A/B" both become "A/B"; "/A" becomes "A", which has no slash left and so matches
  // by name at any depth.
  if (key.rfind("@/", 0) == 0) key.erase(0, 2);
  if (!key.empty() && key[0] == '/') key.erase(0, 1);
  const bool isPath = key.find('/') != std::string::npos;
  std::vector<GameObject*> out;
  if (key.empty()) return out;
  for (GameObject* g : World::Get().Objects()) {
    if (g->IsPendingDestroy()) continue;
    if (isPath ? g->transform().Path() == key : g->name() == key) out.push_back(g);
  }
  return out;
}

GameObject* FindSceneObject(const std::string& nameOrPath) {
  auto all = FindSceneObjects(nameOrPath);
  for (GameObject* g : all)
    if (g->activeInHierarchy()) return g;
  return all.empty() ? nullptr : all.front();
}

bool IsSceneObjectActive(const std::string& nameOrPath) {
  GameObject* g = FindSceneObject(nameOrPath);
  return g && g->activeInHierarchy();
}

}  // namespace engine::testing
