// The argument of a call by name (SendMessage), a small variant of the kinds the games pass.
#pragma once

#include <string>
#include <variant>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

struct MethodArg {
  std::variant<std::monostate, bool, int, float, std::string, Vector3, Object*> value;

  MethodArg() = default;
  MethodArg(bool v) : value(v) {}
  MethodArg(int v) : value(v) {}
  MethodArg(float v) : value(v) {}
  MethodArg(std::string v) : value(std::move(v)) {}
  MethodArg(const char* v) : value(std::string(v)) {}
  MethodArg(Vector3 v) : value(v) {}
  MethodArg(Object* v) : value(v) {}
};

class Component;
/// How calls by name reach a component's described methods; the content registry installs it.
using MethodCaller = bool (*)(Component& target, const std::string& method, const MethodArg* arg);
void SetMethodCaller(MethodCaller caller);

}  // namespace engine
