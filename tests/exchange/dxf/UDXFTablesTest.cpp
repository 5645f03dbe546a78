#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "entities/dimension/UDimStyleProps.h"
#include "core/model/UCADNamedViews.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "core/render/UCADUcs.h"
#include "exchange/dxf/UDXFTokenizer.h"
#include "support/DxfTestPairs.h"
#include "support/EzdxfFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using TGroups = test::TDxfGroups;
using test::DxfPairs;

// One table of the TABLES section: its header, then the records.
TGroups Table(const std::string& name, const std::vector<TGroups>& records)
{
    TGroups pairs{{0, "TABLE"}, {2, name}, {70, std::to_string(records.size())}};
    for (const TGroups& record : records) {
        pairs.emplace_back(0, name);
        pairs.insert(pairs.end(), record.begin(), record.end());
    }
    pairs.emplace_back(0, "ENDTAB");
    return pairs;
}

class DXFTables : public testing::Test {
protected:
    TCADCanvas Canvas;
    TDXFReader2018 Reader;

    // Reads a TABLES section made of the tables, then returns the pair
    // behind its ENDSEC.
    std::string Read(const std::vector<TGroups>& tables)
    {
        TGroups pairs{{2, "TABLES"}};
        for (const TGroups& table : tables)
            pairs.insert(pairs.end(), table.begin(), table.end());
        pairs.insert(pairs.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}});
        FStream = std::make_unique<std::istringstream>(DxfPairs(pairs));
        FTokenizer = CreateDxfTokenizer(*FStream);
        Reader.Tokenizer = FTokenizer.get();
        Reader.ReadTablesSection(Canvas);
        int32_t code = 0;
        std::string_view value;
        return Reader.NextPair(code, value) ? std::string(value) : std::string();
    }
    TCADTextStyleLibrary& TextStyles() { return *Canvas.EffectiveTextStyles(); }

private:
    std::unique_ptr<std::istringstream> FStream;
    std::unique_ptr<TDXFTokenizer> FTokenizer;
};

TEST_F(DXFTables, LayersTakeColourVisibilityLinetypeAndTransparency)
{
    EXPECT_EQ(Read({Table("LAYER", {{{2, "Off5"}, {62, "-5"}, {5, "1a"}},
                                    {{2, "Orange"}, {62, "1"}, {420, std::to_string(0xFF8000)}, {70, "5"}},
                                    {{2, "Glass"}, {440, std::to_string(0x0200007F)}, {6, "dashed"}, {370, "12"}},
                                    {{2, "Custom"}, {6, "BORDER2"}, {290, "0"}},
                                    {{62, "3"}}})}),
              "SECTION")
        << "the section ends with its ENDSEC";
    const TLayer* off = Canvas.FindLayer("Off5");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->visible);
    EXPECT_EQ(off->color, 0xFF0000) << "index 5 is blue, kept in the high byte";
    const TLayer* orange = Canvas.FindLayer("Orange");
    ASSERT_NE(orange, nullptr);
    EXPECT_EQ(orange->color, 0x0080FF);
    EXPECT_TRUE(orange->frozen);
    EXPECT_TRUE(orange->locked);
    const TLayer* glass = Canvas.FindLayer("Glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->transparency, 50);
    EXPECT_EQ(glass->lineType, ltDashed);
    EXPECT_EQ(glass->lineWidth, 13);
    const TLayer* custom = Canvas.FindLayer("Custom");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->customLt, "BORDER2");
    EXPECT_FALSE(custom->printable);
    ASSERT_EQ(Reader.LayerHandles.size(), 1u);
    EXPECT_EQ(Reader.LayerHandles[0].Handle, "1A");
    EXPECT_EQ(Reader.LayerHandles[0].LayerName, "Off5");
}

