// NewBehaviourScript: a reference-only component of the kit (what the scenes bind to it; no behaviour).
#pragma once

#include "engine/content/registry.h"

namespace kit {

/// An empty script kept for the scenes that carry it.
class NewBehaviourScript final : public engine::Component {
 public:
  BOOST_DESCRIBE_CLASS(NewBehaviourScript, (engine::Component), (), (), ())
};

}  // namespace kit
