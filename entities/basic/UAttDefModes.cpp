#include "entities/basic/UAttDefModes.h"

namespace ordax {

int32_t AFlags = 16;

} // namespace ordax
