#pragma once

// The attribute dialog as the rest of the program reaches it: a hook that
// stays empty until the dialog's unit installs itself at start-up, so that
// model code can ask for attribute values without depending on widgets.

#include <functional>
#include <string>
#include <vector>

namespace ordax {

// Shows each prompt with its editable value; the edited values are written
// back into `values`. True when the user confirms, false when he cancels.
using TAttributeDialogHook = std::function<bool(const std::string& text, const std::vector<std::string>& prompts,
                                                std::vector<std::string>& values)>;

extern TAttributeDialogHook AttributeDialogHook;

} // namespace ordax
