#pragma once

// The named values of the native drawing format: each enumeration is written
// as the name at its position and read back ignoring letter case, with a
// fallback for names that match nothing and a few older spellings.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordax {

struct TZNMLNameTable {
    std::vector<std::string_view> Names; // value 0 first
    int32_t Fallback = 0;
    std::vector<std::pair<std::string_view, int32_t>> OlderNames;
};

extern const TZNMLNameTable ZNMLLineTypeNames;
extern const TZNMLNameTable ZNMLPointStyleNames;
extern const TZNMLNameTable ZNMLGridStyleNames;
extern const TZNMLNameTable ZNMLViewPlaneNames;
extern const TZNMLNameTable ZNMLVPClipModeNames;
extern const TZNMLNameTable ZNMLGridLineStyleNames;
extern const TZNMLNameTable ZNMLVPBorderStyleNames;
extern const TZNMLNameTable ZNMLVPCoordModeNames;
extern const TZNMLNameTable ZNMLVPLabelPosNames;
extern const TZNMLNameTable ZNMLArrowStyleNames;
extern const TZNMLNameTable ZNMLPaperSizeNames;
extern const TZNMLNameTable ZNMLLayoutOrientationNames;
extern const TZNMLNameTable ZNMLMTextAttachmentNames;
extern const TZNMLNameTable ZNMLPatternElementKindNames;

// The name at the value's position; the fallback's name outside the table.
std::string ZNMLNameOf(const TZNMLNameTable& table, int32_t value);
// The first name or older name equal to the text ignoring case; else the fallback.
int32_t ZNMLValueOf(const TZNMLNameTable& table, std::string_view text);

// The members present, in member order, joined by "," ("Endpoint,Center").
std::string OsnapTypesToZNML(TOsnapTypes types);
// Items separated by commas or blanks (double quotes group); unknown names
// are ignored.
TOsnapTypes ZNMLToOsnapTypes(std::string_view text);

} // namespace ordax
