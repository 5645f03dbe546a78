#include "entities/basic/UCADRectangle.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "entities/basic/UCADLine.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::Seg;
using TSegments = std::vector<test::TRecordedSegment>;

constexpr double Pi = std::numbers::pi;
constexpr TColor Red = 0x0000FF;

void ExpectPoints(const TPoint3DArray& actual, const TPoint3DArray& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ExpectPointNear(actual[i], expected[i], 1e-12);
}

// ---- Geometry -----------------------------------------------------------------------

TEST(UCADRectangleTest, MeasuresComeFromTheTwoCorners)
{
    TCADRectangle rect(nullptr, {5, 5, 0}, {1, 2, 0});
    EXPECT_EQ(rect.GetWidth(), 4.0);
    EXPECT_EQ(rect.GetHeight(), 3.0);
    EXPECT_EQ(rect.GetArea(), 12.0);
    EXPECT_EQ(rect.GetPerimeter(), 14.0);
    ExpectPointNear(rect.GetCenter(), {3, 3.5, 0});
    TPoint3DArray grips;
    rect.GetGripPoints(grips);
    ExpectPoints(grips, {{5, 5, 0}, {1, 5, 0}, {1, 2, 0}, {5, 2, 0}, {3, 3.5, 0}});
    EXPECT_EQ(rect.GetTypeName(), "Rectangle");
    EXPECT_FALSE(rect.HitTestInterior({3, 3, 0}));
}

TEST(UCADRectangleTest, CornersKeepTheHeightOfTheirCorner)
{
    TCADRectangle rect(nullptr, {0, 0, 1}, {4, 3, 2});
    TPoint3DArray outline;
    rect.GetOutlinePoints(outline);
    ExpectPoints(outline, {{0, 0, 1}, {4, 0, 1}, {4, 3, 2}, {0, 3, 2}, {0, 0, 1}});
    ExpectPointNear(rect.GetCenter(), {2, 1.5, 1.5});
    ExpectPointNear(rect.Bounds.Min, {0, 0, 1});
    ExpectPointNear(rect.Bounds.Max, {4, 3, 2});
}

TEST(UCADRectangleTest, RectangleWithoutTwoCornersIsEmpty)
{
    const auto made = CreateEntityByTypeName("rectangle", nullptr);
    auto* rect = dynamic_cast<TCADRectangle*>(made.get());
    ASSERT_NE(rect, nullptr);
    rect->AddPoint({1, 1, 0});
    EXPECT_EQ(rect->GetWidth(), 0.0);
    EXPECT_EQ(rect->GetArea(), 0.0);
    ExpectPointNear(rect->GetCenter(), ZeroPoint);
    TPoint3DArray points;
    rect->GetGripPoints(points);
    EXPECT_TRUE(points.empty());
    rect->GetOutlinePoints(points);
    EXPECT_TRUE(points.empty());
    TDrawObjectArray parts;
    rect->Explode(parts);
    EXPECT_TRUE(parts.empty());
    EXPECT_TRUE(test::EntityDXFLines(*rect).empty());
    test::TRecordingContext rc;
    rect->Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Steps.empty());
    rect->MoveGripPoint(0, {5, 5, 5});
    ExpectPointNear(rect->GetPoint(0), {1, 1, 0});
}

// ---- Editing ----------------------------------------------------------------------------

struct TGripCase {
    const char* Name;
    int32_t Grip;
    TPoint3D To;
    TPoint3D Corner1, Corner2;
};

class UCADRectangleGrip : public testing::TestWithParam<TGripCase> {};

