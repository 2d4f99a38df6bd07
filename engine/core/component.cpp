/*
 * Answers a component's questions about itself through its game object, and passes enabling, timed
 * calls and routines on to the world and the schedulers. A component without an object still keeps
 * its own enabled flag and name. The routines it starts stay in its own list, which is what lets
 * it stop them later or when it is destroyed.
 */
#include "engine/core/component.h"

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/detail/core.h"
#include "engine/core/detail/routine_state.h"
#include "engine/core/detail/world_dispatch.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedErrors(LogLevel::Error);
}  // namespace


Component::Component() = default;
// Handles may still share a routine's state after this, so each one is stopped rather than just
// dropped; otherwise it could resume with a dead owner.
Component::~Component() {
  for (auto& r : routines_) r->Stop();
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

// The flag changes before the world is told, so hooks run from there already see the new value.
// Setting the same value again does nothing.
void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_) detail::WorldDispatch::OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::TypeName() const { return Object::TypeName(); }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }
void Component::set_name(std::string n) {
  if (gameObject_)
    gameObject_->set_name(std::move(n));
  else
    Object::set_name(std::move(n));
}

RoutineHandle Component::StartRoutine(Routine routine) {
  auto state = routine.release();
  if (!state) return {};
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
    repeatedErrors.Write("Routine couldn't be started because the game object '" + (gameObject_ ? gameObject_->name() : "") +
               "' is inactive!");
    // The routine was already taken out of its wrapper, so its coroutine frame is released here
    // without running a step.
    state->Stop();
    return {};
  }
  // Ended routines are dropped only here, so the list may hold dead entries between starts.
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return !s->alive(); });
  state->owner = this;
  state->started = true;
  // Listed before its first step, so a StopAllRoutines call made inside that step finds it too.
  routines_.push_back(state);
  state->Resume();
  core_internal::DrainImmediate();
  return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  ENGINE_ASSERT(!handle.state() || handle.state()->worldEpoch == detail::WorldEpoch(),
                "a routine handle was used after its world was reset");
  if (auto& s = handle.state()) s->Stop();
}

void Component::StopAllRoutines() {
  // The list is moved out first because freeing a frame runs the destructors of its locals, which
  // may change routines_ during the loop.
  auto list = std::move(routines_);
  routines_.clear();
  for (auto& r : list) r->Stop();
}

void Component::Invoke(const std::string& method, float delay) {
  core_internal::ScheduleInvoke(this, method, delay, -1);
}
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  core_internal::ScheduleInvoke(this, method, delay, rate);
}
void Component::CancelInvoke() { core_internal::CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& method) { core_internal::CancelInvokes(this, &method); }
bool Component::IsInvoking(const std::string& method) const { return core_internal::HasInvoke(this, method); }

void Component::SendMessage(const std::string& method) const {
  auto& comps = gameObject_->components();
  // Goes by index and rereads the size, since a called method may add components and move the
  // vector's storage.
  for (std::size_t i = 0; i < comps.size(); ++i) core_internal::CallByName(*comps[i], method, nullptr);
}
void Component::SendMessage(const std::string& method, const MethodArg& arg) const {
  auto& comps = gameObject_->components();
  for (std::size_t i = 0; i < comps.size(); ++i) core_internal::CallByName(*comps[i], method, &arg);
}

}  // namespace engine
