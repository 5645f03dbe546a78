#include "exchange/dxf/UDXFUcs.h"

#include "core/model/UDXFWriter.h"
#include "core/render/UCADUcs.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

void ExpectPoint(const TPoint3D& actual, const TPoint3D& expected)
{
    constexpr double Tolerance = 1e-12;
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

TEST(DXFUcs, HeaderVariablesFillTheirSets)
{
    TDxfUcsRead read;
    InitDxfUcsRead(read);
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$UCSORG", 10, "1000000.5"));
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$UCSORG", 20, "12,5")); // no number: Y stays
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$UCSORG", 30, "nan")); // not finite: Z stays
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$UCSXDIR", 10, "0"));
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$UCSXDIR", 20, " 1 "));
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$UCSYDIR", 10, "-1"));
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$UCSYDIR", 20, "0"));
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$UCSNAME", 2, " Plan "));
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$UCSBASE", 2, "ignored"));
    EXPECT_TRUE(ReadDxfUcsHeaderVar(read, "$PUCSNAME", 2, "Sheet"));
    EXPECT_FALSE(ReadDxfUcsHeaderVar(read, "$ucsorg", 10, "5"));
    EXPECT_FALSE(ReadDxfUcsHeaderVar(read, "$EXTMIN", 10, "5"));

    ExpectPoint(read.Model.Origin, {1000000.5, 0, 0});
    EXPECT_EQ(read.Model.Name, "Plan");
    EXPECT_TRUE(read.Model.Present);
    EXPECT_EQ(read.Paper.Name, "Sheet");
    EXPECT_FALSE(read.ActiveViewport.Present);

    const TUcsFrame frame = DxfUcsSetToFrame(read.Model);
    ExpectPoint(frame.Origin, {1000000.5, 0, 0});
    ExpectPoint(frame.XAxis, {0, 1, 0});
    ExpectPoint(frame.YAxis, {-1, 0, 0});
    ExpectPoint(frame.ZAxis, {0, 0, 1});
    EXPECT_EQ(frame.Name, "") << "the name is not carried over";
}

TEST(DXFUcs, AbsentOrDegenerateSetsGiveTheWorldFrame)
{
    TDxfUcsSet set;
    set.Origin = {5, 5, 5};
    EXPECT_TRUE(IsWorldUcsFrame(DxfUcsSetToFrame(set))) << "absent";
    set.Present = true;
    set.YDir = {2, 0, 0};
    EXPECT_TRUE(IsWorldUcsFrame(DxfUcsSetToFrame(set))) << "parallel axes";
}

TEST(DXFUcs, TableEntriesAreAddedOnlyForRealFrames)
{
    TUcsTable table;
    AddDxfUcsTableEntry(&table, "Site", "2F", 0x31, {10, 20, 0}, {1, 0, 0}, {0, 1, 0}, 2.5, uotTop);
    AddDxfUcsTableEntry(&table, "Flat", "30", 0, {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0, uotNone);
    AddDxfUcsTableEntry(nullptr, "None", "31", 0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, uotNone);
    ASSERT_EQ(table.Count(), 1);
    const TUcsTableEntry& entry = table.GetEntry(0);
    EXPECT_EQ(entry.Frame.Name, "Site");
    EXPECT_EQ(entry.Frame.OrthoType, uotTop);
    EXPECT_EQ(entry.Handle, "2F");
    EXPECT_EQ(entry.Flags, 0x31);
    EXPECT_DOUBLE_EQ(entry.Elevation, 2.5);
    ExpectPoint(entry.Frame.Origin, {10, 20, 0});

    TUcsFrame named;
    named.Name = "site";
    EXPECT_EQ(UcsFrameTableName(&table, named), "Site");
    named.Name = "Elsewhere";
    EXPECT_EQ(UcsFrameTableName(&table, named), "");
    EXPECT_EQ(UcsFrameTableName(nullptr, named), "");
}

std::vector<std::string> HeaderLines(bool r12)
{
    TUcsTable table;
    AddDxfUcsTableEntry(&table, "PLAN", "", 0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, uotNone);
    TUcsFrame model;
    model.Name = "Plan";
    model.Origin = {1, 2, 3};
    TUcsFrame paper;
    paper.Name = "Unknown";
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    WriteUcsHeaderVars(writer, &table, model, paper, r12);
    return test::DXFTextLines(out.str());
}

TEST(DXFUcs, HeaderVariablesNameOnlyTableEntries)
{
    const std::vector<std::string> lines = HeaderLines(false);
    const std::vector<std::string> head{"  9", "$UCSBASE", "  2", "", "  9", "$UCSNAME", "  2", "PLAN",
                                        "  9", "$UCSORG", " 10", "1", " 20", "2", " 30", "3"};
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);
    // BASE, NAME, ORG, XDIR, YDIR, ORTHOREF, ORTHOVIEW and six ORG views per prefix.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  9"), 2 * 13);
    const auto paperName = std::find(lines.begin(), lines.end(), "$PUCSNAME");
    ASSERT_NE(paperName, lines.end());
    EXPECT_EQ(*(paperName + 2), "") << "a frame the table lacks is not named";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "$PUCSORGBACK"), lines.end());
}

TEST(DXFUcs, R12HeaderWritesOnlyNameOriginAndAxes)
{
    std::vector<std::string> variables;
    const std::vector<std::string> lines = HeaderLines(true);
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == "  9")
            variables.push_back(lines[i + 1]);
    const std::vector<std::string> expected{"$UCSNAME",  "$UCSORG",  "$UCSXDIR",  "$UCSYDIR",
                                            "$PUCSNAME", "$PUCSORG", "$PUCSXDIR", "$PUCSYDIR"};
    EXPECT_EQ(variables, expected);
}

TEST(DXFUcs, TableRecordsInBothForms)
{
    TUcsTable table;
    AddDxfUcsTableEntry(&table, "Site", "", 0x31, {10, 20, 0}, {0, 1, 0}, {-1, 0, 0}, 2.5, uotNone);
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x40);
    WriteUcsTable(writer, &table, false);
    const std::vector<std::string> expected{
        "  0", "TABLE", "  2", "UCS", "  5", "7", "330", "0", "100", "AcDbSymbolTable", " 70", "1",
        "  0", "UCS", "  5", "41", "330", "7", "100", "AcDbSymbolTableRecord", "100", "AcDbUCSTableRecord",
        "  2", "Site", " 70", "48", " 10", "10", " 20", "20", " 30", "0", " 11", "0", " 21", "1", " 31", "0",
        " 12", "-1", " 22", "0", " 32", "0", " 79", "0", "146", "2.5", "  0", "ENDTAB"};
    EXPECT_EQ(test::DXFTextLines(out.str()), expected);

    std::ostringstream r12Out;
    TDXFAsciiWriter r12Writer(r12Out);
    WriteUcsTable(r12Writer, nullptr, true);
    const std::vector<std::string> empty{"  0", "TABLE", "  2", "UCS", " 70", "0", "  0", "ENDTAB"};
    EXPECT_EQ(test::DXFTextLines(r12Out.str()), empty);
}

TEST(DXFUcs, AxesUnderTheCallersCodes)
{
    TUcsFrame frame;
    frame.Origin = {1, 2, 3};
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    WriteUcsAxes(writer, frame, 13, 16, 17);
    const std::vector<std::string> expected{" 13", "1", " 23", "2", " 33", "3", " 16", "1", " 26", "0", " 36", "0",
                                            " 17", "0", " 27", "1", " 37", "0"};
    EXPECT_EQ(test::DXFTextLines(out.str()), expected);
}

} // namespace
} // namespace ordax
