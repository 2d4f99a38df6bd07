// ObjectDeactivator: reports whenever its object goes inactive (made inactive itself, through a parent, or the
// component disabled or destroyed), with a log line and its OnDeactivated event. The teardown of its scene (a load
// or the app's end) reports nothing.
#pragma once

#include <boost/describe.hpp>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace oblenth {

class ObjectDeactivator final : public engine::Component {
 public:
  /// Raised each time the object becomes inactive.
  engine::Event<> OnDeactivated;

  void OnDisable() override;
  std::string TypeName() const override { return "ObjectDeactivator"; }

  BOOST_DESCRIBE_CLASS(ObjectDeactivator, (engine::Component), (), (), ())
};

}  // namespace oblenth
