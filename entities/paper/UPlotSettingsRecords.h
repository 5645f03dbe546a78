#pragma once

// The plot settings records that the page-setup code builds for the DXF and
// DWG writers, and applies when a file's plot settings are read back.

#include "core/model/UCADPageSetup.h"

#include <memory>
#include <vector>

namespace ordax {

class TCADLayout;

// TAcadPlotSettings::Flags bits.
inline constexpr int32_t PlotFlagCentered = 4;
inline constexpr int32_t PlotFlagStandardScale = 16;
inline constexpr int32_t PlotFlagPlotStyles = 32;
inline constexpr int32_t PlotFlagLineweights = 128;
inline constexpr int32_t PlotFlagViewportsFirst = 512;
inline constexpr int32_t PlotFlagModelType = 1024;

// TAcadPlotSettings::PlotType values.
enum TAcadPlotType : int32_t { aptDisplay, aptExtents, aptLimits, aptView, aptWindow, aptLayout };

// The four margins of a sheet in the order a layout keeps them.
struct TSheetMargins {
    double Left = 10.0;
    double Right = 10.0;
    double Top = 10.0;
    double Bottom = 10.0;
};

// The record of model space without a page setup: no plot device, the
// extents on A4 scaled to fit.
void DefaultModelPlotSettings(TAcadPlotSettings& settings, bool isModel);
// A page setup as a record: the record it was read from when it has one,
// the model defaults for a model page setup that was never set up.
void PageSetupToPlotSettings(TAcadPlotSettings& settings, const TPageSetup& pageSetup, bool isModel);
// A layout carries no page setup of its own yet: a plain sheet of its paper.
void LayoutToPlotSettings(TAcadPlotSettings& settings, const TCADLayout& layout);
// A plain sheet of that size in millimetres, plotted whole at 1:1.
void SheetPlotSettings(TAcadPlotSettings& settings, double width, double height, const TSheetMargins& margins);

// Copies what a page setup models of the record: name, paper size and
// orientation, plot area and window, scale, offset, plot style table and
// flags; the record itself is kept as the page setup's source.
void ApplyPlotSettingsToPageSetup(const TAcadPlotSettings& settings, TPageSetup& pageSetup);
// The layout's paper size and orientation from a record that holds settings.
void ApplyPlotSettingsToLayout(TCADLayout* layout, const TAcadPlotSettings& settings);
// A named record of model type becomes (or updates) the drawing's named
// page setup of that name; records without settings or name are ignored.
// Layouts keep no named page setups yet, so records of sheets are not kept.
void StorePlotSettingsAsPageSetup(const TAcadPlotSettings& settings,
                                  std::vector<std::unique_ptr<TPageSetup>>& namedPageSetups);

} // namespace ordax
