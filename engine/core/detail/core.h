// Internals shared by the core's own .cpp files. Not for use outside engine/core.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {
class Component;
class GameObject;
class Object;
class Transform;

namespace core_internal {

struct Clock {
  std::int64_t realMicros = 0;
  std::int64_t scaledMicros = 0;
  std::int64_t realDeltaMicros = 0;
  std::int64_t scaledDeltaMicros = 0;
  std::int64_t fixedMicros = 0;  // scaled time of the current/last physics step
  std::int64_t fixedStepMicros = 20000;
  std::int64_t levelLoadScaledMicros = 0;
  double realCarry = 0;
  double scaledCarry = 0;
  std::int64_t physicsAccumulator = 0;
  float timeScale = 1;
  int frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
  bool quitRequested = false;
};
Clock& clock();

// Routine scheduler
void ResumeFrameWaits();  // NextFrame, Seconds, RealSeconds and Until, in the order they were parked
void ResumePhysicsWaits();
void ResumeEndOfFrameWaits();
void DrainImmediate();
void ResetScheduler();

// Task scheduler
void ResumeTaskWaits();
void ResetTasks();

// Calls by name
void RunInvokes();
void CancelInvokes(const Component* c, const std::string* method);
bool HasInvoke(const Component* c, const std::string& method);
void ScheduleInvoke(Component* c, const std::string& method, double delay, double rate);
void ResetInvokes();
bool CallByName(Component& c, const std::string& method, const struct MethodArg* arg);

void ResetSceneManager();

/// Logs a failure caught inside `where`.
void LogFailure(const std::string& where, const std::exception_ptr& e);

std::string DescribeForLog(const char* hook, const Object* who);

template <class F>
inline void Guarded(const char* hook, const Object* who, F&& f) {
  try {
    f();
  } catch (...) {
    LogFailure(DescribeForLog(hook, who), std::current_exception());
  }
}

}  // namespace core_internal
}  // namespace engine
