#pragma once

// What the multileader style reader and the MULTILEADER record reader share:
// the parsing of one group value in the forms their tables use, and the
// groups both take with the meaning of a MLEADERSTYLE object.

#include "exchange/dxf/UDXFMLeaderStyles.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

class TMLeaderStyle;

// An integer, `fallback` when the value is malformed or outside lo..hi.
int32_t MLeaderGroupInt(std::string_view value, int32_t fallback, int32_t lo, int32_t hi);
bool MLeaderGroupBool(std::string_view value, bool fallback);
// A raw multileader colour (default ByBlock) as a drawing colour.
int32_t MLeaderGroupColor(std::string_view value);
// The name the reference map holds for a prefix and a handle; empty for an
// empty handle, "0" or a handle the map lacks.
std::string MLeaderReferenceName(const TDxfReferenceMap& references, std::string_view prefix,
                                 std::string_view handle);
// The arrowhead a block name gives: none closed filled, a built-in block
// its kind, any other block a custom arrowhead.
void SetMLeaderArrowFromBlock(TMLeaderStyle& style, const std::string& blockName);
// A linetype reference; "ByBlock" is kept as the empty name.
void SetMLeaderLinetype(TMLeaderStyle& style, const TDxfReferenceMap& references, std::string_view handle);

// One group with its meaning in a MLEADERSTYLE object; false for a code
// that has none there (140 and 49 among them: see ReadMLeaderStyle).
bool ApplyMLeaderStyleGroup(TMLeaderStyle& style, int32_t code, std::string_view value,
                            const TDxfReferenceMap& references);

} // namespace ordax
