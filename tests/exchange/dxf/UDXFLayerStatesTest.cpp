#include "exchange/dxf/UDXFLayerStates.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADLayerStates.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayerFilters.h"
#include "core/text/UMTextParser.h"
#include "support/DXFTextLines.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ordax {
namespace {

using TGroups = std::vector<std::pair<int32_t, std::string>>;

TGroups GroupsOf(const TTsPairs& pairs)
{
    TGroups groups;
    for (const TTsPair& pair : pairs)
        groups.emplace_back(pair.Code, pair.Value);
    return groups;
}

TCADLayerStateLayer Layer(const std::string& name)
{
    TCADLayerStateLayer layer;
    layer.name = name;
    layer.plotStyle = "Normal";
    layer.color = static_cast<int32_t>(AciToColor(7));
    layer.lineType = ltSolid;
    layer.lineWidth = -3;
    layer.visible = true;
    layer.printable = true;
    return layer;
}

void ExpectSameLayers(const TCADLayerState& read, const TCADLayerState& written)
{
    ASSERT_EQ(read.layers.size(), written.layers.size());
    for (size_t i = 0; i < read.layers.size(); ++i) {
        SCOPED_TRACE(written.layers[i].name);
        const TCADLayerStateLayer& a = read.layers[i];
        const TCADLayerStateLayer& b = written.layers[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.customLt, b.customLt);
        EXPECT_EQ(a.plotStyle, b.plotStyle);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.lineType, b.lineType);
        EXPECT_EQ(a.lineWidth, b.lineWidth);
        EXPECT_EQ(a.transparency, b.transparency);
        EXPECT_EQ(a.visible, b.visible);
        EXPECT_EQ(a.frozen, b.frozen);
        EXPECT_EQ(a.locked, b.locked);
        EXPECT_EQ(a.printable, b.printable);
        EXPECT_EQ(a.newVpFrozen, b.newVpFrozen);
    }
}

// A state that uses every field: a true colour, a custom linetype, a
// lineweight off the standard list, transparency and each flag.
TCADLayerState RichState()
{
    TCADLayerState state("Survey");
    state.description = "Night shift";
    state.currentLayer = "Walls";
    state.mask = 0x1234;
    state.layers.push_back(Layer("0"));
    TCADLayerStateLayer walls = Layer("Walls");
    walls.color = DxfTrueColorToColor(0x123456);
    walls.customLt = "FENCE";
    walls.lineWidth = 35;
    walls.transparency = 40;
    walls.visible = false;
    walls.frozen = true;
    walls.locked = true;
    walls.printable = false;
    walls.newVpFrozen = true;
    state.layers.push_back(walls);
    TCADLayerStateLayer axes = Layer("Axes");
    axes.lineType = ltCenter;
    axes.color = static_cast<int32_t>(AciToColor(1));
    state.layers.push_back(axes);
    return state;
}

TEST(DXFLayerStates, PairFormOfAPlainLayer)
{
    TCADLayerState state("Design");
    state.layers.push_back(Layer("0"));
    const TGroups expected = {{91, "65535"}, {301, ""},   {290, "0"},    {302, "0"},  {8, "0"},
                              {90, "8"},     {62, "7"},   {370, "-3"},   {6, "Continuous"},
                              {2, "Color_7"}, {440, "0"}};
    EXPECT_EQ(GroupsOf(LayerStateToPairs(state)), expected);
}

