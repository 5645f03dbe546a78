#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "entities/dimension/UDimStyleProps.h"
#include "exchange/dxf/UDXFDimHeaderVariables.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADLine.h"
#include "exchange/dxf/UDXFTokenizer.h"

#include "support/DxfTestPairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::DxfPairs;
using TReaderOver = test::TDxfReaderOver;

TEST(DXFReader2018, RecordGroupsAnswerTheQueries)
{
    TReaderOver over(DxfPairs({{0, "LINE"}, {5, "2a"}, {102, "{ACAD_REACTORS"}, {330, "1F"}, {102, "}"},
                            {330, " 1a "}, {10, "1.5"}, {10, "x"}, {10, "3"}, {62, "7"}, {1001, "APP"},
                            {1000, "  v "}, {1070, "5"}, {0, " circle "}}));
    TDXFReader2018& reader = over.Record().Reader;
    EXPECT_EQ(reader.NextRecordName, "CIRCLE");
    ASSERT_EQ(reader.GroupCount(), 12);
    EXPECT_EQ(reader.GetStr(5), "2a");
    EXPECT_EQ(reader.GetOwnerHandle(), "1A") << "the reactor's 330 is not the owner";
    EXPECT_DOUBLE_EQ(reader.GetDouble(10, 0), 1.5);
    EXPECT_DOUBLE_EQ(reader.GetDoubleN(10, 1, -1), -1) << "a malformed number gives the default";
    EXPECT_DOUBLE_EQ(reader.GetDoubleN(10, 2, -1), 3);
    EXPECT_DOUBLE_EQ(reader.GetDoubleN(10, 3, -1), -1);
    EXPECT_EQ(reader.CountCode(10), 3);
    EXPECT_EQ(reader.GetInt(62, 0), 7);
    EXPECT_EQ(reader.GetInt(99, 42), 42);
    EXPECT_EQ(reader.GetXDataAppName(), "APP");
    EXPECT_EQ(reader.GetXDataString(0), "v");
    EXPECT_EQ(reader.GetXDataString(1, "none"), "none");
    EXPECT_EQ(reader.GetXDataInt(0, 0), 5);
    EXPECT_EQ(reader.GroupValue(10), "  v ") << "raw values stay untouched";

    reader.ReadEntityGroups();
    EXPECT_EQ(reader.GroupCount(), 0);
    EXPECT_EQ(reader.NextRecordName, "") << "the stream ended";
}

TEST(DXFReader2018, ExtrusionAndMirroring)
{
    TReaderOver down(DxfPairs({{0, "ARC"}, {210, "0"}, {220, "0"}, {230, "-1"}, {0, "EOF"}}));
    EXPECT_TRUE(down.Record().Reader.IsMirroredExtrusion());
    TReaderOver vanishing(DxfPairs({{0, "ARC"}, {210, "0"}, {220, "0"}, {230, "0"}, {0, "EOF"}}));
    const TPoint3D up = vanishing.Record().Reader.GetExtrusion();
    EXPECT_EQ(up.z, 1.0);
    EXPECT_FALSE(vanishing.Reader.IsMirroredExtrusion());
    const TPoint3D mirrored = TDXFReader2018::MirrorOcsPoint({1, 2, 3}, true);
    EXPECT_EQ(mirrored.x, -1);
    EXPECT_EQ(mirrored.y, 2);
    EXPECT_EQ(mirrored.z, -3);
    EXPECT_EQ(TDXFReader2018::MirrorOcsAngle(0.5, true), -0.5);
    EXPECT_EQ(TDXFReader2018::MirrorOcsAngle(0.5, false), 0.5);
}

class DXFReader2018Canvas : public testing::Test {
protected:
    TCADCanvas Canvas;
    TCADDrawingVars& Vars() { return *Canvas.DrawingVars; }

