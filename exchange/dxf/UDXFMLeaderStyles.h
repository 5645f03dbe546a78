#pragma once

// The DXF form of multileaders in both directions: the MLEADERSTYLE objects
// of a drawing's style library with their dictionary, and, on reading, one
// MLEADERSTYLE object into a style and one MULTILEADER record (its property
// overrides and its CONTEXT_DATA{ block with LEADER{ and LEADER_LINE{
// sub-blocks) into a multileader.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordax {

class TCADBlockList;
class TCADMultileader;
class TDrawObjectList;
class TDXFWriter;
class TMLeaderStyle;
class TMLeaderStyleLibrary;

// The group pairs of one record in file order, values as read.
using TDxfGroupValues = std::vector<std::pair<int32_t, std::string>>;
void AppendGroupValue(TDxfGroupValues& list, int32_t code, std::string_view value);

// "L:", "B:" or "S:" and an upper-case handle to the name of a linetype,
// block record or text style, as the TABLES reader fills it.
using TDxfReferenceMap = std::map<std::string, std::string>;

struct TMLeaderStyleCounts {
    int32_t Styles = 0;       // distinct names, "Standard" always among them
    int32_t Multileaders = 0; // in model space and in block definitions
};
// The instance counts the CLASSES section writes; the library may be null.
TMLeaderStyleCounts CountMLeaderStyles(const TDrawObjectList& modelSpace, const TCADBlockList& blocks,
                                       const TMLeaderStyleLibrary* library);

// The style dictionary under `dictionaryHandle`, then one MLEADERSTYLE per
// distinct style name, both sorted by name without regard to letter case.
void WriteMLeaderStyles(TDXFWriter& writer, const TMLeaderStyleLibrary& library, const std::string& dictionaryHandle);
void WriteMLeaderStyle(TDXFWriter& writer, const TMLeaderStyle& style, const std::string& handle,
                       const std::string& ownerHandle);

// The first group 2 value, trimmed; empty when there is none.
std::string MLeaderStyleNameOf(const TDxfGroupValues& pairs);
// Fills the style from the pairs of one MLEADERSTYLE object.
void ReadMLeaderStyle(TMLeaderStyle& style, const TDxfGroupValues& pairs, const TDxfReferenceMap& references);
// Reads one MULTILEADER record into the multileader and its own style copy;
// false when it gives no leader with two points and no placed content.
// `styleHandle` receives the record's 340 (upper case).
bool ReadMultileaderData(TCADMultileader& multileader, const TDxfGroupValues& pairs,
                         const TDxfReferenceMap& references, std::string& styleHandle);

} // namespace ordax
