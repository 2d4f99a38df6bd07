// FingerPointer: a finger image drawn at the pointer in place of the system cursor, pressing while the pointer is
// pressed. The engine has no system cursor switch, so the cursor itself is left as it is.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/content/registry.h"
#include "engine/ui/image.h"

namespace oblenth {

class FingerPointer final : public engine::Component {
 public:
  engine::Ref<engine::Image> fingerImage;  ///< the finger drawn at the pointer
  std::string normalFingerSprite;          ///< finger at rest
  std::string clickingFingerSprite;        ///< finger pressing
  engine::Vector2 offset;                  ///< screen offset of the image from the pointer, pixels

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "FingerPointer"; }

  BOOST_DESCRIBE_CLASS(FingerPointer, (engine::Component),
                       (fingerImage, normalFingerSprite, clickingFingerSprite, offset), (), ())
};

}  // namespace oblenth
