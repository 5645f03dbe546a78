#include "entities/paper/UPlotSettingsRecords.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UTextCompare.h"
#include "entities/paper/UCADLayout.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr int32_t PaperUnitsMillimetres = 1;
constexpr int32_t PaperUnitsInches = 0;
constexpr int32_t StandardScaleToFit = 0;
constexpr int32_t StandardScaleOneToOne = 16;
constexpr double SizeTolerance = 0.5; // mm, how close a paper must be to an ISO size

const char* const IsoPaperNames[] = {"ISO_A0_(841.00_x_1189.00_MM)", "ISO_A1_(594.00_x_841.00_MM)",
                                     "ISO_A2_(420.00_x_594.00_MM)", "ISO_A3_(297.00_x_420.00_MM)",
                                     "ISO_A4_(210.00_x_297.00_MM)"};

// The portrait size of a page setup's paper in millimetres.
void PageSetupPaper(const TPageSetup& pageSetup, double& width, double& height)
{
    if (pageSetup.PaperSize >= psA0 && pageSetup.PaperSize <= psA4) {
        PaperSizeMM(static_cast<TPaperSize>(pageSetup.PaperSize), width, height);
        return;
    }
    width = std::min(pageSetup.CustomW, pageSetup.CustomH);
    height = std::max(pageSetup.CustomW, pageSetup.CustomH);
}

TAcadPlotType PlotTypeOf(TPlotArea area)
{
    switch (area) {
    case paExtents: return aptExtents;
    case paWindow: return aptWindow;
    case paDisplay: return aptDisplay;
    case paView: return aptView;
    case paLimits: return aptLimits;
    case paLayout: break;
    }
    return aptLayout;
}

TPlotArea PlotAreaOf(int32_t plotType)
{
    switch (plotType) {
    case aptDisplay: return paDisplay;
    case aptExtents: return paExtents;
    case aptLimits: return paLimits;
    case aptView: return paView;
    case aptWindow: return paWindow;
    default: return paLayout;
    }
}

// The ISO size (A0 to A4) of a portrait paper, psCustom when none fits.
TPaperSize IsoPaperOf(double width, double height)
{
    for (int32_t kind = psA0; kind <= psA4; ++kind) {
        double w = 0.0;
        double h = 0.0;
        PaperSizeMM(static_cast<TPaperSize>(kind), w, h);
        if (std::abs(w - width) <= SizeTolerance && std::abs(h - height) <= SizeTolerance)
            return static_cast<TPaperSize>(kind);
    }
    return psCustom;
}

// The record's paper as given (not turned); its size is in millimetres
// whatever paper units the record shows its scale in.
bool RecordPaperMM(const TAcadPlotSettings& settings, double& width, double& height)
{
    width = settings.PaperWidth;
    height = settings.PaperHeight;
    return std::isfinite(width) && std::isfinite(height) && width > 0.0 && height > 0.0;
}

// A record's sheet lies landscape when it is plotted a quarter turn.
bool IsTurned(const TAcadPlotSettings& settings) { return settings.Rotation == 1 || settings.Rotation == 3; }

void SetPaper(TAcadPlotSettings& settings, double width, double height, bool landscape)
{
    const TPaperSize iso = IsoPaperOf(std::min(width, height), std::max(width, height));
    settings.PaperSizeName = iso == psCustom ? "UserDefinedMetric" : IsoPaperNames[iso];
    // The record keeps the paper portrait and turns it with the rotation.
    settings.PaperWidth = std::min(width, height);
    settings.PaperHeight = std::max(width, height);
    settings.Rotation = landscape ? 1 : 0;
    settings.PaperUnits = PaperUnitsMillimetres;
}

} // namespace

void DefaultModelPlotSettings(TAcadPlotSettings& settings, bool isModel)
{
    settings = TAcadPlotSettings{};
    settings.PrinterName = "none_device";
    double width = 0.0;
    double height = 0.0;
    PaperSizeMM(psA4, width, height);
    SetPaper(settings, width, height, true);
    settings.PlotType = aptExtents;
    settings.StdScaleType = StandardScaleToFit;
    settings.StdScaleFactor = 1.0;
    settings.Numerator = 1.0;
    settings.Denominator = 1.0;
    settings.Flags = PlotFlagCentered | PlotFlagPlotStyles | PlotFlagLineweights | PlotFlagViewportsFirst
        | (isModel ? PlotFlagModelType : 0);
}

void PageSetupToPlotSettings(TAcadPlotSettings& settings, const TPageSetup& pageSetup, bool isModel)
{
    if (pageSetup.Source.Valid) {
        settings = pageSetup.Source;
        if (!pageSetup.Name.empty())
            settings.PageSetupName = pageSetup.Name;
        return;
    }
    DefaultModelPlotSettings(settings, isModel);
    settings.Valid = true;
    if (isModel && pageSetup.Name.empty())
        return;
    settings.PageSetupName = pageSetup.Name;
    double width = 0.0;
    double height = 0.0;
    PageSetupPaper(pageSetup, width, height);
    SetPaper(settings, width, height, pageSetup.Orientation == loLandscape);
    if (pageSetup.UpsideDown)
        settings.Rotation += 2;
    if (pageSetup.PaperInches)
        settings.PaperUnits = PaperUnitsInches;
    settings.PlotType = PlotTypeOf(pageSetup.PlotArea);
    settings.WindowMinX = pageSetup.WindowMinX;
    settings.WindowMinY = pageSetup.WindowMinY;
    settings.WindowMaxX = pageSetup.WindowMaxX;
    settings.WindowMaxY = pageSetup.WindowMaxY;
    settings.PlotViewName = pageSetup.ViewName;
    settings.OriginX = pageSetup.OffsetX;
    settings.OriginY = pageSetup.OffsetY;
    settings.StyleSheet = pageSetup.PlotStyle;
    const bool fit = !(pageSetup.Scale > 0.0);
    settings.StdScaleType = StandardScaleToFit;
    settings.Numerator = 1.0;
    settings.Denominator = fit ? 1.0 : pageSetup.Scale;
    settings.StdScaleFactor = fit ? 1.0 : 1.0 / pageSetup.Scale;
    settings.Flags = PlotFlagViewportsFirst | PlotFlagPlotStyles | (isModel ? PlotFlagModelType : 0)
        | (pageSetup.Center ? PlotFlagCentered : 0) | (pageSetup.Lineweights ? PlotFlagLineweights : 0)
        | (fit ? PlotFlagStandardScale : 0);
}

