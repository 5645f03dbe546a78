#pragma once

// The $DIM... variables of a DXF HEADER section: which dimension style
// setting each feeds and in which form.

#include <cstdint>
#include <string_view>

namespace ordax {

enum TDimHeaderKind : int32_t { dhkInteger, dhkReal, dhkColor, dhkText, dhkFlag, dhkLineweight, dhkHandle };

struct TDimHeaderVariable {
    std::string_view Name;     // "$DIMASZ"
    std::string_view Property; // the setting's stable name, "ArrowSize"
    TDimHeaderKind Kind;
};

// False for a name that is no dimension variable of the header.
bool FindDimHeaderVariable(std::string_view name, TDimHeaderVariable& variable);

// The variable a group of a DIMSTYLE record holds: records carry the same
// settings under group codes of their own. False for the codes that are no
// setting (name, flags, handles, extended data).
bool FindDimStyleGroupVariable(int32_t code, TDimHeaderVariable& variable);

// Where a handle group of a DIMSTYLE record (340 to 347) points: the prefix
// of its kind in the reader's handle-name list ("S:", "B:", "L:") and the
// name setting it fills. False for other codes.
bool FindDimStyleHandleTarget(int32_t code, std::string_view& prefix, std::string_view& property);

} // namespace ordax
