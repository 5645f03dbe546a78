#include "entities/basic/UCADMText.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "support/DXFTextLines.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;
constexpr double Step = 1.6667;

TPoint3DArray Outline(const TCADMText& text)
{
    TPoint3DArray points;
    text.GetOutlinePoints(points);
    return points;
}

std::vector<std::string> WriteLines(TDrawObject& entity, int32_t release, int64_t lastHandle = 0x50)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.ReleaseIndex = release;
    writer.SetLastHandle(lastHandle);
    entity.WriteDXF(writer);
    entity.WriteDXFXData(writer);
    return test::DXFTextLines(out.str());
}

// The value lines of every group with that code, in order.
std::vector<std::string> GroupValues(const std::vector<std::string>& lines, int32_t code)
{
    std::vector<std::string> values;
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        if (std::stoi(lines[i]) == code)
            values.push_back(lines[i + 1]);
    return values;
}

// ---- Construction and names ----------------------------------------------------------------

TEST(MTextEntity, StartsWithTheDefaultsAndIsRegistered)
{
    TCADMText text(nullptr, {1, 2, 3}, "Hello");
    ASSERT_EQ(text.PointCount(), 1);
    EXPECT_EQ(text.content, "Hello");
    EXPECT_EQ(text.textHeight, 0.5);
    EXPECT_EQ(text.width, 5.0);
    EXPECT_EQ(text.attachment, maTopLeft);
    EXPECT_EQ(text.lineSpacing, 1.0);
    EXPECT_EQ(text.lineSpacingStyle, 1);
    EXPECT_EQ(text.styleName, "Standard");
    EXPECT_EQ(text.bgColor, 0x20000000);
    EXPECT_EQ(text.bgOffset, 1.5);
    EXPECT_FALSE(text.HasColumns());
    EXPECT_EQ(text.GetTypeName(), "MText");
    EXPECT_TRUE(text.IsPickableInside());
    const auto made = CreateEntityByTypeName("MText", nullptr);
    ASSERT_NE(dynamic_cast<TCADMText*>(made.get()), nullptr);
    EXPECT_TRUE(Outline(dynamic_cast<TCADMText&>(*made)).empty());

    EXPECT_EQ(AttachmentFromName("middlecenter"), maMiddleCenter);
    EXPECT_EQ(AttachmentFromName("BottomRight"), maBottomRight);
    EXPECT_EQ(AttachmentFromName("Centre"), maTopLeft);
    EXPECT_EQ(AttachmentName(maTopCenter), "TopCenter");
}

TEST(MTextEntity, SetTextDropsTheFieldOnlyWhenTheTextChanges)
{
    TCADMText text(nullptr, {}, "");
    text.SetFieldAndText("%<f>%", "v1");
    text.SetText("v1");
    EXPECT_EQ(text.fieldCode, "%<f>%");
    text.SetText("v2");
    EXPECT_TRUE(text.fieldCode.empty());
}

TEST(MTextEntity, EffectiveFontTakesTheStyle)
{
    TCADTextStyleLibrary styles;
    auto style = std::make_unique<TCADTextStyle>();
    style->name = "Notes";
    style->fontName = "DejaVu Serif";
    style->italic = true;
    style->height = 3.5;
    style->widthFactor = 0.8;
    styles.Add(std::move(style));
    TViewportParams vp;
    vp.TextStyleLibrary = &styles;
    TCADMText text(nullptr, {}, "x");
    text.styleName = "NOTES";
    TMTextEffectiveFont font = text.GetEffectiveFont(vp);
    EXPECT_EQ(font.FontName, "DejaVu Serif");
    EXPECT_TRUE(font.Italic);
    EXPECT_EQ(font.Height, 0.5); // its own height wins while it is positive
    EXPECT_EQ(font.WidthFactor, 0.8);
    text.textHeight = 0;
    EXPECT_EQ(text.GetEffectiveFont(vp).Height, 3.5);
    text.styleName = "Missing";
    font = text.GetEffectiveFont(vp);
    EXPECT_EQ(font.FontName, "Arial");
    EXPECT_EQ(font.WidthFactor, 1.0);
}

// ---- Box before any draw ---------------------------------------------------------------------

