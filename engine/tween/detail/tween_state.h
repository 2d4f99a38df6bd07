// Internals of the tween module: the tween record every kind derives from, and the per-frame list.
// Not for use outside engine/tween (benchmarks and tests may read it).
//
// Ownership: the manager's list owns stand-alone tweens and sequences (shared_ptr); a sequence owns its items.
// Handles are weak. A dead tween leaves the list at the end of the update that saw it die, so a tween is never
// freed while one of its own callbacks runs.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine::tween_internal {

enum class State { Alive, Completing, Dead };

class Core {
 public:
  virtual ~Core() = default;

  enum Slot { kStart, kUpdate, kStepComplete, kComplete, kKill, kSlots };
  struct Callbacks {
    std::function<void()> slots[kSlots];
    std::vector<std::function<void()>> replaced;  // kept until the update ends
  };

  // Fields read every frame come first so a tween's hot state shares as few cache lines as possible.

  /// @name Play state
  ///@{
  State state = State::Alive;
  bool paused = false;
  bool realTime = false;
  bool startedUp = false;  // start values read
  bool startFired = false;
  bool complete = false;
  bool firing = false;
  bool fireNow = true;  // the current GoTo runs callbacks
  bool relative = false;
  Core* parent = nullptr;  // the sequence holding it
  float delay = 0;
  float delayElapsed = 0;
  float duration = 0;
  int loops = 1;
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = -1;  // the curve's standard one
  float period = 0;
  double elapsed = 0;  // seconds played, all loops
  std::shared_ptr<detail::Life> targetLife;
  /// Liveness of the tween's own subject (a transform), kept alive by the subclass's Ref; null when it has none.
  const detail::Life* subjectLife = nullptr;
  const Object* target = nullptr;
  const void* prefetchHint = nullptr;  // what the next update will touch (the transform's pose), fetched ahead
  ///@}

  /// Made when the first callback is set.
  std::unique_ptr<Callbacks> callbacks;

  bool alive() const { return state == State::Alive; }
  double Total() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
  }
  /// The target (or the tween's own subject, a transform) has been destroyed.
  bool TargetLost() const { return (targetLife && !targetLife->object) || (subjectLife && !subjectLife->object); }
  void SetTarget(const Object* t) {
    target = t;
    targetLife = t ? t->life() : nullptr;
  }
  bool HasTarget(const Object* t) const { return target == t && targetLife && targetLife->object == t; }

  /// Advances a stand-alone tween by `dt` seconds of its clock.
  void Advance(float dt);
  /// Moves the playhead to `t` (clamped), applies the value and, when `fire`, runs the callbacks it crosses.
  /// Completion of a stand-alone tween kills it. Answers whether it is still alive.
  bool GoTo(double t, bool fire);
  /// Kills it; with `complete` it jumps to the end first. Ignored unless alive.
  void Kill(bool complete);
  /// Dies now: OnKill (when `notify`), then the items of a sequence.
  virtual void Die(bool notify);
  /// Back to the start values without callbacks (a sequence restarting its loop).
  virtual void Rewind();
  /// Runs a callback under the engine's failure guard.
  void Fire(const std::function<void()>& fn);
  void Fire(Slot s) {
    if (callbacks && callbacks->slots[s]) Fire(callbacks->slots[s]);
  }
  /// Replaces a callback slot safely even while that slot runs.
  void SetCallback(Slot s, std::function<void()> fn);

  /// Length inside a sequence: delay plus every loop (endless counts as one).
  float Span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }

 protected:
  /// Reads the start values. A throw kills the tween.
  virtual void Startup() {}
  /// Applies eased progress `e` of loop `loopIndex` (u is the raw progress in the loop). A throw kills it.
  virtual void Apply(float e, int loopIndex, float u) = 0;
  /// How many changes to add for incremental loops.
  int Increments(int loopIndex) const { return loopType == LoopType::Incremental ? loopIndex : 0; }

 private:
  bool Render(int loopIndex, float u);
  void FinishCompletion();
};

/// The per-frame list of stand-alone tweens and sequences, in creation order.
class Manager {
 public:
  static Manager& Get();

  void Add(std::shared_ptr<Core> core);
  /// One frame of every tween: scaled and real seconds.
  void Update(float scaledDt, float realDt);
  /// Drops every tween without callbacks (engine reset).
  void Clear();
  void MarkDirty() { dirty_ = true; }
  std::vector<std::shared_ptr<Core>>& list() { return list_; }

 private:
  Manager();
  void Compact();

  std::vector<std::shared_ptr<Core>> list_;
  bool dirty_ = false;
  int updating_ = 0;
};

/// Wraps a new core in a handle and lists it.
template <class C>
Tween Make(std::shared_ptr<C> core) {
  Manager::Get().Add(core);
  return Tween(std::move(core));
}

}  // namespace engine::tween_internal