TEST(DXFLayerStates, ColoursTransparencyAndLinetypesInThePairForm)
{
    TCADLayerState state("S");
    state.layers.push_back(Layer("ByLayer"));
    state.layers.back().color = ColorByLayer;
    state.layers.push_back(Layer("Glass"));
    state.layers.back().transparency = 40;
    state.layers.push_back(Layer("Sky"));
    state.layers.back().color = DxfTrueColorToColor(0x80C0FF);
    state.layers.push_back(Layer("NoType"));
    state.layers.back().lineType = ltByLayer;
    const TTsPairs pairs = LayerStateToPairs(state);
    const auto valuesOf = [&](int32_t code) {
        std::vector<std::string> values;
        for (const TTsPair& pair : pairs)
            if (pair.Code == code)
                values.push_back(pair.Value);
        return values;
    };
    EXPECT_EQ(valuesOf(62)[0], "7");
    EXPECT_EQ(valuesOf(440)[1], std::to_string(0x02000000 + 153));
    ASSERT_EQ(valuesOf(92).size(), 1u) << "only the true colour";
    EXPECT_EQ(valuesOf(92)[0], std::to_string(static_cast<int32_t>(0xC380C0FFu)));
    EXPECT_EQ(valuesOf(6)[3], "Continuous");

    TCADLayerState read("R");
    ReadLayerStatePairs(read, pairs);
    ASSERT_EQ(read.layers.size(), 4u);
    EXPECT_EQ(read.layers[1].transparency, 40);
    EXPECT_EQ(read.layers[2].color, DxfTrueColorToColor(0x80C0FF));
}

TEST(DXFLayerStates, ReadingThePairFormTakesDefaultsAndRules)
{
    const TTsPairs pairs = {{62, "3"},          {91, "junk"},   {301, " text "}, {302, " Walls "}, {8, "A"},
                            {2, "color_5"},     {62, "-3"},     {90, "x"},       {370, "24"},     {440, "33554687"},
                            {6, "Dashed"},      {8, "B"},       {2, ""},         {62, "300"},     {370, "junk"},
                            {6, "MYLINE"},      {440, "5"},     {90, "21"}};
    TCADLayerState state("S");
    ReadLayerStatePairs(state, pairs);
    EXPECT_EQ(state.mask, 0xFFFF);
    EXPECT_EQ(state.description, " text ");
    EXPECT_EQ(state.currentLayer, "Walls");
    ASSERT_EQ(state.layers.size(), 2u);
    const TCADLayerStateLayer& a = state.layers[0];
    EXPECT_EQ(a.plotStyle, "Normal");
    EXPECT_EQ(a.color, static_cast<int32_t>(AciToColor(3)));
    EXPECT_TRUE(a.visible);
    EXPECT_TRUE(a.printable) << "unreadable flags read as plottable";
    EXPECT_EQ(a.lineWidth, 25);
    EXPECT_EQ(a.transparency, 0) << "alpha 255 is opaque";
    EXPECT_EQ(a.lineType, ltDashed);
    const TCADLayerStateLayer& b = state.layers[1];
    EXPECT_EQ(b.plotStyle, "Normal");
    EXPECT_EQ(b.color, static_cast<int32_t>(AciToColor(7))) << "300 leaves the default";
    EXPECT_EQ(b.lineWidth, -3);
    EXPECT_EQ(b.customLt, "MYLINE");
    EXPECT_EQ(b.transparency, 0) << "no alpha marker";
    EXPECT_FALSE(b.visible);
    EXPECT_TRUE(b.locked);
    EXPECT_TRUE(b.newVpFrozen);
    EXPECT_FALSE(b.printable);
}

TEST(DXFLayerStates, XRecordsRoundTripThroughHandles)
{
    const TCADLayerState state = RichState();
    TNameHandleList layers;
    layers.Set("0", "10");
    layers.Set("Walls", "1A");
    layers.Set("Axes", "1B");
    TNameHandleList linetypes;
    linetypes.Set("Continuous", "14");
    linetypes.Set("CENTER", "1C");
    linetypes.Set("FENCE", "2F");
    const TTsPairs xrecord = LayerStateToXRecordPairs(state, layers, linetypes);

    const TDxfReferenceMap references = {{"Y:10", "0"}, {"Y:1A", "Walls"}, {"Y:1B", "Axes"},
                                         {"L:14", "Continuous"}, {"L:1C", "CENTER"}, {"L:2F", "FENCE"}};
    TCADLayerState read("Survey");
    ReadLayerStateXRecord(read, xrecord, references);
    EXPECT_EQ(read.mask, state.mask);
    EXPECT_EQ(read.description, state.description);
    EXPECT_EQ(read.currentLayer, state.currentLayer);
    ExpectSameLayers(read, state);
}

