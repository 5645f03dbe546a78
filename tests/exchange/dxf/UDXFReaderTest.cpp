// The open front-end and the release variants of the reader.

#include "exchange/dxf/UDXFReader.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UCADGroups.h"
#include "core/model/UCADLayerStates.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADMultiline.h"
#include "exchange/dxf/UDXFReader2018.h"
#include "support/DxfTestPairs.h"
#include "support/EzdxfFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::TDxfGroups;

TDxfGroups Header(const std::string& acadVer, int32_t msltScale = 1)
{
    TDxfGroups header = {{0, "SECTION"}, {2, "HEADER"}};
    if (!acadVer.empty())
        header.insert(header.end(), {{9, "$ACADVER"}, {1, acadVer}});
    header.insert(header.end(), {{9, "$MSLTSCALE"}, {70, std::to_string(msltScale)}, {0, "ENDSEC"}});
    return header;
}

const TDxfGroups Lines = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}, {10, "1"}, {20, "2"},
                          {11, "3"},      {21, "4"},      {0, "LINE"}, {8, "0"}, {10, "5"}, {20, "6"},
                          {11, "7"},      {21, "8"},      {0, "ENDSEC"}};
const TDxfGroups End = {{0, "EOF"}};

struct DXFReaderFrontEnd : ::testing::Test {
    QTemporaryDir Folder;
    TCADCanvas Canvas;

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = Folder.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string WriteGroups(const std::string& name, std::initializer_list<TDxfGroups> parts) const
    {
        return Write(name, test::DxfPairs(test::Join(parts)));
    }
};

TEST_F(DXFReaderFrontEnd, TheReleaseComesFromTheFirstSectionsAcadVer)
{
    const std::pair<TDxfGroups, int32_t> cases[] = {
        {Header("ac1015"), 1},
        {Header(" AC1014 "), 0},
        {Header("AC1006"), 0},
        {Header("AC1018"), 2},
        {Header("AC1021"), 3},
        {Header("AC1024"), 4},
        {Header("AC1027"), 5},
        {Header("AC1032"), 6},
        {Header("AC1040"), 6},
        {Header(""), 6},
        {test::Join({{{0, "SECTION"}, {2, "CLASSES"}, {0, "ENDSEC"}}, Header("AC1015")}), 6},
        {{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {70, "1"}, {1, "AC1015"}}, 6},
    };
    int32_t index = 0;
    for (const auto& [groups, release] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ReadDxfVersionIndex(WriteGroups("v" + std::to_string(index++) + ".dxf", {groups, End})), release);
    }
    EXPECT_EQ(ReadDxfVersionIndex(Folder.filePath("absent.dxf").toStdString()), 6);
    EXPECT_EQ(ReadDxfVersionIndex(Write("garbage.dxf", "0\nSECTION\nxx\n")), 6);
}

TEST_F(DXFReaderFrontEnd, BinaryFilesAreSniffedToo)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    const test::TEzdxfFixtures& fixtures = test::TEzdxfFixtures::Get();
    const std::pair<std::string, int32_t> releases[] = {{"R12", 0},   {"R2000", 1}, {"R2004", 2}, {"R2007", 3},
                                                        {"R2010", 4}, {"R2013", 5}, {"R2018", 6}};
    for (const auto& [release, index] : releases) {
        SCOPED_TRACE(release);
        EXPECT_EQ(ReadDxfVersionIndex(fixtures.File(release + ".dxf")), index);
        EXPECT_EQ(ReadDxfVersionIndex(fixtures.File(release + "-bin.dxf")), index);
        TCADCanvas canvas;
        TDXFReader reader;
        EXPECT_TRUE(reader.LoadFromFile(fixtures.File(release + "-bin.dxf"), canvas)) << reader.LastError();
        EXPECT_EQ(reader.VersionIndex, index);
    }
}

TEST_F(DXFReaderFrontEnd, AMissingFileLeavesNoReader)
{
    TDXFReader reader;
    EXPECT_EQ(reader.VersionIndex, 6);
    EXPECT_FALSE(reader.LoadFromFile(Folder.filePath("absent.dxf").toStdString(), Canvas));
    EXPECT_EQ(reader.LastError(), "");
    EXPECT_EQ(reader.SkippedCount(), 0);
    std::string summary;
    reader.GetSummary(summary, "DXF import");
    EXPECT_EQ(summary, "DXF import: 0 entities inserted.");
    reader.GetSummary(summary, "");
    EXPECT_EQ(summary, "DXF import: 0 entities inserted.");
}

