#include "exchange/dxf/UDXFPlotSettings.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDXFWriter.h"
#include "core/render/UCADUcs.h"
#include "entities/paper/UCADLayout.h"
#include "entities/paper/UPlotSettingsRecords.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ordax {
namespace {

using TPairs = std::vector<std::pair<int32_t, std::string>>;

TAcadPlotSettings SampleSettings()
{
    TAcadPlotSettings s;
    s.Valid = true;
    s.PageSetupName = "Site A3";
    s.PrinterName = "none_device";
    s.PaperSizeName = "ISO_A3_(297.00_x_420.00_MM)";
    s.PlotViewName = "North";
    s.StyleSheet = "mono.ctb";
    s.MarginLeft = 7.5;
    s.MarginBottom = 20;
    s.MarginRight = 7.25;
    s.MarginTop = 19.5;
    s.PaperWidth = 297;
    s.PaperHeight = 420;
    s.OriginX = 1.5;
    s.OriginY = -2.5;
    s.WindowMinX = 1000000.25;
    s.WindowMinY = 2000000.5;
    s.WindowMaxX = 1000500.75;
    s.WindowMaxY = 2000250.125;
    s.Numerator = 1;
    s.Denominator = 500;
    s.Flags = 688;
    s.PaperUnits = 1;
    s.Rotation = 3;
    s.PlotType = 4;
    s.StdScaleType = 16;
    s.StdScaleFactor = 0.002;
    s.ImageOriginX = 3;
    s.ImageOriginY = 4;
    s.ShadeMode = 2;
    s.ShadeResolution = 3;
    s.ShadeDpi = 300;
    return s;
}

void ExpectSameSettings(const TAcadPlotSettings& a, const TAcadPlotSettings& b, bool withShadePlot)
{
    EXPECT_EQ(a.Valid, b.Valid);
    EXPECT_EQ(a.PageSetupName, b.PageSetupName);
    EXPECT_EQ(a.PrinterName, b.PrinterName);
    EXPECT_EQ(a.PaperSizeName, b.PaperSizeName);
    EXPECT_EQ(a.PlotViewName, b.PlotViewName);
    EXPECT_EQ(a.StyleSheet, b.StyleSheet);
    EXPECT_DOUBLE_EQ(a.MarginLeft, b.MarginLeft);
    EXPECT_DOUBLE_EQ(a.MarginBottom, b.MarginBottom);
    EXPECT_DOUBLE_EQ(a.MarginRight, b.MarginRight);
    EXPECT_DOUBLE_EQ(a.MarginTop, b.MarginTop);
    EXPECT_DOUBLE_EQ(a.PaperWidth, b.PaperWidth);
    EXPECT_DOUBLE_EQ(a.PaperHeight, b.PaperHeight);
    EXPECT_DOUBLE_EQ(a.OriginX, b.OriginX);
    EXPECT_DOUBLE_EQ(a.OriginY, b.OriginY);
    EXPECT_DOUBLE_EQ(a.WindowMinX, b.WindowMinX);
    EXPECT_DOUBLE_EQ(a.WindowMinY, b.WindowMinY);
    EXPECT_DOUBLE_EQ(a.WindowMaxX, b.WindowMaxX);
    EXPECT_DOUBLE_EQ(a.WindowMaxY, b.WindowMaxY);
    EXPECT_DOUBLE_EQ(a.Numerator, b.Numerator);
    EXPECT_DOUBLE_EQ(a.Denominator, b.Denominator);
    EXPECT_EQ(a.Flags, b.Flags);
    EXPECT_EQ(a.PaperUnits, b.PaperUnits);
    EXPECT_EQ(a.Rotation, b.Rotation);
    EXPECT_EQ(a.PlotType, b.PlotType);
    EXPECT_EQ(a.StdScaleType, b.StdScaleType);
    EXPECT_DOUBLE_EQ(a.StdScaleFactor, b.StdScaleFactor);
    EXPECT_DOUBLE_EQ(a.ImageOriginX, b.ImageOriginX);
    EXPECT_DOUBLE_EQ(a.ImageOriginY, b.ImageOriginY);
    if (withShadePlot) {
        EXPECT_EQ(a.ShadeMode, b.ShadeMode);
        EXPECT_EQ(a.ShadeResolution, b.ShadeResolution);
        EXPECT_EQ(a.ShadeDpi, b.ShadeDpi);
    }
}

TEST(DXFPlotSettings, PairsAreStoredByTheirCodes)
{
    TAcadPlotSettings settings;
    ReadPlotSettingsPair(settings, 999, "ignored");
    EXPECT_TRUE(settings.Valid) << "any pair marks the record as set";
    EXPECT_DOUBLE_EQ(settings.MarginLeft, 0.0);

    ReadPlotSettingsPair(settings, 40, " 12.5 ");
    ReadPlotSettingsPair(settings, 70, "abc");
    ReadPlotSettingsPair(settings, 44, "nan");
    ReadPlotSettingsPair(settings, 0, "PLOTSETTINGS");
    EXPECT_DOUBLE_EQ(settings.MarginLeft, 12.5);
    EXPECT_EQ(settings.Flags, 0);
    EXPECT_DOUBLE_EQ(settings.PaperWidth, 0.0) << "a non-finite size is no size";
    EXPECT_TRUE(settings.PageSetupName.empty());
}

TEST(DXFPlotSettings, WrittenGroupsReadBackFieldByField)
{
    for (const bool withShadePlot : {false, true}) {
        SCOPED_TRACE(withShadePlot);
        std::ostringstream stream;
        TDXFAsciiWriter writer(stream);
        const TAcadPlotSettings original = SampleSettings();
        WritePlotSettingsGroups(writer, original, withShadePlot);
        const TPairs pairs = test::DXFTextPairs(stream.str());

        std::vector<int32_t> codes;
        for (const auto& [code, value] : pairs)
            codes.push_back(code);
        std::vector<int32_t> expected = {1, 2, 4, 6, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141, 142, 143,
                                         70, 72, 73, 74, 7, 75};
        if (withShadePlot)
            expected.insert(expected.end(), {76, 77, 78});
        expected.insert(expected.end(), {147, 148, 149});
        EXPECT_EQ(codes, expected);

        TAcadPlotSettings read;
        for (const auto& [code, value] : pairs)
            ReadPlotSettingsPair(read, code, value);
        ExpectSameSettings(read, original, withShadePlot);
    }
}

TEST(DXFPlotSettings, DictionaryEntriesAndObjectsShareHandlesDrawnOnce)
{
    std::ostringstream stream;
    TDXFAsciiWriter writer(stream);
    writer.SetLastHandle(0x40);
    TAcadPlotSettingsArray settings(2, SampleSettings());
    settings[1].PageSetupName = "Plan A1";
    std::vector<std::string> handles;

    WritePlotSettingsDictionary(writer, settings, "2A", "C", handles);
    const TPairs dictionary = test::DXFTextPairs(stream.str());
    const TPairs expectedDictionary = {{0, "DICTIONARY"}, {5, "2A"},   {102, "{ACAD_REACTORS"}, {330, "C"},
                                       {102, "}"},        {330, "C"},  {100, "AcDbDictionary"}, {281, "1"},
                                       {3, "Site A3"},    {350, "41"}, {3, "Plan A1"},          {350, "42"}};
    EXPECT_EQ(dictionary, expectedDictionary);

    stream.str({});
    WritePlotSettingsObjects(writer, settings, "2A", handles, false);
    const TPairs objects = test::DXFTextPairs(stream.str());
    ASSERT_GE(objects.size(), 8u);
    EXPECT_EQ(objects[0], (std::pair<int32_t, std::string>{0, "PLOTSETTINGS"}));
    EXPECT_EQ(objects[1], (std::pair<int32_t, std::string>{5, "41"}));
    EXPECT_EQ(objects[3], (std::pair<int32_t, std::string>{330, "2A"}));
    EXPECT_EQ(objects[6], (std::pair<int32_t, std::string>{100, "AcDbPlotSettings"}));
    EXPECT_EQ(objects[7], (std::pair<int32_t, std::string>{1, "Site A3"}));
    const size_t perObject = objects.size() / 2;
    EXPECT_EQ(objects[perObject + 1], (std::pair<int32_t, std::string>{5, "42"}));
    EXPECT_EQ(writer.NextHandle(), "43") << "no handle drawn twice";
}

TEST(DXFPlotSettings, AnEmptyArrayWritesNothing)
{
    std::ostringstream stream;
    TDXFAsciiWriter writer(stream);
    std::vector<std::string> handles;
    WritePlotSettingsObjects(writer, {}, "2A", handles, true);
    EXPECT_TRUE(stream.str().empty());
    EXPECT_TRUE(handles.empty());
}

TEST(DXFPlotSettings, ALayoutWithoutPaperSizeGetsTheDefaultSheet)
{
    TAcadPlotSettings settings;
    BuildLayoutPlotSettings(settings, nullptr, nullptr, 1, false, 0.0, 420.0, TSheetMargins{});
    EXPECT_TRUE(settings.Valid);
    EXPECT_DOUBLE_EQ(std::max(settings.PaperWidth, settings.PaperHeight), 297.0);
    EXPECT_DOUBLE_EQ(std::min(settings.PaperWidth, settings.PaperHeight), 210.0);
    EXPECT_EQ(settings.Rotation, 1) << "297 wide by 210 high lies landscape";
    EXPECT_DOUBLE_EQ(settings.MarginLeft, 10.0);

    BuildLayoutPlotSettings(settings, nullptr, nullptr, 0, true, 0.0, 0.0, TSheetMargins{});
    EXPECT_TRUE(settings.Valid);
    EXPECT_EQ(settings.PrinterName, "none_device");
    EXPECT_NE(settings.Flags & PlotFlagModelType, 0);
}

TEST(DXFPlotSettings, TheTabOrderPicksTheLayoutsSheet)
{
    TLayoutList layouts;
    layouts.push_back(std::make_unique<TCADLayout>(nullptr, "A"));
    layouts.push_back(std::make_unique<TCADLayout>(nullptr, "B"));
    layouts[1]->SetCustomPaper(500, 300, loLandscape);
    layouts[1]->MarginLeft = 4;
    TAcadPlotSettings settings;
    BuildLayoutPlotSettings(settings, &layouts, nullptr, 2, false, 100, 100, TSheetMargins{});
    EXPECT_DOUBLE_EQ(settings.PaperWidth, 300.0);
    EXPECT_DOUBLE_EQ(settings.PaperHeight, 500.0);
    EXPECT_EQ(settings.Rotation, 1);
    EXPECT_DOUBLE_EQ(settings.MarginLeft, 4.0);
    BuildLayoutPlotSettings(settings, &layouts, nullptr, 3, false, 100, 80, TSheetMargins{});
    EXPECT_DOUBLE_EQ(settings.PaperHeight, 100.0) << "no third layout: the given sheet";
}

TEST(DXFPlotSettings, LayoutUcsComesFromTheNamedLayoutsPaperCanvas)
{
    TCADCanvas model;
    TCADCanvas paper;
    paper.SetMasterCanvas(&model);
    TLayoutList layouts;
    layouts.push_back(std::make_unique<TCADLayout>(&model, "NoPaper"));
    layouts.push_back(std::make_unique<TCADLayout>(&model, "Sheet"));
    layouts[1]->PaperCanvas = &paper;
    TUcsFrame shifted;
    shifted.Origin = {5, 6, 0};
    paper.SetUcs(shifted, false);

    TUcsFrame frame;
    GetLayoutUcsFrame(frame, &layouts, "sheet");
    EXPECT_DOUBLE_EQ(frame.Origin.x, 5.0);
    GetLayoutUcsFrame(frame, &layouts, "");
    EXPECT_DOUBLE_EQ(frame.Origin.y, 6.0) << "the first layout with a paper canvas";
    GetLayoutUcsFrame(frame, &layouts, "Missing");
    EXPECT_TRUE(IsWorldUcsFrame(frame));
    GetLayoutUcsFrame(frame, nullptr, "Sheet");
    EXPECT_TRUE(IsWorldUcsFrame(frame));
}

TEST(PlotSettingsRecords, ARecordReadBackKeepsWhatThePageSetupModels)
{
    TPageSetup pageSetup;
    pageSetup.Name = "Plan";
    pageSetup.PaperSize = psA1;
    pageSetup.Orientation = 1;
    pageSetup.PlotArea = paWindow;
    pageSetup.WindowMinX = 1000000;
    pageSetup.WindowMaxX = 1000500;
    pageSetup.Scale = 500;
    pageSetup.Center = false;
    pageSetup.PlotStyle = "mono.ctb";
    TAcadPlotSettings settings;
    PageSetupToPlotSettings(settings, pageSetup, true);
    EXPECT_EQ(settings.PageSetupName, "Plan");

    TPageSetup copy;
    ApplyPlotSettingsToPageSetup(settings, copy);
    EXPECT_EQ(copy.Name, "Plan");
    EXPECT_EQ(copy.PaperSize, psA1);
    EXPECT_EQ(copy.Orientation, 1);
    EXPECT_EQ(copy.PlotArea, paWindow);
    EXPECT_DOUBLE_EQ(copy.WindowMinX, 1000000);
    EXPECT_DOUBLE_EQ(copy.WindowMaxX, 1000500);
    EXPECT_DOUBLE_EQ(copy.Scale, 500);
    EXPECT_FALSE(copy.Center);
    EXPECT_EQ(copy.PlotStyle, "mono.ctb");
    EXPECT_TRUE(copy.Source.Valid);

    std::vector<std::unique_ptr<TPageSetup>> named;
    StorePlotSettingsAsPageSetup(settings, named);
    StorePlotSettingsAsPageSetup(settings, named);
    ASSERT_EQ(named.size(), 1u) << "the second record updates the first";
    settings.Flags &= ~PlotFlagModelType;
    settings.PageSetupName = "Sheet";
    StorePlotSettingsAsPageSetup(settings, named);
    EXPECT_EQ(named.size(), 1u) << "sheets keep no named page setups";
}

} // namespace
} // namespace ordax
