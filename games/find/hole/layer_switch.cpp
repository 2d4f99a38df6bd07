/*
 * Moves objects between physics layers as they enter and leave the trigger; both callbacks share
 * PutOnLayer and differ only in the configured name.
 */
#include "games/find/hole/layer_switch.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"

namespace hole {

namespace {
void PutOnLayer(engine::Collider& collider, const std::string& name) {
  const int layer = engine::LayerMask::NameToLayer(name);
  // A negative index means no such layer, and the object then keeps its present one.
  if (layer >= 0) collider.gameObject().set_layer(layer);
}
}  // namespace

void LayerSwitch::OnTriggerEnter(engine::Collider& other) { PutOnLayer(other, enterLayer); }
void LayerSwitch::OnTriggerExit(engine::Collider& other) { PutOnLayer(other, exitLayer); }

ENGINE_REGISTER_COMPONENT(LayerSwitch)

}  // namespace hole
