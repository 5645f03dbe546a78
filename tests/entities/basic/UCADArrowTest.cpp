#include "entities/basic/UCADArrow.h"

#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "exchange/dxf/UDXFEntities.h"
#include "support/DXFTextLines.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::Seg;

constexpr TColor Red = 0x0000FF;

// From (1,5) to (9,5) with heads 2 long: on the ten-pixel view the shaft runs
// from pixel (10,50) to (90,50) and the end head's barbs stand at (7, 5.6)
// and (7, 4.4), the pixels (70,44) and (70,56).
TCADArrow* Horizontal(TCADArrow& arrow)
{
    arrow.HeadSize = 2.0;
    return &arrow;
}

// ---- Geometry ---------------------------------------------------------------------------

TEST(ArrowEntity, HeadIsHeadSizeLongAndSixTenthsOfItWide)
{
    TCADArrow arrow(nullptr, {0, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(arrow.HeadAtEnd);
    EXPECT_FALSE(arrow.HeadAtStart);
    EXPECT_EQ(arrow.Style, asFilled);
    EXPECT_EQ(arrow.HeadSize, 5.0);
    TPoint3D first, second;
    arrow.GetHeadPoints(arrow.Points[1], arrow.Points[0], first, second);
    ExpectPointNear(first, {5, 1.5, 0});
    ExpectPointNear(second, {5, -1.5, 0});

    // Along (3, 4): the base falls on the origin, the barbs 1.5 to either side
    // of the shaft, at the tip's height.
    TCADArrow slanted(nullptr, {0, 0, 0}, {3, 4, 2});
    slanted.GetHeadPoints(slanted.Points[1], slanted.Points[0], first, second);
    ExpectPointNear(first, {-1.2, 0.9, 2});
    ExpectPointNear(second, {1.2, -0.9, 2});
    EXPECT_NEAR(slanted.GetLength(), std::sqrt(29.0), 1e-12);

    // Vertices on one vertical: both barbs on the tip.
    TCADArrow upright(nullptr, {1, 1, 0}, {1, 1, 5});
    upright.GetHeadPoints(upright.Points[1], upright.Points[0], first, second);
    ExpectPointNear(first, {1, 1, 5});
    ExpectPointNear(second, {1, 1, 5});
}

// ---- Drawing ------------------------------------------------------------------------------

TEST(ArrowEntity, OpenHeadsAreTwoStrokesFromEachTip)
{
    TCADArrow arrow(nullptr, {1, 5, 0}, {9, 5, 0});
    Horizontal(arrow)->Style = asOpen;
    arrow.HeadAtStart = true;
    test::TRecordingContext rc;
    arrow.Draw(rc, test::TenPixelView());
    EXPECT_EQ(rc.Segments, (std::vector<test::TRecordedSegment>{Seg(10, 50, 90, 50), Seg(90, 50, 70, 44),
                                                                 Seg(90, 50, 70, 56), Seg(10, 50, 30, 56),
                                                                 Seg(10, 50, 30, 44)}));
}

TEST(ArrowEntity, HeadsStaySolidOnADashedShaft)
{
    TCADArrow arrow(nullptr, {1, 5, 0}, {9, 5, 0});
    Horizontal(arrow)->Style = asOpen;
    arrow.lineType = ltDashed;
    test::TRecordingContext rc;
    arrow.Draw(rc, test::TenPixelView());
    ASSERT_GE(rc.Segments.size(), 4u);
    EXPECT_NE(rc.Segments[0], Seg(10, 50, 90, 50)); // the shaft is broken up
    const std::vector<test::TRecordedSegment> heads(rc.Segments.end() - 2, rc.Segments.end());
    EXPECT_EQ(heads, (std::vector<test::TRecordedSegment>{Seg(90, 50, 70, 44), Seg(90, 50, 70, 56)}));
    EXPECT_EQ(rc.Pen().Style, TPenStyle::psSolid);
}

TEST(ArrowEntity, FilledHeadIsInkedInsideOpenHeadIsNot)
{
    for (const TArrowStyle style : {asFilled, asOpen}) {
        TCADArrow arrow(nullptr, {1, 5, 0}, {9, 5, 0});
        Horizontal(arrow)->Style = style;
        arrow.color = Red;
        test::TRasterSurface surface(100, 100);
        arrow.DrawAnnotative(*surface.Context, test::TenPixelView());
        EXPECT_EQ(surface.PixelColor(40, 50), Red) << style; // shaft
        EXPECT_EQ(surface.Ink(76, 48), style == asFilled) << style;
        EXPECT_FALSE(surface.Ink(60, 48)) << style; // behind the head
    }
}

TEST(ArrowEntity, FewerThanTwoVerticesDrawAndWriteNothing)
{
    TCADArrow arrow(nullptr);
    arrow.AddPoint({1, 1, 0});
    test::TRecordingContext rc;
    arrow.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Steps.empty());
    EXPECT_TRUE(test::EntityDXFLines(arrow).empty());
    TPoint3DArray points;
    arrow.GetGripPoints(points);
    ASSERT_EQ(points.size(), 2u);
    ExpectPointNear(points[0], ZeroPoint);
    arrow.GetOutlinePoints(points);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(arrow.GetLength(), 0.0);
}

// ---- Editing ------------------------------------------------------------------------------

TEST(ArrowEntity, HeadSizeFollowsScalingWhateverItsSign)
{
    TCADArrow arrow(nullptr, {0, 0, 0}, {10, 0, 0});
    arrow.Scale({5, 0, 0}, -2.0);
    EXPECT_EQ(arrow.HeadSize, 10.0);
    ExpectPointNear(arrow.Points[0], {15, 0, 0});
    arrow.TransformPoints([](const TPoint3D& p) { return ScaleVector(p, 0.5); }, 0.5, 0.0);
    EXPECT_EQ(arrow.HeadSize, 5.0);
    arrow.TransformPoints([](const TPoint3D& p) { return TPoint3D{-p.x, p.y, p.z}; }, -1.0, 0.0);
    EXPECT_EQ(arrow.HeadSize, 5.0);
    ExpectPointNear(arrow.Points[0], {-7.5, 0, 0});

    // A mirror matrix maps the vertices and leaves the heads their size.
    arrow.TransformBy(ScaleMatrix({1, -1, 1}));
    ExpectPointNear(arrow.Points[1], {2.5, 0, 0});
    EXPECT_EQ(arrow.HeadSize, 5.0);
    arrow.MoveGripPoint(1, {2.5, 3, 0});
    ExpectPointNear(arrow.Bounds.Max, {2.5, 3, 0});
}

TEST(ArrowEntity, CloneAndSnapshotKeepTheHeads)
{
    TLayer layer("Notes");
    TCADArrow arrow(nullptr, {0, 0, 0}, {4, 0, 0});
    arrow.SetLayer(&layer);
    arrow.HeadAtStart = true;
    arrow.HeadAtEnd = false;
    arrow.HeadSize = 1.5;
    arrow.Style = asOpen;
    const auto copy = arrow.Clone();
    auto& clone = dynamic_cast<TCADArrow&>(*copy);
    EXPECT_EQ(clone.GetLayer(), &layer);
    EXPECT_TRUE(clone.HeadAtStart);
    EXPECT_FALSE(clone.HeadAtEnd);
    EXPECT_EQ(clone.HeadSize, 1.5);
    EXPECT_EQ(clone.Style, asOpen);
    clone.Move({0, 1, 0});
    ExpectPointNear(arrow.Points[0], ZeroPoint);

    std::stringstream saved;
    arrow.SaveState(saved);
    arrow.Scale(ZeroPoint, 2.0);
    arrow.Style = asFilled;
    arrow.HeadAtEnd = true;
    saved.seekg(0);
    arrow.LoadState(saved);
    EXPECT_EQ(arrow.HeadSize, 1.5);
    EXPECT_EQ(arrow.Style, asOpen);
    EXPECT_FALSE(arrow.HeadAtEnd);
    ExpectPointNear(arrow.Points[1], {4, 0, 0});

    std::string bytes = saved.str();
    bytes.resize(bytes.size() - 3);
    std::stringstream cut(bytes);
    arrow.Move({1, 0, 0});
    EXPECT_THROW(arrow.LoadState(cut), EReadError);
    ExpectPointNear(arrow.Points[1], {5, 0, 0});

    bytes = saved.str();
    bytes[bytes.size() - 4] = 7; // style 7
    std::stringstream unknown(bytes);
    EXPECT_THROW(arrow.LoadState(unknown), EReadError);
    EXPECT_EQ(arrow.Style, asOpen);
}

TEST(ArrowEntity, RegistryTypeAndPicking)
{
    const auto made = CreateEntityByTypeName("arrow", nullptr);
    ASSERT_NE(dynamic_cast<TCADArrow*>(made.get()), nullptr);
    EXPECT_EQ(made->GetTypeName(), "Arrow");
    EXPECT_TRUE(made->IsPickableInside());
}

// ---- DXF ----------------------------------------------------------------------------------

std::vector<std::string> WrittenLines(TCADArrow& arrow)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x4F);
    arrow.WriteDXF(writer);
    return test::DXFTextLines(out.str());
}

