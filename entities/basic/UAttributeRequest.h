#pragma once

// How a new block reference asks for its attribute values: the process-wide
// settings behind the ATTREQ and ATTDIA system variables, and the attribute
// dialog as a hook that stays empty until the dialog's unit installs itself
// at start-up, so that block references can ask for values without
// depending on widgets.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ordax {

// 0 takes the defaults, 1 asks (initially 1).
extern int32_t AttReq;
// 0 asks on the command line, 1 in the attribute dialog (initially 0).
extern int32_t AttDia;

// Shows each prompt with its editable value; the edited values are written
// back into `values`. True when the user confirms, false when he cancels.
using TAttributeDialogHook = std::function<bool(const std::string& text, const std::vector<std::string>& prompts,
                                                std::vector<std::string>& values)>;

extern TAttributeDialogHook AttributeDialogHook;

} // namespace ordax
