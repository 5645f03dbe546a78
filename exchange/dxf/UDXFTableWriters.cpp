#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADNamedViews.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UTextCompare.h"

#include <algorithm>
#include <numbers>

namespace ordax {

namespace {

constexpr std::string_view VportTableHandle = "8";
constexpr std::string_view ActiveVportHandle = "22";
constexpr std::string_view StyleTableHandle = "3";
constexpr std::string_view StandardStyleHandle = "11";
constexpr std::string_view StandardStyleName = "Standard";
constexpr double DefaultSnapSpacing = 10.0;
constexpr double DefaultLastHeight = 2.5;

void WritePoint2D(TDXFWriter& w, int32_t xCode, double x, double y)
{
    w.WriteDouble(xCode, x);
    w.WriteDouble(xCode + 10, y);
}

} // namespace

void TDXFExporter2018::WriteTableHead(std::string_view name, std::string_view handle, int32_t count)
{
    TDXFWriter& w = *Writer;
    w.WriteString(0, "TABLE");
    w.WriteString(2, std::string(name));
    w.WriteString(5, std::string(handle));
    w.WriteString(330, "0");
    w.WriteString(100, "AcDbSymbolTable");
    w.WriteInteger(70, count);
}

void TDXFExporter2018::WriteTableRecordHead(std::string_view table, const std::string& handle,
                                            std::string_view owner, std::string_view marker)
{
    TDXFWriter& w = *Writer;
    w.WriteString(0, std::string(table));
    w.WriteString(5, handle);
    w.WriteString(330, std::string(owner));
    w.WriteString(100, "AcDbSymbolTableRecord");
    w.WriteString(100, std::string(marker));
}

double TDXFExporter2018::SnapSpacing() const
{
    return DrawingVars != nullptr && DrawingVars->GridUnit > 0.0 ? DrawingVars->GridUnit : DefaultSnapSpacing;
}

void TDXFExporter2018::WriteVportTable()
{
    TDXFWriter& w = *Writer;
    const TDraftingSettings drafting = DrawingVars != nullptr ? DrawingVars->GetDraftingSettings() : TDraftingSettings{};
    WriteTableHead("VPORT", VportTableHandle, 1);
    WriteTableRecordHead("VPORT", std::string(ActiveVportHandle), VportTableHandle, "AcDbViewportTableRecord");
    w.WriteString(2, "*Active");
    w.WriteInteger(70, 0);
    WritePoint2D(w, 10, 0.0, 0.0);
    WritePoint2D(w, 11, 1.0, 1.0);
    WritePoint2D(w, 12, 286.0, 148.5);
    WritePoint2D(w, 13, drafting.snapBaseX, drafting.snapBaseY);
    WritePoint2D(w, 14, SnapSpacing(), SnapSpacing());
    WritePoint2D(w, 15, 10.0, 10.0);
    WriteDxfPoint(w, 16, TPoint3D{0.0, 0.0, 1.0});
    WriteDxfPoint(w, 17, TPoint3D{0.0, 0.0, 0.0});
    w.WriteDouble(40, 297.0);
    w.WriteDouble(41, 1.92798353909465);
    w.WriteDouble(42, 50.0);
    w.WriteDouble(43, 0.0);
    w.WriteDouble(44, 0.0);
    w.WriteDouble(50, drafting.snapAng * 180.0 / std::numbers::pi);
    w.WriteDouble(51, 0.0);
    constexpr int32_t ViewGroups[][2] = {{71, 0}, {72, 1000}, {73, 1}, {74, 3}, {75, 0},
                                         {76, 0}, {77, 0},    {78, 0}, {281, 0}, {65, 1}};
    for (const auto& [code, value] : ViewGroups)
        w.WriteInteger(code, value);
    WriteDxfPoint(w, 110, CurrentUcs.Origin);
    WriteDxfPoint(w, 111, CurrentUcs.XAxis);
    WriteDxfPoint(w, 112, CurrentUcs.YAxis);
    w.WriteInteger(79, 0);
    w.WriteDouble(146, 0.0);
    WriteVportDisplayGroups();
    w.WriteString(0, "ENDTAB");
}

void TDXFExporter2018::WriteViewTable()
{
    TDXFWriter& w = *Writer;
    constexpr std::string_view ViewTableHandle = "6";
    constexpr int32_t PaperSpaceView = 1;
    const TCADNamedViewList* views = DrawingVars != nullptr ? &DrawingVars->RootNamedViews() : nullptr;
    const int32_t count = views != nullptr ? views->Count() : 0;
    WriteTableHead("VIEW", ViewTableHandle, count);
    TCADNamedView view;
    std::string handle;
    for (int32_t i = 0; i < count; ++i) {
        views->GetView(view, i);
        NextHandle(handle);
        WriteTableRecordHead("VIEW", handle, ViewTableHandle, "AcDbViewTableRecord");
        w.WriteString(2, view.name);
        w.WriteInteger(70, view.paperSpace ? PaperSpaceView : 0);
        w.WriteDouble(40, view.height);
        WriteViewDXF(w, view, false);
        w.WriteInteger(72, view.hasUcs ? 1 : 0);
        if (!view.hasUcs)
            continue;
        WriteDxfPoint(w, 110, view.ucsOrigin);
        WriteDxfPoint(w, 111, view.ucsXAxis);
        WriteDxfPoint(w, 112, view.ucsYAxis);
        w.WriteInteger(79, view.ucsOrthoType);
        w.WriteDouble(146, view.ucsElevation);
    }
    w.WriteString(0, "ENDTAB");
}

void TDXFExporter2018::WriteStyleTable()
{
    TDXFWriter& w = *Writer;
    StandardTextStyleHandle.clear();
    const int32_t styleCount = TextStyles != nullptr ? TextStyles->Count() : 0;
    WriteTableHead("STYLE", StyleTableHandle, std::max(styleCount, 1) + static_cast<int32_t>(ShapeFileStyles.size()));
    for (int32_t i = 0; i < styleCount; ++i)
        WriteStyleRecord(*TextStyles->GetStyle(i), std::string(StyleTableHandle));
    if (styleCount == 0) {
        StandardTextStyleHandle = StandardStyleHandle;
        WriteStyleRecordBody(StandardTextStyleHandle, std::string(StandardStyleName), 0, 0.0, DefaultLastHeight, "txt");
    }
    // Entries are "handle=file" pairs in order of first use.
    for (const std::string& entry : ShapeFileStyles) {
        const size_t equals = entry.find('=');
        constexpr double ShapeFileHeight = 0.2;
        WriteStyleRecordBody(entry.substr(0, equals), std::string(), 1, 0.0, ShapeFileHeight,
                             equals == std::string::npos ? std::string() : entry.substr(equals + 1));
    }
    w.WriteString(0, "ENDTAB");
}

void TDXFExporter2018::WriteStyleRecordBody(const std::string& handle, const std::string& name, int32_t flags,
                                            double fixedHeight, double lastHeight, const std::string& font)
{
    TDXFWriter& w = *Writer;
    WriteTableRecordHead("STYLE", handle, StyleTableHandle, "AcDbTextStyleTableRecord");
    w.WriteString(2, name);
    w.WriteInteger(70, flags);
    w.WriteDouble(40, fixedHeight);
    w.WriteDouble(41, 1.0);
    w.WriteDouble(50, 0.0);
    w.WriteInteger(71, 0);
    w.WriteDouble(42, lastHeight);
    w.WriteString(3, font);
    w.WriteString(4, std::string());
}

void TDXFExporter2018::WriteStyleRecord(const TCADTextStyle& style, const std::string& owner)
{
    TDXFWriter& w = *Writer;
    const bool isStandard = SameTextAscii(style.name, StandardStyleName);
    std::string handle = style.handle;
    if (handle.empty() && isStandard) {
        handle = StandardStyleHandle;
    } else if (handle.empty()) {
        handle = TextStyleHandles.Find(style.name);
        if (handle.empty())
            NextHandle(handle);
    }
    if (StandardTextStyleHandle.empty() || isStandard)
        StandardTextStyleHandle = handle;
    TextStyleHandles.Set(style.name, handle);
    WriteTableRecordHead("STYLE", handle, owner, "AcDbTextStyleTableRecord");
    w.WriteString(2, style.name);
    w.WriteInteger(70, style.StyleFlags);
    w.WriteDouble(40, style.height);
    w.WriteDouble(41, style.widthFactor);
    w.WriteDouble(50, style.oblique);
    w.WriteInteger(71, style.GenerationFlags);
    w.WriteDouble(42, style.LastHeight > 0.0 ? style.LastHeight : DefaultLastHeight);
    w.WriteString(3, style.fontName);
    w.WriteString(4, style.BigFont);
    for (const TOpaquePair& pair : style.OpaqueGroups) {
        if (pair.Kind == opkInteger)
            w.WriteInteger(pair.Code, static_cast<int32_t>(pair.IntValue));
        else if (pair.Kind == opkDouble)
            w.WriteDouble(pair.Code, pair.DoubleValue);
        else if (pair.Kind == opkString)
            w.WriteString(pair.Code, pair.StringValue);
    }
}

} // namespace ordax
