/*
 * Queues scene changes and carries them out later. LoadScene only records a target;
 * ApplyPendingLoad takes it and runs LoadSceneNow, which resolves it against the build list,
 * unloads the old objects, calls the loader and then tells the hooks and listeners. One static
 * state record is shared by all of this, and a loader must be set before any load can succeed.
 */
#include "engine/core/scene.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/detail/core.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace core_internal {
void RunSceneLoadedHooks();
}

namespace {
struct SceneState {
  Scene active;
  std::vector<BuildEntry> build;
  SceneManager::Loader loader;
  bool pending = false;
  std::string pendingTarget;
  Event<Scene&> loaded;
  int failedLoads = 0;
};
SceneState& state() {
  static SceneState s;
  return s;
}

// Accepts one to eight digits, so std::stoi can't overflow an int. "12" is read as a build index,
// while "-1" and "123456789" are treated as names.
bool IsInteger(const std::string& s) {
  if (s.empty()) return false;
  for (char ch : s)
    if (ch < '0' || ch > '9') return false;
  return s.size() < 9;
}
}  // namespace

// Scenes are matched by address, not by name or index, so a copy of a Scene does not stand in for
// the original.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* g : World::Get().Objects())
    if (!g->transform().parent() && g->scene() == this) out.push_back(g);
  return out;
}

Scene& SceneManager::GetActiveScene() { return state().active; }

// A bad index is counted and logged at once, and an earlier pending request stays queued.
void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    ++state().failedLoads;
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build list.");
    return;
  }
  state().pending = true;
  state().pendingTarget = std::to_string(buildIndex);
}

// There is one pending slot, so the last request before ApplyPendingLoad wins. The name is not
// checked until then.
void SceneManager::LoadScene(const std::string& nameOrPath) {
  state().pending = true;
  state().pendingTarget = nameOrPath;
}

int SceneManager::failedLoads() { return state().failedLoads; }

bool SceneManager::HasPendingLoad() { return state().pending; }

bool SceneManager::LoadSceneNow(const std::string& target, std::string& error) {
  RepeatedLog::FlushAll();  // what repeated in the old scene ends with it
  auto& s = state();
  int index = -1;
  std::string name, path;
  if (IsInteger(target)) {
    index = std::stoi(target);
    if (index < 0 || index >= static_cast<int>(s.build.size())) {
      error = "no scene with build index " + target + " (the build list has " + std::to_string(s.build.size()) +
              " scenes)";
      return false;
    }
  } else {
    // There is no early exit, so with duplicate names the last entry wins.
    for (std::size_t i = 0; i < s.build.size(); ++i)
      if (s.build[i].name == target) index = static_cast<int>(i);
    if (index < 0) {
      bool looksLikeFile = target.size() > 5 && target.substr(target.size() - 5) == ".json";
      if (!looksLikeFile) {
        error = "no scene named '" + target + "' in the build list";
        return false;
      }
      // A scene file outside the build list can still load: "levels/intro.json" gets the name
      // "intro" and keeps index -1.
      path = target;
      name = std::filesystem::path(target).stem().string();
      // A file that is in the build list keeps its index.
      for (std::size_t i = 0; i < s.build.size(); ++i)
        if (s.build[i].path == target || (std::filesystem::path(target).filename() ==
                                                  std::filesystem::path(s.build[i].path).filename() &&
                                              s.build[i].name == name))
          index = static_cast<int>(i);
    }
  }
  if (index >= 0) {
    name = s.build[index].name;
    path = s.build[index].path;
  }
  // Last check before anything changes: a failure up to here leaves the current scene's objects in
  // place.
  if (!s.loader) {
    error = "no scene loader is set";
    return false;
  }
  World::Get().UnloadSceneObjects();
  s.active.name_ = name;
  s.active.buildIndex_ = index;
  s.active.path_ = path;
  // Stamped before the loader runs, so code run during the load already sees the new start time.
  core_internal::clock().levelLoadScaledMicros = core_internal::clock().scaledMicros;
  // By now the old objects are unloaded and the active scene carries the new name; on failure the
  // hooks and listeners are not run.
  if (!s.loader(path, error)) return false;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", Time::realtimeSinceStartup());
  Log::Info("Loaded scene '" + name + "' (build index " + std::to_string(index) + ") at " + buf + " s");
  core_internal::RunSceneLoadedHooks();
  s.loaded.Invoke(s.active);
  return true;
}

void SceneManager::ApplyPendingLoad() {
  auto& s = state();
  if (!s.pending) return;
  // Cleared before loading, so a LoadScene call made during the load stays queued for the next
  // ApplyPendingLoad. Such a call overwrites pendingTarget, hence the copy below.
  s.pending = false;
  std::string target = s.pendingTarget;
  std::string error;
  if (!LoadSceneNow(target, error)) {
    ++s.failedLoads;
    Log::Error("Scene '" + target + "' couldn't be loaded: " + error);
  }
}

void SceneManager::set_buildList(std::vector<BuildEntry> entries) { state().build = std::move(entries); }
const std::vector<BuildEntry>& SceneManager::buildList() { return state().build; }
void SceneManager::SetLoader(Loader loader) { state().loader = std::move(loader); }
Event<Scene&>& SceneManager::sceneLoaded() { return state().loaded; }

// The build list and the loader are kept.
void SceneManager::ResetForTests() {
  auto& s = state();
  s.pending = false;
  s.pendingTarget.clear();
  s.failedLoads = 0;
  s.active.name_.clear();
  s.active.buildIndex_ = -1;
  s.active.path_.clear();
  s.active.unloading_ = false;
  s.loaded.Clear();
}

namespace core_internal {
void ResetSceneManager() { SceneManager::ResetForTests(); }
}  // namespace core_internal

}  // namespace engine
