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

// The linetype a DXF name stands for (trimmed, any letter case): CONTINUOUS
// or SOLID, BYLAYER, DASHED, DOT or DOTTED, DASHDOT, DIVIDE or DASHDOTDOT,
// CENTER, PHANTOM, HIDDEN. False for any other name, BYBLOCK included, with
// `lineType` left as it was.
bool LinetypeNameToIndex(std::string_view name, TLineType& lineType);

// DXF releases travel as an index: 0 R12, 1 2000, 2 2004, 3 2007, 4 2010,
// 5 2013, 6 2018. An index outside these stands for 2018.
inline constexpr int32_t DxfReleaseCount = 7;
inline constexpr int32_t DxfLatestRelease = 6;

// "AC1009" to "AC1032".
std::string VersionToAcadVer(int32_t release);
// The release of a $ACADVER text (trimmed, any letter case): AC1006 to AC1014
// are read as R12; unknown texts as the latest release.
int32_t AcadVerToVersion(std::string_view acadVer);

// The group and value of $ACADMAINTVER; Code 0 where R12 has none.
struct TAcadMaintVer {
    int32_t Code = 0;
    int32_t Value = 0;
};
TAcadMaintVer AcadMaintVerGroup(int32_t release);

// "R12 / AC1009 simplified", "R2000 / AC1015" and so on.
std::string DxfVersionCaption(int32_t release);

// The save dialog's thirteen "description|pattern" entries, joined by "|":
// text form for releases 2018 down to R12, then binary form for 2018 down
// to 2000.
std::string DxfSaveFilter();
// The release and form of a 1-based filter index of DxfSaveFilter; an index
// outside it gives text-form 2018.
void DxfFilterIndexToFormat(int32_t filterIndex, int32_t& release, bool& binary);

// "." as decimal separator and no thousands separator, whatever the locale:
// every DXF number is written and read with it.
TNumberFormat DxfFormatSettings();

// A DXF true colour (0xRRGGBB, group 420) as a drawing colour, which keeps
// red in the low byte.
int32_t DxfTrueColorToColor(int32_t rgb);

// One coordinate of a point from group 10, 20 or 30 (x, y, z of the point's
// first code): only a finite number changes it, and other codes nothing.
void SetDxfPointCoordinate(TPoint3D& point, int32_t code, std::string_view value);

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

// The head of an object that one dictionary owns: 0 the type, 5 the handle,
// the owner as reactor and as owner (330), then the subclass marker (100).
void WriteDxfOwnedObjectHead(TDXFWriter& writer, const std::string& type, const std::string& handle,
                             const std::string& ownerHandle, const std::string& subclass);

// A point as its three groups: x under xCode, y under xCode + 10, z under
// xCode + 20.
void WriteDxfPoint(TDXFWriter& writer, int32_t xCode, const TPoint3D& p);

} // namespace ordax
