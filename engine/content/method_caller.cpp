// Routes the core's calls by name (SendMessage, Invoke) to the methods each type describes.
#include "engine/content/registry.h"
#include "engine/core/messages.h"

namespace engine {
namespace {

bool CallViaRegistry(Component& target, const std::string& method, const MethodArg* arg) {
  const TypeInfo* info = Registry::Get().Find(typeid(target));
  return info && info->call && info->call(target, method, arg);
}

[[maybe_unused]] const bool installed = (SetMethodCaller(&CallViaRegistry), true);

}  // namespace
}  // namespace engine
