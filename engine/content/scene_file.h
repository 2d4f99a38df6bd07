// Scene and template files: JSON under content/, read through the component registry (registry.h).
//
// A scene file (content/scenes/Quorvel.json):
//   {"objects": [object, ...],                   root objects, in order
//    "settings": {"key": value, ...}}            optional; keys registered with RegisterSceneSetting
// A template file (content/templates/paper_roll.json) is one object; its root is kept outside the scene.
//
// An object:
//   {"name": "Roll1",                             default "New Game Object" (a template root: the file's stem)
//    "tag": "Roll",                               default "Untagged"
//    "layer": "Default",                          a layer name (built in, or from build.json) or a number 0..31
//    "active": true,                              default true
//    "position": [x, y, z],                       local position, default [0, 0, 0]
//    "rotation": [ex, ey, ez] | [x, y, z, w],     local rotation: Euler degrees or a quaternion, default none
//    "scale": [x, y, z],                          local scale, default [1, 1, 1]
//    "components": [{"type": "PaperRoll", "enabled": false, "speed": 2, ...}, ...],
//    "children": [object, ...]}
// A component entry names a registered type by its short name ("PaperRoll") or, when two types share it, by its
// full name ("quorvel::PaperRoll"); every other key is one of its described fields (only what differs from the
// defaults). "enabled": false makes it start disabled (Awake still runs; OnEnable waits until it is enabled).
//
// A template instance is an object with "template" (the template file's path under content/); it is a copy of the
// template's tree, named as the template root unless "name" is given (no "(Clone)"), and may set:
//   "name", "tag", "layer", "active", "position", "rotation", "scale"     the copy root's own values
//   "components": [...], "children": [...]                               added to the copy root
//   "overrides": {"": {"PaperRoll": {"speed": 3}},                       "" (or ".") is the copy root
//                 "Body/Mesh": {"active": false, "MeshRenderer": {"color": "#FF0000"}}}
// An overrides key is a path of child names below the copy root; its value sets that object's "name", "tag",
// "layer", "active", "position", "rotation" or "scale", and, under a component type name, fields of the first
// component of exactly that type ("enabled" included). Templates may contain template instances.
//
// Field values (see registry.h for every kind): numbers, true/false, strings, arrays [x, y, z], colours
// [r, g, b(, a)] or "#RRGGBB(AA)", layer masks (number or ["Default", "Player"]), enumerators by name, and
// references:
//   "@/Board/Roll3"          an object of this file (first segment a root object; in a template file the template
//                            root); a component-typed field takes that object's first component of its type
//   "templates/roll.json"    a template root (or its first component of the field's type)
//   "assets/audio/pop.wav"   an asset (asset-typed fields only), loaded through AssetDatabase
//   null or ""               unset
// Object references resolve after every object of the file exists, so they may point forwards.
//
// Paths that content names (templates, assets, the scenes of build.json) lie inside the content folder: one that
// resolves outside it (an absolute path elsewhere, "../", a link out) fails the load. Objects nest at most
// kMaxObjectDepth levels through "children" in one file and kMaxInstanceDepth levels in all, each template instance or
// reference one level more.
//
// Loading runs inside World::BeginConstruction/EndConstruction: Awake and OnEnable run after every field of the
// file is set, in creation order. A bad file (JSON syntax error, unknown type or field, wrong value kind, dangling
// reference, missing or bad template) fails the whole load with one message naming the file, the object path and
// the field, e.g.
//   scenes/Bad.json: object 'Board/Roll3', component 'PaperRoll', field 'speed': expected a number, got "fast"
// and nothing of it stays (no hook of it runs).
//
// content/build.json: {"scenes": [{"name": "Launch", "path": "scenes/Launch.json"}, "scenes/Quorvel.json", ...],
//                      "layers": {"8": "Player", ...}}
// index 0 is the launch scene; an entry given as a plain path is named after the file's stem.
#pragma once

#include <functional>
#include <string>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace engine {

/// Loads a scene file (path under content/ or absolute) into the active scene. False with `error` set on failure.
/// SceneManager uses it as its loader (LoadScene / LoadSceneNow).
bool LoadSceneFile(const std::string& path, std::string& error);
/// The root of a template file (path under content/ or, from code, absolute), loaded once and kept outside the
/// scene; null with an error logged when bad. The templates and assets a file names lie inside content/.
GameObject* LoadTemplate(const std::string& path);
/// As LoadTemplate, with the failure given back instead of logged.
GameObject* LoadTemplate(const std::string& path, std::string& error);
/// Reads content/build.json into the SceneManager's build list (and the layer names). False with `error` set.
bool LoadBuildList(std::string& error);
/// Reads a build list file (path under content/ or absolute); LoadBuildList reads "build.json".
bool LoadBuildList(const std::string& path, std::string& error);

/// Reads one "settings" value of a scene file (throwing ContentError when it is wrong) and answers the action that
/// applies it; actions run only when the whole file loaded, before Awake.
using SceneSettingReader = std::function<std::function<void()>(const Json& value)>;
/// Registers a scene setting key (a module does this once, at start); an unregistered key fails the load.
void RegisterSceneSetting(const std::string& key, SceneSettingReader reader);

}  // namespace engine
