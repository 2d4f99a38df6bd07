#include "engine/render/detail/driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace engine::render_detail {

namespace {

// GLVND and its vendor libraries (libGL, libGLX, libEGL, libOpenGL, libGLdispatch, *_mesa), the DRI and gallium
// drivers and the LLVM they compile with.
bool IsDriverModule(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  for (const char* prefix : {"libGL", "libEGL", "libOpenGL", "libglapi", "libgallium", "libLLVM"})
    if (name.rfind(prefix, 0) == 0) return true;
  return path.find("/dri/") != std::string::npos;
}

}  // namespace

void PinLoadedGlDriver() {
  std::vector<std::string> modules;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name && IsDriverModule(info->dlpi_name))
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &modules);
  // RTLD_NOLOAD only adds a reference to a module already in; RTLD_NODELETE keeps it for good.
  for (const auto& m : modules) dlopen(m.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace engine::render_detail
