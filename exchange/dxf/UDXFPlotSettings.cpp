#include "exchange/dxf/UDXFPlotSettings.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADUcs.h"
#include "entities/paper/UCADLayout.h"
#include "entities/paper/UPlotSettingsRecords.h"

#include <cmath>

namespace ordax {

namespace {

constexpr double DefaultSheetWidth = 297.0;
constexpr double DefaultSheetHeight = 210.0;

} // namespace

int32_t PairAsInteger(std::string_view value) { return DxfInt32(value, 0); }

double PairAsDouble(std::string_view value)
{
    // A margin or paper size of NaN or infinity would spoil every sheet built from it.
    const double result = DxfReal(value, 0.0);
    return std::isfinite(result) ? result : 0.0;
}

void ReadPlotSettingsPair(TAcadPlotSettings& settings, int32_t code, std::string_view value)
{
    settings.Valid = true;
    switch (code) {
    case 1: settings.PageSetupName = std::string(value); break;
    case 2: settings.PrinterName = std::string(value); break;
    case 4: settings.PaperSizeName = std::string(value); break;
    case 6: settings.PlotViewName = std::string(value); break;
    case 7: settings.StyleSheet = std::string(value); break;
    case 40: settings.MarginLeft = PairAsDouble(value); break;
    case 41: settings.MarginBottom = PairAsDouble(value); break;
    case 42: settings.MarginRight = PairAsDouble(value); break;
    case 43: settings.MarginTop = PairAsDouble(value); break;
    case 44: settings.PaperWidth = PairAsDouble(value); break;
    case 45: settings.PaperHeight = PairAsDouble(value); break;
    case 46: settings.OriginX = PairAsDouble(value); break;
    case 47: settings.OriginY = PairAsDouble(value); break;
    case 48: settings.WindowMinX = PairAsDouble(value); break;
    case 49: settings.WindowMinY = PairAsDouble(value); break;
    case 140: settings.WindowMaxX = PairAsDouble(value); break;
    case 141: settings.WindowMaxY = PairAsDouble(value); break;
    case 142: settings.Numerator = PairAsDouble(value); break;
    case 143: settings.Denominator = PairAsDouble(value); break;
    case 147: settings.StdScaleFactor = PairAsDouble(value); break;
    case 148: settings.ImageOriginX = PairAsDouble(value); break;
    case 149: settings.ImageOriginY = PairAsDouble(value); break;
    case 70: settings.Flags = PairAsInteger(value); break;
    case 72: settings.PaperUnits = PairAsInteger(value); break;
    case 73: settings.Rotation = PairAsInteger(value); break;
    case 74: settings.PlotType = PairAsInteger(value); break;
    case 75: settings.StdScaleType = PairAsInteger(value); break;
    case 76: settings.ShadeMode = PairAsInteger(value); break;
    case 77: settings.ShadeResolution = PairAsInteger(value); break;
    case 78: settings.ShadeDpi = PairAsInteger(value); break;
    default: break;
    }
}

void WritePlotSettingsGroups(TDXFWriter& writer, const TAcadPlotSettings& settings, bool withShadePlot)
{
    writer.WriteString(1, settings.PageSetupName);
    writer.WriteString(2, settings.PrinterName);
    writer.WriteString(4, settings.PaperSizeName);
    writer.WriteString(6, settings.PlotViewName);
    const std::pair<int32_t, double> reals[] = {
        {40, settings.MarginLeft},  {41, settings.MarginBottom}, {42, settings.MarginRight},
        {43, settings.MarginTop},   {44, settings.PaperWidth},   {45, settings.PaperHeight},
        {46, settings.OriginX},     {47, settings.OriginY},      {48, settings.WindowMinX},
        {49, settings.WindowMinY},  {140, settings.WindowMaxX},  {141, settings.WindowMaxY},
        {142, settings.Numerator},  {143, settings.Denominator},
    };
    for (const auto& [code, value] : reals)
        writer.WriteDouble(code, value);
    writer.WriteInteger(70, settings.Flags);
    writer.WriteInteger(72, settings.PaperUnits);
    writer.WriteInteger(73, settings.Rotation);
    writer.WriteInteger(74, settings.PlotType);
    writer.WriteString(7, settings.StyleSheet);
    writer.WriteInteger(75, settings.StdScaleType);
    if (withShadePlot) {
        writer.WriteInteger(76, settings.ShadeMode);
        writer.WriteInteger(77, settings.ShadeResolution);
        writer.WriteInteger(78, settings.ShadeDpi);
    }
    writer.WriteDouble(147, settings.StdScaleFactor);
    writer.WriteDouble(148, settings.ImageOriginX);
    writer.WriteDouble(149, settings.ImageOriginY);
}

void EnsureHandleList(TDXFWriter& writer, const TAcadPlotSettingsArray& settings, std::vector<std::string>& handles)
{
    if (handles.size() == settings.size())
        return;
    handles.clear();
    handles.reserve(settings.size());
    for (size_t i = 0; i < settings.size(); ++i)
        handles.push_back(writer.NextHandle());
}

void WriteDictionaryEntries(TDXFWriter& writer, const TAcadPlotSettingsArray& settings,
                            std::vector<std::string>& handles)
{
    EnsureHandleList(writer, settings, handles);
    for (size_t i = 0; i < settings.size(); ++i) {
        writer.WriteString(3, settings[i].PageSetupName);
        writer.WriteString(350, handles[i]);
    }
}

void WritePlotSettingsDictionary(TDXFWriter& writer, const TAcadPlotSettingsArray& settings,
                                 const std::string& dictionaryHandle, const std::string& ownerHandle,
                                 std::vector<std::string>& handles)
{
    WriteDxfOwnedObjectHead(writer, "DICTIONARY", dictionaryHandle, ownerHandle, "AcDbDictionary");
    writer.WriteInteger(281, 1);
    WriteDictionaryEntries(writer, settings, handles);
}

void WritePlotSettingsObjects(TDXFWriter& writer, const TAcadPlotSettingsArray& settings,
                              const std::string& ownerHandle, std::vector<std::string>& handles, bool withShadePlot)
{
    EnsureHandleList(writer, settings, handles);
    for (size_t i = 0; i < settings.size(); ++i) {
        WriteDxfOwnedObjectHead(writer, "PLOTSETTINGS", handles[i], ownerHandle, "AcDbPlotSettings");
        WritePlotSettingsGroups(writer, settings[i], withShadePlot);
    }
}

void BuildLayoutPlotSettings(TAcadPlotSettings& settings, const TLayoutList* layouts, const TPageSetup* pageSetup,
                             int32_t tabOrder, bool isModel, double paperWidth, double paperHeight,
                             const TSheetMargins& margins)
{
    if (isModel) {
        if (pageSetup != nullptr) {
            PageSetupToPlotSettings(settings, *pageSetup, true);
        } else {
            DefaultModelPlotSettings(settings, true);
            settings.Valid = true;
        }
        return;
    }
    if (layouts != nullptr && tabOrder >= 1 && static_cast<size_t>(tabOrder) <= layouts->size()) {
        LayoutToPlotSettings(settings, *(*layouts)[static_cast<size_t>(tabOrder) - 1]);
        return;
    }
    if (!(paperWidth > 0.0) || !(paperHeight > 0.0)) {
        paperWidth = DefaultSheetWidth;
        paperHeight = DefaultSheetHeight;
    }
    SheetPlotSettings(settings, paperWidth, paperHeight, margins);
}

void GetLayoutUcsFrame(TUcsFrame& frame, const TLayoutList* layouts, std::string_view layoutName)
{
    InitWorldUcsFrame(frame);
    if (layouts == nullptr)
        return;
    for (const auto& layout : *layouts)
        if (layout->PaperCanvas != nullptr && (layoutName.empty() || SameTextAscii(layout->Name, layoutName))) {
            frame = layout->PaperCanvas->GetUcsFrame();
            return;
        }
}

} // namespace ordax