TEST(MTextEntity, EstimatedBoxHangsFromTheAttachmentPoint)
{
    TCADMText text(nullptr, {10, 20, 0}, "One\\PTwo");
    text.textHeight = 2;
    text.width = 0;
    // 6 text heights wide, two lines of 2 x 1.6667.
    const double w = 12;
    const double h = 2 * 2 * Step;
    TPoint3DArray box = Outline(text);
    ASSERT_EQ(box.size(), 5u);
    ExpectPointNear(box[0], {10, 20, 0});
    ExpectPointNear(box[2], {10 + w, 20 - h, 0});
    ExpectPointNear(box[4], box[0]);

    text.attachment = maMiddleCenter;
    box = Outline(text);
    ExpectPointNear(box[0], {10 - w / 2, 20 + h / 2, 0});
    ExpectPointNear(box[2], {10 + w / 2, 20 - h / 2, 0});

    text.attachment = maBottomRight;
    text.rotation = 90;
    box = Outline(text);
    // Along the text is +Y, down the text is +X.
    ExpectPointNear(box[0], {10 - h, 20 - w, 0}, 1e-9);
    ExpectPointNear(box[2], {10, 20, 0}, 1e-9);

    // An escaped backslash before P is no paragraph; line feeds and "\N" are.
    text.rotation = 0;
    text.attachment = maTopLeft;
    text.SetText("a\\\\Pb");
    EXPECT_NEAR(Outline(text)[0].y - Outline(text)[3].y, 2 * Step, 1e-9);
    // After an escaped backslash a code starts again.
    text.SetText("a\\\\\\Pb");
    EXPECT_NEAR(Outline(text)[0].y - Outline(text)[3].y, 2 * 2 * Step, 1e-9);
    text.SetText("a\nb\\Nc");
    EXPECT_NEAR(Outline(text)[0].y - Outline(text)[3].y, 3 * 2 * Step, 1e-9);
    text.definedHeight = 7;
    EXPECT_NEAR(Outline(text)[0].y - Outline(text)[3].y, 7, 1e-9);
    text.RecalcBounds();
    ExpectPointNear(text.Bounds.Min, {10, 13, 0});
    ExpectPointNear(text.Bounds.Max, {22, 20, 0});
}

// ---- Grips -----------------------------------------------------------------------------------

TEST(MTextEntity, WidthGripFollowsTheAttachmentColumn)
{
    TCADMText text(nullptr, {1, 1, 0}, "x");
    text.width = 4;
    text.attachment = maTopCenter;
    TPoint3DArray grips;
    text.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 2u);
    ExpectPointNear(grips[0], {1, 1, 0});
    ExpectPointNear(grips[1], {3, 1, 0});

    text.MoveGripPoint(1, {4, 7, 0}); // 3 along the text
    EXPECT_EQ(text.width, 6);
    text.MoveGripPoint(1, {1.004, 1, 0}); // too close: ignored
    EXPECT_EQ(text.width, 6);

    text.attachment = maBottomRight;
    text.GetGripPoints(grips);
    ExpectPointNear(grips[1], {-5, 1, 0});
    text.MoveGripPoint(1, {-1, 0, 0});
    EXPECT_EQ(text.width, 2);

    text.rotation = 90;
    text.attachment = maTopLeft;
    text.MoveGripPoint(1, {9, 6, 0});
    EXPECT_NEAR(text.width, 5, 1e-12);
    text.MoveGripPoint(0, {2, 3, 4});
    ExpectPointNear(text.GetPoint(0), {2, 3, 4});
    text.MoveGripPoint(2, {0, 0, 0});
    ExpectPointNear(text.GetPoint(0), {2, 3, 4});

    text.width = 0;
    text.textHeight = 0.5;
    EXPECT_EQ(text.GripWidth(), 3);
}

// ---- Columns -----------------------------------------------------------------------------

