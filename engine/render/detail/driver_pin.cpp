#include "engine/render/detail/driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace engine::render_detail {

namespace {

bool IsDriverModule(const std::string& path) {
  for (const char* part : {"/dri/", "libgallium", "libLLVM", "libEGL_mesa", "libGLX_mesa", "libglapi"})
    if (path.find(part) != std::string::npos) return true;
  return false;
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