TEST_F(DXFTables, LinetypesKeepWhatTheirGroupsHold)
{
    TCADDrawingVars& vars = *Canvas.DrawingVars;
    const int32_t before = vars.RootLinetypes().Count();
    Read({Table("LTYPE", {{{2, "CONTINUOUS"}, {73, "0"}},
                          {{2, "SHORT"}, {5, "20"}, {73, "4"}, {49, "5"}, {49, "-2.5"}},
                          {{2, "HUGE"}, {73, "1000000000"}, {49, "1"}},
                          {{2, "FENCE"}, {73, "2"}, {49, "4"}, {49, "-2"}, {74, "2"}, {75, "0"}, {340, "3f"},
                           {46, "0.5"}, {50, "x"}, {9, "X"}}}),
          Table("STYLE", {{{2, "FenceText"}, {5, "3F"}, {3, "arial.ttf"}}})});
    EXPECT_EQ(vars.RootLinetypes().Count(), before + 3) << "Continuous is not added twice";
    const TLinetypeEntry* shortDash = vars.FindLinetype("SHORT");
    ASSERT_NE(shortDash, nullptr);
    ASSERT_EQ(shortDash->Elements().size(), 2u) << "73 says 4, the record has 2 dashes";
    EXPECT_EQ(shortDash->Elements()[1].len, -2.5);
    const TLinetypeEntry* huge = vars.FindLinetype("HUGE");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->Elements().size(), 1u) << "a count from the file sizes nothing it does not hold";
    const TLinetypeEntry* fence = vars.FindLinetype("FENCE");
    ASSERT_NE(fence, nullptr);
    ASSERT_EQ(fence->Elements().size(), 2u);
    const TPatternElement& text = fence->Elements()[1];
    EXPECT_EQ(text.kind, pekText);
    EXPECT_EQ(text.text, "X");
    EXPECT_EQ(text.scale, 0.5);
    EXPECT_EQ(text.rot, 0.0) << "a rotation that is no number leaves the field";
    EXPECT_EQ(text.style, "FenceText") << "the STYLE table follows the LTYPE table";
    EXPECT_EQ(Reader.HandleNames["L:20"], "SHORT");
}

