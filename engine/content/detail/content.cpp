#include "engine/content/detail/content.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/assets.h"
#include "engine/core/world.h"

namespace engine::content_internal {

namespace fs = std::filesystem;

std::string NormalizePath(const std::string& path) {
  fs::path p = fs::path(path).lexically_normal();
  if (p.is_absolute()) {
    fs::path root = fs::path(AssetDatabase::contentRoot()).lexically_normal();
    fs::path rel = p.lexically_relative(root);
    // With the root "/game/content", "/game/content/a/../b.wav" becomes "b.wav"; a path outside
    // it, such as "/game/x.wav", stays absolute.
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return p.generic_string();
  }
  std::string s = p.generic_string();
  while (s.rfind("./", 0) == 0) s.erase(0, 2);
  return s;
}

std::string FullPath(const std::string& path) {
  fs::path p(path);
  if (p.is_absolute()) return p.string();
  return (fs::path(AssetDatabase::contentRoot()) / p).string();
}

bool InsideContent(const std::string& path, std::string& fullPath) {
  // Resolve, then compare: "../", an absolute path and a link out of the folder all end up outside it.
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::absolute(AssetDatabase::contentRoot(), ec), ec);
  if (ec) return false;
  fs::path full = fs::weakly_canonical(root / fs::path(path), ec);
  if (ec) full = (root / fs::path(path)).lexically_normal();  // a name too long for the system: no such file
  const fs::path rel = full.lexically_relative(root);
  if (rel.empty() || *rel.begin() == ".." || rel == ".") return false;
  fullPath = full.string();
  return true;
}

std::string OutsideContent(const char* what, const std::string& path) {
  return std::string("the ") + what + " path \"" + Excerpt(path) + "\" lies outside the content folder";
}

bool ReadFile(const std::string& fullPath, std::string& out) {
  std::error_code ec;
  // Checked first because opening a directory as a stream can succeed on some systems.
  if (!fs::is_regular_file(fullPath, ec)) return false;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

Json ParseJson(const std::string& text) { return ParseJsonText(text); }

bool AssignToObject(GameObject& target, const std::function<bool(Object*)>& assign) {
  if (assign(&target)) return true;
  for (const auto& c : target.components())
    if (assign(c.get())) return true;
  return false;
}

std::string WantedName(const std::type_info& type) {
  if (const TypeInfo* info = Registry::Get().Find(type)) return info->name;
  return detail::ShortName(detail::Demangle(type.name()));
}

namespace {
std::vector<Ref<GameObject>>& buried() {
  static std::vector<Ref<GameObject>> b;
  return b;
}
}  // namespace

void Bury(GameObject* root) {
  if (!root) return;
  // Inside the construction guard this runs no hook, and the guard's end then skips the inactive tree.
  root->SetActive(false);
  buried().emplace_back(root);
}

void FlushBuried() {
  // Objects still listed by an open construction guard must live until it closes.
  if (World::Get().constructing() || buried().empty()) return;
  // The list is taken out first, so objects buried while these are destroyed go into a fresh list
  // and do not disturb the loop.
  auto list = std::move(buried());
  buried().clear();
  for (auto& r : list)
    if (GameObject* g = r.get()) DestroyImmediate(g);
}

}  // namespace engine::content_internal