TEST(MTextEntity, ColumnSettingsStringRoundTrip)
{
    TCADMText text(nullptr, {}, "");
    text.columnType = mpcStatic;
    text.columnCount = 2;
    text.columnWidth = 10;
    text.columnGutter = 1.5;
    EXPECT_EQ(text.ColumnsToString(), "1,2,10,1.5,0,0");
    TCADMText other(nullptr, {}, "");
    other.ColumnsFromString("1,2,10,1.5,0,0");
    EXPECT_EQ(other.columnType, mpcStatic);
    EXPECT_EQ(other.columnCount, 2);
    EXPECT_EQ(other.columnWidth, 10);
    EXPECT_EQ(other.columnGutter, 1.5);
    EXPECT_TRUE(other.HasColumns());

    other.ColumnsFromString("1,2");
    EXPECT_EQ(other.columnCount, 2);
    other.ColumnsFromString("2,x,3.25,,1,1,4,bad,0.1");
    EXPECT_EQ(other.columnType, mpcDynamic);
    EXPECT_EQ(other.columnCount, 0);
    EXPECT_EQ(other.columnWidth, 3.25);
    EXPECT_EQ(other.columnGutter, 0);
    EXPECT_TRUE(other.columnAutoHeight);
    EXPECT_TRUE(other.columnFlowReversed);
    EXPECT_EQ(other.columnHeights, (std::vector<double>{4, 0, 0.1}));
    EXPECT_EQ(other.ColumnsToString(), "2,0,3.25,0,1,1,4,0,0.1");
}

TEST(MTextEntity, ColumnOffsetsAndLayout)
{
    TCADMText text(nullptr, {100, 0, 0}, "");
    text.columnType = mpcStatic;
    text.columnCount = 3;
    text.columnWidth = 10;
    text.columnGutter = 2;
    // Left attachment: each column 12 further along.
    ExpectPointNear(text.ColumnOffset(2, 3), {24, 0, 0});
    // Right attachment: the last column's right edge on the point.
    text.attachment = maTopRight;
    ExpectPointNear(text.ColumnOffset(0, 3), {10 - 34, 0, 0});
    text.columnFlowReversed = true;
    ExpectPointNear(text.ColumnOffset(0, 3), {0, 0, 0});
    text.columnFlowReversed = false;
    text.attachment = maMiddleCenter;
    text.rotation = 90;
    ExpectPointNear(text.ColumnOffset(1, 3), {0, 0, 0}, 1e-12);

    // The first column's insertion point becomes the whole text's.
    text.rotation = 0;
    text.attachment = maTopRight;
    text.ApplyColumnLayout();
    EXPECT_EQ(text.width, 34);
    ExpectPointNear(text.GetPoint(0), {124, 0, 0});

    TCADMText plain(nullptr, {5, 5, 0}, "");
    plain.ApplyColumnLayout();
    EXPECT_EQ(plain.width, 5);
    ExpectPointNear(plain.GetPoint(0), {5, 5, 0});
}

