// Internals shared by the content module's own .cpp files. Not for use outside engine/content.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/content/json.h"
#include "engine/content/json_text.h"
#include "engine/core/game_object.h"

namespace engine::content_internal {

/// A path as content files write it: relative to the content root when it lies inside, with '/' separators.
std::string NormalizePath(const std::string& path);
/// The file system path of a content path (absolute paths stay).
std::string FullPath(const std::string& path);
/// Whether a path that content names (a template, an asset, a scene of the build list) lies inside the content
/// folder once links are resolved; `fullPath` is then the resolved file system path to open.
bool InsideContent(const std::string& path, std::string& fullPath);
/// The message for a path that leads outside: "the <what> path "..." lies outside the content folder".
std::string OutsideContent(const char* what, const std::string& path);
/// Reads a whole file; false when it cannot be opened.
bool ReadFile(const std::string& fullPath, std::string& out);
/// Parses JSON text (see ParseJsonText).
Json ParseJson(const std::string& text);

/// Original object or component -> its copy.
using CopyMap = std::unordered_map<const Object*, Object*>;

/// Copies `original` and its subtree under `parent` (local poses kept; no "(Clone)"), filling `map`. Components of
/// unregistered types are skipped with an error logged. Call inside a construction guard, then RemapCopies.
/// `asTemplate` makes the copy a template root (a template built from another one).
GameObject* CopyTree(const GameObject& original, Transform* parent, CopyMap& map, bool asTemplate = false);
/// Remaps every reference of the copied components that points into the copied tree.
void RemapCopies(const CopyMap& map);

/// Resolves a template path for a reference field: the template root, loading it when needed. Null with `error`.
GameObject* ResolveTemplate(const std::string& path, std::string& error);
/// Loads an asset, throwing ContentError with the reason instead of logging. A path that content names
/// (`fromContent`) must lie inside the content folder; code may load from anywhere.
Asset* LoadAssetOrThrow(const std::string& path, bool fromContent = true);

/// Hands a reference its target: the object itself when it fits, else its first component that fits.
bool AssignToObject(GameObject& target, const std::function<bool(Object*)>& assign);
/// Short registered name of a wanted type ("PaperRoll", "GameObject").
std::string WantedName(const std::type_info& type);

/// Objects of a failed load: made inactive now (so no hook runs) and destroyed once no construction guard is open.
void Bury(GameObject* root);
/// Destroys buried objects when no construction guard is open.
void FlushBuried();

}  // namespace engine::content_internal