TEST(DXFLayerStates, ALayerMissingFromTheTableIsLeftOut)
{
    const TCADLayerState state = RichState();
    TNameHandleList layers;
    layers.Set("0", "10");
    layers.Set("Axes", "1B");
    TNameHandleList linetypes;
    const TTsPairs xrecord = LayerStateToXRecordPairs(state, layers, linetypes);
    int32_t entries = 0;
    for (const TTsPair& pair : xrecord) {
        entries += pair.Code == 330 ? 1 : 0;
        if (pair.Code == 331) {
            EXPECT_EQ(pair.Value, "0") << "no linetype handle known at all";
        }
    }
    EXPECT_EQ(entries, 2);

    const TDxfReferenceMap references = {{"Y:10", "0"}};
    TCADLayerState read("R");
    ReadLayerStateXRecord(read, xrecord, references);
    ASSERT_EQ(read.layers.size(), 1u) << "an unknown handle drops its entry";
    EXPECT_EQ(read.layers[0].lineType, ltSolid) << "an unknown linetype reads as Continuous";
}

TEST(DXFLayerStates, ObjectsAreWrittenUnderTheLayerTablesDictionary)
{
    TCADDrawingVars vars;
    EXPECT_FALSE(HasLayerStatesOrFilters(&vars));
    EXPECT_FALSE(HasLayerStatesOrFilters(nullptr));
    TNameHandleList layers;
    layers.Set("A", "1A");
    std::ostringstream stream;
    TDXFAsciiWriter writer(stream);
    WriteLayerStateObjects(writer, vars.LayerStates(), layers, layers, vars.LayerFilters());
    EXPECT_TRUE(stream.str().empty());

    TLayerFilter* group = vars.LayerFilters().Add("Set", 1);
    group->LayerNames.Add("A");
    group->LayerNames.Add("Gone");
    TLayerFilterRow red;
    red[lffColor] = "1";
    vars.LayerFilters().Add("Red", 0)->Rows = {red};
    EXPECT_TRUE(HasLayerStatesOrFilters(&vars));
    WriteLayerStateObjects(writer, vars.LayerStates(), layers, layers, vars.LayerFilters());
    const TGroups written = test::DXFTextPairs(stream.str());
    const TGroups head = {{0, "DICTIONARY"}, {5, LayerXDictHandle()}, {330, "2"}, {100, "AcDbDictionary"},
                          {280, "1"}, {281, "1"}, {3, "ACLYDICTIONARY"}, {360, LayerFilterDictHandle()},
                          {0, "DICTIONARY"}, {5, LayerFilterDictHandle()}};
    ASSERT_GT(written.size(), head.size());
    EXPECT_EQ(TGroups(written.begin(), written.begin() + static_cast<long>(head.size())), head);
    for (const auto& [code, value] : written)
        EXPECT_NE(value, "ACAD_LAYERSTATES") << "no layer states, no dictionary of them";
    EXPECT_NE(std::find(written.begin(), written.end(), std::pair<int32_t, std::string>{3, "*A2"}), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), std::pair<int32_t, std::string>{301, "COLOR==\"1\""}),
              written.end());

    // The filters come back from their XRECORD pairs.
    TLayerFilterList read;
    const TDxfReferenceMap references = {{"Y:1A", "A"}};
    for (int32_t i = 0; i < vars.LayerFilters().Count(); ++i) {
        TTsPairs pairs = LayerFilterToPairs(*vars.LayerFilters().GetFilter(i), layers);
        pairs.insert(pairs.begin(), TTsPair{280, "1"});
        ReadLayerFilterXRecord(&read, pairs, references);
        ReadLayerFilterXRecord(&read, pairs, references); // a name already present is skipped
    }
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetFilter(0)->Kind, 1);
    EXPECT_EQ(read.GetFilter(0)->LayerNames.Strings(), std::vector<std::string>{"A"});
    EXPECT_EQ(read.GetFilter(1)->Kind, 0);
    ASSERT_EQ(read.GetFilter(1)->Rows.size(), 1u);
    EXPECT_EQ(read.GetFilter(1)->Rows[0][lffColor], "1");
}