TEST(ArrowEntity, FilledHeadIsASolidAfterTheShaft)
{
    TCADArrow arrow(nullptr, {0, 0, 0}, {10, 0, 0});
    arrow.handle = "40";
    arrow.color = Red;
    const std::vector<std::string> expected = {
        "  0", "LINE", "  5", "40", "330", "1F", "100", "AcDbEntity", "  8", "0", " 62", "1", "420", "16711680",
        "100", "AcDbLine", " 10", "0", " 20", "0", " 30", "0", " 11", "10", " 21", "0", " 31", "0",
        "  0", "SOLID", "  5", "50", "330", "1F", "100", "AcDbEntity", "  8", "0", " 62", "1", "420", "16711680",
        "100", "AcDbTrace", " 10", "10", " 20", "0", " 30", "0", " 11", "5", " 21", "1.5", " 31", "0",
        " 12", "5", " 22", "-1.5", " 32", "0", " 13", "5", " 23", "-1.5", " 33", "0"};
    EXPECT_EQ(WrittenLines(arrow), expected);
}

TEST(ArrowEntity, TwoOpenHeadsAreFourLinesMoreEachWithAHandleOfItsOwn)
{
    TLayer layer("Notes");
    TCADArrow arrow(nullptr, {0, 0, 0}, {10, 0, 0});
    arrow.handle = "40";
    arrow.SetLayer(&layer);
    arrow.customLt = "DASHED";
    arrow.Style = asOpen;
    arrow.HeadAtStart = true;
    const std::vector<std::string> lines = WrittenLines(arrow);
    std::vector<std::string> handles;
    for (size_t i = 0; i + 3 < lines.size(); ++i)
        if (lines[i] == "  0") {
            EXPECT_EQ(lines[i + 1], "LINE");
            handles.push_back(lines[i + 3]);
        }
    EXPECT_EQ(handles, (std::vector<std::string>{"40", "50", "51", "52", "53"}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Notes"), 5);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DASHED"), 5);
    // The last record: the start head's second barb, from the tail.
    const std::vector<std::string> tail(lines.end() - 12, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{" 10", "0", " 20", "0", " 30", "0", " 11", "5", " 21", "1.5", " 31",
                                              "0"}));

    arrow.Style = asFilled;
    const std::vector<std::string> filled = WrittenLines(arrow);
    EXPECT_EQ(std::count(filled.begin(), filled.end(), "SOLID"), 2);
    EXPECT_EQ(std::count(filled.begin(), filled.end(), "LINE"), 1);
}