TEST_F(DXFReaderFrontEnd, ASecondLoadReportsOnlyItsOwnCounts)
{
    TDXFReader reader;
    ASSERT_TRUE(reader.LoadFromFile(WriteGroups("two.dxf", {Header("AC1015"), Lines, End}), Canvas));
    EXPECT_EQ(reader.VersionIndex, 1);
    std::string summary;
    reader.GetSummary(summary, "DWG import (via DXF)");
    EXPECT_EQ(summary, "DWG import (via DXF): 2 entities inserted.");

    const TDxfGroups one = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1"},
                            {0, "WHATEVER"}, {8, "0"}, {0, "ENDSEC"}};
    TCADCanvas other;
    ASSERT_TRUE(reader.LoadFromFile(WriteGroups("one.dxf", {one, End}), other));
    EXPECT_EQ(reader.VersionIndex, 6);
    EXPECT_EQ(reader.SkippedCount(), 1);
    reader.GetSummary(summary, "DXF import");
    EXPECT_TRUE(summary.starts_with("DXF import: 1 entities inserted. Skipped 1 unsupported")) << summary;
}

TEST_F(DXFReaderFrontEnd, BrokenFilesAreReportedAsIncomplete)
{
    const std::string whole = test::DxfPairs(test::Join({Header("AC1015"), Lines, End}));
    const std::string beforeGarbage = test::DxfPairs(test::Join({Header("AC1015"), {{0, "SECTION"}, {2, "ENTITIES"}}}));
    const auto lineOf = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n') + 1; };
    const auto endedEarly = [](size_t byte) {
        return "The DXF file ended early at byte " + std::to_string(byte) + ": the drawing holds only what came before.";
    };
    struct TCase {
        std::string Name;
        std::string Bytes;
        std::string Error;
    };
    const std::vector<TCase> cases = {
        {"cut inside a pair", whole.substr(0, whole.rfind("8\n") + 2), endedEarly(whole.rfind("8\n") + 2)},
        {"cut inside a value", whole.substr(0, whole.rfind("ENDSEC") + 3), endedEarly(whole.rfind("ENDSEC") + 3)},
        {"no EOF", whole.substr(0, whole.rfind("0\nEOF")), endedEarly(whole.rfind("0\nEOF"))},
        {"no group code", beforeGarbage + "not a code\nx\n",
         "Line " + std::to_string(lineOf(beforeGarbage)) + " of the DXF file (byte " + std::to_string(beforeGarbage.size())
             + ") holds no group code."},
        {"empty file", "", endedEarly(0)},
    };
    for (const TCase& broken : cases) {
        SCOPED_TRACE(broken.Name);
        TCADCanvas canvas;
        TDXFReader reader;
        EXPECT_FALSE(reader.LoadFromFile(Write("broken.dxf", broken.Bytes), canvas)) << "never a complete import";
        EXPECT_EQ(reader.LastError(), broken.Error);
        std::string summary;
        reader.GetSummary(summary, "DXF import");
        EXPECT_TRUE(summary.ends_with(broken.Error)) << summary;
    }
}

TEST_F(DXFReaderFrontEnd, ACutBinaryFileIsReportedAsIncomplete)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    std::ifstream file(test::TEzdxfFixtures::Get().File("R2018-objects-bin.dxf"), std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const size_t cut : {size_t(10), size_t(23), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        TCADCanvas canvas;
        TDXFReader reader;
        EXPECT_FALSE(reader.LoadFromFile(Write("cut.dxf", whole.substr(0, cut)), canvas));
        // Without its whole sentinel the file is no binary DXF and reads as text.
        EXPECT_TRUE(reader.LastError().starts_with(cut < DxfBinarySentinel.size()
                                                       ? "Line 1 of the DXF file (byte 0) holds no group code."
                                                       : "The DXF file ended early at byte "))
            << reader.LastError();
        std::string summary;
        reader.GetSummary(summary, "DXF import");
        EXPECT_NE(summary.find(reader.LastError()), std::string::npos) << summary;
    }
}

TEST_F(DXFReaderFrontEnd, AReaderUsedAgainBuildsOnlyTheSecondFilesLayouts)
{
    const TDxfGroups layout = {{0, "SECTION"}, {2, "OBJECTS"}, {0, "LAYOUT"}, {100, "AcDbLayout"},
                               {1, "Sheet"}, {71, "1"}, {0, "GROUP"}, {5, "40"}, {340, "1"}, {0, "ENDSEC"}};
    const std::string first = WriteGroups("first.dxf", {layout, End});
    const std::string second = WriteGroups("second.dxf", {Lines, End});
    TDXFReader2018 reader;
    TCADCanvas one;
    ASSERT_TRUE(reader.ImportFile(first, one));
    EXPECT_EQ(one.Layouts.size(), 1u);
    EXPECT_EQ(one.DrawingVars->Groups().Count(), 1);
    TCADCanvas two;
    ASSERT_TRUE(reader.ImportFile(second, two));
    EXPECT_TRUE(two.Layouts.empty());
    EXPECT_EQ(two.DrawingVars->Groups().Count(), 0);
}

