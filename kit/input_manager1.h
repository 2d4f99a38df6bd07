// InputManager1: a reference-only component of the kit (what the scenes bind to it; no behaviour).
#pragma once

#include "engine/content/registry.h"

namespace kit {

/// An empty input holder kept for the scenes that carry it.
class InputManager1 final : public engine::Component {
 public:
  BOOST_DESCRIBE_CLASS(InputManager1, (engine::Component), (), (), ())
};

}  // namespace kit
