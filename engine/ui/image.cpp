/*
 * Clamps fillAmount when set by method: 1.3 becomes 1, -0.2 becomes 0.
 */
#include "engine/ui/image.h"

#include "engine/content/registry.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

ENGINE_REGISTER_COMPONENT(Image)

}  // namespace engine
