#include "ui/UAttributeDialog.h"

namespace ordax {

TAttributeDialogHook AttributeDialogHook;

} // namespace ordax
