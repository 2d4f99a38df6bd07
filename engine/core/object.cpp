/*
 * Gives each object a fresh id and a shared life record, whose pointer is cleared at destruction
 * so that outstanding Refs test false.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : id_(nextId++), life_(std::make_shared<detail::Life>()) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

std::string Object::TypeName() const {
  // typeid of *this names the most derived type; engine::Object is then cut to Object.
  std::string full = detail::Demangle(typeid(*this).name());
  auto pos = full.rfind("::");
  return pos == std::string::npos ? full : full.substr(pos + 2);
}

namespace detail {
std::string Demangle(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string s = (status == 0 && out) ? out : mangled;
  std::free(out);
  return s;
}
}  // namespace detail

}  // namespace engine
