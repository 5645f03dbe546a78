#include "entities/basic/UAttributeRequest.h"

namespace ordax {

int32_t AttReq = 1;
int32_t AttDia = 0;
TAttributeDialogHook AttributeDialogHook;

} // namespace ordax