TEST(MTextEntity, AppendedColumnTextTakesThePlaceOfAClosingParagraph)
{
    const struct {
        const char* Name;
        const char* Content;
        const char* Expected;
    } cases[] = {
        {"ClosingParagraph", "A\\P", "A\\NB"},
        {"OnlyAParagraph", "\\P", "\\NB"},
        {"SingleCharacter", "P", "PB"},
        // An escaped backslash and a P close no paragraph; after two escapes one does.
        {"EscapedBackslash", "A\\\\P", "A\\\\PB"},
        {"CodeAfterEscape", "A\\\\\\P", "A\\\\\\NB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCADMText text(nullptr, {}, c.Content);
        text.AppendColumnText("B");
        EXPECT_EQ(text.content, c.Expected);
    }
    // Only the first append replaces a paragraph.
    TCADMText text(nullptr, {}, "A\\P");
    text.AppendColumnText("B");
    text.AppendColumnText("C");
    EXPECT_EQ(text.content, "A\\NBC");
}

TEST(MTextEntity, ReadsColumnDataOfBothForms)
{
    TCADMText embedded(nullptr, {0, 0, 0}, "");
    std::vector<std::string> handles{"stale"};
    embedded.ReadDXFColumns({1, 101, 70, 44, 45, 46, 46, 71, 72, 73, 74},
                            {"text", " embedded object ", "1", "6", "0.5", "20", "18", "2", "3", "1", "0"}, handles);
    EXPECT_TRUE(handles.empty());
    EXPECT_EQ(embedded.columnWidth, 6);
    EXPECT_EQ(embedded.columnGutter, 0.5);
    EXPECT_EQ(embedded.columnHeights, (std::vector<double>{20, 18}));
    EXPECT_EQ(embedded.columnType, mpcDynamic);
    EXPECT_EQ(embedded.columnCount, 3);
    EXPECT_TRUE(embedded.columnAutoHeight);
    EXPECT_FALSE(embedded.columnFlowReversed);

    // The extended-data form of earlier releases; the record's position is
    // the first column's, 2 columns of 4 and gutter 1, right attachment.
    TCADMText xdata(nullptr, {10, 0, 0}, "");
    xdata.attachment = maTopRight;
    const std::vector<int32_t> codes = {1001, 1000, 1070, 1070, 1070, 1070, 1070, 1070, 1070, 1040, 1070, 1040,
                                        1070, 1070, 1040, 1040, 1000, 1000, 1070, 1070, 1005, 1000};
    const std::vector<std::string> values = {
        "ACAD", "ACAD_MTEXT_COLUMN_INFO_BEGIN", "75", "1", "76", "2", "48", "4", "49", "1", "78", "0",
        "50",   "2",                            "7", "8", "ACAD_MTEXT_COLUMN_INFO_END", "ACAD_MTEXT_COLUMNS_BEGIN",
        "47",   "2",                            "3fa", "ACAD_MTEXT_COLUMNS_END"};
    // Each 1070 key is followed by its value; key 50 by a count and that
    // many heights.
    xdata.ReadDXFColumns(codes, values, handles);
    EXPECT_EQ(handles, std::vector<std::string>{"3FA"});
    EXPECT_EQ(xdata.columnType, mpcStatic);
    EXPECT_EQ(xdata.columnCount, 2);
    EXPECT_EQ(xdata.columnWidth, 4);
    EXPECT_EQ(xdata.columnGutter, 1);
    EXPECT_EQ(xdata.columnHeights, (std::vector<double>{7, 8}));
    // ApplyColumnLayout: width 2 x 4 + 1, point moved from the first column's.
    EXPECT_EQ(xdata.width, 9);
    ExpectPointNear(xdata.GetPoint(0), {10 + 5, 0, 0});

    // A height count that runs past the record counts as none.
    TCADMText bad(nullptr, {}, "");
    bad.columnHeights = {1};
    bad.ReadDXFColumns({1000, 1070, 1070, 1040, 1000},
                       {"ACAD_MTEXT_COLUMN_INFO_BEGIN", "50", "99", "3", "ACAD_MTEXT_COLUMN_INFO_END"}, handles);
    EXPECT_TRUE(bad.columnHeights.empty());
}

// ---- DXF -----------------------------------------------------------------------------------

TEST(MTextEntity, RecordGroupByGroup)
{
    TLayer layer("Notes");
    TCADMText text(nullptr, {1, 2, 0}, "Line1\r\nLine2");
    text.handle = "40";
    text.SetLayer(&layer);
    text.color = 0x0000FF;
    text.rotation = 90;
    text.attachment = maMiddleCenter;
    text.definedHeight = 3;
    text.bgFill = true;
    text.bgOffset = 1.25;
    const std::vector<std::string> expected = {
        "  0", "MTEXT", "  5", "40", "330", "1F", "100", "AcDbEntity", "  8", "Notes", " 62", "1", "420",
        "16711680", "100", "AcDbMText", " 10", "1", " 20", "2", " 30", "0", " 40", "0.5", " 41", "5", " 46", "3",
        " 71", "5", " 72", "5", " 73", "1", " 44", "1", "  7", "Standard", " 11", "6.12323399573677E-17", " 21",
        "1", " 31", "0", " 50", "1.5707963267949", "  1", "Line1\\PLine2", " 90", "1", " 63", "7", " 45", "1.25"};
    EXPECT_EQ(WriteLines(text, 6), expected);
    // Before 2007 the defined height is not written.
    EXPECT_TRUE(GroupValues(WriteLines(text, 2), 46).empty());
    text.SetLayer(nullptr);
}

class MTextColumnsDXF : public testing::Test {
protected:
    MTextColumnsDXF() : Text(nullptr, {1, 2, 0}, "A\\NB")
    {
        Text.handle = "40";
        Text.textHeight = 1;
        Text.columnType = mpcStatic;
        Text.columnCount = 2;
        Text.columnWidth = 4;
        Text.columnGutter = 1;
        Text.width = 9;
    }
    TCADMText Text;
};

TEST_F(MTextColumnsDXF, ReleasesBefore2018WriteOneRecordPerColumn)
{
    const std::vector<std::string> lines = WriteLines(Text, 4);
    EXPECT_EQ(GroupValues(lines, 0), (std::vector<std::string>{"MTEXT", "MTEXT"}));
    EXPECT_EQ(GroupValues(lines, 5), (std::vector<std::string>{"40", "51"}));
    // The second column lies column width + gutter further along.
    EXPECT_EQ(GroupValues(lines, 10), (std::vector<std::string>{"1", "6"}));
    EXPECT_EQ(GroupValues(lines, 41), (std::vector<std::string>{"4", "4"}));
    const std::vector<std::string> texts = GroupValues(lines, 1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].substr(0, 1), "A");
    EXPECT_EQ(texts[1], "B");
    EXPECT_EQ(GroupValues(lines, 1005), std::vector<std::string>{"51"});
    EXPECT_TRUE(GroupValues(lines, 101).empty());
    EXPECT_TRUE(Text.pendingColumnTexts.empty());

    // The extended data of the first record, line by line.
    const auto at = std::find(lines.begin(), lines.end(), "1001");
    ASSERT_NE(at, lines.end());
    ASSERT_LE(at + 2 * 19, lines.end());
    const std::vector<std::string> xdata(at, at + 2 * 19);
    const std::vector<std::string> expected = {
        "1001", "ACAD", "1000", "ACAD_MTEXT_COLUMN_INFO_BEGIN", "1070", "75", "1070", "1", "1070", "79",
        "1070", "0", "1070", "76", "1070", "2", "1070", "78", "1070", "0", "1070", "48", "1040", "4",
        "1070", "49", "1040", "1", "1000", "ACAD_MTEXT_COLUMN_INFO_END", "1000", "ACAD_MTEXT_COLUMNS_BEGIN",
        "1070", "47", "1070", "2", "1005", "51"};
    EXPECT_EQ(xdata, expected);
    // The second record carries the column information again.
    EXPECT_EQ(GroupValues(lines, 1001).size(), 2u);
    EXPECT_EQ(lines.back(), "ACAD_MTEXT_COLUMN_INFO_END");
}

