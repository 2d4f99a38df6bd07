// Assets and resource folders.
//
// Assets are files under content/: JSON assets ({"type": "FaceBookInitializer", ...fields}) of registered asset
// types, and binary ones whose loader is registered by extension (".wav" clips, ".ttf" fonts). Each is loaded once
// and kept for the process. A resource folder is a folder under content/resources/ ("Initialize", "Privacy", "Ads",
// "Analytics"); LoadAll answers every asset of a type (derived types included) found in it, in file-name order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/registry.h"

namespace engine {

class AssetDatabase {
 public:
  /// The content root (default: the source tree's content/; the app may set another).
  static const std::string& contentRoot();
  static void set_contentRoot(std::string dir);
  /// Loads (or finds) the asset at `path` under the content root; null with an error logged when missing or bad.
  static Asset* Load(const std::string& path);
  template <class T>
  static T* Load(const std::string& path) {
    return dynamic_cast<T*>(Load(path));
  }
  /// Loader for binary assets by extension (".wav"); answers the asset or throws ContentError.
  using BinaryLoader = std::function<std::unique_ptr<Asset>(const std::string& fullPath)>;
  static void RegisterLoader(const std::string& extension, BinaryLoader loader);
  /// Adds an asset made in code under a path (tests, built-in assets).
  static Asset* Add(const std::string& path, std::unique_ptr<Asset> asset);
};

class Resources {
 public:
  /// Every asset of type T (or derived) in content/resources/<folder>/, in file-name order.
  template <class T>
  static std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (Asset* a : LoadAllAssets(folder))
      if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
  }
  static std::vector<Asset*> LoadAllAssets(const std::string& folder);
};

}  // namespace engine