TEST(DXFLayerStates, StatesAreWrittenSortedWithTheirXRecords)
{
    TCADDrawingVars vars;
    vars.LayerStates().Add("beta")->layers.push_back(Layer("A"));
    vars.LayerStates().Add("Alpha");
    TNameHandleList layers;
    layers.Set("A", "1A");
    std::ostringstream stream;
    TDXFAsciiWriter writer(stream);
    WriteLayerStateObjects(writer, vars.LayerStates(), layers, layers, vars.LayerFilters());
    const TGroups written = test::DXFTextPairs(stream.str());
    std::vector<std::string> entries;
    int32_t xrecords = 0;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i].first == 3)
            entries.push_back(written[i].second);
        xrecords += written[i] == std::pair<int32_t, std::string>{0, "XRECORD"} ? 1 : 0;
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"ACAD_LAYERSTATES", "Alpha", "beta"}));
    EXPECT_EQ(xrecords, 2);
    EXPECT_NE(std::find(written.begin(), written.end(), std::pair<int32_t, std::string>{330, "1A"}), written.end());
}

TEST(DXFLayerStates, FilterRecordsAreToldFromOthers)
{
    EXPECT_TRUE(IsLayerFilterXRecord({{1, " aclylayergroup "}}));
    EXPECT_TRUE(IsLayerFilterXRecord({{280, "1"}, {1, "AcLyLayerFilter"}}));
    EXPECT_FALSE(IsLayerFilterXRecord({{91, "1"}, {1, "AcLyLayerFilter"}}));
    EXPECT_FALSE(IsLayerFilterXRecord({{1, "Other"}}));
    EXPECT_FALSE(IsLayerFilterXRecord({}));
    TLayerFilterList filters;
    ReadLayerFilterXRecord(&filters, {{1, "AcLyLayerFilter"}, {301, "broken"}}, {});
    EXPECT_EQ(filters.Count(), 0) << "no name";
    ReadLayerFilterXRecord(nullptr, {{1, "AcLyLayerFilter"}, {300, "X"}}, {});
    ReadLayerFilterXRecord(&filters, {{1, "AcLyLayerFilter"}, {300, "X"}, {301, "NAME==\"A"}, {301, "*\""}}, {});
    ASSERT_EQ(filters.Count(), 1);
    ASSERT_EQ(filters.GetFilter(0)->Rows.size(), 1u) << "the expression is joined from its pieces";
    EXPECT_EQ(filters.GetFilter(0)->Rows[0][lffName], "A*");
}

