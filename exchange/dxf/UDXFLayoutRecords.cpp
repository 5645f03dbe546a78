#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UDXFHelpers.h"
#include "entities/paper/UPlotSettingsRecords.h"
#include "exchange/dxf/UDXFPlotSettings.h"
#include "exchange/dxf/UDXFUcs.h"

namespace ordax {

namespace {

constexpr double DefaultPaperWidth = 297.0;
constexpr double DefaultPaperHeight = 210.0;

// A paper side that is not above 0 (or no number) takes the A4 landscape side.
double PaperSide(double side, double fallback) { return side > 0.0 ? side : fallback; }

} // namespace

void TDXFExporter2018::WriteLayoutBlockRecordTail(const std::string& layoutHandle)
{
    TDXFWriter& w = *Writer;
    w.WriteString(340, layoutHandle);
    w.WriteInteger(70, 0);
    w.WriteInteger(280, 1);
    w.WriteInteger(281, 0);
}

void TDXFExporter2018::WritePaperViewport(const std::string& handle, const std::string& owner, double paperWidth,
                                          double paperHeight)
{
    TDXFWriter& w = *Writer;
    const double width = PaperSide(paperWidth, DefaultPaperWidth);
    const double height = PaperSide(paperHeight, DefaultPaperHeight);
    w.WriteString(0, "VIEWPORT");
    w.WriteString(5, handle);
    w.WriteString(330, owner);
    // Written directly rather than through the entity marker, which adds
    // 67 only while the writer is in paper-space mode.
    w.WriteString(100, "AcDbEntity");
    if (!w.PaperSpace)
        w.WriteInteger(67, 1);
    w.WriteString(8, "0");
    w.WriteString(100, "AcDbViewport");
    WriteDxfPoint(w, 10, TPoint3D{width / 2, height / 2, 0.0});
    w.WriteDouble(40, width);
    w.WriteDouble(41, height);
    w.WriteInteger(68, 1);
    w.WriteInteger(69, 1);
    w.WriteDouble(12, width / 2);
    w.WriteDouble(22, height / 2);
    w.WriteDouble(13, 0.0);
    w.WriteDouble(23, 0.0);
    w.WriteDouble(14, 10.0);
    w.WriteDouble(24, 10.0);
    w.WriteDouble(15, 10.0);
    w.WriteDouble(25, 10.0);
    WriteDxfPoint(w, 16, TPoint3D{0.0, 0.0, 1.0});
    WriteDxfPoint(w, 17, TPoint3D{0.0, 0.0, 0.0});
    w.WriteDouble(42, 50.0);
    w.WriteDouble(43, 0.0);
    w.WriteDouble(44, 0.0);
    w.WriteDouble(45, height);
    w.WriteDouble(50, 0.0);
    w.WriteDouble(51, 0.0);
    w.WriteInteger(72, 1000);
    w.WriteInteger(90, 32768);
    w.WriteString(1, std::string());
    w.WriteInteger(281, 0);
    WriteViewportDisplayGroups();
}

void TDXFExporter2018::WriteLayoutObject(const TLayoutObjectArgs& args)
{
    TDXFWriter& w = *Writer;
    const double width = args.IsModel ? args.PaperWidth : PaperSide(args.PaperWidth, DefaultPaperWidth);
    const double height = args.IsModel ? args.PaperHeight : PaperSide(args.PaperHeight, DefaultPaperHeight);
    TPoint3D limMin;
    TPoint3D limMax{width, height, 0.0};
    if (args.IsModel) {
        limMin = DrawingVars != nullptr ? DrawingVars->LimMin : TPoint3D{};
        limMax = DrawingVars != nullptr ? DrawingVars->LimMax : TPoint3D{};
    }
    TAcadPlotSettings settings;
    BuildLayoutPlotSettings(settings, Layouts, DrawingVars != nullptr ? &DrawingVars->ModelPageSetup() : nullptr,
                            args.TabOrder, args.IsModel, width, height, args.Margins);

    WriteDxfOwnedObjectHead(w, "LAYOUT", args.Handle, "D", "AcDbPlotSettings");
    WritePlotSettingsGroups(w, settings, true);
    w.WriteString(100, "AcDbLayout");
    w.WriteString(1, args.Name);
    w.WriteInteger(70, 1);
    w.WriteInteger(71, args.TabOrder);
    w.WriteDouble(10, limMin.x);
    w.WriteDouble(20, limMin.y);
    w.WriteDouble(11, limMax.x);
    w.WriteDouble(21, limMax.y);
    for (const int32_t code : {12, 14, 15})
        WriteDxfPoint(w, code, TPoint3D{});
    w.WriteDouble(146, 0.0);
    // The first paper layout keeps the world frame; later ones the UCS of
    // their own paper space.
    TUcsFrame frame;
    InitWorldUcsFrame(frame);
    if (!args.IsModel && args.TabOrder > 1)
        GetLayoutUcsFrame(frame, Layouts, args.Name);
    WriteUcsAxes(w, frame, 13, 16, 17);
    w.WriteInteger(76, 0);
    w.WriteString(330, args.BlockRecordHandle);
    if (!args.ViewportHandle.empty())
        w.WriteString(331, args.ViewportHandle);
}

} // namespace ordax
