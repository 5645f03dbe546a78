#pragma once

// Small stateless routines that every DXF and DWG exchange path shares:
// colours as AutoCAD Color Index numbers and as the colour group pair, the
// DXF names of the built-in linetypes, stable handles for objects known by
// name, and the groups that open every entity record.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

class TDrawObject;
class TDXFWriter;

// 256 for ByLayer, 0 for ByBlock, otherwise NearestACIColor of the colour.
int32_t ColorToAci(int32_t color);

// Nothing for a null writer or ByLayer; 62 = 0 for ByBlock; otherwise
// 62 = ColorToAci and 420 = the true colour as 0xRRGGBB.
void WriteDxfColor(TDXFWriter* writer, int32_t color);

// "ByLayer", "DASHED", "DOT", "DASHDOT", "DIVIDE", "CENTER", "PHANTOM",
// "HIDDEN"; "Continuous" for ltSolid and any value outside the enumeration.
std::string LinetypeIndexToName(TLineType lineType);

// Eight upper-case hexadecimal digits that depend only on the name (trimmed,
// upper-cased, "STANDARD" when blank) and the class value, whose bits are
// all set in the result: the same style keeps its handle from one export to
// the next, and each class of named objects keeps to a range of its own.
std::string StableNameHandle(std::string_view name, uint32_t classValue);

// The handle of an entity's record: its own, or a new one from the writer
// when it has none or "0" (the entity keeps its own).
std::string EntityRecordHandle(TDXFWriter& writer, const TDrawObject& entity);

// The groups every entity record starts with: 0 the type name, 5 the record
// handle, 330 the owner handle, 100 "AcDbEntity", 8 the layer name ("0"
// without a layer), 6 the custom linetype name when set and 48 the linetype
// scale when it is not 1.
void WriteDxfEntityStart(TDXFWriter& writer, const TDrawObject& entity, const std::string& typeName);
// The same under a handle of the caller's: one record of several that an
// entity writes (the heads of an arrow, the header of a record set whose
// members refer to it).
void WriteDxfEntityStart(TDXFWriter& writer, const TDrawObject& entity, const std::string& typeName,
                         const std::string& handle);
// The linetype groups of an entity record: 6 the custom linetype name when
// set and 48 the linetype scale when it is not 1. For records whose head
// differs from WriteDxfEntityStart's (no owner, a layer taken from another
// entity).
void WriteDxfLinetype(TDXFWriter& writer, const TDrawObject& entity);

// A point as its three groups: x under xCode, y under xCode + 10, z under
// xCode + 20.
void WriteDxfPoint(TDXFWriter& writer, int32_t xCode, const TPoint3D& p);

} // namespace ordax
