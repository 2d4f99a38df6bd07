#include "kit/coin_ui.h"

namespace kit {

ENGINE_REGISTER_COMPONENT(CoinUI)

}  // namespace kit
