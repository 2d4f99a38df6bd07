/*
 * Imitates the SDK with one process-wide SdkState. Each operation goes through Record, which logs
 * it and appends it to the call list. Init then throws, stays silent or starts a coroutine that
 * marks the SDK initialised after a delay and runs the callback. Reset, also run as a World reset
 * handler, raises the generation so that a coroutine started earlier finishes without effect.
 */
#include "engine/platform/facebook_sdk.h"

#include <cstdint>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/world.h"

namespace engine {

namespace {

constexpr double kDefaultInitDelay = 0.2;

struct SdkState {
  std::vector<FacebookSdk::Call> calls;
  double initDelay = kDefaultInitDelay;
  bool failOnInit = false;
  bool neverCompletes = false;
  bool initialized = false;
  std::uint64_t generation = 0;  // bumped by Reset so a pending completion of an earlier run is dropped
};

SdkState& state() {
  static SdkState s;
  return s;
}

[[maybe_unused]] const bool registered = [] {
  World::AddResetHandler([] { FacebookSdk::Reset(); });
  return true;
}();

void Record(std::string name, std::string args) {
  // The log line is built before the strings are moved into the call list.
  Log::Info(std::string(FacebookSdk::kLogPrefix) + name + (args.empty() ? "" : " " + args));
  state().calls.push_back({std::move(name), std::move(args)});
}

const char* BoolText(bool b) { return b ? "True" : "False"; }

std::string ListText(const std::vector<std::string>& items) {
  std::string s = "[";
  for (std::size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i];
  return s + "]";
}

Task<void> CompleteLater(double seconds, std::uint64_t generation, std::function<void()> onInitialized) {
  co_await Delay(seconds);
  // A Reset during the wait makes the numbers differ, so the old run neither marks the new state
  // initialised nor calls back.
  if (generation != state().generation) co_return;
  state().initialized = true;
  Log::Info(std::string(FacebookSdk::kLogPrefix) + "Init completed");
  if (onInitialized) World::Guard("Facebook SDK init callback", onInitialized);
}

}  // namespace

void FacebookSdk::Init(std::function<void()> onInitialized) {
  SdkState& s = state();
  Record("Init", "");
  if (s.failOnInit) {
    // Cleared before the throw, so the failure happens once and a retry can go through.
    s.failOnInit = false;
    throw std::runtime_error("Facebook SDK initialisation failed");
  }
  if (s.neverCompletes) return;
  // Delay and generation are taken now; changing the delay later does not affect a completion
  // already waiting.
  CompleteLater(s.initDelay, s.generation, std::move(onInitialized));
}

bool FacebookSdk::IsInitialized() { return state().initialized; }
void FacebookSdk::ActivateApp() { Record("ActivateApp", ""); }
void FacebookSdk::SetAutoLogAppEventsEnabled(bool on) { Record("SetAutoLogAppEventsEnabled", BoolText(on)); }
void FacebookSdk::SetAdvertiserIDCollectionEnabled(bool on) {
  Record("SetAdvertiserIDCollectionEnabled", BoolText(on));
}
void FacebookSdk::SetDataProcessingOptions(const std::vector<std::string>& options) {
  Record("SetDataProcessingOptions", ListText(options));
}
void FacebookSdk::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int st) {
  Record("SetDataProcessingOptions", ListText(options) + " " + std::to_string(country) + " " + std::to_string(st));
}

void FacebookSdk::SetInitDelaySeconds(double s) { state().initDelay = s < 0 ? 0 : s; }
double FacebookSdk::initDelaySeconds() { return state().initDelay; }
void FacebookSdk::SetFailOnInit(bool fail) { state().failOnInit = fail; }
void FacebookSdk::SetNeverCompletes(bool never) { state().neverCompletes = never; }
// The reference is to the live list, so later calls show up in it and Reset empties it.
const std::vector<FacebookSdk::Call>& FacebookSdk::calls() { return state().calls; }

void FacebookSdk::Reset() {
  SdkState& s = state();
  // Saved before the state is overwritten: going back to 0 would let a completion started under
  // generation 0 pass its check.
  const std::uint64_t next = s.generation + 1;
  s = SdkState{};
  s.generation = next;
}

}  // namespace engine