struct LayerStateFiles : ::testing::Test {
    QTemporaryDir Folder;
    std::string Path(const std::string& name) const { return Folder.filePath(QString::fromStdString(name)).toStdString(); }
    void WriteText(const std::string& name, const std::string& text) const
    {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
};

TEST_F(LayerStateFiles, AWrittenStateHasTheDocumentedLines)
{
    TCADLayerState state("Design");
    state.layers.push_back(Layer("0"));
    std::string message = "stale";
    ASSERT_TRUE(WriteLayerStateFile(Path("design.las"), state, message)) << message;
    std::ifstream stream(Path("design.las"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "  0\r\nLAYERSTATEDICTIONARY\r\n  0\r\nLAYERSTATE\r\n  1\r\nDesign\r\n 91\r\n65535\r\n301\r\n\r\n"
                    "290\r\n0\r\n302\r\n0\r\n  8\r\n0\r\n 90\r\n8\r\n 62\r\n7\r\n370\r\n-3\r\n  6\r\nContinuous\r\n"
                    "  2\r\nColor_7\r\n440\r\n0\r\n");
}

TEST_F(LayerStateFiles, StatesRoundTripAndExistingNamesAreSkipped)
{
    const TCADLayerState state = RichState();
    std::string message;
    ASSERT_TRUE(WriteLayerStateFile(Path("rich.las"), state, message)) << message;
    TCADLayerStateList states;
    states.Add("Kept")->description = "mine";
    ASSERT_TRUE(ReadLayerStateFile(Path("rich.las"), states, message)) << message;
    ASSERT_EQ(states.Count(), 2);
    const TCADLayerState& read = *states.GetState(1);
    EXPECT_EQ(read.name, "Survey");
    EXPECT_EQ(read.mask, 0x1234);
    EXPECT_EQ(read.description, "Night shift");
    EXPECT_EQ(read.currentLayer, "Walls");
    ExpectSameLayers(read, state);

    // Two blocks, code lines with leading spaces, one name already present.
    WriteText("two.las", "0\nLAYERSTATEDICTIONARY\n0\nLAYERSTATE\n1\n First \n  8\nA\n 62\n5\n2\nColor_5\n"
                         "0\nLAYERSTATE\n1\nkept\n8\nB\n0\nLAYERSTATE\n1\nThird\n  8\nC\n999");
    ASSERT_TRUE(ReadLayerStateFile(Path("two.las"), states, message));
    ASSERT_EQ(states.Count(), 4);
    EXPECT_EQ(states.GetState(0)->description, "mine");
    EXPECT_TRUE(states.GetState(0)->layers.empty()) << "the existing state is left as it was";
    const TCADLayerState& first = *states.GetState(2);
    EXPECT_EQ(first.name, "First");
    ASSERT_EQ(first.layers.size(), 1u);
    EXPECT_EQ(first.layers[0].color, static_cast<int32_t>(AciToColor(5)));
    EXPECT_EQ(first.layers[0].plotStyle, "Normal");
    EXPECT_EQ(states.GetState(3)->layers.size(), 1u) << "the last single line is ignored";
}

TEST_F(LayerStateFiles, FailuresAreReportedInTheMessage)
{
    TCADLayerStateList states;
    std::string message;
    EXPECT_FALSE(ReadLayerStateFile(Path("missing.las"), states, message));
    EXPECT_EQ(message, "File not found: " + Path("missing.las"));

    ASSERT_EQ(mkfifo(Path("pipe.las").c_str(), 0600), 0);
    EXPECT_FALSE(ReadLayerStateFile(Path("pipe.las"), states, message)) << "a pipe is not read, so nothing hangs";
    EXPECT_EQ(message, "Cannot read pipe.las: it is not a regular file.");
    WriteText("huge.las", "0");
    std::filesystem::resize_file(Path("huge.las"), std::uintmax_t(65) * 1024 * 1024);
    EXPECT_FALSE(ReadLayerStateFile(Path("huge.las"), states, message));
    EXPECT_EQ(message, "Cannot read huge.las: it is too large for a layer-state file.");
    EXPECT_EQ(states.Count(), 0);

    WriteText("plain", "x");
    TCADLayerState state("S");
    EXPECT_FALSE(WriteLayerStateFile(Path("plain") + "/under-a-file.las", state, message));
    EXPECT_TRUE(message.starts_with("Cannot write under-a-file.las: ")) << message;
    EXPECT_GT(message.size(), std::string("Cannot write under-a-file.las: ").size());
}

TEST_F(LayerStateFiles, AnsiTextIsReadAsTheSystemCodePage)
{
    // "Café" in Windows-1252 is not UTF-8.
    WriteText("ansi.las", "0\nLAYERSTATE\n1\nCaf\xE9\n8\nA\n");
    TCADLayerStateList states;
    std::string message;
    ASSERT_TRUE(ReadLayerStateFile(Path("ansi.las"), states, message));
    ASSERT_EQ(states.Count(), 1);
    EXPECT_TRUE(states.GetState(0)->name.starts_with("Caf"));
    EXPECT_EQ(states.GetState(0)->name.size(), 5u) << "one two-byte UTF-8 character";
}

} // namespace
} // namespace ordax
