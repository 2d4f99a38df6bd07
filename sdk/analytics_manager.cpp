/*
 * Fans each analytics call out to a list of closures kept per operation. SetAction appends one
 * closure to every list, and each facade method then runs its own list through CallAll for events
 * or AskAll for queries. The lists are static and change only in SetAction and ResetForTests, so
 * an adapter bound twice receives each event twice.
 */
#include "sdk/analytics_manager.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Veltra::SDKManagement::Runtime {

namespace {
// Calls every binding over a snapshot, so a binding that adds another does not disturb the loop.
template <class Fns, class... Args>
void CallAll(const Fns& fns, const Args&... args) {
  const Fns snapshot = fns;
  for (const auto& fn : snapshot) fn(args...);
}

// Asks every binding in order, each answer overwriting the one before: with two adapters answering
// "a" then "b" the result is "b". An empty list leaves the optional empty, which a caller can tell
// from an empty string.
template <class R, class Fns, class... Args>
std::optional<R> AskAll(const Fns& fns, const Args&... args) {
  std::optional<R> answer;
  // The copy also keeps the running closures alive should one of them clear the list; a binding
  // added during the loop is first asked at the next call.
  const Fns snapshot = fns;
  for (const auto& fn : snapshot) answer = fn(args...);
  return answer;
}
}  // namespace

void AnalyticsManager::SetAction(AnalyticsSDKAdapter* analyticsSDKAdapter) {
  // One handle is made from the raw pointer and copied by value into every closure, since they run
  // long after this call has returned.
  engine::Ref<AnalyticsSDKAdapter> a(analyticsSDKAdapter);
  _design.push_back([a](const std::string& name) { a->DesignEvent(name); });
  _start.push_back([a](std::int32_t stageNum) { a->StartEvent(stageNum); });
  _complete.push_back([a](std::int32_t stageNum) { a->CompleteEvent(stageNum); });
  _failed.push_back([a](std::int32_t stageNum) { a->FailedEvent(stageNum); });
  // Stage events by name have lists of their own; the closure's parameter type selects the
  // adapter's string overload instead of the numeric one.
  _startS.push_back([a](const std::string& name) { a->StartEvent(name); });
  _completeS.push_back([a](const std::string& name) { a->CompleteEvent(name); });
  _failedS.push_back([a](const std::string& name) { a->FailedEvent(name); });
  _setCustomDimension01.push_back([a](const std::string& d) { a->SetCustomDimension01(d); });
  _setCustomDimension02.push_back([a](const std::string& d) { a->SetCustomDimension02(d); });
  _setCustomDimension03.push_back([a](const std::string& d) { a->SetCustomDimension03(d); });
  _getRemoteConfigsValueAsString.push_back(
      [a](const std::string& key) { return a->GetRemoteConfigsValueAsString(key); });
  // The default travels on to the adapter, which alone applies it; the facade never answers it
  // itself.
  _getRemoteConfigsValueAsString2.push_back([a](const std::string& key, const std::string& defaultValue) {
    return a->GetRemoteConfigsValueAsString(key, defaultValue);
  });
  _isRemoteConfigsReady.push_back([a] { return a->IsRemoteConfigsReady(); });
  _getRemoteConfigsContentAsString.push_back([a] { return a->GetRemoteConfigsContentAsString(); });
}

void AnalyticsManager::DesignEvent(const std::string& name) { CallAll(_design, name); }
void AnalyticsManager::StartEvent(std::int32_t stageNum) { CallAll(_start, stageNum); }
void AnalyticsManager::FailedEvent(std::int32_t stageNum) { CallAll(_failed, stageNum); }
void AnalyticsManager::CompleteEvent(std::int32_t stageNum) { CallAll(_complete, stageNum); }
void AnalyticsManager::StartEvent(const std::string& name) { CallAll(_startS, name); }
void AnalyticsManager::FailedEvent(const std::string& name) { CallAll(_failedS, name); }
void AnalyticsManager::CompleteEvent(const std::string& name) { CallAll(_completeS, name); }
void AnalyticsManager::SetCustomDimension01(const std::string& customDimension) {
  CallAll(_setCustomDimension01, customDimension);
}
void AnalyticsManager::SetCustomDimension02(const std::string& customDimension) {
  CallAll(_setCustomDimension02, customDimension);
}
void AnalyticsManager::SetCustomDimension03(const std::string& customDimension) {
  CallAll(_setCustomDimension03, customDimension);
}

std::optional<std::string> AnalyticsManager::GetRemoteConfigsValueAsString(const std::string& key) {
  return AskAll<std::string>(_getRemoteConfigsValueAsString, key);
}
std::optional<std::string> AnalyticsManager::GetRemoteConfigsValueAsString(const std::string& key,
                                                                            const std::string& defaultValue) {
  return AskAll<std::string>(_getRemoteConfigsValueAsString2, key, defaultValue);
}
// With several adapters the last one decides: true followed by false answers false.
bool AnalyticsManager::IsRemoteConfigsReady() { return AskAll<bool>(_isRemoteConfigsReady).value_or(false); }
std::optional<std::string> AnalyticsManager::GetRemoteConfigsContentAsString() {
  return AskAll<std::string>(_getRemoteConfigsContentAsString);
}

// Must clear every list that SetAction fills; a list left out would carry its bindings past a
// reset.
void AnalyticsManager::ResetForTests() {
  _design.clear();
  _start.clear();
  _failed.clear();
  _complete.clear();
  _startS.clear();
  _failedS.clear();
  _completeS.clear();
  _setCustomDimension01.clear();
  _setCustomDimension02.clear();
  _setCustomDimension03.clear();
  _getRemoteConfigsValueAsString.clear();
  _getRemoteConfigsValueAsString2.clear();
  _isRemoteConfigsReady.clear();
  _getRemoteConfigsContentAsString.clear();
}

namespace {
// Tests start every process-wide state fresh with the engine's reset.
[[maybe_unused]] const bool resetRegistered = [] {
  // The initialiser of this otherwise unread constant runs during static initialisation, which
  // registers the handler without any explicit call.
  engine::World::AddResetHandler(&AnalyticsManager::ResetForTests);
  return true;
}();
}  // namespace

}  // namespace Veltra::SDKManagement::Runtime
