#include "entities/basic/UCADXLine.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/render/UCADDocumentIndex.h"
#include "entities/basic/UCADLine.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::Seg;
using test::TRecordedSegment;

constexpr TColor Red = 0x0000FF;

// World x 0 .. 100, y 0 .. 50 on 100 x 50 pixels: (x, y) lands on (x, 50 - y).
TViewportParams WideView()
{
    TViewportParams vp;
    vp.Right = 100;
    vp.Top = 50;
    return vp;
}

// The two strokes of the base point's cross at pixel (x, y).
std::vector<TRecordedSegment> Cross(int32_t x, int32_t y)
{
    return {Seg(x - 4, y, x + 4, y), Seg(x, y - 4, x, y + 4)};
}

std::vector<TRecordedSegment> Drawn(TCADXLine& line)
{
    test::TRecordingContext rc;
    line.Draw(rc, WideView());
    return rc.Segments;
}

// ---- Clipping and drawing ----------------------------------------------------------------------

struct TClipCase {
    const char* Name;
    TPoint3D Base;
    TPoint3D Second;
    bool Ray;
    bool Visible;
    TPoint3D From;
    TPoint3D To;
};

class XLineClip : public testing::TestWithParam<TClipCase> {};

TEST_P(XLineClip, KeepsThePieceInsideTheView)
{
    const TClipCase& c = GetParam();
    TCADXLine line(nullptr, c.Base, c.Second);
    line.IsRay = c.Ray;
    TPoint3D from, to;
    ASSERT_EQ(line.ClipToView(WideView(), from, to), c.Visible);
    if (!c.Visible)
        return;
    ExpectPointNear(from, c.From);
    ExpectPointNear(to, c.To);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XLineClip,
    testing::Values(
        TClipCase{"HorizontalAcross", {0, 5, 2}, {7, 5, 2}, false, true, {0, 5, 2}, {100, 5, 2}},
        TClipCase{"RayToTheLeft", {50, 5, 0}, {49, 5, 0}, true, true, {50, 5, 0}, {0, 5, 0}},
        TClipCase{"RayAwayFromTheView", {-10, 5, 0}, {-11, 5, 0}, true, false, {}, {}},
        TClipCase{"DiagonalFromOutside", {-20, 10, 0}, {-19, 11, 0}, false, true, {0, 30, 0}, {20, 50, 0}},
        TClipCase{"VerticalOutsideInX", {120, 5, 0}, {120, 6, 0}, false, false, {}, {}},
        TClipCase{"VerticalInside", {30, -100, 0}, {30, 900, 0}, false, true, {30, 0, 0}, {30, 50, 0}},
        TClipCase{"PassesTheCorner", {90, 70, 0}, {91, 69, 0}, false, false, {}, {}},
        TClipCase{"BaseFarAway", {-1e7, 25, 0}, {-1e7 + 3, 25, 0}, false, true, {0, 25, 0}, {100, 25, 0}},
        TClipCase{"EndOnInside", {40, 20, 0}, {40, 20, 9}, false, true, {40, 20, 0}, {40, 20, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(XLineEntity, DrawsTheVisiblePieceAndACrossAtItsBase)
{
    TCADXLine line(nullptr, {0, 5, 0}, {2, 5, 0});
    std::vector<TRecordedSegment> expected{Seg(0, 45, 100, 45)};
    for (const TRecordedSegment& s : Cross(0, 45))
        expected.push_back(s);
    EXPECT_EQ(Drawn(line), expected);

    line.IsRay = true;
    line.SetBasePoint({50, 5, 0});
    line.SetAngle(180.0);
    expected = {Seg(50, 45, 0, 45)};
    for (const TRecordedSegment& s : Cross(50, 45))
        expected.push_back(s);
    EXPECT_EQ(Drawn(line), expected);
}

TEST(XLineEntity, CrossStandsAtTheBaseEvenOffScreenButOnlyWhenTheLineShows)
{
    TCADXLine crossing(nullptr, {-20, 10, 0}, {-10, 20, 0});
    std::vector<TRecordedSegment> expected{Seg(0, 20, 20, 0)};
    for (const TRecordedSegment& s : Cross(-20, 40))
        expected.push_back(s);
    EXPECT_EQ(Drawn(crossing), expected);

    TCADXLine missing(nullptr, {-20, 80, 0}, {-10, 90, 0});
    EXPECT_TRUE(Drawn(missing).empty());
    TCADXLine vertical(nullptr, {120, 5, 0}, {120, 6, 0});
    EXPECT_TRUE(Drawn(vertical).empty());
}

TEST(XLineEntity, CrossIsSolidOnADashedLine)
{
    TCADXLine line(nullptr, {0, 25, 0}, {1, 25, 0});
    line.lineType = ltDashed;
    test::TRecordingContext rc;
    line.Draw(rc, WideView());
    ASSERT_GE(rc.Segments.size(), 4u);
    EXPECT_NE(rc.Segments[0], Seg(0, 25, 100, 25));
    const std::vector<TRecordedSegment> cross(rc.Segments.end() - 2, rc.Segments.end());
    EXPECT_EQ(cross, Cross(0, 25));
    EXPECT_EQ(rc.Pen().Style, TPenStyle::psSolid);
}

// ---- Direction and editing ---------------------------------------------------------------------

TEST(XLineEntity, DirectionIsTheUnitVectorBetweenTheVertices)
{
    TCADXLine line(nullptr, {1, 1, 0}, {4, 5, 0});
    EXPECT_DOUBLE_EQ(line.GetDirectionX(), 0.6);
    EXPECT_DOUBLE_EQ(line.GetDirectionY(), 0.8);
    EXPECT_NEAR(line.GetAngle(), std::atan2(0.8, 0.6) * 180.0 / std::numbers::pi, 1e-12);

    TCADXLine coincident(nullptr, {2, 2, 2}, {2, 2, 2});
    EXPECT_EQ(coincident.GetDirectionX(), 1.0);
    EXPECT_EQ(coincident.GetDirectionY(), 0.0);
    TCADXLine empty(nullptr);
    EXPECT_EQ(empty.GetDirectionX(), 1.0);
    ExpectPointNear(empty.GetBasePoint(), ZeroPoint);
}

TEST(XLineEntity, AngleAndBasePointTurnAndMoveTheLine)
{
    TCADXLine line(nullptr, {1, 2, 3}, {5, 2, 7});
    line.SetAngle(90.0);
    ExpectPointNear(line.Points[1], {1, 3, 3});
    EXPECT_NEAR(line.GetAngle(), 90.0, 1e-12);

    line.SetBasePoint({10, 10, 0});
    ExpectPointNear(line.Points[0], {10, 10, 0});
    ExpectPointNear(line.Points[1], {10, 11, 0});
    ExpectPointNear(line.Bounds.Max, {10, 11, 0});

    line.MoveGripPoint(0, {0, 0, 0}); // moves the whole line
    ExpectPointNear(line.Points[1], {0, 1, 0});
    line.MoveGripPoint(1, {-3, 0, 0}); // turns it
    EXPECT_NEAR(line.GetAngle(), 180.0, 1e-12);
    ExpectPointNear(line.Points[0], ZeroPoint);
    line.MoveGripPoint(2, {9, 9, 9});
    ExpectPointNear(line.Points[1], {-3, 0, 0});

    TPoint3DArray grips;
    line.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 2u);
    TCADXLine empty(nullptr);
    empty.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 2u);
    ExpectPointNear(grips[1], ZeroPoint);
    empty.GetOutlinePoints(grips);
    EXPECT_TRUE(grips.empty());
}

TEST(XLineEntity, MirrorAndRotationTurnTheDirection)
{
    TCADXLine line(nullptr, {1, 2, 0}, {2, 3, 0});
    line.TransformBy(ScaleMatrix({-1, 1, 1}));
    ExpectPointNear(line.GetBasePoint(), {-1, 2, 0});
    EXPECT_NEAR(line.GetAngle(), 135.0, 1e-12);
    line.Rotate(ZeroPoint, std::numbers::pi / 2);
    ExpectPointNear(line.GetBasePoint(), {-2, -1, 0});
    EXPECT_NEAR(line.GetAngle(), -135.0, 1e-12);
    line.Scale(ZeroPoint, 3.0);
    EXPECT_NEAR(line.GetAngle(), -135.0, 1e-12);
}

// ---- Extents, copies and snapshots ---------------------------------------------------------------

TEST(XLineEntity, StaysOutOfTheDrawingExtents)
{
    TDrawObjectList objects;
    objects.Add(std::make_unique<TCADLine>(nullptr, TPoint3D{0, 0, 0}, TPoint3D{2, 1, 0}));
    auto xline = std::make_unique<TCADXLine>(nullptr, TPoint3D{500, 500, 0}, TPoint3D{501, 500, 0});
    EXPECT_FALSE(xline->IncludeInExtents);
    ExpectPointNear(xline->Bounds.Max, {501, 500, 0});
    const auto clone = xline->Clone();
    EXPECT_FALSE(clone->IncludeInExtents);
    objects.Add(std::move(xline));

    TDocumentIndex index;
    index.SetObjects(&objects);
    TBoundingBox extents;
    ASSERT_TRUE(index.GetExtents(extents));
    ExpectPointNear(extents.Max, {2, 1, 0});
}

TEST(XLineEntity, CloneAndSnapshotKeepTheRayFlag)
{
    TLayer layer("Guides");
    TCADXLine ray(nullptr, {0, 0, 0}, {1, 1, 0});
    ray.IsRay = true;
    ray.SetLayer(&layer);
    const auto copy = ray.Clone();
    auto& clone = dynamic_cast<TCADXLine&>(*copy);
    EXPECT_TRUE(clone.IsRay);
    EXPECT_EQ(clone.GetTypeName(), "Ray");
    EXPECT_EQ(clone.GetLayer(), &layer);
    clone.Move({1, 0, 0});
    ExpectPointNear(ray.GetBasePoint(), ZeroPoint);

    std::stringstream saved;
    ray.SaveState(saved);
    ray.IsRay = false;
    ray.Move({5, 5, 0});
    saved.seekg(0);
    ray.LoadState(saved);
    EXPECT_TRUE(ray.IsRay);
    ExpectPointNear(ray.GetBasePoint(), ZeroPoint);

    std::string bytes = saved.str();
    bytes.pop_back();
    std::stringstream cut(bytes);
    ray.Move({1, 0, 0});
    EXPECT_THROW(ray.LoadState(cut), EReadError);
    ExpectPointNear(ray.GetBasePoint(), {1, 0, 0});

    const auto made = CreateEntityByTypeName("xline", nullptr);
    ASSERT_NE(dynamic_cast<TCADXLine*>(made.get()), nullptr);
    EXPECT_EQ(made->GetTypeName(), "XLine");
    EXPECT_FALSE(made->IncludeInExtents);
}

// ---- DXF ---------------------------------------------------------------------------------------

TEST(XLineEntity, XLineRecordCarriesBasePointAndDirection)
{
    TLayer layer("Guides");
    TCADXLine line(nullptr, {1, 2, 3}, {4, 6, 3});
    line.handle = "5A";
    line.SetLayer(&layer);
    line.color = Red;
    line.SetLinetypeScale(2.0);
    const std::vector<std::string> expected = {
        "  0", "XLINE", "  5", "5A", "330", "1F", "100", "AcDbEntity", "  8", "Guides", " 48", "2",
        " 62", "1", "420", "16711680", "100", "AcDbXline",
        " 10", "1", " 20", "2", " 30", "3",
        " 11", "0.6", " 21", "0.8", " 31", "0"};
    EXPECT_EQ(test::EntityDXFLines(line), expected);
}

TEST(XLineEntity, RayOfCoincidentVerticesPointsAlongX)
{
    TCADXLine ray(nullptr, {1, 1, 0}, {1, 1, 0});
    ray.IsRay = true;
    ray.handle = "5B";
    const std::vector<std::string> expected = {
        "  0", "RAY", "  5", "5B", "330", "1F", "100", "AcDbEntity", "  8", "0", "100", "AcDbRay",
        " 10", "1", " 20", "1", " 30", "0", " 11", "1", " 21", "0", " 31", "0"};
    EXPECT_EQ(test::EntityDXFLines(ray), expected);

    TCADXLine single(nullptr);
    single.AddPoint({1, 1, 0});
    EXPECT_TRUE(test::EntityDXFLines(single).empty());
}

} // namespace
} // namespace ordax
