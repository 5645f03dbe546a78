#include "commands/framework/ULastHatchSettings.h"

namespace ordax {

TLastHatchSettings LastHatchSettings;

} // namespace ordax
