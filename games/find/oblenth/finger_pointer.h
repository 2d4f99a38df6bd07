// FingerPointer: a finger image drawn at the pointer in place of the system cursor, pressing while the pointer is
// pressed. It hides the system cursor when it starts and shows it again when it goes away (disabled, its object
// hidden or destroyed, the scene left), so the player is never left without a pointer.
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
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::string TypeName() const override { return "FingerPointer"; }

  BOOST_DESCRIBE_CLASS(FingerPointer, (engine::Component),
                       (fingerImage, normalFingerSprite, clickingFingerSprite, offset), (), ())

 private:
  bool begun_ = false;
};

}  // namespace oblenth