    // Reads a HEADER section of the given pairs, then the pair behind it.
    std::string ReadHeader(TReaderOver& over)
    {
        over.Reader.ReadHeaderSection(Canvas);
        int32_t code = 0;
        std::string_view value;
        return over.Reader.NextPair(code, value) ? std::string(value) : std::string();
    }
};

TEST_F(DXFReader2018Canvas, HeaderVariablesFollowTheirGroupCodes)
{
    Vars().SetLtScale(3.0);
    Vars().PlineWid = 0.5;
    Vars().TraceWid = 0.25;
    TReaderOver over(DxfPairs({{9, "$LTSCALE"}, {70, "2"}, {40, "5"},                  // wrong code: forgotten
                            {9, "$CMLJUST"}, {70, "7"},                               //
                            {9, "$ANGBASE"}, {50, "1.5707963267949"},                 //
                            {9, "$PLINEWID"}, {40, "-1"},                             //
                            {9, "$TRACEWID"}, {40, "abc"},                            //
                            {9, "$INSBASE"}, {10, "1000000.5"}, {20, "2"}, {30, "3"}, //
                            {9, "$GRIDUNIT"}, {10, "7"}, {20, "8"},                   //
                            {9, "$UCSORG"}, {10, "4"}, {20, "5"}, {30, "6"},          //
                            {9, "$PDSIZE"}, {40, "nan"},                              //
                            {9, "$CLAYER"}, {8, "Kerb"},                              //
                            {9, "$UNKNOWN"}, {70, "1"},                               //
                            {0, "ENDSEC"}, {0, "SECTION"}}));
    EXPECT_EQ(ReadHeader(over), "SECTION") << "the header stops at its ENDSEC";
    EXPECT_EQ(Vars().LtScale(), 3.0);
    EXPECT_EQ(Vars().CMLJust, 2);
    EXPECT_NEAR(Vars().AngBase, 90.0, 1e-9);
    EXPECT_EQ(Vars().PlineWid, 0.5);
    EXPECT_EQ(Vars().TraceWid, 0.25);
    EXPECT_EQ(Vars().InsBase.x, 1000000.5);
    EXPECT_EQ(Vars().InsBase.y, 2);
    EXPECT_EQ(Vars().InsBase.z, 3);
    EXPECT_EQ(Vars().GridUnit, 7);
    EXPECT_TRUE(std::isfinite(Vars().PointSize()));
    EXPECT_TRUE(over.Reader.UcsRead.Model.Present);
    EXPECT_EQ(over.Reader.UcsRead.Model.Origin.z, 6);
    ASSERT_NE(Canvas.FindLayer("Kerb"), nullptr);
}

TEST_F(DXFReader2018Canvas, DimensionVariablesFeedTheHeaderDimensionStyle)
{
    TReaderOver over(DxfPairs({{9, "$DIMASZ"}, {40, "2.5"},    {9, "$DIMEXO"}, {70, "4"}, // wrong code
                            {9, "$DIMCLRD"}, {70, "1"},     {9, "$DIMCLRE"}, {70, "0"},
                            {9, "$DIMPOST"}, {1, "<> m"},   {9, "$DIMAPOST"}, {1, "ca [] ft"},
                            {9, "$DIMTXSTY"}, {7, " Notes "}, {9, "$DIMTAD"}, {70, "1"},
                            {9, "$DIMSCALE"}, {40, "50"},   {9, "$DIMNOSUCH"}, {70, "1"},
                            {0, "ENDSEC"}}));
    ReadHeader(over);
    const TCADDimStyle& style = *over.Reader.HeaderDimStyle;
    double real = 0;
    ASSERT_TRUE(GetDimStyleReal(style, "ArrowSize", real));
    EXPECT_EQ(real, 2.5);
    const double defaultOffset = TCADDimStyle("Default").dimExo;
    EXPECT_EQ(style.dimExo, defaultOffset) << "a real variable takes no integer group";
    ASSERT_TRUE(GetDimStyleReal(style, "OverallScale", real));
    EXPECT_EQ(real, 50);
    EXPECT_EQ(Vars().DimScale(), 50);
    int32_t color = 0;
    ASSERT_TRUE(GetDimStyleColor(style, "DimLineColor", color));
    EXPECT_EQ(color & 0xFFFFFF, 0x0000FF) << "index 1 is red";
    ASSERT_TRUE(GetDimStyleColor(style, "ExtLineColor", color));
    EXPECT_EQ(color, ColorByBlock);
    std::string text;
    ASSERT_TRUE(GetDimStyleString(style, "Suffix", text));
    EXPECT_EQ(text, " m");
    ASSERT_TRUE(GetDimStyleString(style, "AltPrefix", text));
    EXPECT_EQ(text, "ca ");
    ASSERT_TRUE(GetDimStyleString(style, "AltSuffix", text));
    EXPECT_EQ(text, " ft");
    ASSERT_TRUE(GetDimStyleString(style, "TextStyleName", text));
    EXPECT_EQ(text, "Notes");
    int64_t integer = 0;
    ASSERT_TRUE(GetDimStyleInt(style, "TextVertical", integer));
    EXPECT_EQ(integer, 1);
}

