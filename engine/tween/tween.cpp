/*
 * Plays the tweens. Once a frame the manager passes scaled or real time to each listed tween; the
 * tween spends its delay, then moves its playhead, works out the loop and eased progress, has its
 * subclass write the value and runs the callbacks crossed. Sequence items share that playhead step
 * but are driven by their sequence. Death is only a mark: the end of the outermost update frees
 * the dead, so the list must own a core before a handle is given out. Handles hold weak
 * references, so calls on a freed tween do nothing or answer a default.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/detail/tween_state.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedWarnings(LogLevel::Warning);
}  // namespace

namespace tween_internal {

namespace {

// Logs a failure caught around a getter or setter the way the engine logs callback failures.
void LogCaught(const char* where, std::exception_ptr e) {
  World::Guard(where, [&] { std::rethrow_exception(e); });
}

}  // namespace

// ---- Core ---------------------------------------------------------------------------------------------------

void Core::Fire(const std::function<void()>& fn) {
  if (!fn) return;
  // Callbacks nest: an OnUpdate that kills its own tween runs OnKill inside it. Restoring the old
  // value instead of writing false keeps SetCallback aware that the outer one still runs.
  const bool wasFiring = firing;
  firing = true;
  World::Guard("tween callback", fn);
  firing = wasFiring;
}

void Core::SetCallback(Slot s, std::function<void()> fn) {
  if (!callbacks) callbacks = std::make_unique<Callbacks>();
  std::function<void()>& slot = callbacks->slots[s];
  // The slot may be the function running right now; keep the old one alive until the update ends.
  if (firing && slot) {
    callbacks->replaced.push_back(std::move(slot));
    // Compact empties `replaced`, and it runs only when the list is marked dirty.
    Manager::Get().MarkDirty();
  }
  slot = std::move(fn);
}

// Time beyond the delay is played in the same frame. With a delay of 0.5, 0.4 already waited and a
// dt of 0.3, about 0.2 goes to GoTo. Until then GoTo is not reached, so no start value is read and
// OnStart has not run.
void Core::Advance(float dt) {
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  GoTo(elapsed + dt, true);
}

// Plays an odd Yoyo loop by mirroring the progress before the curve, so the curve itself runs in
// reverse: u = 0.25 is evaluated at 0.75. False means Apply threw and the tween is dead. True does
// not promise a live tween, since Apply may kill it (an orphaned sequence does), so callers check
// alive() as well.
inline bool Core::Render(int loopIndex, float u) {
  const bool backward = loopType == LoopType::Yoyo && (loopIndex & 1);
  const float e = EvaluateEase(ease, backward ? 1.f - u : u, overshoot, period);
  try {
    Apply(e, loopIndex, u);
  } catch (...) {
    LogCaught("tween setter", std::current_exception());
    if (alive()) Die(true);
    return false;
  }
  return true;
}

// The order is start-up, OnStart, value, OnUpdate, OnStepComplete, completion. Any callback may
// kill the tween, hence the alive() check after each one. For a duration of 2 and 3 loops, t = 5
// gives loop index 2 at u = 0.5 with 2 loops done.
bool Core::GoTo(double t, bool fire) {
  if (!alive()) return false;
  // Every way of playing (a frame, a sequence's loop rewind, a kill with completion) ends here first, so a tween
  // never writes to an object that is gone: it dies quietly instead.
  if (TargetLost()) {
    Die(true);
    return false;
  }
  const double total = Total();
  if (t < 0) t = 0;
  if (t > total) t = total;
  if (!startedUp) {
    // Set before OnStart runs, so a sequence already refuses new items from its own OnStart.
    startedUp = true;
    try {
      Startup();
    } catch (...) {
      LogCaught("tween start", std::current_exception());
      Die(true);
      return false;
    }
  }
  if (fire && !startFired) {
    startFired = true;
    Fire(kStart);
    if (!alive()) return false;
  }
  int loopIndex;
  float u;
  int doneLoops;
  const bool atEnd = t >= total;
  // The end belongs to the last loop at u = 1. Dividing would give the start of a loop that does
  // not exist: a duration of 2 with 3 loops at t = 6 would be index 3, u = 0. A zero duration also
  // comes here, which keeps it out of the divisions below.
  if (duration <= 0 || atEnd) {
    loopIndex = loops < 0 ? completedLoops : loops - 1;
    u = 1;
    doneLoops = loops < 0 ? completedLoops + 1 : loops;
  } else {
    // t >= 0 here, so truncation is the floor (and spares a libm call per tween per frame). The progress is
    // worked out for the loop under way alongside the loop index, so the two divisions need not wait on each
    // other; it is redone in the rare frame that crosses into another loop.
    const int guess = completedLoops;
    // With a duration of 2 and 1 loop completed, t = 3 gives 0.5 and the guess holds. At t = 4.5
    // the guess gives 1.25, but the index is 2, so it is redone as 0.25.
    double within = (t - static_cast<double>(guess) * duration) / duration;
    loopIndex = static_cast<int>(t / duration);
    if (loopIndex != guess) within = (t - static_cast<double>(loopIndex) * duration) / duration;
    u = static_cast<float>(within);
    doneLoops = loopIndex;
  }
  elapsed = t;
  // Apply has no parameter for this; a sequence reads it there to decide whether its items and
  // callbacks fire.
  fireNow = fire;
  if (!Render(loopIndex, u)) return false;
  if (!alive()) return false;
  if (fire) {
    Fire(kUpdate);
    if (!alive()) return false;
  }
  // One long frame can cross several loops: a duration of 0.1 played to 0.35 runs OnStepComplete
  // three times, though the value is applied once. The count is stored first, so each of those
  // calls reads 3. Moving backwards makes `steps` negative and runs none.
  const int steps = doneLoops - completedLoops;
  completedLoops = doneLoops;
  if (fire)
    for (int i = 0; i < steps; ++i) {
      Fire(kStepComplete);
      if (!alive()) return false;
    }
  if (!atEnd) {
    // A sequence playing backwards can take an item off its end; clearing the flag lets it
    // complete again.
    complete = false;
    return true;
  }
  if (complete) return true;
  complete = true;
  // A stand-alone tween dies on completion. An item stays alive, because its sequence may rewind
  // and replay it.
  if (!parent) {
    FinishCompletion();
    return false;
  }
  if (fire) Fire(kComplete);
  return alive();
}

void Core::FinishCompletion() {
  complete = true;
  // No longer alive, so a Kill from inside OnComplete is ignored, but not yet Dead, so Die below
  // still goes through and runs OnKill once.
  state = State::Completing;
  Fire(kComplete);
  Die(true);
}

void Core::Kill(bool completeFirst) {
  if (!alive()) return;
  if (!completeFirst) {
    Die(true);
    return;
  }
  // Counts any remaining delay as spent.
  delayElapsed = delay;
  if (loops >= 0) {
    GoTo(Total(), true);
    if (alive()) FinishCompletion();
    return;
  }
  // Endless: finish the loop under way.
  if (!startedUp) GoTo(0, true);
  if (!alive()) return;
  // There is no total to jump to, so the current loop is drawn at its end. This bypasses GoTo, so
  // OnUpdate and OnStepComplete do not run for the jump.
  if (Render(completedLoops, 1.f) && alive()) FinishCompletion();
}

void Core::Rewind() {
  if (!startedUp || !alive()) return;
  GoTo(0, false);
  // For a zero-length tween time 0 is also the end, so GoTo leaves the flag set and the sequence
  // would skip the item on its next loop.
  complete = false;
}

void Core::Die(bool notify) {
  if (state == State::Dead) return;
  // Changed before OnKill runs, so a kill from within that callback returns at once instead of
  // recursing.
  state = State::Dead;
  Manager::Get().MarkDirty();
  if (notify) Fire(kKill);
}

// ---- Manager ------------------------------------------------------------------------------------------------

Manager& Manager::Get() {
  // Built on first use, so the frame hook and reset handler are registered once, when the first
  // tween is made or looked up.
  static Manager m;
  return m;
}

Manager::Manager() {
  FrameLoop::AddHook(FramePhase::Tweens, 0, [] { Get().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  World::AddResetHandler([] { Get().Clear(); });
}

void Manager::Add(std::shared_ptr<Core> core) { list_.push_back(std::move(core)); }

void Manager::Update(float scaledDt, float realDt) {
  // A count, not a flag, because a callback may run another update inside this one. Only the
  // outermost pass compacts; erasing in an inner one would shift entries under the outer loop's
  // index.
  ++updating_;
  // Tweens made during this pass wait for the next frame.
  const std::size_t n = list_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Memory-bound: fetch the records a few tweens ahead, then what they point at.
    if (i + 8 < n) __builtin_prefetch(list_[i + 8].get());
    if (i + 4 < n) {
      const Core* ahead = list_[i + 4].get();
      __builtin_prefetch(ahead->targetLife.get());
      __builtin_prefetch(ahead->prefetchHint);
    }
    Core* c = list_[i].get();
    // Items of a sequence stay listed until the next Compact and must not be advanced twice.
    // Paused tweens are passed over before the target check, so one whose target is gone stays
    // listed until it is resumed or killed.
    if (c->state != State::Alive || c->parent || c->paused) continue;
    // A tween still waiting out its delay does not reach the check in GoTo, so it is ended here.
    if (c->TargetLost()) {
      c->Die(true);
      continue;
    }
    c->Advance(c->realTime ? realDt : scaledDt);
  }
  --updating_;
  if (dirty_ && updating_ == 0) Compact();
}

void Manager::Compact() {
  // Cleared first, so a tween that dies while the dropped ones are destroyed marks the list for
  // another pass.
  dirty_ = false;
  for (auto& c : list_)
    if (c->callbacks) c->callbacks->replaced.clear();
  // Moving the dead out first keeps their destructors (and captured state) off the list while it is edited.
  std::vector<std::shared_ptr<Core>> dropped;
  // The stable partition preserves creation order, which is the update order. Adopted tweens leave
  // here too; their sequence holds the remaining reference.
  auto keep = std::stable_partition(list_.begin(), list_.end(),
                                    [](const std::shared_ptr<Core>& c) { return c->alive() && !c->parent; });
  dropped.assign(std::make_move_iterator(keep), std::make_move_iterator(list_.end()));
  list_.erase(keep, list_.end());
  dropped.clear();
}

void Manager::Clear() {
  std::vector<std::shared_ptr<Core>> old;
  // Swapped out first, so a tween made by a destructor goes into the new list. Setting the state
  // directly, not through Die, is what keeps OnKill from running.
  old.swap(list_);
  for (auto& c : old) c->state = State::Dead;
  dirty_ = false;
  old.clear();
}

// ---- Generic value tweens -----------------------------------------------------------------------------------

namespace {

template <class T>
T LerpValue(const T& a, const T& b, float e) {
  // Not clamped, since Back and Elastic leave [0, 1]: from 10 to 20, e = 1.1 gives 21.
  return a + (b - a) * e;
}
template <>
Color LerpValue(const Color& a, const Color& b, float e) {
  return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}
// For Color arguments these plain overloads are preferred to the templates of the same name.
Color Add(const Color& a, const Color& b) { return a + b; }
Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
template <class T> T Add(const T& a, const T& b) { return a + b; }
template <class T> T Sub(const T& a, const T& b) { return a - b; }
Color Mul(const Color& a, float k) { return a * k; }
template <class T> T Mul(const T& a, float k) { return a * k; }

template <class T>
class ValueCore final : public Core {
 public:
  ValueCore(std::function<T()> g, std::function<void(T)> s, T e) : get(std::move(g)), set(std::move(s)), end(e) {}
  std::function<T()> get;
  std::function<void(T)> set;
  T start{}, end, to{};

 protected:
  void Startup() override {
    start = get();
    // Relative makes `end` an offset: a start of 5 and an end of 3 play to 8.
    to = relative ? Add(start, end) : end;
  }
  void Apply(float e, int loopIndex, float) override {
    T v = LerpValue(start, to, e);
    // Incremental loops each add the whole change again: from 0 to 10, loop index 2 at e = 0.5
    // gives 5 + 20 = 25.
    if (int inc = Increments(loopIndex)) v = Add(v, Mul(Sub(to, start), static_cast<float>(inc)));
    set(v);
  }
};

class AlphaCore final : public Core {
 public:
  AlphaCore(std::function<Color()> g, std::function<void(Color)> s, float e)
      : get(std::move(g)), set(std::move(s)), end(e) {}
  std::function<Color()> get;
  std::function<void(Color)> set;
  float start = 0, end, to = 0;

 protected:
  void Startup() override {
    start = get().a;
    to = relative ? start + end : end;
  }
  void Apply(float e, int loopIndex, float) override {
    // Read anew each time, so changes others make to red, green and blue survive; only alpha is
    // replaced.
    Color c = get();
    c.a = start + (to - start) * (e + static_cast<float>(Increments(loopIndex)));
    set(c);
  }
};

// Has zero length, so the first step after the delay is already its end and Apply makes the call.
// A rewind also applies, and `called` keeps that from calling again.
class CallCore final : public Core {
 public:
  explicit CallCore(std::function<void()> f) : fn(std::move(f)) {}
  std::function<void()> fn;

 protected:
  void Apply(float, int, float) override {
    if (called) return;
    called = true;
    Fire(fn);
  }

 private:
  bool called = false;
};

template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  auto c = std::make_shared<ValueCore<T>>(std::move(get), std::move(set), end);
  // A negative duration counts as zero: the tween reaches its end on the first step it plays.
  c->duration = std::max(0.f, duration);
  return Make(std::move(c));
}

}  // namespace
}  // namespace tween_internal

// ---- Handle -------------------------------------------------------------------------------------------------

using tween_internal::Core;

Tween::Tween(std::shared_ptr<Core> core) : core_(core) {}

// Still true inside OnComplete, where IsPlaying is already false.
bool Tween::IsActive() const {
  auto c = core_.lock();
  return c && c->state != tween_internal::State::Dead;
}
bool Tween::IsPlaying() const {
  auto c = core_.lock();
  return c && c->alive() && !c->paused && !c->complete;
}
// A finished stand-alone tween is soon freed, and its handle then answers false. To wait for an
// end, test IsActive instead.
bool Tween::IsComplete() const {
  auto c = core_.lock();
  return c && c->complete;
}
void Tween::Kill(bool complete) {
  auto c = core_.lock();
  if (!c) return;
  if (c->parent) {
    if (c->alive()) repeatedWarnings.Write("Tween: a tween inside a sequence cannot be killed on its own; kill the sequence");
    return;
  }
  c->Kill(complete);
}
// Only the manager's update heeds the flag, so pausing an item does not hold it back while its
// sequence plays.
void Tween::Pause() {
  if (auto c = core_.lock()) c->paused = true;
}
void Tween::Play() {
  if (auto c = core_.lock()) c->paused = false;
}

// Also puts overshoot and period back to the curve's standard ones, dropping values set earlier.
Tween& Tween::SetEase(Ease ease) { return SetEase(ease, -1.f, 0.f); }
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) { return SetEase(ease, overshootOrAmplitude, 0.f); }
Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
  if (auto c = core_.lock()) {
    c->ease = ease;
    c->overshoot = amplitude;
    c->period = period;
  }
  return *this;
}
// Call this before adding the tween to a sequence, which measures delay and loops at that moment.
Tween& Tween::SetDelay(float seconds) {
  if (auto c = core_.lock()) c->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = core_.lock()) {
    // Zero counts as one loop and every negative number as endless. The length is tested at the
    // time of the call, so an empty sequence asked to loop endlessly gets a single loop; add its
    // items first.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    if (c->duration <= 0 && c->loops < 0) c->loops = 1;  // an endless zero-length loop would never end a frame
    c->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
  if (auto c = core_.lock()) c->realTime = realTime;
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  if (auto c = core_.lock()) c->SetTarget(target);
  return *this;
}
// Read when the tween starts; later changes have no effect on value tweens.
Tween& Tween::SetRelative(bool relative) {
  if (auto c = core_.lock()) c->relative = relative;
  return *this;
}

namespace {
// A finished tween takes no callbacks; the chain goes on.
Tween& WithCallback(Tween& t, Core::Slot slot, std::function<void()> fn) {
  if (auto c = t.core()) c->SetCallback(slot, std::move(fn));
  return t;
}
}  // namespace

Tween& Tween::OnStart(std::function<void()> fn) { return WithCallback(*this, Core::kStart, std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { return WithCallback(*this, Core::kUpdate, std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  return WithCallback(*this, Core::kStepComplete, std::move(fn));
}
Tween& Tween::OnComplete(std::function<void()> fn) { return WithCallback(*this, Core::kComplete, std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { return WithCallback(*this, Core::kKill, std::move(fn)); }

float Tween::Duration(bool includeLoops) const {
  auto c = core_.lock();
  if (!c) return 0;
  // An endless tween reports the length of one loop.
  return includeLoops && c->loops > 1 ? c->duration * static_cast<float>(c->loops) : c->duration;
}
float Tween::Elapsed(bool includeLoops) const {
  auto c = core_.lock();
  if (!c) return 0;
  if (includeLoops || c->duration <= 0) return static_cast<float>(c->elapsed);
  // At the end the remainder would be 0: 6 seconds played of a 2-second loop.
  if (c->complete) return c->duration;
  return static_cast<float>(std::fmod(c->elapsed, static_cast<double>(c->duration)));
}
float Tween::Delay() const {
  auto c = core_.lock();
  return c ? c->delay : 0.f;
}
int Tween::Loops() const {
  auto c = core_.lock();
  return c ? c->loops : 0;
}
int Tween::CompletedLoops() const {
  auto c = core_.lock();
  return c ? c->completedLoops : 0;
}
const Object* Tween::target() const {
  auto c = core_.lock();
  return c ? c->target : nullptr;
}
bool Tween::IsSequenced() const {
  auto c = core_.lock();
  return c && c->parent;
}

// ---- Tweens ---------------------------------------------------------------------------------------------------

namespace Tweens {

using namespace tween_internal;

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeValue<float>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
  return MakeValue<Vector3>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return MakeValue<Color>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
  return MakeValue<Vector2>(std::move(get), std::move(set), end, duration);
}
Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration) {
  auto c = std::make_shared<AlphaCore>(std::move(get), std::move(set), endAlpha);
  c->duration = std::max(0.f, duration);
  return Make(std::move(c));
}
Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
  // The getter returns the fixed `from`, so with SetRelative `to` is added to it.
  return MakeValue<float>([from] { return from; },
                          [fn = std::move(onValue)](float v) {
                            if (fn) fn(v);
                          },
                          to, duration);
}

Tween DelayedCall(float delay, std::function<void()> fn, bool realTime) {
  auto c = std::make_shared<CallCore>(std::move(fn));
  c->delay = std::max(0.f, delay);
  c->realTime = realTime;
  c->ease = Ease::Linear;
  return Make(std::move(c));
}

// Sequence items are left out, even when they act on `target`; a sequence matches only through its
// own target. The result counts the tweens killed here, not those that an earlier one's callback
// ended first.
int Kill(const Object* target, bool complete) {
  if (!target) return 0;
  // Snapshot: killing runs callbacks that may make or kill tweens.
  std::vector<std::shared_ptr<Core>> hits;
  for (auto& c : Manager::Get().list())
    if (c->alive() && !c->parent && c->HasTarget(target)) hits.push_back(c);
  int n = 0;
  for (auto& c : hits)
    if (c->alive()) {
      c->Kill(complete);
      ++n;
    }
  return n;
}

bool IsTweening(const Object* target) {
  if (!target) return false;
  for (auto& c : Manager::Get().list())
    if (c->alive() && !c->parent && c->HasTarget(target)) return true;
  return false;
}

// Tweens made by the callbacks it runs are not in the snapshot and live on.
int KillAll(bool complete) {
  std::vector<std::shared_ptr<Core>> hits;
  for (auto& c : Manager::Get().list())
    if (c->alive() && !c->parent) hits.push_back(c);
  int n = 0;
  for (auto& c : hits)
    if (c->alive()) {
      c->Kill(complete);
      ++n;
    }
  return n;
}

// Paused and delayed tweens count; a sequence counts as one, whatever it holds.
int ActiveCount() {
  int n = 0;
  for (auto& c : Manager::Get().list())
    if (c->alive() && !c->parent) ++n;
  return n;
}

// Nothing to reserve: the manager's vector grows as tweens are added.
void SetCapacity(int, int) {}

}  // namespace Tweens
}  // namespace engine
