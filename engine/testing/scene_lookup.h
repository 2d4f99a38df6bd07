// Finding objects of the current scene by name or path, inactive ones included, for tests and the app's
// --until-active. A name matches any object of that name; a path "A/B/C" (a leading "/" or "@/" is ignored)
// matches the object at that path from a root. Objects waiting for their end-of-frame destroy are skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine::testing {

/// Every live object matching `nameOrPath`, in creation order (active or not, kept-alive objects included).
std::vector<GameObject*> FindSceneObjects(const std::string& nameOrPath);
/// The first active match, else the first inactive one; null when nothing matches.
GameObject* FindSceneObject(const std::string& nameOrPath);
/// Whether some match is active in the hierarchy.
bool IsSceneObjectActive(const std::string& nameOrPath);

}  // namespace engine::testing