TEST_P(UCADRectangleGrip, GripMovesItsTwoCoordinatesOnly)
{
    TCADRectangle rect(nullptr, {0, 0, 1}, {4, 3, 2});
    rect.MoveGripPoint(GetParam().Grip, GetParam().To);
    ExpectPointNear(rect.GetPoint(0), GetParam().Corner1);
    ExpectPointNear(rect.GetPoint(1), GetParam().Corner2);
    ExpectPointNear(rect.Bounds.Min, {std::min(GetParam().Corner1.x, GetParam().Corner2.x),
                                      std::min(GetParam().Corner1.y, GetParam().Corner2.y), 1});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UCADRectangleGrip,
    testing::Values(TGripCase{"FirstCorner", 0, {-1, -2, 9}, {-1, -2, 1}, {4, 3, 2}},
                    TGripCase{"SecondCorner", 1, {6, -1, 9}, {0, -1, 1}, {6, 3, 2}},
                    TGripCase{"ThirdCorner", 2, {5, 5, 9}, {0, 0, 1}, {5, 5, 2}},
                    TGripCase{"FourthCorner", 3, {-2, 4, 9}, {-2, 0, 1}, {4, 4, 2}},
                    TGripCase{"Centre", 4, {3, 2.5, 9}, {1, 1, 1}, {5, 4, 2}},
                    TGripCase{"NoSuchGrip", 5, {9, 9, 9}, {0, 0, 1}, {4, 3, 2}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UCADRectangleTest, RotationGivesTheRectangleOfTheTurnedCorners)
{
    // A quarter turn about the first corner: (4, 3) goes to (−3, 4), and the
    // rectangle stays on the axes, now 3 wide and 4 high.
    TCADRectangle rect(nullptr, {0, 0, 0}, {4, 3, 0});
    rect.Rotate({0, 0, 0}, Pi / 2);
    TPoint3DArray outline;
    rect.GetOutlinePoints(outline);
    ExpectPoints(outline, {{0, 0, 0}, {-3, 0, 0}, {-3, 4, 0}, {0, 4, 0}, {0, 0, 0}});
    EXPECT_NEAR(rect.GetWidth(), 3, 1e-12);
    EXPECT_NEAR(rect.GetHeight(), 4, 1e-12);

    // Mirrored, the corners run the other way round the same box.
    TCADRectangle mirrored(nullptr, {1, 1, 0}, {4, 3, 0});
    mirrored.TransformBy(ScaleMatrix({-1, 1, 1}));
    mirrored.GetOutlinePoints(outline);
    ExpectPoints(outline, {{-1, 1, 0}, {-4, 1, 0}, {-4, 3, 0}, {-1, 3, 0}, {-1, 1, 0}});
    EXPECT_DOUBLE_EQ(mirrored.GetArea(), 6);
}

TEST(UCADRectangleTest, ExplodesIntoFourLinesInItsStyle)
{
    TLayer layer("Plots");
    TCADRectangle rect(nullptr, {0, 0, 0}, {4, 3, 1});
    rect.SetLayer(&layer);
    rect.color = Red;
    rect.lineWidth = 50;
    rect.SetLinetypeScale(2);
    rect.customLt = "DASHED";
    TDrawObjectArray parts;
    rect.Explode(parts);
    ASSERT_EQ(parts.size(), 4u);
    const TPoint3DArray corners = {{0, 0, 0}, {4, 0, 0}, {4, 3, 1}, {0, 3, 1}};
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto* line = dynamic_cast<const TCADLine*>(parts[i].get());
        ASSERT_NE(line, nullptr);
        ExpectPointNear(line->GetStartPoint(), corners[i]);
        ExpectPointNear(line->GetEndPoint(), corners[(i + 1) % 4]);
        EXPECT_EQ(line->GetLayer(), &layer);
        EXPECT_EQ(line->color, Red);
        EXPECT_EQ(line->lineWidth, 50);
        EXPECT_EQ(line->ltScale, 2.0);
        EXPECT_EQ(line->customLt, "DASHED");
    }
}

TEST(UCADRectangleTest, CloneIsIndependentAndSnapshotRestores)
{
    TCADRectangle rect(nullptr, {0, 0, 0}, {4, 3, 0});
    rect.color = Red;
    const auto copy = rect.Clone();
    auto& clone = dynamic_cast<TCADRectangle&>(*copy);
    EXPECT_EQ(clone.color, Red);
    clone.MoveGripPoint(2, {9, 9, 0});
    EXPECT_EQ(rect.GetWidth(), 4.0);
    EXPECT_EQ(clone.GetWidth(), 9.0);

    std::stringstream before;
    rect.SaveState(before);
    rect.Move({1, 1, 0});
    before.seekg(0);
    rect.LoadState(before);
    ExpectPointNear(rect.GetPoint(0), {0, 0, 0});
    ExpectPointNear(rect.Bounds.Max, {4, 3, 0});
}

// ---- Drawing -------------------------------------------------------------------------------

TEST(UCADRectangleTest, FourSidesEachStartingThePatternAgain)
{
    // Dash 1, gap 1 at ten pixels per unit: each side starts with a dash.
    TLinetypeList linetypes;
    linetypes.AddEntry(TLinetypeEntry::CreateFromDashes("DASH1", "", {1.0, -1.0}, false));
    TViewportParams vp = test::TenPixelView();
    vp.LinetypeList = &linetypes;
    TCADRectangle rect(nullptr, {1, 1, 0}, {4, 2, 0});
    rect.customLt = "DASH1";
    test::TRecordingContext rc;
    rect.Draw(rc, vp);
    const TSegments expected = {Seg(10, 90, 20, 90), Seg(30, 90, 40, 90), // C1-C2: 30 pixels
                                Seg(40, 90, 40, 80),                      // C2-C3: 10 pixels
                                Seg(40, 80, 30, 80), Seg(20, 80, 10, 80), // C3-C4
                                Seg(10, 80, 10, 90)};                     // C4-C1
    EXPECT_EQ(rc.Segments, expected);
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);

    test::TRasterSurface surface(100, 100);
    rect.customLt.clear();
    rect.lineType = ltSolid;
    rect.color = Red;
    rect.DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(25, 90), Red);
    EXPECT_EQ(surface.PixelColor(40, 85), Red);
    EXPECT_FALSE(surface.Ink(25, 85));
}

// ---- DXF -----------------------------------------------------------------------------------

TEST(UCADRectangleTest, DXFRecordIsAClosedLightweightPolyline)
{
    TLayer layer("Plots");
    TCADRectangle rect(nullptr, {1, 2, 5}, {4, 6, 7});
    rect.handle = "5A";
    rect.SetLayer(&layer);
    rect.lineWidth = 25;
    const std::vector<std::string> expected = {
        "  0", "LWPOLYLINE", "  5", "5A", "330", "1F", "100", "AcDbEntity", "  8", "Plots", "370", "25",
        "100", "AcDbLWPolyline", " 90", "4", " 70", "1", " 43", "0", " 38", "5",
        " 10", "1", " 20", "2", " 10", "4", " 20", "2", " 10", "4", " 20", "6", " 10", "1", " 20", "6"};
    EXPECT_EQ(test::EntityDXFLines(rect), expected);

    rect.hatchVisible = true;
    const auto filled = test::EntityDXFLines(rect);
    ASSERT_GT(filled.size(), expected.size() + 2);
    EXPECT_EQ(filled[expected.size() + 1], "HATCH");
}

} // namespace
} // namespace ordax
