// MoveObject: a placeholder prop of the kit's scenes. It holds its three references for the scenes that set them
// and has no behaviour (its trigger only recognises the player, and nothing follows).
#pragma once

#include "engine/content/registry.h"
#include "engine/physics/joints.h"

namespace kit {

class MoveObject final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> moveObject;        ///< carried for content; no step reads it
  engine::Ref<engine::HingeJoint> chainObjectHinge;   ///< carried for content; no step reads it
  engine::Ref<engine::HingeJoint> chainObjectHinge2;  ///< carried for content; no step reads it

  BOOST_DESCRIBE_CLASS(MoveObject, (engine::Component), (moveObject, chainObjectHinge, chainObjectHinge2), (), ())
};

}  // namespace kit