TEST_F(MTextColumnsDXF, Release2018EmbedsTheColumns)
{
    Text.columnType = mpcDynamic;
    Text.columnHeights = {5, 6};
    const std::vector<std::string> lines = WriteLines(Text, 6);
    EXPECT_EQ(GroupValues(lines, 0), std::vector<std::string>{"MTEXT"});
    EXPECT_EQ(GroupValues(lines, 1), std::vector<std::string>{"A\\NB"});
    const auto at = std::find(lines.begin(), lines.end(), "Embedded Object");
    ASSERT_NE(at, lines.end());
    const std::vector<std::string> embedded(at - 1, lines.end());
    const std::vector<std::string> expected = {
        "101", "Embedded Object", " 70", "1", " 10", "1", " 20", "0", " 30", "0", " 11", "1", " 21", "2",
        " 31", "0", " 40", "9", " 41", "0", " 42", "9", " 43", "0", " 71", "2", " 72", "2", " 44", "4",
        " 45", "1", " 73", "0", " 74", "0", " 46", "5", " 46", "6"};
    EXPECT_EQ(embedded, expected);
    // R12 has neither form.
    EXPECT_TRUE(GroupValues(WriteLines(Text, 0), 101).empty());
    EXPECT_EQ(GroupValues(WriteLines(Text, 0), 0).size(), 1u);
}

// ---- Editing -----------------------------------------------------------------------------

