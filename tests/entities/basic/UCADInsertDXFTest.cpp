#include "entities/basic/UCADInsert.h"

#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADText.h"
#include "support/EntityTesting.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ordax {
namespace {

using TLines = std::vector<std::string>;

std::unique_ptr<TCADText> Attribute(const std::string& tag, const std::string& value, const TPoint3D& at)
{
    auto text = std::make_unique<TCADText>(nullptr, at, value);
    text->attribTag = tag;
    text->height = 2.5;
    return text;
}

TLines WriteWithHandles(TCADInsert& ref)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x40);
    ref.WriteDXF(writer);
    return test::DXFTextLines(out.str());
}

TEST(InsertDXF, PlainReferenceWritesOnlyTheInsertRecordWithItsColourAndLinetype)
{
    TCADInsert ref(nullptr, {1, 2, 3}, "Door");
    ref.handle = "2A";
    ref.scaleX = 2;
    ref.rotation = 45;
    ref.color = 0xFF;
    ref.customLt = "DASHED";
    const TLines expected = {
        "  0", "INSERT", "  5", "2A", "330", "1F", "100", "AcDbEntity", "  8", "0", "  6", "DASHED",
        " 62", "1", "420", "16711680",
        "100", "AcDbBlockReference", "  2", "Door",
        " 10", "1", " 20", "2", " 30", "3",
        " 41", "2", " 42", "1", " 43", "1", " 50", "45"};
    EXPECT_EQ(test::EntityDXFLines(ref), expected);
}

TEST(InsertDXF, ArrayGroupsOnlyForMoreThanOneCell)
{
    struct TCase {
        int32_t Columns, Rows;
        bool Written;
    };
    for (const TCase& c : {TCase{3, 1, true}, TCase{1, 2, true}, TCase{1, 1, false}, TCase{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.Columns << " x " << c.Rows);
        TCADInsert ref(nullptr, {0, 0, 0}, "B");
        ref.handle = "2B";
        ref.columnCount = c.Columns;
        ref.rowCount = c.Rows;
        ref.columnSpacing = 1.5;
        ref.rowSpacing = 2;
        const TLines lines = test::EntityDXFLines(ref);
        const TLines tail(lines.end() - 8, lines.end());
        if (c.Written)
            EXPECT_EQ(tail, (TLines{" 70", std::to_string(c.Columns), " 71", std::to_string(c.Rows), " 44", "1.5",
                                    " 45", "2"}));
        else
            EXPECT_EQ(lines.size(), 28u);
    }
}

TEST(InsertDXF, ArrayCountsAreWrittenAsHeldToTheCellLimit)
{
    TCADInsert ref(nullptr, {0, 0, 0}, "B");
    ref.handle = "2C";
    ref.columnCount = MaxInsertArrayCells;
    ref.rowCount = 20000;
    const TLines lines = test::EntityDXFLines(ref);
    const TLines counts(lines.end() - 8, lines.end() - 4);
    EXPECT_EQ(counts, (TLines{" 70", std::to_string(MaxInsertArrayCells), " 71", "1"}));
}

TEST(InsertDXF, AttributesFollowAsAttribRecordsWithTheirOwnColourAndLinetypeClosedBySeqend)
{
    TCADInsert ref(nullptr, {0, 0, 0}, "Tag");
    ref.handle = "30";
    ref.Attributes.Add(Attribute("ROOM", "101", {1, 2, 0}));
    auto untagged = Attribute("", "x", {3, 4, 0});
    untagged->visible = false;
    untagged->rotation = 90;
    untagged->styleName = "Notes";
    untagged->hAlign = thaCenter;
    untagged->vAlign = tvaMiddle;
    untagged->AlignPt = {5, 6, 0};
    untagged->color = 0xFF00;
    untagged->customLt = "HIDDEN";
    untagged->ltScale = 2;
    ref.Attributes.Add(std::move(untagged));
    ref.Attributes.Add(std::make_unique<TCADLine>(nullptr, Point3D(0, 0, 0), Point3D(1, 0, 0))); // skipped
    ref.AddXData(1001, "APP");

    const TLines lines = WriteWithHandles(ref);
    const TLines head(lines.begin(), lines.begin() + 16);
    EXPECT_EQ(head, (TLines{"  0", "INSERT", "  5", "30", "330", "1F", "100", "AcDbEntity", "  8", "0", "100",
                            "AcDbBlockReference", " 66", "1", "  2", "Tag"}));
    const TLines expectedTail = {
        // extended data before the attributes
        "1001", "APP",
        "  0", "ATTRIB", "  5", "41", "330", "30", "100", "AcDbEntity", "  8", "0", "100", "AcDbText",
        " 10", "1", " 20", "2", " 30", "0", " 40", "2.5", "  1", "101",
        "100", "AcDbAttribute", "  2", "ROOM", " 70", "0",
        "  0", "ATTRIB", "  5", "42", "330", "30", "100", "AcDbEntity", "  8", "0", "  6", "HIDDEN", " 48", "2",
        " 62", "3", "420", "65280", "100", "AcDbText",
        " 10", "3", " 20", "4", " 30", "0", " 40", "2.5", "  1", "x", " 50", "90", "  7", "Notes",
        " 72", "1", " 11", "5", " 21", "6", " 31", "0",
        "100", "AcDbAttribute", "  2", "ATTR2", " 70", "1", " 74", "2",
        "  0", "SEQEND", "  5", "43", "330", "30", "100", "AcDbEntity"};
    ASSERT_GE(lines.size(), 30 + expectedTail.size());
    const TLines tail(lines.end() - std::ptrdiff_t(expectedTail.size()), lines.end());
    EXPECT_EQ(tail, expectedTail);

    // The writer's later extended-data call adds nothing for this reference.
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    ref.WriteDXFXData(writer);
    EXPECT_TRUE(out.str().empty());
}

} // namespace
} // namespace ordax
