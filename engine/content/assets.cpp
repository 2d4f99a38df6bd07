/*
 * Loads assets by path, keeps them in one shared store that owns them, and hands out raw pointers.
 * Every load goes through LoadAssetOrThrow: normalize the path, look in the store, read the file
 * by its extension, store the result, then run OnLoaded. JSON files are read by ReadJsonAsset,
 * which may load further assets while it fills fields; other files go to the loader registered for
 * their extension, so loaders must be registered before the first such load. A world reset
 * destroys the stored assets, and pointers obtained earlier then dangle.
 */
#include "engine/content/assets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "engine/content/detail/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#ifndef VELTRA_SOURCE_DIR
// Must be a string literal, because the store joins it to "/content" at compile time. The fallback
// makes the root relative to the working directory.
#define VELTRA_SOURCE_DIR "."
#endif

namespace engine {

namespace fs = std::filesystem;
using content_internal::FullPath;
using content_internal::NormalizePath;

namespace {

struct AssetStore {
  std::string root = VELTRA_SOURCE_DIR "/content";
  std::map<std::string, std::unique_ptr<Asset>> assets;  // by content path
  std::map<std::string, AssetDatabase::BinaryLoader> loaders;  // by lower-case extension with its dot
  std::set<std::string> loading;  // JSON assets being read (a cycle of references fails instead of recursing)
};

// Built on first use, so RegisterLoader can be called from another unit's static initializer
// whatever the order of initialization.
AssetStore& store() {
  static AssetStore s;
  return s;
}

// "Clip.WAV" gives ".wav". The lambda takes unsigned char because std::tolower is undefined for
// negative char values.
std::string LowerExtension(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

// Reads one JSON asset's fields; object references can only name templates.
class AssetLoadContext : public LoadContext {
 public:
  // A template reference met while reading fields, kept until they have all been read.
  struct Deferred {
    std::string path;
    const std::type_info* wanted;
    std::function<bool(Object*)> assign;
    std::string where;
  };

  void DeferObject(const std::string& path, const std::type_info& wanted,
                   std::function<bool(Object*)> assign) override {
    if (!path.empty() && path[0] == '@')
      throw ContentError("an asset cannot refer to scene objects (\"" + Excerpt(path) + "\")");
    // The field path is joined now: the stack in `fields` has unwound by the time ResolveDeferred
    // needs it for a message.
    deferred.push_back({path, &wanted, std::move(assign), Join()});
  }
  // Re-enters the store in the middle of a read. If a.json names b.json and b.json names a.json,
  // the second request for a.json finds it in `loading` and throws.
  Object* LoadAsset(const std::string& path, const std::type_info&) override {
    return content_internal::LoadAssetOrThrow(path);
  }
  void PushField(const std::string& s) override { fields.push_back(s); }
  void PopField() override { fields.pop_back(); }

  // Offers each template's root to the field first, then its components in order; the first that
  // fits is taken.
  void ResolveDeferred() {
    for (auto& d : deferred) {
      std::string error;
      GameObject* root = content_internal::ResolveTemplate(d.path, error);
      if (!root) throw ContentError(d.where + ": " + error);
      if (!content_internal::AssignToObject(*root, d.assign))
        throw ContentError(d.where + ": template \"" + Excerpt(d.path) + "\" has no " +
                           content_internal::WantedName(*d.wanted));
    }
  }

  std::vector<std::string> fields;
  std::vector<Deferred> deferred;

 private:
  // Fields "a" and "b" give "a: b", outermost first.
  std::string Join() const {
    std::string s;
    for (const auto& f : fields) s += (s.empty() ? "" : ": ") + f;
    return s;
  }
};

// `path` is the content path (messages, the asset's own path), `fullPath` the file to read.
std::unique_ptr<Asset> ReadJsonAsset(const std::string& path, const std::string& fullPath) {
  std::string text;
  if (!content_internal::ReadFile(fullPath, text)) throw ContentError("no asset file \"" + Excerpt(path) + "\"");
  const std::string shown = Excerpt(path, kMaxPathQuoted);
  Json j;
  try {
    j = content_internal::ParseJson(text);
  } catch (const ContentError& e) {
    throw ContentError(shown + ": " + e.what());
  }
  if (!j.is_object()) throw ContentError(shown + ": expected an object {\"type\": ..., fields}");
  auto type = j.find("type");
  if (type == j.end() || !type->is_string()) throw ContentError(shown + ": missing \"type\" (the asset type name)");
  const std::string typeName = type->get<std::string>();
  const TypeInfo* info = Registry::Get().Find(typeName);
  if (!info) {
    throw ContentError(shown + ": " + (Registry::Get().IsAmbiguous(typeName) ? "ambiguous" : "unknown") +
                       " asset type '" + Excerpt(typeName) + "'");
  }
  if (!info->isAsset) throw ContentError(shown + ": '" + Excerpt(typeName) + "' is not an asset type");
  std::unique_ptr<Object> made = info->create();
  // Two pointers hold the same object until made.release() below. If the cast fails, `asset` is
  // null and `made` still frees the object when the throw unwinds.
  std::unique_ptr<Asset> asset(dynamic_cast<Asset*>(made.get()));
  if (!asset) throw ContentError(shown + ": '" + Excerpt(typeName) + "' is not an asset type");
  made.release();
  asset->set_path(path);
  // The file stem is only the default; a "name" in the JSON replaces it.
  asset->set_name(Stem(path));
  if (auto n = j.find("name"); n != j.end()) {
    if (!n->is_string()) throw ContentError(shown + ": field 'name': expected a string, got " + Quoted(*n));
    asset->set_name(n->get<std::string>());
  }
  AssetLoadContext ctx;
  try {
    info->read(*asset, j, ctx);
    ctx.ResolveDeferred();
  } catch (const ContentError& e) {
    throw ContentError(shown + ": " + e.what());
  }
  return asset;
}

// The content root and the registered loaders survive a reset, so assets can be loaded again
// afterwards.
void ClearAssets() { store().assets.clear(); }

[[maybe_unused]] const bool resetRegistered = [] {
  World::AddResetHandler(ClearAssets);
  return true;
}();

}  // namespace

namespace content_internal {

Asset* LoadAssetOrThrow(const std::string& rawPath, bool fromContent) {
  AssetStore& s = store();
  if (rawPath.empty()) throw ContentError("empty asset path");
  if (rawPath[0] == '@') throw ContentError("expected an asset path, got the object path \"" + Excerpt(rawPath) + "\"");
  // One spelling per file: "./a.json" and "a.json" share an entry, so they yield the same pointer.
  const std::string path = NormalizePath(rawPath);
  // Comes before any file check, so an asset put in the store by Add needs no file on disk.
  if (auto it = s.assets.find(path); it != s.assets.end()) return it->second.get();
  const std::string shown = Excerpt(path);
  if (s.loading.count(path)) throw ContentError("asset \"" + shown + "\" refers back to itself");
  // For a path named by content, InsideContent replaces this with the link-resolved path, so the
  // file opened is the one that was checked.
  std::string fullPath = FullPath(path);
  if (fromContent && !content_internal::InsideContent(path, fullPath))
    throw ContentError(content_internal::OutsideContent("asset", path));

  std::unique_ptr<Asset> asset;
  const std::string ext = LowerExtension(path);
  if (ext == ".json") {
    s.loading.insert(path);
    try {
      asset = ReadJsonAsset(path, fullPath);
    } catch (...) {
      // Without this, a failed read would leave the path marked, and the next attempt would report
      // a cycle instead of the real error.
      s.loading.erase(path);
      throw;
    }
    s.loading.erase(path);
  } else {
    auto loader = s.loaders.find(ext);
    if (loader == s.loaders.end())
      throw ContentError("no loader for \"" + Excerpt(ext) + "\" assets (\"" + shown + "\")");
    // The error_code form keeps file system errors from being thrown as exceptions that handlers
    // of ContentError would miss.
    std::error_code ec;
    if (!fs::is_regular_file(fullPath, ec)) throw ContentError("no asset file \"" + shown + "\"");
    try {
      asset = loader->second(fullPath);
    } catch (const ContentError& e) {
      throw ContentError(Excerpt(path, kMaxPathQuoted) + ": " + e.what());
    }
    if (!asset) throw ContentError(Excerpt(path, kMaxPathQuoted) + ": the loader made no asset");
    asset->set_path(path);
    // A name set by the loader wins over the file stem.
    if (asset->name().empty()) asset->set_name(Stem(path));
  }
  Asset* raw = asset.get();
  // Stored before OnLoaded runs, so a hook that loads the same path gets this asset instead of
  // starting a second read.
  s.assets[path] = std::move(asset);
  World::Guard("OnLoaded", [raw] { raw->OnLoaded(); });
  return raw;
}

}  // namespace content_internal

const std::string& AssetDatabase::contentRoot() { return store().root; }

// Trailing slashes go, but a lone "/" stays. Assets already in the store are kept under their old
// keys.
void AssetDatabase::set_contentRoot(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  store().root = std::move(dir);
}

// Passes false for `fromContent`, so code may name a file outside the content folder.
Asset* AssetDatabase::Load(const std::string& path) {
  try {
    return content_internal::LoadAssetOrThrow(path, false);
  } catch (const ContentError& e) {
    Log::Error(std::string("Asset couldn't be loaded: ") + e.what());
    return nullptr;
  }
}

void AssetDatabase::RegisterLoader(const std::string& extension, BinaryLoader loader) {
  std::string ext = extension;
  if (!ext.empty() && ext[0] != '.') ext = "." + ext;
  // A bare ".wav" counts as a file name without an extension, hence the "x": "WAV" becomes ".WAV",
  // then "x.WAV", then ".wav". Registering an extension again replaces its loader; one for ".json"
  // is not consulted, as that branch comes first.
  store().loaders[LowerExtension("x" + ext)] = std::move(loader);
}

// Takes ownership and destroys any asset already stored at that path, so pointers to the old one
// dangle. OnLoaded is not called here.
Asset* AssetDatabase::Add(const std::string& path, std::unique_ptr<Asset> asset) {
  if (!asset) return nullptr;
  const std::string p = NormalizePath(path);
  asset->set_path(p);
  if (asset->name().empty()) asset->set_name(Stem(p));
  Asset* raw = asset.get();
  store().assets[p] = std::move(asset);
  return raw;
}

std::vector<Asset*> Resources::LoadAllAssets(const std::string& folder) {
  AssetStore& s = store();
  std::string prefix = NormalizePath("resources/" + folder);
  // The closing slash keeps "resources/Ads" from also matching "resources/AdsExtra/x.json" in the
  // store scan below.
  if (prefix.back() != '/') prefix += '/';
  std::set<std::string> paths;  // sorted: file-name order, subfolders by their path
  std::error_code ec;
  const fs::path dir = FullPath(prefix);
  if (fs::is_directory(dir, ec)) {
    // Subfolders are included. An error ends the walk quietly, keeping the paths found so far.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string rel = prefix + fs::path(it->path()).lexically_relative(dir).generic_string();
      const std::string ext = LowerExtension(rel);
      // Files of other kinds are passed over instead of being logged as failed loads.
      if (ext == ".json" || s.loaders.count(ext)) paths.insert(rel);
    }
  }
  // Adds assets that exist only in the store; the set drops those also found on disk.
  for (const auto& [p, a] : s.assets)
    if (p.rfind(prefix, 0) == 0) paths.insert(p);

  std::vector<Asset*> out;
  // Works from the collected paths because loading inserts into s.assets. A bad asset is logged
  // and left out, and the rest still load.
  for (const auto& p : paths) {
    try {
      out.push_back(content_internal::LoadAssetOrThrow(p));
    } catch (const ContentError& e) {
      Log::Error(std::string("Asset couldn't be loaded: ") + e.what());
    }
  }
  return out;
}

}  // namespace engine