TEST(MTextEntity, RotateScaleAndTransformPoints)
{
    TCADMText text(nullptr, {2, 0, 0}, "x");
    text.textHeight = 1;
    text.width = 4;
    text.definedHeight = 3;
    text.columnWidth = 2;
    text.Rotate({0, 0, 0}, Pi / 2);
    EXPECT_NEAR(text.rotation, 90, 1e-9);
    ExpectPointNear(text.GetPoint(0), {0, 2, 0}, 1e-12);
    text.Scale({0, 0, 0}, -2);
    EXPECT_EQ(text.textHeight, 2);
    EXPECT_EQ(text.width, 8);
    EXPECT_EQ(text.definedHeight, 3);
    EXPECT_EQ(text.columnWidth, 2);
    ExpectPointNear(text.GetPoint(0), {0, -4, 0}, 1e-12);
    const TPointMapping shift = [](const TPoint3D& p) { return AddPoints(p, {1, 1, 0}); };
    text.TransformPoints(shift, -0.5, -Pi / 2);
    EXPECT_EQ(text.textHeight, 1);
    EXPECT_EQ(text.width, 4);
    EXPECT_NEAR(text.rotation, 0, 1e-9);
    ExpectPointNear(text.GetPoint(0), {1, -3, 0}, 1e-12);
    // The bounds follow the box.
    TPoint3DArray box = Outline(text);
    ExpectPointNear(text.Bounds.Max, {box[2].x, box[0].y, 0}, 1e-12);
}

TEST(MTextEntity, MatrixTransformsKeepTheTextReadable)
{
    TCADMText text(nullptr, {2, 1, 0}, "x");
    text.textHeight = 1;
    text.width = 4;
    text.TransformBy(MatrixMultiply(RotationZMatrix(Pi / 6), UniformScaleMatrix(2)));
    EXPECT_NEAR(text.rotation, 30, 1e-9);
    EXPECT_NEAR(text.textHeight, 2, 1e-12);
    EXPECT_NEAR(text.width, 8, 1e-12);

    // Mirrored in the Y axis: the point moves, the text still reads left to
    // right; mirrored in the X axis likewise.
    TCADMText mirrored(nullptr, {2, 1, 0}, "x");
    mirrored.TransformBy(ScaleMatrix({-1, 1, 1}));
    ExpectPointNear(mirrored.GetPoint(0), {-2, 1, 0});
    EXPECT_NEAR(mirrored.rotation, 0, 1e-9);
    mirrored.TransformBy(ScaleMatrix({1, -1, 1}));
    EXPECT_NEAR(mirrored.rotation, 0, 1e-9);
    ExpectPointNear(mirrored.GetPoint(0), {-2, -1, 0});
    mirrored.rotation = 120; // runs up-left: mirrored in Y it runs up-right
    mirrored.TransformBy(ScaleMatrix({-1, 1, 1}));
    EXPECT_NEAR(mirrored.rotation, 60, 1e-9);
}

TEST(MTextEntity, CloneCopiesTheDocumentedFieldsAndIsIndependent)
{
    TCADMText text(nullptr, {1, 1, 0}, "Body");
    text.textHeight = 2;
    text.width = 7;
    text.rotation = 10;
    text.attachment = maBottomCenter;
    text.lineSpacing = 1.5;
    text.lineSpacingStyle = 2;
    text.fontName = "DejaVu Sans";
    text.bold = true;
    text.italic = true;
    text.styleName = "Mono";
    text.definedHeight = 9;
    text.bgFill = true;
    text.bgColor = 0xFF;
    text.bgOffset = 1.1;
    text.ColumnsFromString("2,3,4,0.5,1,1,6,7");
    text.SetFieldAndText("%<f>%", "Body");
    text.layoutWidth = 3; // transient: not copied
    text.recordLayout = true;
    const auto copy = text.Clone();
    auto& clone = dynamic_cast<TCADMText&>(*copy);
    EXPECT_EQ(clone.content, "Body");
    EXPECT_EQ(clone.textHeight, 2);
    EXPECT_EQ(clone.width, 7);
    EXPECT_EQ(clone.rotation, 10);
    EXPECT_EQ(clone.attachment, maBottomCenter);
    EXPECT_EQ(clone.lineSpacing, 1.5);
    EXPECT_EQ(clone.lineSpacingStyle, 2);
    EXPECT_EQ(clone.fontName, "DejaVu Sans");
    EXPECT_TRUE(clone.bold && clone.italic);
    EXPECT_EQ(clone.styleName, "Mono");
    EXPECT_EQ(clone.definedHeight, 9);
    EXPECT_TRUE(clone.bgFill);
    EXPECT_EQ(clone.bgColor, 0xFF);
    EXPECT_EQ(clone.bgOffset, 1.1);
    EXPECT_EQ(clone.ColumnsToString(), "2,3,4,0.5,1,1,6,7");
    EXPECT_EQ(clone.fieldCode, "%<f>%");
    EXPECT_EQ(clone.layoutWidth, 0);
    EXPECT_FALSE(clone.recordLayout);
    clone.columnHeights[0] = 99;
    clone.Move({5, 0, 0});
    EXPECT_EQ(text.columnHeights[0], 6);
    ExpectPointNear(text.GetPoint(0), {1, 1, 0});
}

