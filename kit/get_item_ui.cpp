#include "kit/get_item_ui.h"

namespace kit {

ENGINE_REGISTER_COMPONENT(GetItemUI)

}  // namespace kit
