// Sequences: a timeline of tweens and callbacks played as one tween.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/detail/tween_state.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedWarnings(LogLevel::Warning);
}  // namespace

namespace tween_internal {

namespace {

class SequenceCore final : public Core {
 public:
  struct Item {
    std::shared_ptr<Core> tween;  // or a callback
    std::function<void()> callback;
    float start = 0;
    bool fired = false;
  };

  SequenceCore() { ease = Ease::Linear; }

  // Items stay sorted by start time, insertion order among equal starts, so later items win when they overlap.
  void Place(Item item, bool first) {
    // lower_bound lands before items with an equal start, upper_bound after them. With starts 0,
    // 0, 1, a new item at 0 goes to index 0 when `first` is set and to index 2 otherwise.
    auto pos = first ? std::lower_bound(items.begin(), items.end(), item.start,
                                        [](const Item& a, float s) { return a.start < s; })
                     : std::upper_bound(items.begin(), items.end(), item.start,
                                        [](float s, const Item& a) { return s < a.start; });
    items.insert(pos, std::move(item));
  }

  void Shift(float by) {
    for (auto& it : items) it.start += by;
    lastStart += by;
    duration += by;
  }

  /// Takes `t` in when it may be added; null otherwise (with a warning).
  std::shared_ptr<Core> Adopt(const Tween& t) {
    if (!CanEdit()) return nullptr;
    auto c = t.core();
    if (!c || !c->alive()) {
      repeatedWarnings.Write("Sequence: an inactive tween cannot be added");
      return nullptr;
    }
    if (c.get() == this || c->parent) {
      repeatedWarnings.Write("Sequence: the tween already belongs to a sequence");
      return nullptr;
    }
    if (c->startedUp) {
      repeatedWarnings.Write("Sequence: a tween that has started playing cannot be added");
      return nullptr;
    }
    if (c->loops < 0) c->loops = 1;
    if (c->targetLife || c->subjectLife) ++targeted;
    c->delayElapsed = 0;
    c->parent = this;
    Manager::Get().MarkDirty();
    return c;
  }

  bool CanEdit() const {
    if (alive() && !startedUp) return true;
    repeatedWarnings.Write("Sequence: items cannot be added once the sequence has started or ended");
    return false;
  }

  // Ending the sequence ends its children with the same notify flag; a call on a dead sequence
  // returns before reaching them.
  void Die(bool notify) override {
    if (state == State::Dead) return;
    Core::Die(notify);
    for (auto& it : items)
      if (it.tween) it.tween->Die(notify);
  }

  void Rewind() override {
    if (!startedUp || !alive()) return;
    RewindItems();
    // -1 means no loop has been played, so the next Apply starts a loop without first finishing an
    // old one.
    lastLoop = -1;
    lastTime = 0;
    elapsed = 0;
    completedLoops = 0;
    complete = false;
  }

  std::vector<Item> items;
  float lastStart = 0;
  int targeted = 0;  // items that act on an object

 protected:
  void Apply(float e, int loopIndex, float) override {
    if (Orphaned()) {
      Die(true);
      return;
    }
    const float to = e * duration;
    const bool yoyo = loopType == LoopType::Yoyo;
    if (loopIndex != lastLoop) {
      if (lastLoop >= 0) {
        // Finish the loop that ended, in its own direction.
        const bool wasBackward = yoyo && (lastLoop & 1);
        Play(lastTime, wasBackward ? 0.f : duration);
        if (!alive()) return;
        if (!yoyo) RewindItems();
      }
      const bool backward = yoyo && (loopIndex & 1);
      lastTime = backward ? duration : 0.f;
      for (auto& it : items) it.fired = yoyo && lastLoop >= 0 && it.callback && it.start == lastTime;
      lastLoop = loopIndex;
    }
    Play(lastTime, to);
    lastTime = to;
  }

 private:
  // Every item that acts on an object has lost it: what is left (intervals, callbacks of the gone objects' owners)
  // must not play on, least of all forever in an endless loop.
  bool Orphaned() const {
    if (targeted == 0) return false;
    for (const auto& it : items)
      if (it.tween && (it.tween->targetLife || it.tween->subjectLife) && !it.tween->TargetLost()) return false;
    return true;
  }

  void RewindItems() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      it->fired = false;
      if (it->tween) it->tween->Rewind();
    }
  }

