// Animator: plays the states of an AnimatorController by name, per layer, with parameters and layer weights.
//
// Rules the games rely on:
// - Play, CrossFade and their variants are requests: they take effect at the start of the next frame, so every
//   query in the same frame as a Play still reports the state before it, and the next frame reports the new one.
//   The last request of a layer in a frame wins.
// - Playing the current state again does not restart it; giving a normalised time does (0 = from its start).
// - A state that the layer does not have logs a warning and the current state stays.
// - Time runs on scaled time times `speed` times the state's speed, advanced after the frame's per-frame updates
//   (frame step 4); normalizedTime counts plays (it passes 1 and keeps growing, for looping states and for states
//   that have ended alike).
// - A disabled animator or one on an inactive object does not advance; when it is enabled again it starts over
//   from the default states and parameter values unless `keepAnimatorStateOnDisable`.
#pragma once

#include <boost/describe.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

/// What a layer is playing, as answered by the queries (a copy; it does not follow later changes).
struct AnimatorStateInfo {
  std::string name;      ///< state name, "" when the layer plays nothing
  std::string fullPath;  ///< "Layer.State"
  float normalizedTime = 0;  ///< plays so far (0.5 = halfway through the first)
  float length = 0;          ///< seconds of one play
  float speed = 1;
  bool loop = false;
  int shortNameHash = 0;
  int fullPathHash = 0;
  /// True for the state's name or its "Layer.State" path.
  bool IsName(const std::string& n) const { return !name.empty() && (n == name || n == fullPath); }
};

class Animator : public Component {
 public:
  Ref<AnimatorController> controller;
  float speed = 1;
  bool keepAnimatorStateOnDisable = false;

  /// @name Playing states (requests applied at the next animator update)
  ///@{
  /// Plays `state`; layer -1 picks the first layer that has it (base layer first).
  void Play(const std::string& state, int layer = -1);
  /// Plays `state` from `normalizedTime` (0 = its start), restarting it when it is the current state.
  void Play(const std::string& state, int layer, float normalizedTime);
  /// Blends over `normalizedDuration` (a fraction of the current state's length) into `state`.
  void CrossFade(const std::string& state, float normalizedDuration, int layer = -1);
  void CrossFade(const std::string& state, float normalizedDuration, int layer, float normalizedTime);
  /// Blends over `seconds` into `state`.
  void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = -1);
  ///@}

  /// @name Queries
  ///@{
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The state being blended into, or an empty info when not in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, const std::string& state) const;
  ///@}

  /// @name Layers
  ///@{
  int layerCount() const;
  /// Layer index by name, or -1.
  int GetLayerIndex(const std::string& name) const;
  std::string GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  /// Weight clamped to [0, 1]; the base layer stays at 1 in what it plays but reports what was set.
  void SetLayerWeight(int layer, float weight);
  ///@}

  /// @name Parameters (an unknown name or a wrong kind logs a warning and is ignored; getters then answer 0/false)
  ///@{
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;
  ///@}

  /// Stable hash of a state or parameter name.
  static int StringToHash(const std::string& name);

  /// Applies the requests made since the last call (the engine does it at the start of every frame).
  void ApplyRequests();
  /// Advances the states by `dt` scaled seconds (the engine does it after the per-frame updates).
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Animator() override;
  std::string TypeName() const override { return "Animator"; }

  BOOST_DESCRIBE_CLASS(Animator, (Component), (controller, speed, keepAnimatorStateOnDisable), (), ())

 private:
  struct Request {
    int state = -1;
    std::optional<float> normalizedTime;
    bool crossFade = false;
    bool fixedTime = false;
    float fade = 0;
  };
  struct Layer {
    int current = -1;
    float time = 0;  // seconds into the current state
    int next = -1;   // state blended into, or -1
    float nextTime = 0;
    float fadeDuration = 0;
    float fadeElapsed = 0;
    float weight = 0;
    std::optional<Request> pending;
  };
  struct Param {
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void EnsureReady() const;
  void Reset() const;
  int ResolveLayer(const std::string& state, int layer, const char* call) const;
  void Enqueue(const std::string& state, int layer, Request r, const char* call);
  AnimatorStateInfo Info(int layer, int state, float time) const;
  Param* FindParam(const std::string& name, AnimatorParameterType type, const char* call) const;
  float StateLength(int layer, int state) const;

  // runtime (rebuilt from the controller)
  mutable const AnimatorController* builtFor_ = nullptr;
  mutable bool built_ = false;
  mutable bool resetOnEnable_ = false;
  mutable std::vector<Layer> layers_;
  mutable std::vector<std::pair<std::string, Param>> params_;
  bool listed_ = false;
};

}  // namespace engine
