#pragma once

// The user coordinate systems as a DXF file carries them: the $UCS* (model
// space) and $PUCS* (paper space) header variables, the UCS table of named
// systems and the axis groups of viewports and layouts. Reading fills a small
// record that the import turns into frames once the file is read.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

class TDXFWriter;
class TUcsTable;
struct TUcsFrame;

// One UCS as read from a file.
struct TDxfUcsSet {
    TPoint3D Origin;
    TPoint3D XDir{1.0, 0.0, 0.0};
    TPoint3D YDir{0.0, 1.0, 0.0};
    std::string Name;
    bool Present = false;
};

// The UCSs of one import: model space from $UCS*, paper space from $PUCS*,
// and the *Active viewport's from the VPORT table.
struct TDxfUcsRead {
    TDxfUcsSet Model;
    TDxfUcsSet Paper;
    TDxfUcsSet ActiveViewport;
};

void InitDxfUcsSet(TDxfUcsSet& set);
void InitDxfUcsRead(TDxfUcsRead& read);

// Takes one group of a header variable. True when the variable is one of
// $UCS* or $PUCS* (exact case), whether or not its group was used: ORG, XDIR
// and YDIR take groups 10, 20, 30 (values that are no number are skipped),
// NAME takes group 2; every other suffix is accepted and ignored.
bool ReadDxfUcsHeaderVar(TDxfUcsRead& read, std::string_view name, int32_t code, std::string_view value);

// The orthonormal frame of a set that was read; the world frame when the set
// is absent or its axes give no frame. The name is not carried over.
TUcsFrame DxfUcsSetToFrame(const TDxfUcsSet& set);

// Adds or replaces a named UCS of the table (none may be given) with its
// elevation, flags and handle; nothing when the axes give no frame.
void AddDxfUcsTableEntry(TUcsTable* table, std::string_view name, const std::string& handle, int32_t flags,
                         const TPoint3D& origin, const TPoint3D& xAxis, const TPoint3D& yAxis, double elevation,
                         int32_t orthoType);

// The table's name for the frame's name (any letter case); empty when the
// frame has no name or the table no such entry, so that a file never names
// a UCS its table lacks.
std::string UcsFrameTableName(const TUcsTable* table, const TUcsFrame& frame);

// The $UCS* variables for the model-space frame, then the $PUCS* ones for
// the paper-space frame. The R12 form writes only NAME, ORG, XDIR and YDIR.
void WriteUcsHeaderVars(TDXFWriter& writer, const TUcsTable* table, const TUcsFrame& modelFrame,
                        const TUcsFrame& paperFrame, bool r12);

// Origin, X axis and Y axis as points under the three base codes: (10, 11,
// 12) in UCS records, (110, 111, 112) in the *Active viewport, (13, 16, 17)
// in LAYOUT objects.
void WriteUcsAxes(TDXFWriter& writer, const TUcsFrame& frame, int32_t originCode, int32_t xAxisCode,
                  int32_t yAxisCode);

// The UCS table with one record per named UCS (an empty table for none).
void WriteUcsTable(TDXFWriter& writer, const TUcsTable* table, bool r12);

} // namespace ordax
