/*
 * Runs component methods by name, at once or after a delay, through one installed MethodCaller.
 * ScheduleInvoke parks calls in a shared list with due times in scaled microseconds, and
 * RunInvokes fires those that are due. Cancelling only marks an entry; RunInvokes removes marked
 * entries and those with dead targets after its loop.
 */
#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/detail/core.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedWarnings(LogLevel::Warning);
}  // namespace

namespace core_internal {
MethodCaller& caller();
}
void SetMethodCaller(MethodCaller c) { core_internal::caller() = c; }
}  // namespace engine

namespace engine::core_internal {

namespace {
struct PendingInvoke {
  Ref<Component> target;
  std::string method;
  std::int64_t due;
  std::int64_t rateMicros;  // < 0: once
  int parkedFrame;
  bool cancelled = false;
};
std::vector<PendingInvoke>& invokes() {
  static std::vector<PendingInvoke> v;
  return v;
}
}  // namespace

MethodCaller& caller() {
  static MethodCaller c = nullptr;
  return c;
}

// The flag starts false and is set only by a completed call, so the result is false with no caller
// installed or when the caller reports no match.
bool CallByName(Component& c, const std::string& method, const MethodArg* arg) {
  if (!caller()) return false;
  bool called = false;
  Guarded(method.c_str(), &c, [&] { called = caller()(c, method, arg); });
  return called;
}

void ScheduleInvoke(Component* c, const std::string& method, double delay, double rate) {
  auto& clk = clock();
  // Adding 0.5 rounds to the nearest microsecond: 0.25 s becomes 250000. A negative rate means
  // once, and a zero rate is raised to 1 so that a repeating call always moves forward.
  invokes().push_back({Ref<Component>(c), method, clk.scaledMicros + static_cast<std::int64_t>(delay * 1e6 + 0.5),
                       rate < 0 ? -1 : std::max<std::int64_t>(1, static_cast<std::int64_t>(rate * 1e6 + 0.5)),
                       clk.frameCount});
}

void CancelInvokes(const Component* c, const std::string* method) {
  // Entries are marked, not erased, because this may run from a method that RunInvokes is calling
  // and erasing would shift its index.
  for (auto& i : invokes())
    if (i.target.raw() == c && (!method || i.method == *method)) i.cancelled = true;
}

bool HasInvoke(const Component* c, const std::string& method) {
  return std::any_of(invokes().begin(), invokes().end(), [&](const PendingInvoke& i) {
    return !i.cancelled && i.target.raw() == c && i.target && i.method == method;
  });
}

void RunInvokes() {
  auto& list = invokes();
  if (list.empty()) return;
  auto& clk = clock();
  // Index loop: invoked methods may schedule more.
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k].cancelled || !list[k].target) continue;
    // A call never runs in the frame that scheduled it, even with zero delay. This also stops a
    // method that reschedules itself from looping within one pass.
    if (clk.frameCount <= list[k].parkedFrame || clk.scaledMicros < list[k].due) continue;
    Component* c = list[k].target.get();
    // The target and name are copied out because the call may grow the list and move its entries.
    // One-shot entries are marked before the call, so HasInvoke no longer reports them inside it.
    std::string method = list[k].method;
    if (list[k].rateMicros < 0) {
      list[k].cancelled = true;
    } else {
      list[k].due += list[k].rateMicros;
      // Missed repeats are dropped, not replayed. With a rate of 0.1 s, due at 1.0 and now at
      // 1.35, the next due time 1.1 has passed, so it becomes 1.45.
      if (list[k].due <= clk.scaledMicros) list[k].due = clk.scaledMicros + list[k].rateMicros;
    }
    if (!CallByName(*c, method, nullptr))
      repeatedWarnings.Write("Trying to Invoke method: " + c->TypeName() + "." + method + " couldn't be called.");
  }
  std::erase_if(list, [](const PendingInvoke& i) { return i.cancelled || !i.target; });
}

void ResetInvokes() { invokes().clear(); }

}  // namespace engine::core_internal
