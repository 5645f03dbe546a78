#pragma once

// Plot settings as DXF carries them: the AcDbPlotSettings groups of a LAYOUT
// object and the stand-alone PLOTSETTINGS objects of named page setups, in
// both directions, the plot settings of a written LAYOUT object and the
// UCS of a layout's paper space.

#include "core/model/UCADPageSetup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADLayout;
class TDXFWriter;
class TPageSetup;
struct TSheetMargins;
struct TUcsFrame;

using TLayoutList = std::vector<std::unique_ptr<TCADLayout>>;

// The trimmed value as a number, 0 when it is none.
int32_t PairAsInteger(std::string_view value);
double PairAsDouble(std::string_view value);

// Stores one group pair of a PLOTSETTINGS object or of a LAYOUT's plot
// settings part; any pair marks the record as set.
void ReadPlotSettingsPair(TAcadPlotSettings& settings, int32_t code, std::string_view value);

// The AcDbPlotSettings groups; the shade-plot groups 76 to 78 only on request.
void WritePlotSettingsGroups(TDXFWriter& writer, const TAcadPlotSettings& settings, bool withShadePlot);
// One handle per record: new handles, in array order, whenever the counts differ.
void EnsureHandleList(TDXFWriter& writer, const TAcadPlotSettingsArray& settings, std::vector<std::string>& handles);
// The 3 / 350 entries of a plot settings dictionary.
void WriteDictionaryEntries(TDXFWriter& writer, const TAcadPlotSettingsArray& settings,
                            std::vector<std::string>& handles);
void WritePlotSettingsDictionary(TDXFWriter& writer, const TAcadPlotSettingsArray& settings,
                                 const std::string& dictionaryHandle, const std::string& ownerHandle,
                                 std::vector<std::string>& handles);
void WritePlotSettingsObjects(TDXFWriter& writer, const TAcadPlotSettingsArray& settings,
                              const std::string& ownerHandle, std::vector<std::string>& handles, bool withShadePlot);

// The plot settings of one LAYOUT object: model space from its page setup,
// a layout of the drawing from its tab position, else a plain sheet (297 by
// 210 when either side is not positive).
void BuildLayoutPlotSettings(TAcadPlotSettings& settings, const TLayoutList* layouts, const TPageSetup* pageSetup,
                             int32_t tabOrder, bool isModel, double paperWidth, double paperHeight,
                             const TSheetMargins& margins);

// The current UCS of the paper space of the first layout with a paper
// canvas (and, when a name is given, that name); the world frame when none.
void GetLayoutUcsFrame(TUcsFrame& frame, const TLayoutList* layouts, std::string_view layoutName);

} // namespace ordax
