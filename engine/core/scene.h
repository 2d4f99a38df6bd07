// Scenes, the build list and scene loads.
//
// A scene is a set of root objects loaded from a scene file (see engine/content). Loads by build index or name are
// requests applied at the end of the frame (frame step 8): every object of the old scene is destroyed except those
// kept with DontDestroyOnLoad, then the new scene is loaded and awoken, and sceneLoaded fires. The engine logs one
// info line per load: "Loaded scene 'NAME' (build index N) at T s".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& name() const { return name_; }
  /// Index in the build list, or -1 for a scene opened from a file outside it.
  int buildIndex() const { return buildIndex_; }
  const std::string& path() const { return path_; }
  /// Root objects in order (pending destroys included until they go).
  std::vector<GameObject*> GetRootGameObjects() const;
  /// False while the scene's objects are being torn down (a scene load or the app's end), so that a component's
  /// OnDisable can tell a teardown from play.
  bool isLoaded() const { return !unloading_; }

 private:
  friend class SceneManager;
  friend class World;
  std::string name_;
  int buildIndex_ = -1;
  std::string path_;
  bool unloading_ = false;
};

struct BuildEntry {
  std::string name;  ///< scene name, "Quorvel"
  std::string path;  ///< file under content/, "scenes/Quorvel.json"
};

class SceneManager {
 public:
  /// Reads a scene file into the (empty) active scene; answers false with one clear message on failure, leaving
  /// nothing of the failed load behind. Set by the content module.
  using Loader = std::function<bool(const std::string& path, std::string& error)>;

  static Scene& GetActiveScene();
  /// Requests a load by build index; applied at the end of the frame. An index outside the list logs an error.
  static void LoadScene(int buildIndex);
  /// Requests a load by scene name (from the build list) or by a scene file path.
  static void LoadScene(const std::string& nameOrPath);
  /// Loads at once (the app and tests use it before the first frame). Answers false and sets error on failure.
  static bool LoadSceneNow(const std::string& nameOrIndexOrPath, std::string& error);
  static bool HasPendingLoad();
  /// Requested loads that failed (an index outside the build list, a scene that could not be read).
  static int failedLoads();

  static void set_buildList(std::vector<BuildEntry> entries);
  static const std::vector<BuildEntry>& buildList();
  static int sceneCountInBuildSettings() { return static_cast<int>(buildList().size()); }
  static void SetLoader(Loader loader);

  /// Fires after a scene is loaded and awoken (before its first frame).
  static Event<Scene&>& sceneLoaded();

  /// Internal: applies a pending load (frame step 8).
  static void ApplyPendingLoad();
  /// Forgets the active scene and any pending load (World::Reset does this).
  static void ResetForTests();
};

}  // namespace engine
