/*
 * Runs a small state machine per layer. Play and CrossFade only resolve a name to a layer and
 * state index and leave a pending request on that layer; ApplyRequests later turns it into a cut
 * or a fade, and Advance moves the clocks and completes fades. The layers and parameter values are
 * a runtime copy built from the controller on demand, which is why methods that touch them call
 * EnsureReady first. A static list of awakened animators connects the instances to the frame loop.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedWarnings(LogLevel::Warning);
}  // namespace


namespace {

// Live animators in creation order. Requests made during a frame apply as the next frame begins (before its
// input); time advances after the per-frame updates and navigation (order 0), before routines resume.
struct AnimatorList {
  // Raw pointers that own nothing: an animator must take itself out before it dies, as OnDestroy
  // and the destructor do.
  std::vector<Animator*> items;
  // Runs once, at the first use of Get(), so the hooks are registered only when an animator first
  // wakes.
  AnimatorList() {
    FrameLoop::AddHook(FramePhase::Input, -100, [] { Each([](Animator& a) { a.ApplyRequests(); }); });
    FrameLoop::AddHook(FramePhase::Update, 50, [] {
      const float dt = Time::deltaTime();
      Each([dt](Animator& a) { a.Advance(dt); });
    });
    World::AddResetHandler([] { Get().items.clear(); });
  }
  static AnimatorList& Get() {
    static AnimatorList l;
    return l;
  }
  template <class F>
  static void Each(F&& f) {
    // Snapshot: a state change may run code that adds or removes animators.
    std::vector<Ref<Animator>> snapshot(Get().items.begin(), Get().items.end());
    // Checked when the loop reaches each animator, so one disabled earlier in the same pass is
    // skipped. One added during the pass waits for the next.
    for (auto& r : snapshot)
      if (Animator* a = r.get())
        if (a->isActiveAndEnabled()) World::Guard("Animator update", [&] { f(*a); });
  }
};

std::string Who(const Animator& a) { return a.gameObject().name(); }

}  // namespace

int Animator::StringToHash(const std::string& name) {
  // FNV-1a, folded to a signed 32-bit value.
  std::uint32_t h = 2166136261u;
  // Reading bytes as unsigned keeps characters above 127 from being sign-extended into the hash.
  // The multiplication wraps modulo 2^32; "a" gives 0xE40C292C, returned as -468965076.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::Awake() {
  if (!listed_) {
    AnimatorList::Get().items.push_back(this);
    listed_ = true;
  }
  EnsureReady();
}

// The reset also drops requests that were made while the animator was disabled.
void Animator::OnEnable() {
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    Reset();
  }
}

// Only marks the reset. Until the animator is enabled again, queries still report the state it
// stopped in.
void Animator::OnDisable() {
  if (!keepAnimatorStateOnDisable) resetOnEnable_ = true;
}

void Animator::OnDestroy() {
  auto& items = AnimatorList::Get().items;
  items.erase(std::remove(items.begin(), items.end(), this), items.end());
  listed_ = false;
}

// Covers an animator that is destroyed without OnDestroy having run; after OnDestroy, `listed_` is
// false and nothing is left to do.
Animator::~Animator() {
  if (listed_) {
    auto& items = AnimatorList::Get().items;
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
  }
}

// Rebuilds when the controller pointer differs from the one last built for, so assigning another
// controller discards the states, fades, weights and parameter values. The comparison is by
// pointer: changes inside the same controller do not trigger a rebuild.
void Animator::EnsureReady() const {
  const AnimatorController* c = controller.get();
  if (built_ && c == builtFor_) return;
  builtFor_ = c;
  built_ = true;
  Reset();
}

// Without a controller both lists stay empty, and the range checks in the queries then yield
// default answers.
void Animator::Reset() const {
  const AnimatorController* c = controller.get();
  layers_.clear();
  params_.clear();
  if (!c) return;
  layers_.resize(c->layerCount());
  for (int i = 0; i < c->layerCount(); ++i) {
    layers_[i].current = c->DefaultStateIndex(i);
    layers_[i].weight = c->LayerDefaultWeight(i);
  }
  for (const auto& p : c->parameters) {
    Param v{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    // A trigger starts unset, whatever default the controller holds for it.
    if (p.type == AnimatorParameterType::Trigger) v.b = false;
    params_.emplace_back(p.name, v);
  }
}

// An index out of range gives 0, which makes a fade measured against it an immediate cut.
float Animator::StateLength(int layer, int state) const {
  const auto& list = controller->LayerStates(layer);
  return state >= 0 && state < static_cast<int>(list.size()) ? list[state].length : 0.f;
}

// A layer of 0 or more is searched alone; a negative one means the lowest layer that has the
// state. Each failure logs a warning and returns -1.
int Animator::ResolveLayer(const std::string& state, int layer, const char* call) const {
  EnsureReady();
  const AnimatorController* c = controller.get();
  if (!c) {
    repeatedWarnings.Write(std::string("Animator.") + call + ": " + Who(*this) + " has no controller; \"" + state +
                 "\" is not played");
    return -1;
  }
  if (layer >= 0) {
    if (layer >= c->layerCount()) {
      repeatedWarnings.Write(std::string("Animator.") + call + ": invalid layer index " + std::to_string(layer) + " on " +
                   Who(*this));
      return -1;
    }
    if (c->FindState(layer, state) >= 0) return layer;
  } else {
    for (int i = 0; i < c->layerCount(); ++i)
      if (c->FindState(i, state) >= 0) return i;
  }
  repeatedWarnings.Write(std::string("Animator.") + call + ": state \"" + state + "\" could not be found on " + Who(*this));
  return -1;
}

// The stored index is valid only for the controller it was looked up in. If the controller is
// replaced before the request is applied, the rebuild in EnsureReady drops the request with the
// old layers.
void Animator::Enqueue(const std::string& state, int layer, Request r, const char* call) {
  const int l = ResolveLayer(state, layer, call);
  if (l < 0) return;
  r.state = controller->FindState(l, state);
  layers_[l].pending = r;
}

void Animator::Play(const std::string& state, int layer) { Enqueue(state, layer, {}, "Play"); }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  Request r;
  // NaN or infinity counts as no time given, so the current state is then not restarted.
  if (std::isfinite(normalizedTime)) r.normalizedTime = normalizedTime;
  Enqueue(state, layer, r, "Play");
}

void Animator::CrossFade(const std::string& state, float normalizedDuration, int layer) {
  Request r;
  r.crossFade = true;
  // A negative duration becomes 0, and so does NaN because 0 is the first argument. ApplyRequests
  // treats 0 as a cut.
  r.fade = std::max(0.f, normalizedDuration);
  Enqueue(state, layer, r, "CrossFade");
}

void Animator::CrossFade(const std::string& state, float normalizedDuration, int layer, float normalizedTime) {
  Request r;
  r.crossFade = true;
  r.fade = std::max(0.f, normalizedDuration);
  if (std::isfinite(normalizedTime)) r.normalizedTime = normalizedTime;
  Enqueue(state, layer, r, "CrossFade");
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer) {
  Request r;
  r.crossFade = true;
  r.fixedTime = true;
  r.fade = std::max(0.f, seconds);
  Enqueue(state, layer, r, "CrossFadeInFixedTime");
}

// Times are kept in seconds and not wrapped at the state's length, so normalizedTime can grow past
// 1.
void Animator::Advance(float dt) {
  EnsureReady();
  const AnimatorController* c = controller.get();
  if (!c) return;
  for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
    Layer& L = layers_[li];
    const auto& states = c->LayerStates(li);
    // With animator speed 2 and state speed 0.5, a dt of 0.02 moves the state by 0.02 s.
    auto rate = [&](int s) { return speed * (s >= 0 ? states[s].speed : 1.f); };
    if (L.current >= 0) L.time += dt * rate(L.current);
    if (L.next < 0) continue;
    L.nextTime += dt * rate(L.next);
    // The fade follows the animator's speed but not the states' own, so at speed 0 a fade holds
    // where it is.
    L.fadeElapsed += dt * speed;
    if (L.fadeElapsed >= L.fadeDuration) {
      L.current = L.next;
      // The incoming state has been running since the fade began; keeping its time avoids a jump
      // when it takes over.
      L.time = L.nextTime;
      L.next = -1;
    }
  }
}

// For each layer a request ends as one of three things: ignored, a cut, or the start of a fade.
void Animator::ApplyRequests() {
  EnsureReady();
  const AnimatorController* c = controller.get();
  if (!c) return;
  for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
    Layer& L = layers_[li];
    if (!L.pending) continue;
    Request r = *L.pending;
    L.pending.reset();
    const float len = c->LayerStates(li)[r.state].length;
    // A normalised time of 0.25 in a 2 s state starts at 0.5 s.
    const float startTime = r.normalizedTime ? *r.normalizedTime * len : 0.f;
    // During a fade the request is not ignored: playing the outgoing state then cuts back to it
    // and ends the fade.
    if (r.state == L.current && !r.normalizedTime && L.next < 0) continue;  // already playing: no restart
    if (!r.crossFade || L.current < 0) {
      // Playing the state that is being blended into finishes the fade at once and keeps the time
      // it has reached.
      if (r.state == L.next && !r.normalizedTime) {
        L.current = L.next;
        L.time = L.nextTime;
      } else {
        L.current = r.state;
        L.time = startTime;
      }
      L.next = -1;
      continue;
    }
    // A fade of 0.25 out of a 2 s state takes 0.5 s; the fixed-time variant already holds seconds.
    const float fade = r.fixedTime ? r.fade : r.fade * StateLength(li, L.current);
    if (fade <= 0) {
      L.current = r.state;
      L.time = startTime;
      L.next = -1;
      continue;
    }
    // A fade that was still running is replaced: its target is dropped and the new blend again
    // starts from the current state.
    L.next = r.state;
    L.nextTime = startTime;
    L.fadeDuration = fade;
    L.fadeElapsed = 0;
  }
}

// A negative state, meaning none, gives an empty info, so asking for the next state outside a
// transition is valid.
AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
  AnimatorStateInfo info;
  const AnimatorController* c = controller.get();
  if (!c || state < 0) return info;
  const auto& s = c->LayerStates(layer)[state];
  info.name = s.name;
  info.fullPath = c->LayerName(layer) + "." + s.name;
  info.length = s.length;
  info.loop = s.loop;
  info.speed = s.speed * speed;
  // 3 s into a 2 s state gives 1.5. A state without length reports 1, as if played once, which
  // avoids dividing by zero.
  info.normalizedTime = s.length > 0 ? time / s.length : 1.f;
  info.shortNameHash = StringToHash(s.name);
  info.fullPathHash = StringToHash(info.fullPath);
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  EnsureReady();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  return Info(layer, layers_[layer].current, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  EnsureReady();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  return Info(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
  EnsureReady();
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].next >= 0;
}

bool Animator::HasState(int layer, const std::string& state) const {
  const AnimatorController* c = controller.get();
  return c && c->FindState(layer, state) >= 0;
}

int Animator::layerCount() const {
  const AnimatorController* c = controller.get();
  return c ? c->layerCount() : 0;
}

int Animator::GetLayerIndex(const std::string& name) const {
  const AnimatorController* c = controller.get();
  return c ? c->FindLayer(name) : -1;
}

std::string Animator::GetLayerName(int layer) const {
  const AnimatorController* c = controller.get();
  return c ? c->LayerName(layer) : std::string();
}

float Animator::GetLayerWeight(int layer) const {
  EnsureReady();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  return layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureReady();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    repeatedWarnings.Write("Animator.SetLayerWeight: invalid layer index " + std::to_string(layer) + " on " + Who(*this));
    return;
  }
  layers_[layer].weight = std::clamp(weight, 0.f, 1.f);
}

// Stops at the first entry with the name. The pointer leads into `params_`, which a rebuild
// replaces, so use it at once and do not keep it.
Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type, const char* call) const {
  EnsureReady();
  for (auto& [n, p] : params_)
    if (n == name) {
      if (p.type == type) return &p;
      repeatedWarnings.Write(std::string("Animator.") + call + ": parameter '" + name + "' on " + Who(*this) +
                   " is of another type");
      return nullptr;
    }
  repeatedWarnings.Write(std::string("Animator.") + call + ": parameter '" + name + "' does not exist on " + Who(*this));
  return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
// Stays set until ResetTrigger or a rebuild; advancing the states does not clear it.
void Animator::SetTrigger(const std::string& name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
// Has its own search because it also answers for triggers, which FindParam would reject as another
// type.
bool Animator::GetBool(const std::string& name) const {
  EnsureReady();
  for (auto& [n, p] : params_)
    if (n == name && (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)) return p.b;
  // Reached only for a missing or numeric parameter; called just for the warning it logs.
  FindParam(name, AnimatorParameterType::Bool, "GetBool");
  return false;
}
int Animator::GetInteger(const std::string& name) const {
  const Param* p = FindParam(name, AnimatorParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}
float Animator::GetFloat(const std::string& name) const {
  const Param* p = FindParam(name, AnimatorParameterType::Float, "GetFloat");
  return p ? p->f : 0.f;
}
// Matches a parameter of any type and logs nothing, so it can be used to probe before a getter or
// setter.
bool Animator::HasParameter(const std::string& name) const {
  EnsureReady();
  for (auto& [n, p] : params_)
    if (n == name) return true;
  return false;
}

ENGINE_REGISTER_COMPONENT(Animator)

}  // namespace engine