TEST(DXFReader2018, DimensionHeaderTableNamesEveryVariableOnce)
{
    TDimHeaderVariable variable;
    ASSERT_TRUE(FindDimHeaderVariable("$DIMTFILLCLR", variable));
    EXPECT_EQ(variable.Property, "TextFillColor");
    EXPECT_EQ(variable.Kind, dhkColor);
    ASSERT_TRUE(FindDimHeaderVariable("$DIMLWD", variable));
    EXPECT_EQ(variable.Kind, dhkLineweight);
    EXPECT_FALSE(FindDimHeaderVariable("$DIMBLKX", variable));
    EXPECT_FALSE(FindDimHeaderVariable("$dimasz", variable));
    // Every setting the table names is one the dimension style knows.
    TCADDimStyle style("Check");
    for (const char* name : {"$DIMPOST", "$DIMSCALE", "$DIMTOL", "$DIMCLRT", "$DIMTXSTY", "$DIMLWE", "$DIMFIT"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(FindDimHeaderVariable(name, variable));
        double real = 0;
        int64_t integer = 0;
        int32_t color = 0;
        std::string text;
        const bool known = GetDimStyleReal(style, variable.Property, real)
            || GetDimStyleInt(style, variable.Property, integer) || GetDimStyleColor(style, variable.Property, color)
            || GetDimStyleString(style, variable.Property, text) || variable.Property == "LegacyFit";
        EXPECT_TRUE(known);
    }
}

TEST_F(DXFReader2018Canvas, CurrentLayerNeedsAName)
{
    TReaderOver over(DxfPairs({{9, "$CLAYER"}, {8, "  "}, {0, "ENDSEC"}}));
    ReadHeader(over);
    EXPECT_EQ(Canvas.FindLayer(""), nullptr);
}

TEST_F(DXFReader2018Canvas, NegativeCmlJustIsClampedToZero)
{
    TReaderOver over(DxfPairs({{9, "$CMLJUST"}, {70, "-1"}, {0, "ENDSEC"}}));
    Vars().CMLJust = 1;
    ReadHeader(over);
    EXPECT_EQ(Vars().CMLJust, 0);
}

TEST_F(DXFReader2018Canvas, CodePageCountsOnlyBeforeRelease2007)
{
    for (const auto& [acadVer, codePage] : {std::pair<std::string, std::string>{"AC1015", "cp1252"},
                                           std::pair<std::string, std::string>{"AC1024", ""}}) {
        SCOPED_TRACE(acadVer);
        TReaderOver over(DxfPairs({{9, "$ACADVER"}, {1, acadVer}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"},
                                {0, "ENDSEC"}}));
        ReadHeader(over);
        EXPECT_EQ(over.Reader.Tokenizer->CodePage, codePage);
    }
}

TEST_F(DXFReader2018Canvas, CommonPropertiesOfAnEntity)
{
    struct TCase {
        const char* Name;
        std::vector<std::pair<int32_t, std::string>> Groups;
        void (*Check)(const TCADLine& line);
    };
    const std::vector<TCase> cases{
        {"TrueColourWinsOverIndex", {{420, "16711680"}, {62, "3"}},
         [](const TCADLine& l) { EXPECT_EQ(l.color, 0x0000FF); }},
        {"Index256IsByLayer", {{62, "256"}}, [](const TCADLine& l) { EXPECT_EQ(l.color, ColorByLayer); }},
        {"Index0IsByBlock", {{62, "0"}}, [](const TCADLine& l) { EXPECT_EQ(l.color, ColorByBlock); }},
        {"Index7IsWhite", {{62, "7"}}, [](const TCADLine& l) { EXPECT_EQ(l.color & 0xFFFFFF, 0xFFFFFF); }},
        {"LineweightToNearestStandard", {{370, "12"}}, [](const TCADLine& l) { EXPECT_EQ(l.lineWidth, 13); }},
        {"LineweightByBlock", {{370, "-2"}}, [](const TCADLine& l) { EXPECT_EQ(l.lineWidth, LineweightByBlock); }},
        {"LineweightBelowCodesUnchanged", {{370, "-4"}},
         [](const TCADLine& l) { EXPECT_EQ(l.lineWidth, LineweightByLayer); }},
        {"TransparencyByValue", {{440, std::to_string(0x02000080)}},
         [](const TCADLine& l) {
             EXPECT_EQ(l.hatchTransparency, 128);
             EXPECT_FALSE(l.hatchTranspByLayer);
         }},
        {"TransparencyByBlockIsByLayer", {{440, std::to_string(0x01000000)}},
         [](const TCADLine& l) { EXPECT_TRUE(l.hatchTranspByLayer); }},
        {"HandleOwnerLayerAndLinetype", {{5, " 2a "}, {330, "1f"}, {8, "Kerb"}, {6, "DASHED"}, {48, "2.5"}},
         [](const TCADLine& l) {
             EXPECT_EQ(l.handle, "2A");
             EXPECT_EQ(l.ownerHandle, "1F");
             ASSERT_NE(l.GetLayer(), nullptr);
             EXPECT_EQ(l.GetLayer()->Name(), "Kerb");
             EXPECT_EQ(l.customLt, "DASHED");
             EXPECT_EQ(l.ltScale, 2.5);
         }},
        {"NoLayerIsLayer0", {}, [](const TCADLine& l) { EXPECT_EQ(l.GetLayer()->Name(), "0"); }},
        {"InvisibleEntityLeavesItsLayerShown", {{8, "Kerb"}, {60, "1"}},
         [](const TCADLine& l) {
             EXPECT_FALSE(l.Visible);
             EXPECT_TRUE(l.GetLayer()->visible);
         }},
        {"AcadXDataIsDropped", {{1001, "ACAD"}, {1000, "x"}}, [](const TCADLine& l) { EXPECT_TRUE(l.xdata.empty()); }},
        {"OtherXDataIsKept", {{1001, "MYAPP"}, {1000, "x"}, {1070, "5"}},
         [](const TCADLine& l) {
             ASSERT_EQ(l.xdata.size(), 3u);
             EXPECT_EQ(l.xdata[0], "1001|MYAPP");
             EXPECT_EQ(l.xdata[1], "1000|x");
             EXPECT_EQ(l.xdata[2], "1070|5");
         }},
        {"OrdaxNameNamesTheEntity", {{1001, "ORDAX_NAME"}, {1000, "Ab"}, {1000, "cd"}},
         [](const TCADLine& l) {
             EXPECT_EQ(l.GetName(), "Abcd");
             EXPECT_TRUE(l.xdata.empty());
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::pair<int32_t, std::string>> pairs{{0, "LINE"}};
        pairs.insert(pairs.end(), c.Groups.begin(), c.Groups.end());
        pairs.emplace_back(0, "EOF");
        TReaderOver over(DxfPairs(pairs));
        over.Record();
        TCADLine line(&Canvas, {0, 0, 0}, {1, 0, 0});
        over.Reader.ApplyCommonProperties(line, Canvas);
        c.Check(line);
    }
}

TEST(DXFReader2018, PaperViewportIsKeptForTheLayouts)
{
    TReaderOver over(DxfPairs({{0, "VIEWPORT"}, {5, "a1"}, {330, "1e"}, {10, "100"}, {40, "50"}, {90, "65536"},
                            {69, "2"}, {340, " c3 "}, {331, "L1"}, {331, "L2"}, {0, "EOF"}}));
    TDXFReader2018& reader = over.Record().Reader;
    reader.CurrentPaperBlock = "*Paper_Space";
    reader.ReadPaperViewport();
    ASSERT_EQ(reader.PendingViewports.size(), 1u);
    const TDXFPendingViewport& viewport = reader.PendingViewports[0];
    EXPECT_EQ(viewport.Handle, "A1");
    EXPECT_EQ(viewport.OwnerHandle, "1E");
    EXPECT_EQ(viewport.BlockName, "*Paper_Space");
    EXPECT_EQ(viewport.CenterX, 100);
    EXPECT_EQ(viewport.Width, 50);
    EXPECT_EQ(viewport.ViewDirection.z, 1) << "36 defaults to 1";
    EXPECT_EQ(viewport.StatusFlags, 65536);
    EXPECT_EQ(viewport.ViewportId, 2);
    EXPECT_EQ(viewport.ClipBoundaryHandle, "C3");
    EXPECT_EQ(viewport.FrozenLayerHandles, (std::vector<std::string>{"L1", "L2"}));
}

TEST(DXFReader2018, SummariesCountInsertedAndSkipped)
{
    TDXFReader2018 reader;
    reader.InsertedCount = 12;
    EXPECT_EQ(reader.SkippedSummary(), "");
    EXPECT_EQ(reader.ImportSummary(""), "DXF import: 12 entities inserted.");
    reader.CountSkipped("ACAD_PROXY_ENTITY");
    reader.CountSkipped(" arcalignedtext ");
    reader.CountSkipped("ACAD_PROXY_ENTITY");
    reader.CountSkipped("VERTEX");
    reader.CountSkipped("");
    const std::string skipped = "Skipped 3 unsupported DXF entities (2 types): ACAD_PROXY_ENTITY\u00D72, "
                                "ARCALIGNEDTEXT\u00D71. ORDAX imports a drafting geometry subset; these types are "
                                "not loaded.";
    EXPECT_EQ(reader.SkippedSummary(), skipped);
    EXPECT_EQ(reader.ImportSummary("Open"), "Open: 12 entities inserted. " + skipped);
    reader.ResetCounters();
    EXPECT_EQ(reader.SkippedCount, 0);
    EXPECT_EQ(reader.InsertedCount, 0);
    EXPECT_TRUE(reader.SkippedTypes.empty());
}

TEST(DXFReader2018, ProgressIsReportedPerTwoMebibytes)
{
    // 70,000 pairs of 40 bytes: the position is asked after 65,536 pairs,
    // beyond the first 2 MiB.
    const std::string value(35, 'v');
    std::string text;
    for (int i = 0; i < 70000; ++i)
        text += "  1\n" + value + "\n";
    TReaderOver over(text);
    std::vector<int64_t> reported;
    over.Reader.FileSize = static_cast<int64_t>(text.size());
    over.Reader.OnProgress = [&](int64_t position, int64_t total) {
        reported.push_back(position);
        EXPECT_EQ(total, static_cast<int64_t>(text.size()));
    };
    over.Reader.ReadEntityGroups();
    EXPECT_EQ(over.Reader.GroupCount(), 70000);
    EXPECT_EQ(reported, (std::vector<int64_t>{65536 * 40}));
}

} // namespace
} // namespace ordax