TEST_F(DXFReaderFrontEnd, ReleasesFrom2000To2007TurnModelLinetypeScalingOff)
{
    const std::pair<std::string, int32_t> cases[] = {{"AC1015", 0}, {"AC1018", 0}, {"AC1021", 0},
                                                     {"AC1024", 1}, {"AC1027", 1}, {"AC1032", 1}};
    for (const auto& [acadVer, scaling] : cases) {
        SCOPED_TRACE(acadVer);
        TCADCanvas canvas;
        TDXFReader reader;
        ASSERT_TRUE(reader.LoadFromFile(WriteGroups("m.dxf", {Header(acadVer, 1), End}), canvas));
        EXPECT_EQ(canvas.DrawingVars->MSLTScale(), scaling);
    }
}

TEST_F(DXFReaderFrontEnd, R12FilesIgnoreGroupsLayerStatesAndNewerGroups)
{
    const TDxfGroups tables = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
                               {5, "1A"}, {2, "Kerb"}, {70, "2"}, {62, "1"}, {6, "CONTINUOUS"},
                               {0, "ENDTAB"}, {0, "ENDSEC"}};
    const TDxfGroups objects = {{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"}, {3, "ACAD_GROUP"},
                                {350, "D"}, {3, "ACAD_LAYERSTATES"}, {350, "E"}, {0, "DICTIONARY"}, {5, "D"},
                                {3, "Doors"}, {350, "40"}, {0, "GROUP"}, {5, "40"}, {330, "D"}, {340, "1"},
                                {0, "DICTIONARY"}, {5, "E"}, {3, "Night"}, {350, "41"}, {0, "XRECORD"},
                                {5, "41"}, {330, "E"}, {100, "AcDbXrecord"}, {91, "1"}, {0, "ENDSEC"}};
    const TDxfGroups mline = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "MLINE"}, {5, "50"}, {102, "{ACAD_REACTORS"},
                              {330, "99"}, {102, "}"}, {330, "1F"}, {8, "0"}, {73, "2"}, {72, "2"},
                              {11, "0"}, {21, "0"}, {11, "10"}, {21, "0"}, {41, "0.75"}, {41, "-0.25"},
                              {0, "ENDSEC"}};
    for (const std::string acadVer : {"AC1009", "AC1015"}) {
        SCOPED_TRACE(acadVer);
        TCADCanvas canvas;
        TDXFReader reader;
        ASSERT_TRUE(reader.LoadFromFile(WriteGroups("r12.dxf", {Header(acadVer), tables, mline, objects, End}), canvas))
            << reader.LastError();
        const bool r12 = acadVer == "AC1009";
        EXPECT_EQ(canvas.DrawingVars->Groups().Count(), r12 ? 0 : 1);
        EXPECT_EQ(canvas.DrawingVars->LayerStates().Count(), r12 ? 0 : 1);
        const TLayer* kerb = canvas.DrawingVars->FindLayer("Kerb");
        ASSERT_NE(kerb, nullptr);
        EXPECT_EQ(kerb->newVpFrozen, !r12);
        TCADMultiline* multiline = nullptr;
        for (int32_t i = 0; i < canvas.Objects->Count() && multiline == nullptr; ++i)
            multiline = dynamic_cast<TCADMultiline*>(canvas.Objects->Get(i));
        ASSERT_NE(multiline, nullptr);
        EXPECT_EQ(multiline->ownerHandle, r12 ? "99" : "1F") << "R12 takes the first 330";
        ASSERT_EQ(multiline->GetElementCount(), 2);
        if (r12) {
            EXPECT_DOUBLE_EQ(multiline->GetElement(0).offset, 0.75);
            EXPECT_DOUBLE_EQ(multiline->GetElement(1).offset, -0.25);
        }
    }
}

TEST(DXFReaderRelease, CreatedReadersCarryTheirRelease)
{
    for (const auto& [asked, made] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {3, 3}, {6, 6}, {7, 6}, {-1, 6}})
        EXPECT_EQ(CreateDxfReader(asked)->VersionIndex, made) << asked;
}

} // namespace
} // namespace ordax
