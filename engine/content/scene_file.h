// Scene and template files.
//
// A scene file is JSON: {"objects": [object...], "settings": {...}}; an object is
//   {"name": "Roll1", "tag": "Roll", "layer": "Default", "active": true,
//    "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],       (local pose; defaults 0, 0, 1)
//    "components": [{"type": "BoxCollider", "size": [1,1,1]}, ...],
//    "children": [object...]}
// or a template instance {"template": "templates/roll.json", "name": ..., pose..., "overrides": {...}}.
// A template file holds one object. A bad file (JSON error, unknown type or field, wrong value type, dangling
// reference) fails the whole load with one message naming the file, the object path and the field, and leaves
// nothing of it behind.
#pragma once

#include <string>

#include "engine/core/game_object.h"

namespace engine {

/// Loads a scene file (path under content/ or absolute) into the active scene. False with `error` set on failure.
bool LoadSceneFile(const std::string& path, std::string& error);
/// The root of a template file, loaded once and kept outside the scene; null with an error logged when bad.
GameObject* LoadTemplate(const std::string& path);
/// Reads content/build.json into the SceneManager's build list (and the layer names). False with `error` set.
bool LoadBuildList(std::string& error);

}  // namespace engine
