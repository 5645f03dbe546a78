#include "exchange/dxf/UDXFUcs.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/render/UCADUcs.h"

namespace ordax {

namespace {

constexpr std::string_view ModelPrefix = "$UCS";
constexpr std::string_view PaperPrefix = "$PUCS";
// The flags a UCS record keeps.
constexpr int32_t UcsRecordFlagMask = 48;

void WriteUcsVariables(TDXFWriter& writer, std::string_view prefix, const TUcsTable* table, const TUcsFrame& frame,
                       bool r12)
{
    const std::string p(prefix);
    if (!r12) {
        writer.WriteString(9, p + "BASE");
        writer.WriteString(2, "");
    }
    writer.WriteString(9, p + "NAME");
    writer.WriteString(2, UcsFrameTableName(table, frame));
    writer.WriteString(9, p + "ORG");
    WriteDxfPoint(writer, 10, frame.Origin);
    writer.WriteString(9, p + "XDIR");
    WriteDxfPoint(writer, 10, frame.XAxis);
    writer.WriteString(9, p + "YDIR");
    WriteDxfPoint(writer, 10, frame.YAxis);
    if (r12)
        return;
    writer.WriteString(9, p + "ORTHOREF");
    writer.WriteString(2, "");
    writer.WriteString(9, p + "ORTHOVIEW");
    writer.WriteInteger(70, 0);
    for (const char* view : {"TOP", "BOTTOM", "LEFT", "RIGHT", "FRONT", "BACK"}) {
        writer.WriteString(9, p + "ORG" + view);
        WriteDxfPoint(writer, 10, TPoint3D{});
    }
}

} // namespace

void InitDxfUcsSet(TDxfUcsSet& set) { set = TDxfUcsSet(); }

void InitDxfUcsRead(TDxfUcsRead& read) { read = TDxfUcsRead(); }

bool ReadDxfUcsHeaderVar(TDxfUcsRead& read, std::string_view name, int32_t code, std::string_view value)
{
    TDxfUcsSet* set = nullptr;
    std::string_view suffix;
    if (name.starts_with(PaperPrefix)) {
        set = &read.Paper;
        suffix = name.substr(PaperPrefix.size());
    } else if (name.starts_with(ModelPrefix)) {
        set = &read.Model;
        suffix = name.substr(ModelPrefix.size());
    } else {
        return false;
    }
    if (suffix == "ORG" || suffix == "XDIR" || suffix == "YDIR") {
        TPoint3D& point = suffix == "ORG" ? set->Origin : suffix == "XDIR" ? set->XDir : set->YDir;
        SetDxfPointCoordinate(point, code, value);
        set->Present = true;
    } else if (suffix == "NAME" && code == 2) {
        set->Name = std::string(TrimmedDxfValue(value));
        set->Present = true;
    }
    return true;
}

TUcsFrame DxfUcsSetToFrame(const TDxfUcsSet& set)
{
    TUcsFrame frame;
    if (!set.Present || !MakeUcsFrame(set.Origin, set.XDir, set.YDir, frame))
        InitWorldUcsFrame(frame);
    return frame;
}

void AddDxfUcsTableEntry(TUcsTable* table, std::string_view name, const std::string& handle, int32_t flags,
                         const TPoint3D& origin, const TPoint3D& xAxis, const TPoint3D& yAxis, double elevation,
                         int32_t orthoType)
{
    TUcsFrame frame;
    if (table == nullptr || !MakeUcsFrame(origin, xAxis, yAxis, frame))
        return;
    frame.OrthoType = orthoType;
    if (!table->SetFrame(name, frame))
        return;
    const int32_t index = table->IndexOf(name);
    if (index < 0)
        return;
    TUcsTableEntry& entry = table->GetEntry(index);
    entry.Elevation = elevation;
    entry.Flags = flags;
    entry.Handle = handle;
}

std::string UcsFrameTableName(const TUcsTable* table, const TUcsFrame& frame)
{
    if (table == nullptr || frame.Name.empty())
        return {};
    const int32_t index = table->IndexOf(frame.Name);
    return index >= 0 ? table->GetEntry(index).Frame.Name : std::string();
}

void WriteUcsHeaderVars(TDXFWriter& writer, const TUcsTable* table, const TUcsFrame& modelFrame,
                        const TUcsFrame& paperFrame, bool r12)
{
    WriteUcsVariables(writer, ModelPrefix, table, modelFrame, r12);
    WriteUcsVariables(writer, PaperPrefix, table, paperFrame, r12);
}

void WriteUcsAxes(TDXFWriter& writer, const TUcsFrame& frame, int32_t originCode, int32_t xAxisCode,
                  int32_t yAxisCode)
{
    WriteDxfPoint(writer, originCode, frame.Origin);
    WriteDxfPoint(writer, xAxisCode, frame.XAxis);
    WriteDxfPoint(writer, yAxisCode, frame.YAxis);
}

void WriteUcsTable(TDXFWriter& writer, const TUcsTable* table, bool r12)
{
    const int32_t count = table ? table->Count() : 0;
    writer.WriteString(0, "TABLE");
    writer.WriteString(2, "UCS");
    if (!r12) {
        writer.WriteString(5, "7");
        writer.WriteString(330, "0");
        writer.WriteString(100, "AcDbSymbolTable");
    }
    writer.WriteInteger(70, count);
    for (int32_t i = 0; i < count; ++i) {
        const TUcsTableEntry& entry = table->GetEntry(i);
        writer.WriteString(0, "UCS");
        if (!r12) {
            writer.WriteString(5, writer.NextHandle());
            writer.WriteString(330, "7");
            writer.WriteString(100, "AcDbSymbolTableRecord");
            writer.WriteString(100, "AcDbUCSTableRecord");
        }
        writer.WriteString(2, entry.Frame.Name);
        writer.WriteInteger(70, entry.Flags & UcsRecordFlagMask);
        WriteUcsAxes(writer, entry.Frame, 10, 11, 12);
        if (!r12) {
            writer.WriteInteger(79, 0);
            writer.WriteDouble(146, entry.Elevation);
        }
    }
    writer.WriteString(0, "ENDTAB");
}

} // namespace ordax
