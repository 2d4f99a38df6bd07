/*
 * Registers the test types by name and adds a loader for ".tbin" files, both through static
 * initialisation, so the tests need no setup call. It also holds what Linker records when it
 * wakes.
 */
#include "content_test_types.h"

#include <cstdio>

namespace content_test {

void Linker::Awake() {
  // Awake copies the values as they are now, so a test can later tell what was already set when
  // the hook ran.
  awakeSpeed = speed;
  awakeSawTarget = static_cast<bool>(target);
  awakeSawPartner = static_cast<bool>(partner);
  awakened().push_back(gameObject().transform().Path());
}

std::vector<std::string>& Linker::awakened() {
  static std::vector<std::string> list;
  return list;
}

ENGINE_REGISTER_COMPONENT(Probe)
ENGINE_REGISTER_COMPONENT(Linker)
ENGINE_REGISTER_COMPONENT(a::Twin)
ENGINE_REGISTER_COMPONENT(b::Twin)
ENGINE_REGISTER_ASSET(TestClip)
ENGINE_REGISTER_ASSET(LoudClip)
ENGINE_REGISTER_ASSET(NoteAsset)

}  // namespace content_test

namespace {
// ".tbin" test clips: the length is the file's size in bytes.
[[maybe_unused]] const bool tbinLoader = [] {
  engine::AssetDatabase::RegisterLoader(".tbin", [](const std::string& fullPath) {
    std::string bytes;
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) throw engine::ContentError("cannot open");
    char buf[256];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    auto clip = std::make_unique<content_test::TestClip>();
    clip->length = static_cast<float>(bytes.size());
    return std::unique_ptr<engine::Asset>(std::move(clip));
  });
  // The value itself has no use; initialising it is what runs the registration.
  return true;
}();
}  // namespace
