#include "commands/framework/UArraySettings.h"

namespace ordax {

bool ArrayAssociativity = true;
TArrayMode ArrayDefaultMode = amRect;
int32_t ArrayEditState = 0;

} // namespace ordax
