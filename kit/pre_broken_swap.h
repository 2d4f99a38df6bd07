// The pre-broken swap: how props break without a run-time fracture.
//
// Every member follows the same five steps: its own trigger (a tagged contact, hit points used up, a call); the
// intact part stops showing (hidden, its renderers and colliders switched off, or removed); the pre-broken version
// shows at the same place (a prepared child switched on, or a copy of a template made at the object's position and
// rotation); the pieces, each a rigid body under the broken version, are pushed (an explosion force from a centre,
// or an impulse per piece); then the member's own sounds, effects and game rules. This is the toolbox of those
// steps, so that each member (BreakableObject, FractureBreak and the game props) only states its choices.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"

namespace kit {

struct PreBrokenSwap {
  /// Which bodies of the broken version count as its pieces.
  enum class Pieces {
    AllBodies,       ///< the broken object's own body and every body below it
    DirectChildren,  ///< the bodies on its direct children only
    OwnBody,         ///< the broken object's own body only
  };

  /// @name Step 2: the intact part stops showing
  ///@{
  /// Hides the object (deactivates it).
  static void Hide(engine::GameObject& intact);
  /// Switches off the renderers and colliders of the object, and of its active children when `withChildren` (an
  /// inactive child, such as the prepared broken version, keeps its own).
  static void SwitchOff(engine::GameObject& intact, bool withChildren);
  /// Removes the object at the end of the frame.
  static void Remove(engine::GameObject& intact);
  ///@}

  /// @name Step 3: the broken version shows
  ///@{
  /// Switches a prepared object on; with `detach` it leaves its parent and stays where it is in the world.
  static engine::GameObject& ShowPrepared(engine::GameObject& broken, bool detach);
  /// A copy of `brokenTemplate` at a world position and rotation (null with an error logged when unset).
  static engine::GameObject* ShowCopy(const engine::GameObject* brokenTemplate, engine::Vector3 position,
                                      engine::Quaternion rotation);
  ///@}

  /// @name Step 4: the pieces are pushed
  ///@{
  /// The pieces' bodies, in hierarchy order.
  static std::vector<engine::Rigidbody*> PieceBodies(engine::GameObject& broken, Pieces which);
  /// An explosion force on every piece (see Rigidbody::AddExplosionForce).
  static void Explode(engine::GameObject& broken, Pieces which, float force, engine::Vector3 centre, float radius,
                      float upwardsModifier = 0, engine::ForceMode mode = engine::ForceMode::Force);
  /// An impulse on every piece, chosen per piece.
  static void PushEach(engine::GameObject& broken, Pieces which,
                       const std::function<engine::Vector3(engine::Rigidbody&)>& impulse);
  ///@}
};

}  // namespace kit