  // Moves the timeline from `from` to `to` (seconds inside one loop).
  void Play(float from, float to) {
    const bool fire = fireNow;
    if (to >= from) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.start > to) break;
        if (!it.tween) {
          if (!it.fired) {
            it.fired = true;
            if (fire) Fire(it.callback);
            if (!alive()) return;
          }
          continue;
        }
        Core& c = *it.tween;
        if (!c.alive()) continue;
        double local = static_cast<double>(to) - it.start - c.delay;
        if (local < 0) {
          if (!c.startedUp) continue;
          local = 0;
        }
        // At the sequence's end every finite item is at its own end: start times summed in floats can leave the
        // last item a rounding short of it, and it would never complete. (An endless item counts as one loop.)
        if (to >= duration && std::isfinite(c.Total())) local = std::max(local, c.Total());
        if (c.complete && local >= c.Total()) continue;
        c.GoTo(local, fire);
        if (!alive()) return;
      }
      return;
    }
    for (std::size_t i = items.size(); i-- > 0;) {
      Item& it = items[i];
      if (it.start > from) continue;
      if (!it.tween) {
        if (!it.fired && it.start >= to) {
          it.fired = true;
          if (fire) Fire(it.callback);
          if (!alive()) return;
        }
        continue;
      }
      Core& c = *it.tween;
      if (!c.alive() || !c.startedUp) continue;
      double local = std::max(0.0, static_cast<double>(to) - it.start - c.delay);
      if (local >= c.elapsed) continue;
      c.GoTo(local, fire);
      if (!alive()) return;
    }
  }

  int lastLoop = -1;
  float lastTime = 0;
};

// Null when the handle has no core or holds another kind of tween; the builder methods below then
// do nothing.
SequenceCore* Of(const Tween& t) { return dynamic_cast<SequenceCore*>(t.core().get()); }

}  // namespace
}  // namespace tween_internal

using tween_internal::Of;
using tween_internal::SequenceCore;

// Starts the tween at the current end: with duration 2 and a span of 1 it starts at 2 and the
// duration becomes 3. lastStart is kept for a following Join.
Sequence& Sequence::Append(const Tween& t) {
  SequenceCore* s = Of(*this);
  if (!s) return *this;
  if (auto c = s->Adopt(t)) {
    const float at = s->duration;
    s->lastStart = at;
    s->duration = at + c->Span();
    s->Place({c, nullptr, at}, false);
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  SequenceCore* s = Of(*this);
  if (!s) return *this;
  if (auto c = s->Adopt(t)) {
    const float at = s->lastStart;
    s->duration = std::max(s->duration, at + c->Span());
    s->Place({c, nullptr, at}, false);
  }
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
  SequenceCore* s = Of(*this);
  if (!s) return *this;
  if (auto c = s->Adopt(t)) {
    const float at = std::max(0.f, atSeconds);
    s->lastStart = at;
    s->duration = std::max(s->duration, at + c->Span());
    s->Place({c, nullptr, at}, false);
  }
  return *this;
}

// The shift comes first, since it moves the items already placed and the new one must stay at 0.
Sequence& Sequence::Prepend(const Tween& t) {
  SequenceCore* s = Of(*this);
  if (!s) return *this;
  if (auto c = s->Adopt(t)) {
    s->Shift(c->Span());
    s->lastStart = 0;
    s->Place({c, nullptr, 0}, true);
  }
  return *this;
}

// lastStart is left alone, so a Join after the interval still lines up with the previous tween.
Sequence& Sequence::AppendInterval(float seconds) {
  SequenceCore* s = Of(*this);
  if (s && s->CanEdit()) s->duration += std::max(0.f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  SequenceCore* s = Of(*this);
  if (s && s->CanEdit()) s->Shift(std::max(0.f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  SequenceCore* s = Of(*this);
  if (s && s->CanEdit()) s->Place({nullptr, std::move(fn), s->duration}, false);
  return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> fn) {
  SequenceCore* s = Of(*this);
  if (s && s->CanEdit()) s->Place({nullptr, std::move(fn), s->lastStart}, false);
  return *this;
}

// The duration grows to include the callback's time, or the timeline would end before reaching it.
// Unlike Insert, this does not move lastStart.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  SequenceCore* s = Of(*this);
  if (s && s->CanEdit()) {
    const float at = std::max(0.f, atSeconds);
    s->duration = std::max(s->duration, at);
    s->Place({nullptr, std::move(fn), at}, false);
  }
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  SequenceCore* s = Of(*this);
  if (s && s->CanEdit()) s->Place({nullptr, std::move(fn), 0}, true);
  return *this;
}

namespace Tweens {
Sequence NewSequence() {
  auto c = std::make_shared<SequenceCore>();
  // Registered before the handle takes the pointer, because the move below leaves `c` empty.
  tween_internal::Manager::Get().Add(c);
  return Sequence(std::move(c));
}
}  // namespace Tweens

}  // namespace engine