TEST(MTextEntity, AnnotationRepresentationKeepsRotationAndWidth)
{
    TCADMText text(nullptr, {1, 2, 0}, "x");
    text.rotation = 15;
    text.width = 6;
    TAnnoRep rep;
    text.SaveAnnoRep(rep);
    EXPECT_EQ(rep.Rotation, 15);
    EXPECT_EQ(rep.Size, 6);
    rep.Rotation = 30;
    rep.Size = 12;
    text.ApplyAnnoRep(rep);
    EXPECT_EQ(text.rotation, 30);
    EXPECT_EQ(text.width, 12);
}

// ---- Snapshot ------------------------------------------------------------------------------

TEST(MTextEntity, SnapshotRoundTripAndBrokenSnapshots)
{
    TCADMText text(nullptr, {1, 2, 3}, "Snap\\Pshot");
    text.textHeight = 1.5;
    text.width = 8;
    text.rotation = 20;
    text.definedHeight = 4;
    text.fontName = "DejaVu Sans";
    text.styleName = "Notes";
    text.ColumnsFromString("2,0,3,0.5,0,1,10,12");
    text.attachment = maMiddleRight;
    text.lineSpacing = 1.2;
    text.lineSpacingStyle = 2;
    text.bold = true;
    text.bgFill = true;
    text.bgColor = 0xABCDEF;
    text.bgOffset = 1.3;
    text.SetFieldAndText("%<f>%", "Snap\\Pshot");
    std::stringstream saved;
    text.SaveState(saved);
    const std::string bytes = saved.str();

    TCADMText other(nullptr, {0, 0, 0}, "other");
    std::stringstream in(bytes);
    other.LoadState(in);
    EXPECT_EQ(other.content, "Snap\\Pshot");
    EXPECT_EQ(other.textHeight, 1.5);
    EXPECT_EQ(other.width, 8);
    EXPECT_EQ(other.rotation, 20);
    EXPECT_EQ(other.definedHeight, 4);
    EXPECT_EQ(other.fontName, "DejaVu Sans");
    EXPECT_EQ(other.styleName, "Notes");
    EXPECT_EQ(other.ColumnsToString(), "2,0,3,0.5,0,1,10,12");
    EXPECT_EQ(other.attachment, maMiddleRight);
    EXPECT_EQ(other.lineSpacing, 1.2);
    EXPECT_EQ(other.lineSpacingStyle, 2);
    EXPECT_TRUE(other.bold);
    EXPECT_FALSE(other.italic);
    EXPECT_TRUE(other.bgFill);
    EXPECT_EQ(other.bgColor, 0xABCDEF);
    EXPECT_EQ(other.bgOffset, 1.3);
    EXPECT_EQ(other.fieldCode, "%<f>%");
    ExpectPointNear(other.GetPoint(0), {1, 2, 3});
    const TPoint3DArray box = Outline(other);
    EXPECT_NEAR(other.Bounds.Max.y, std::max({box[0].y, box[1].y, box[2].y, box[3].y}), 1e-12);

    // Cut inside the field code, and an attachment out of range.
    std::string badAttachment = bytes;
    const int32_t nine = 9;
    // attachment (4) sits before spacing (8), style (4), three flags, colour
    // (4), offset (8) and the field string (4 + 5).
    badAttachment.replace(bytes.size() - (4 + 8 + 4 + 3 + 4 + 8 + 9), 4, reinterpret_cast<const char*>(&nine), 4);
    for (const std::string& broken : {bytes.substr(0, bytes.size() - 2), badAttachment}) {
        TCADMText keep(nullptr, {7, 7, 7}, "keep");
        keep.width = 2;
        std::stringstream stream(broken);
        EXPECT_THROW(keep.LoadState(stream), EReadError);
        EXPECT_EQ(keep.content, "keep");
        EXPECT_EQ(keep.width, 2);
        ExpectPointNear(keep.GetPoint(0), {7, 7, 7});
    }
}

} // namespace
} // namespace ordax
