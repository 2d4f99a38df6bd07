#include "kit/up_grade_button.h"

namespace kit {

ENGINE_REGISTER_COMPONENT(UpGradeButton)

}  // namespace kit
