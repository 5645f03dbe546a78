#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "support/DxfTestPairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::TDxfGroups;

// The OBJECTS section of the groups (behind its 2/OBJECTS pair), read by a
// reader of the release.
struct TObjectsRead {
    explicit TObjectsRead(const TDxfGroups& objects, int32_t release = 6, bool withEndsec = true)
        : Over(test::DxfPairs(withEndsec ? test::Join({objects, {{0, "ENDSEC"}, {0, "EOF"}}}) : objects))
    {
        Over.Reader.VersionIndex = release;
        Over.Reader.ReadObjectsSection(Canvas);
    }
    TCADCanvas Canvas;
    test::TDxfReaderOver Over;
    TDXFReader2018& Reader() { return Over.Reader; }
};

TEST(DXFObjects, DictionaryEntriesNeedTheirHandle)
{
    TObjectsRead read({{0, "DICTIONARY"}, {5, "C"},   {102, "{ACAD_REACTORS"}, {330, "1F"}, {102, "}"},
                       {330, "0"},        {100, "AcDbDictionary"}, {3, "ACAD_GROUP"}, {350, "d"},
                       {3, "ACAD_LAYOUT"}, {350, " 1A "}, {3, "NO_HANDLE"}, {0, "ACDBDICTIONARYWDFLT"},
                       {3, "Normal"},     {360, "F"}});
    TDXFReader2018& reader = read.Reader();
    EXPECT_EQ(reader.DictionaryNames.Count(), 3);
    EXPECT_EQ(reader.DictionaryNames.Find("D"), "ACAD_GROUP");
    EXPECT_EQ(reader.DictionaryNames.Find("1A"), "ACAD_LAYOUT");
    EXPECT_EQ(reader.DictionaryNames.Find("F"), "Normal");
    EXPECT_EQ(reader.DictionaryNames.LastNameOf("acad_layout"), "1A");
    EXPECT_EQ(reader.NextRecordName, "ENDSEC");
}

TEST(DXFObjects, XRecordsAreKeptOnlyAsLayerStatesOrFilters)
{
    TObjectsRead read({{0, "XRECORD"},  {5, "2a"},  {102, "{ACAD_REACTORS"}, {330, "99"}, {102, "}"},
                       {330, "5B"},     {100, "AcDbXrecord"}, {280, "1"},    {91, "3"},    {8, "0"},
                       {0, "XRECORD"},  {5, "2B"},  {330, "5B"}, {100, "AcDbXrecord"}, {1, "something"},
                       {0, "XRECORD"},  {5, "2C"},  {330, "5C"}, {100, "AcDbXrecord"}, {280, "1"},
                       {1, "AcLyLayerGroup"}, {300, "Set"},
                       {0, "XRECORD"},  {330, "5B"}, {100, "AcDbXrecord"}, {91, "1"}});
    const std::vector<TDXFLayerStateRec>& records = read.Reader().LayerStateRecords;
    ASSERT_EQ(records.size(), 2u) << "the other record and the one without handle are dropped";
    EXPECT_EQ(records[0].Handle, "2A");
    EXPECT_EQ(records[0].OwnerHandle, "5B") << "the owner after the reactor group";
    ASSERT_EQ(records[0].Pairs.size(), 2u) << "the leading 280 is left out";
    EXPECT_EQ(records[0].Pairs[0].Code, 91);
    EXPECT_EQ(records[1].Handle, "2C");
    EXPECT_EQ(records[1].Pairs.front().Code, 1);
}

TEST(DXFObjects, MultilineStylesTakeElementsAndDefaults)
{
    TObjectsRead read({{0, "MLINESTYLE"}, {5, "30"},   {2, " Road "}, {2, "Second"}, {3, "Two lanes"},
                       {62, "3"},         {51, "45"},  {52, "bad"},   {49, "0.5"},  {62, "1"},
                       {6, "DASHED"},     {49, "-0.5"}, {0, "MLINESTYLE"}, {70, "1"}});
    const std::vector<TDXFMLineStyleRec>& styles = read.Reader().MLineStyles;
    ASSERT_EQ(styles.size(), 1u) << "a style without name is dropped";
    const TDXFMLineStyleRec& road = styles[0];
    EXPECT_EQ(road.Name, "Road");
    EXPECT_EQ(road.Description, "Two lanes");
    EXPECT_EQ(road.Flags, 272);
    EXPECT_EQ(road.FillColor, 3);
    EXPECT_DOUBLE_EQ(road.StartAngle, 45);
    EXPECT_DOUBLE_EQ(road.EndAngle, 90);
    ASSERT_EQ(road.Elements.size(), 2u);
    EXPECT_DOUBLE_EQ(road.Elements[0].Offset, 0.5);
    EXPECT_EQ(road.Elements[0].Color, 1);
    EXPECT_EQ(road.Elements[0].Linetype, "DASHED");
    EXPECT_DOUBLE_EQ(road.Elements[1].Offset, -0.5);
    EXPECT_EQ(road.Elements[1].Color, 256);
    EXPECT_EQ(road.Elements[1].Linetype, "ByLayer");
}

