// Tweens: values and transforms moved over time by an easing curve, with loops, delays, callbacks and sequences.
//
// A tween is made by a function of `Tweens` (generic getter/setter tweens here, transform shortcuts in
// transform_tweens.h) and starts by itself. It reads its start value when it first plays (after its delay, or
// when its sequence reaches it); its end value is fixed when it is built. Every tween advances once per frame at
// the Tweens phase (frame step 5), in creation order, by scaled time unless set to real time; tweens keep running
// on inactive objects. A tween made during step 5 first advances in the next frame.
//
// Callbacks: OnStart (first update after the delay), OnUpdate (every update), OnStepComplete (end of each loop),
// OnComplete (the end), OnKill (when the tween dies: right after OnComplete on a normal end, or when killed).
// Kill is ignored on a tween that is completing or dead, and safe from inside the tween's own callbacks. A tween
// whose target is destroyed (a scene load destroys every object it does not keep) is killed quietly, before it
// touches the target again (OnKill runs, OnComplete does not). A sequence item dies the same way and the sequence
// goes on, until every item that acts on an object has lost it: then the sequence dies too, endless or not. A
// failure inside a callback is logged as an error and the tween goes on; a failure of a getter or setter kills it.
//
// `Tween` is a weak, copyable handle: a default one, or one whose tween has died, is inactive and ignores setters.
//
//   Tweens::Scale(label, 1.25f, 0.25f).OnComplete([&] { Tweens::Scale(label, 1.f, 0.1f); });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Move(t, a, 0.2f)).Join(Tweens::Scale(t, 2.f, 0.1f)).AppendInterval(0.2f);
//   co_await Completion(s);   // inside a Routine
#pragma once

#include <boost/describe/enum.hpp>
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace engine {

namespace tween_internal {
class Core;
}

enum class LoopType {
  Restart,      ///< each loop starts again from the start value
  Yoyo,         ///< every second loop plays backwards
  Incremental,  ///< each loop adds the change again; sequences, shortest-way rotations and shakes restart instead
};
BOOST_DESCRIBE_ENUM(LoopType, Restart, Yoyo, Incremental)

/// Handle of a tween or a sequence.
class Tween {
 public:
  Tween() = default;

  /// True while the tween is alive (not yet killed or finished); same as IsActive.
  explicit operator bool() const { return IsActive(); }
  bool IsActive() const;
  /// Alive, not paused and not yet complete (a tween waiting out its delay counts as playing).
  bool IsPlaying() const;
  /// Reached its end (all loops done).
  bool IsComplete() const;
  /// Kills the tween; with `complete` it first jumps to its end and runs OnComplete. Ignored when completing or
  /// dead, and on a tween inside a sequence (kill the sequence).
  void Kill(bool complete = false);
  /// Jumps to the end, as Kill(true).
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  /// Forgets the tween (the handle becomes inactive; the tween itself goes on).
  void reset() { core_.reset(); }

  /// @name Settings (chainable; best set right after building, before the first update)
  ///@{
  Tween& SetEase(Ease ease);
  /// Back overshoot, or Elastic amplitude.
  Tween& SetEase(Ease ease, float overshootOrAmplitude);
  /// Elastic amplitude and period (a fraction of the duration).
  Tween& SetEase(Ease ease, float amplitude, float period);
  /// Seconds to wait before the start (same clock as the tween).
  Tween& SetDelay(float seconds);
  /// Number of loops (-1 endless; 0 counts as 1) and how each loop plays.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Real (unscaled) time when true; scaled time is the default.
  Tween& SetUpdate(bool realTime);
  /// The object this tween belongs to, for Tweens::Kill/IsTweening and for the destroyed-target rule.
  Tween& SetTarget(const Object* target);
  /// End value taken as an offset from the start value (read when the tween starts).
  Tween& SetRelative(bool relative = true);
  ///@}

  /// @name Callbacks (each setter replaces the previous callback of its kind)
  ///@{
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);
  ///@}

  /// @name Queries
  ///@{
  /// Seconds of one loop, or of every loop (endless: one loop) when `includeLoops`; the delay not included.
  float Duration(bool includeLoops = true) const;
  /// Seconds played (within the current loop unless `includeLoops`).
  float Elapsed(bool includeLoops = true) const;
  float Delay() const;
  int Loops() const;
  int CompletedLoops() const;
  const Object* target() const;
  bool IsSequenced() const;
  ///@}

  friend bool operator==(const Tween& a, const Tween& b) { return a.core() == b.core(); }

  explicit Tween(std::shared_ptr<tween_internal::Core> core);
  std::shared_ptr<tween_internal::Core> core() const { return core_.lock(); }

 private:
  std::weak_ptr<tween_internal::Core> core_;
};

/// A timeline of tweens and callbacks played as one tween. Its default ease is Linear. Items are placed when
/// added: Append at the end, Join at the start of the last appended or inserted item, Insert at a time. A tween
/// added to a sequence leaves the stand-alone list: it no longer counts for Tweens::Kill/IsTweening and cannot be
/// killed on its own; its delay shifts it inside the sequence and endless loops count as one. Items cannot be
/// added once the sequence has started.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<tween_internal::Core> core) : Tween(std::move(core)) {}

  Sequence& Append(const Tween& t);
  Sequence& Join(const Tween& t);
  /// Places `t` at `atSeconds` from the sequence's start.
  Sequence& Insert(float atSeconds, const Tween& t);
  /// Moves everything later by `t`'s length and places `t` at the start.
  Sequence& Prepend(const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& JoinCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  Sequence& PrependCallback(std::function<void()> fn);
};

/// Awaitable inside a Routine: resumes (from the next frame's step 4) once the tween has completed or died.
inline Until Completion(const Tween& t) {
  return Until([t] { return !t.IsActive(); });
}

namespace Tweens {

/// @name Generic tweens (start read through `get` when the tween starts)
///@{
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
/// Only the alpha of a colour.
Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration);
/// A float from `from` to `to`, handed to `onValue` at every update.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
///@}

/// Calls `fn` once after `delay` seconds (scaled, or real when `realTime`); OnComplete runs right after it.
Tween DelayedCall(float delay, std::function<void()> fn, bool realTime = false);
/// An empty sequence, started at once (add its items in the same frame).
Sequence NewSequence();

/// Kills every stand-alone tween and sequence whose target is `target`; answers how many.
int Kill(const Object* target, bool complete = false);
/// Whether a stand-alone tween or sequence targeting `target` is alive (tweens inside sequences do not count).
bool IsTweening(const Object* target);
/// Kills every tween; answers how many.
int KillAll(bool complete = false);
/// Stand-alone tweens and sequences alive.
int ActiveCount();
/// Capacity hint of the pool (tweens, sequences); accepted for compatibility, there is no limit.
void SetCapacity(int tweens, int sequences);

}  // namespace Tweens

}  // namespace engine

#include "engine/tween/transform_tweens.h"