TEST_F(DXFTables, TextStylesReplaceTheBuiltInOnes)
{
    Read({Table("STYLE", {{{2, "Notes"}, {5, "2b"}, {3, "txt.shx"}, {40, "2.5"}, {71, "2"}},
                          {{2, "NOTES"}, {3, "ARIAL.TTF"}},
                          {{2, "Code"}, {3, "C:\\Fonts\\consola.ttf"}, {1001, "APP"}, {1070, "3"}},
                          {{2, "Upper"}, {3, "ARIAL.TTF"}}})});
    const TCADTextStyle* notes = TextStyles().FindByName("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->fontName, "txt.shx");
    EXPECT_TRUE(notes->isSHX);
    EXPECT_EQ(notes->height, 2.5);
    EXPECT_TRUE(notes->backwards);
    EXPECT_EQ(notes->handle, "2B");
    EXPECT_EQ(TextStyles().FindByName("Code")->fontName, "Consolas");
    EXPECT_EQ(TextStyles().FindByName("Upper")->fontName, "Arial");
    EXPECT_FALSE(TextStyles().FindByName("Upper")->isSHX);
    EXPECT_NE(TextStyles().FindByName("Standard"), nullptr) << "added after the table";
    EXPECT_EQ(TextStyles().Count(), 4) << "NOTES is discarded, the built-in styles are gone";
    EXPECT_EQ(Reader.HandleNames["S:2B"], "Notes");
}

TEST_F(DXFTables, DimensionStylesReplaceTheLibrary)
{
    const TGroups iso{{2, "ISO"},   {70, "0"},     {41, "3"},         {176, "1"},   {3, "<> m"},
                      {340, "2b"},  {342, "1f"},   {1001, "AcadAnnotative"},       {1000, "AnnotativeData"},
                      {1070, "1"},  {1070, "1"},   {77, "1"}};
    Read({Table("DIMSTYLE", {{{2, "Dropped"}, {340, "2b"}}}), // a second table replaces the first
          Table("DIMSTYLE", {iso, {{2, "Other"}, {140, "x"}}}),
          Table("STYLE", {{{2, "Notes"}, {5, "2B"}, {3, "txt.shx"}}}),
          Table("BLOCK_RECORD", {{{5, "1F"}, {2, "_ArchTick"}}})});
    const TCADDimStyleLibrary& styles = *Canvas.EffectiveDimStyles();
    EXPECT_EQ(styles.FindByName("Dropped"), nullptr);
    const TCADDimStyle* style = styles.FindByName("ISO");
    ASSERT_NE(style, nullptr);
    double real = 0;
    ASSERT_TRUE(GetDimStyleReal(*style, "ArrowSize", real));
    EXPECT_EQ(real, 3);
    int32_t color = 0;
    ASSERT_TRUE(GetDimStyleColor(*style, "DimLineColor", color));
    EXPECT_EQ(color & 0xFFFFFF, 0x0000FF);
    std::string text;
    ASSERT_TRUE(GetDimStyleString(*style, "Suffix", text));
    EXPECT_EQ(text, " m");
    ASSERT_TRUE(GetDimStyleString(*style, "TextStyleName", text));
    EXPECT_EQ(text, "Notes") << "the STYLE table follows the DIMSTYLE table";
    ASSERT_TRUE(GetDimStyleString(*style, "ArrowBlockName", text));
    EXPECT_EQ(text, "_ArchTick");
    EXPECT_TRUE(style->annotative);
    EXPECT_EQ(style->dimBreak, 3.75) << "metric drawings get the metric break size";
    ASSERT_NE(styles.FindByName("Other"), nullptr);
    EXPECT_NE(styles.FindByName("Standard"), nullptr) << "added after the tables";
    EXPECT_EQ(styles.Count(), 3);
}

TEST_F(DXFTables, WithoutStyleTableTheBuiltInStylesStay)
{
    const int32_t before = TextStyles().Count();
    Read({Table("APPID", {{{2, "ACAD"}}})});
    EXPECT_EQ(TextStyles().Count(), before);
}

TEST_F(DXFTables, FontFilesMapToFaces)
{
    const std::vector<std::tuple<std::string, std::string, bool>> cases{
        {"", "Arial", false},           {"txt.shx", "txt.shx", true},        {"ARIAL.TTF", "Arial", false},
        {"/f/consola.ttf", "Consolas", false}, {"timesnr.ttf", "Times New Roman", false},
        {"romans.SHX", "romans.SHX", true}, {"other.otf", "other", false}};
    for (const auto& [file, face, shx] : cases) {
        SCOPED_TRACE(file);
        bool isShx = !shx;
        EXPECT_EQ(MapFontFileToFaceName(file, isShx), face);
        EXPECT_EQ(isShx, shx);
    }
}

TEST_F(DXFTables, ActiveViewportUcsViewsAndBlockRecords)
{
    Read({Table("VPORT", {{{2, "*ACTIVE2"}, {14, "99"}},
                          {{2, "*Active"}, {14, "2.5"}, {61, "4"}, {110, "10"}, {111, "0"}, {121, "1"},
                           {112, "-1"}, {122, "0"}}}),
          Table("UCS", {{{2, "Site"}, {5, "2c"}, {10, "1000000"}, {11, "1"}, {22, "1"}},
                        {{2, "Broken"}, {11, "1"}, {12, "2"}, {22, "0"}}}),
          Table("VIEW", {{{2, "North"}, {10, "5"}, {12, "100"}, {20, "6"}, {40, "20"}}, {{40, "3"}}}),
          Table("BLOCK_RECORD", {{{5, "1f"}, {2, "*Model_Space"}}, {{5, "20"}, {2, "*Paper_Space0"}},
                                 {{5, "21"}, {2, "Tree"}}})});
    TCADDrawingVars& vars = *Canvas.DrawingVars;
    EXPECT_EQ(vars.GridUnit, 2.5) << "only the record named *Active counts";
    EXPECT_EQ(vars.GridMajor, 4);
    EXPECT_TRUE(Reader.UcsRead.ActiveViewport.Present);
    EXPECT_EQ(Reader.UcsRead.ActiveViewport.Origin.x, 10);
    EXPECT_EQ(Reader.UcsRead.ActiveViewport.XDir.y, 1);

    const TUcsTable& ucs = *Canvas.GetUcsTable();
    ASSERT_EQ(ucs.Count(), 1) << "axes that give no frame drop the record";
    EXPECT_EQ(ucs.GetEntry(0).Handle, "2C");
    EXPECT_EQ(ucs.GetEntry(0).Frame.Origin.x, 1000000);

    TCADNamedViewList& views = vars.RootNamedViews();
    ASSERT_EQ(views.Count(), 1) << "a view without a name is ignored";
    TCADNamedView view;
    views.GetView(view, 0);
    EXPECT_EQ(view.name, "North");
    EXPECT_EQ(view.centerX, 105);
    EXPECT_EQ(view.width, 20) << "the width defaults to the height";

    ASSERT_EQ(Reader.BlockRecords.size(), 3u);
    EXPECT_EQ(Reader.BlockRecords[0].Name, "*Model_Space");
    EXPECT_TRUE(Reader.BlockRecords[0].LayoutBlock);
    EXPECT_TRUE(Reader.BlockRecords[1].LayoutBlock);
    EXPECT_FALSE(Reader.BlockRecords[2].LayoutBlock);
    EXPECT_EQ(Reader.HandleNames["B:1F"], "*Model_Space");
}

// Reads the HEADER and TABLES sections of a whole file; true when a HEADER
// section was met.
bool ReadHeaderAndTables(std::istream& stream, TCADCanvas& canvas, TDXFReader2018& reader)
{
    auto tokenizer = CreateDxfTokenizer(stream);
    reader.Tokenizer = tokenizer.get();
    int32_t code = 0;
    std::string_view value;
    bool header = false;
    while (reader.NextPair(code, value)) {
        if (code != 2)
            continue;
        if (value == "HEADER") {
            reader.ReadHeaderSection(canvas);
            header = true;
        } else if (value == "TABLES") {
            reader.ReadTablesSection(canvas);
            break;
        }
    }
    return header;
}

// The tables of files that ezdxf, an independent library, writes.
TEST_F(DXFTables, ReadsTheTablesOfEzdxfFiles)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    const test::TEzdxfFixtures& fixtures = test::TEzdxfFixtures::Get();
    for (const std::string release : {"R12", "R2000", "R2018"})
        for (const std::string form : {".dxf", "-bin.dxf"}) {
            SCOPED_TRACE(release + form);
            TCADCanvas canvas;
            TDXFReader2018 reader;
            std::ifstream stream(fixtures.File(release + form), std::ios::binary);
            EXPECT_TRUE(ReadHeaderAndTables(stream, canvas, reader));
            const TLayer* layer = canvas.FindLayer("Stra\xC3\x9F" "e");
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->color, 0x00FF00);
            EXPECT_NE(canvas.EffectiveTextStyles()->FindByName("Standard"), nullptr);
            if (release == "R12")
                continue;
            EXPECT_FALSE(reader.BlockRecords.empty());
            EXPECT_EQ(reader.BlockRecords[0].Name, "*Model_Space");
            EXPECT_FALSE(reader.LayerHandles.empty());
        }
}

// Files cut anywhere in their HEADER or TABLES section read what they hold
// or report where they end; nothing else escapes.
TEST_F(DXFTables, CutFilesAreReadOrReported)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    const test::TEzdxfFixtures& fixtures = test::TEzdxfFixtures::Get();
    constexpr size_t CutStep = 97;
    for (const std::string name : {"R2000-bin.dxf", "R2013.dxf", "R12-bin.dxf"}) {
        SCOPED_TRACE(name);
        std::ifstream file(fixtures.File(name), std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (size_t length = 0; length < whole.size(); length += CutStep) {
            TCADCanvas canvas;
            TDXFReader2018 reader;
            std::istringstream cut(whole.substr(0, length));
            try {
                ReadHeaderAndTables(cut, canvas, reader);
            } catch (const EDXFFormatError& error) {
                EXPECT_LE(error.Offset, static_cast<int64_t>(length));
            }
        }
    }
}

} // namespace
} // namespace ordax