void LayoutToPlotSettings(TAcadPlotSettings& settings, const TCADLayout& layout)
{
    double width = 0.0;
    double height = 0.0;
    layout.GetPaperExtents(width, height);
    SheetPlotSettings(settings, width, height,
                      {layout.MarginLeft, layout.MarginRight, layout.MarginTop, layout.MarginBottom});
    settings.PageSetupName.clear();
}

void SheetPlotSettings(TAcadPlotSettings& settings, double width, double height, const TSheetMargins& margins)
{
    settings = TAcadPlotSettings{};
    settings.Valid = true;
    settings.PrinterName = "none_device";
    SetPaper(settings, width, height, width > height);
    settings.MarginLeft = margins.Left;
    settings.MarginRight = margins.Right;
    settings.MarginTop = margins.Top;
    settings.MarginBottom = margins.Bottom;
    settings.PlotType = aptLayout;
    settings.StdScaleType = StandardScaleOneToOne;
    settings.StdScaleFactor = 1.0;
    settings.Numerator = 1.0;
    settings.Denominator = 1.0;
    settings.Flags = PlotFlagStandardScale | PlotFlagPlotStyles | PlotFlagLineweights | PlotFlagViewportsFirst;
}

void ApplyPlotSettingsToPageSetup(const TAcadPlotSettings& settings, TPageSetup& pageSetup)
{
    if (!settings.PageSetupName.empty())
        pageSetup.Name = settings.PageSetupName;
    double width = 0.0;
    double height = 0.0;
    if (RecordPaperMM(settings, width, height)) {
        const double portraitW = std::min(width, height);
        const double portraitH = std::max(width, height);
        const TPaperSize iso = IsoPaperOf(portraitW, portraitH);
        pageSetup.PaperSize = iso;
        pageSetup.CustomW = portraitW;
        pageSetup.CustomH = portraitH;
        pageSetup.Orientation = IsTurned(settings) ? 1 : 0;
    }
    pageSetup.UpsideDown = settings.Rotation == 2 || settings.Rotation == 3;
    pageSetup.PaperInches = settings.PaperUnits == PaperUnitsInches;
    pageSetup.PlotArea = PlotAreaOf(settings.PlotType);
    pageSetup.WindowMinX = settings.WindowMinX;
    pageSetup.WindowMinY = settings.WindowMinY;
    pageSetup.WindowMaxX = settings.WindowMaxX;
    pageSetup.WindowMaxY = settings.WindowMaxY;
    pageSetup.ViewName = settings.PlotViewName;
    pageSetup.OffsetX = settings.OriginX;
    pageSetup.OffsetY = settings.OriginY;
    const bool fit = (settings.Flags & PlotFlagStandardScale) != 0 && settings.StdScaleType == StandardScaleToFit;
    const bool custom = settings.Numerator > 0.0 && settings.Denominator > 0.0;
    pageSetup.Scale = fit || !custom ? 0.0 : settings.Denominator / settings.Numerator;
    if (!settings.StyleSheet.empty())
        pageSetup.PlotStyle = settings.StyleSheet;
    pageSetup.Center = (settings.Flags & PlotFlagCentered) != 0;
    pageSetup.Lineweights = (settings.Flags & PlotFlagLineweights) != 0;
    pageSetup.Source = settings;
}

void ApplyPlotSettingsToLayout(TCADLayout* layout, const TAcadPlotSettings& settings)
{
    if (layout == nullptr || !settings.Valid)
        return;
    double width = 0.0;
    double height = 0.0;
    if (!RecordPaperMM(settings, width, height))
        return;
    const bool landscape = IsTurned(settings);
    const TPaperSize iso = IsoPaperOf(std::min(width, height), std::max(width, height));
    if (iso == psCustom)
        layout->SetCustomPaper(width, height, landscape ? loLandscape : loPortrait);
    else
        layout->SetPaperSize(iso, landscape ? loLandscape : loPortrait);
}

void StorePlotSettingsAsPageSetup(const TAcadPlotSettings& settings,
                                  std::vector<std::unique_ptr<TPageSetup>>& namedPageSetups)
{
    const std::string name(TrimmedDxfValue(settings.PageSetupName));
    if (!settings.Valid || name.empty() || (settings.Flags & PlotFlagModelType) == 0)
        return;
    TPageSetup* target = nullptr;
    for (const auto& pageSetup : namedPageSetups)
        if (SameTextAscii(pageSetup->Name, name)) {
            target = pageSetup.get();
            break;
        }
    if (target == nullptr) {
        namedPageSetups.push_back(std::make_unique<TPageSetup>());
        target = namedPageSetups.back().get();
        target->Name = name;
    }
    ApplyPlotSettingsToPageSetup(settings, *target);
}

} // namespace ordax
