#include "kit/setting_ui.h"

namespace kit {

ENGINE_REGISTER_COMPONENT(SettingUI)

}  // namespace kit