TEST(ArrowEntity, ExtendedDataBelongsToTheShaftRecordNotToTheLastHead)
{
    for (const TArrowStyle style : {asOpen, asFilled}) {
        SCOPED_TRACE(style == asOpen ? "open heads" : "filled heads");
        TCADArrow arrow(nullptr, {0, 0, 0}, {10, 0, 0});
        arrow.handle = "40";
        arrow.Style = style;
        arrow.HeadAtStart = true;
        arrow.AddXData(1001, "SURVEY");
        arrow.AddXData(1000, "kept with the shaft");
        std::ostringstream out;
        TDXFAsciiWriter writer(out);
        writer.SetLastHandle(0x4F);
        TDrawObject* const entities[] = {&arrow};
        WriteDXFEntities(writer, entities);
        const std::vector<std::string> lines = test::DXFTextLines(out.str());

        const auto app = std::find(lines.begin(), lines.end(), "SURVEY");
        ASSERT_NE(app, lines.end());
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "SURVEY"), 1);
        // The last record started before the extended data is the shaft's.
        const auto recordStart = std::find(std::make_reverse_iterator(app), lines.rend(), "  0");
        ASSERT_NE(recordStart, lines.rend());
        EXPECT_EQ(*(recordStart.base() + 2), "40");
        ASSERT_GE(lines.end() - app, 4) << "a head record follows the extended data";
        EXPECT_EQ(*(app + 2), "kept with the shaft");
        EXPECT_EQ(*(app + 3), "  0") << "a head record follows the extended data";
    }
}

} // namespace
} // namespace ordax