TEST(DXFObjects, LayoutsAndPlotSettingsAreReadFieldByField)
{
    const TDxfGroups plotSettings = {{100, "AcDbPlotSettings"}, {1, "Setup"}, {2, "none_device"}, {7, "mono.ctb"},
                                     {40, "7.5"}, {41, "20"}, {42, "7.25"}, {43, "19.5"}, {44, "420"},
                                     {45, "297"}, {73, "1"}, {70, "688"}};
    TObjectsRead read(test::Join(
        {{{0, "LAYOUT"}, {5, "1e"}, {330, "1A"}},
         plotSettings,
         {{100, "AcDbLayout"}, {1, "Sheet B"}, {70, "1"}, {71, "2"}, {13, "1000000"}, {23, "2"}, {33, "3"},
          {16, "0"}, {26, "1"}, {36, "0"}, {17, "-1"}, {27, "0"}, {37, "0"}, {330, "5a"}, {331, "6b"},
          {100, "AcDbOther"}, {1, "not the name"}},
         {{0, "LAYOUT"}, {100, "AcDbLayout"}, {1, "Sheet A"}, {71, "x"}},
         {{0, "PLOTSETTINGS"}, {5, "77"}},
         plotSettings}));
    const std::vector<TDXFLayoutObject>& layouts = read.Reader().LayoutObjects;
    ASSERT_EQ(layouts.size(), 3u);
    const TDXFLayoutObject& b = layouts[0];
    EXPECT_EQ(b.Handle, "1E");
    EXPECT_EQ(b.Name, "Sheet B");
    EXPECT_EQ(b.TabOrder, 2);
    EXPECT_EQ(b.BlockRecordHandle, "5A") << "the owner before the first subclass does not count";
    EXPECT_EQ(b.LastActiveViewportHandle, "6B");
    EXPECT_DOUBLE_EQ(b.UcsOrigin.x, 1000000);
    EXPECT_DOUBLE_EQ(b.UcsOrigin.z, 3);
    EXPECT_DOUBLE_EQ(b.UcsXAxis.y, 1);
    EXPECT_DOUBLE_EQ(b.UcsYAxis.x, -1);
    EXPECT_EQ(b.StyleSheet, "mono.ctb");
    EXPECT_DOUBLE_EQ(b.PaperWidth, 420);
    EXPECT_DOUBLE_EQ(b.PaperHeight, 297);
    EXPECT_DOUBLE_EQ(b.MarginLeft, 7.5);
    EXPECT_DOUBLE_EQ(b.MarginBottom, 20);
    EXPECT_DOUBLE_EQ(b.MarginRight, 7.25);
    EXPECT_DOUBLE_EQ(b.MarginTop, 19.5);
    EXPECT_EQ(b.PlotRotation, 1);
    EXPECT_TRUE(b.PlotSettings.Valid);
    EXPECT_EQ(b.PlotSettings.PageSetupName, "Setup");
    EXPECT_EQ(b.PlotSettings.Flags, 688);
    EXPECT_FALSE(b.PlotSettingsOnly);
    EXPECT_EQ(layouts[1].Name, "Sheet A");
    EXPECT_EQ(layouts[1].TabOrder, 0) << "no number";
    EXPECT_FALSE(layouts[1].PlotSettings.Valid);
    EXPECT_TRUE(layouts[2].PlotSettingsOnly);
    EXPECT_EQ(layouts[2].PlotSettings.PageSetupName, "Setup");
}

TEST(DXFObjects, GroupsVariablesAndImageDefinitions)
{
    TObjectsRead read({{0, "GROUP"},        {5, "40"},   {300, " Doors "}, {70, "1"},    {71, "0"},
                       {340, "a1"},         {340, "A2"}, {0, "GROUP"},     {0, "DICTIONARYVAR"},
                       {1, "before the handle"}, {5, "50"}, {280, "0"},    {1, "Grid"},  {0, "IMAGEDEF"},
                       {5, "60"},           {1, " ./img/site.png "}, {0, "IMAGEDEF"}, {5, "61"}});
    TDXFReader2018& reader = read.Reader();
    ASSERT_EQ(reader.Groups.size(), 2u) << "a group without handle is kept";
    EXPECT_EQ(reader.Groups[0].Handle, "40");
    EXPECT_EQ(reader.Groups[0].Description, "Doors");
    EXPECT_TRUE(reader.Groups[0].Unnamed);
    EXPECT_FALSE(reader.Groups[0].Selectable);
    EXPECT_EQ(reader.Groups[0].MemberHandles, (std::vector<std::string>{"A1", "A2"}));
    EXPECT_TRUE(reader.Groups[1].Selectable);
    EXPECT_FALSE(reader.Groups[1].Unnamed);
    EXPECT_EQ(reader.DictionaryVars.Count(), 1);
    EXPECT_EQ(reader.DictionaryVars.Find("50"), "Grid");
    EXPECT_EQ(reader.ImageDefs.Count(), 1) << "a definition without path is dropped";
    EXPECT_EQ(reader.ImageDefs.Find("60"), "./img/site.png");
}

TEST(DXFObjects, R12ReadersPassOverNewerObjects)
{
    TObjectsRead read({{0, "GROUP"},   {5, "40"}, {0, "XRECORD"}, {5, "41"}, {100, "AcDbXrecord"}, {91, "1"},
                       {0, "PLOTSETTINGS"}, {5, "42"}, {0, "LAYOUT"}, {100, "AcDbLayout"}, {1, "L"},
                       {0, "DICTIONARY"}, {3, "X"}, {350, "43"}},
                      0);
    TDXFReader2018& reader = read.Reader();
    EXPECT_TRUE(reader.Groups.empty());
    EXPECT_TRUE(reader.LayerStateRecords.empty());
    ASSERT_EQ(reader.LayoutObjects.size(), 1u);
    EXPECT_EQ(reader.DictionaryNames.Find("43"), "X");
}

TEST(DXFObjects, ASectionCutShortKeepsTheObjectsBeforeTheCut)
{
    TObjectsRead read({{0, "GROUP"}, {5, "40"}, {0, "GROUP"}, {5, "41"}}, 6, false);
    EXPECT_EQ(read.Reader().Groups.size(), 2u);
    EXPECT_TRUE(read.Reader().NextRecordName.empty());
}

} // namespace
} // namespace ordax
