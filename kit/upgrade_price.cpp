#include "kit/upgrade_price.h"

namespace kit {

ENGINE_REGISTER_ASSET(UpgradePrice)

}  // namespace kit
