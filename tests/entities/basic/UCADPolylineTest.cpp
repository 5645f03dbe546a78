#include "entities/basic/UCADPolyline.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UPolylineFit.h"
#include "support/GeometryExpect.h"
#include "support/PolylineBuilding.h"
#include "support/SnapshotTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::MakePolyline;

constexpr double Pi = std::numbers::pi;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t Red = 0x0000FF;

const TPoint3DArray Square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};

// ---- Measures ---------------------------------------------------------------------------

struct TMeasureCase {
    const char* Name;
    TPoint3DArray Points;
    std::vector<double> Bulges;
    bool Closed;
    double Length;
    double Area;
};

class PolylineMeasure : public testing::TestWithParam<TMeasureCase> {};

TEST_P(PolylineMeasure, LengthAndAreaMatchTheHandComputedValues)
{
    const TMeasureCase& c = GetParam();
    auto polylineOwned = MakePolyline(c.Points, c.Bulges, c.Closed);
    TCADPolyline& polyline = *polylineOwned;
    EXPECT_NEAR(polyline.GetLength(), c.Length, 1e-12);
    EXPECT_NEAR(polyline.GetArea(), c.Area, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineMeasure,
    testing::Values(
        TMeasureCase{"HalfCircleCounterClockwise", {{0, 0, 0}, {2, 0, 0}}, {1.0}, false, Pi, Pi / 2},
        TMeasureCase{"HalfCircleClockwise", {{0, 0, 0}, {2, 0, 0}}, {-1.0}, false, Pi, Pi / 2},
        // tan(pi/8): a quarter circle of radius 1.
        TMeasureCase{"QuarterCircle", {{1, 0, 0}, {0, 1, 0}}, {std::tan(Pi / 8)}, false, Pi / 2, Pi / 4 - 0.5},
        TMeasureCase{"OpenTriangleClosedByItsChord", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, {}, false, 7.0, 6.0},
        TMeasureCase{"ClosedTriangle", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, {}, true, 12.0, 6.0},
        TMeasureCase{"ClockwiseSquare", {{0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 0}}, {}, true, 8.0, 4.0},
        TMeasureCase{"SquareWithOneSideBulgedOut", Square, {1.0}, true, 6.0 + Pi, 4.0 + Pi / 2},
        TMeasureCase{"SquareWithOneSideBulgedIn", Square, {-1.0}, true, 6.0 + Pi, 4.0 - Pi / 2},
        TMeasureCase{"ClosingSegmentBulgedOut", Square, {0, 0, 0, 1.0}, true, 6.0 + Pi, 4.0 + Pi / 2},
        // A closed two-vertex polyline is a curve only through an arc.
        TMeasureCase{"ClosedTwoStraightVertices", {{0, 0, 0}, {2, 0, 0}}, {}, true, 2.0, 0.0},
        TMeasureCase{"ClosedTwoVerticesFirstBulged", {{0, 0, 0}, {2, 0, 0}}, {1.0, 0.0}, true, Pi, Pi / 2},
        TMeasureCase{"Donut", {{-1, 0, 0}, {1, 0, 0}}, {1.0, 1.0}, true, 2 * Pi, Pi},
        TMeasureCase{"StraightSegmentCountsItsHeight", {{0, 0, 0}, {3, 4, 12}}, {}, false, 13.0, 0.0},
        TMeasureCase{"SingleVertex", {{5, 5, 0}}, {}, true, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PolylineEntity, OutlineFollowsArcsAndTheClosedFlag)
{
    TPoint3DArray outline;
    MakePolyline({{0, 0, 0}, {2, 0, 0}}, {}, true)->GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 3u); // P0, P1, P0 although not a closed curve
    ExpectPointNear(outline[2], {0, 0, 0});

    // ceil(1 × π / 0.02) = 158 chords on the half circle of radius 1.
    auto arcOwned = MakePolyline({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}}, {1.0});
    TCADPolyline& arc = *arcOwned;
    arc.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 160u);
    ExpectPointNear(outline[0], {0, 0, 0});
    ExpectPointNear(outline[79], {1, -1, 0}); // a positive bulge runs counter-clockwise, below this chord
    ExpectPointNear(outline[158], {2, 0, 0});
    ExpectPointNear(outline[159], {2, 3, 0});
    ExpectPointNear(arc.Bounds.Min, {0, -1, 0});
    ExpectPointNear(arc.Bounds.Max, {2, 3, 0});

    MakePolyline({{1, 1, 0}})->GetOutlinePoints(outline);
    EXPECT_TRUE(outline.empty());
}

TEST(PolylineEntity, OutlineOfAnotherPlaneBendsInItsOwnCoordinates)
{
    // Seen from below the x axis turns round: the arc from (0,0) to (-2,0)
    // runs counter-clockwise about (0,0,-1), through world (-1,-1).
    auto polylineOwned = MakePolyline({{0, 0, 0}, {-2, 0, 0}}, {1.0});
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetNormal({0, 0, -3});
    ExpectPointNear(polyline.Normal, {0, 0, -1});
    TPoint3DArray outline;
    polyline.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 159u);
    ExpectPointNear(outline[79], {-1, -1, 0});
    ExpectPointNear(polyline.Bounds.Min, {-2, -1, 0});

    polyline.SetNormal({0, 0, 1e-13});
    ExpectPointNear(polyline.Normal, {0, 0, 1});
}

struct TBoundsCase {
    const char* Name;
    TPoint3DArray Points;
    double Bulge;
    TPoint3D Min;
    TPoint3D Max;
};

class PolylineArcBounds : public testing::TestWithParam<TBoundsCase> {};

TEST_P(PolylineArcBounds, BoxHoldsTheWholeArc)
{
    const TBoundsCase& c = GetParam();
    auto polylineOwned = MakePolyline(c.Points, {c.Bulge});
    ExpectPointNear(polylineOwned->Bounds.Min, c.Min);
    ExpectPointNear(polylineOwned->Bounds.Max, c.Max);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineArcBounds,
    testing::Values(TBoundsCase{"ClockwiseHalfCircle", {{0, 0, 0}, {2, 0, 0}}, -1.0, {0, 0, 0}, {2, 1, 0}},
                    TBoundsCase{"QuarterCircleBetweenItsEnds", {{1, 0, 0}, {0, 1, 0}}, std::tan(Pi / 8), {0, 0, 0},
                                {1, 1, 0}},
                    TBoundsCase{"ThreeQuartersRoundTheCentre", {{1, 0, 0}, {0, -1, 0}}, std::tan(3 * Pi / 8),
                                {-1, -1, 0}, {1, 1, 0}},
                    TBoundsCase{"ClockwiseThreeQuarters", {{1, 0, 0}, {0, 1, 0}}, -std::tan(3 * Pi / 8),
                                {-1, -1, 0}, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Flags, widths and tangents -----------------------------------------------------------

TEST(PolylineEntity, ClosedCurveTestAndTypeName)
{
    EXPECT_FALSE(MakePolyline(Square)->IsClosedCurve());
    EXPECT_TRUE(MakePolyline(Square, {}, true)->IsClosedCurve());
    EXPECT_FALSE(MakePolyline({{0, 0, 0}, {1, 0, 0}}, {0.5, 0.0}, true)->IsClosedCurve());
    EXPECT_TRUE(MakePolyline({{0, 0, 0}, {1, 0, 0}}, {0.0, -0.5}, true)->IsClosedCurve());
    EXPECT_EQ(MakePolyline(Square, {}, true)->GetTypeName(), "Polygon");
    EXPECT_EQ(MakePolyline(Square)->GetTypeName(), "Polyline");
}

TEST(PolylineEntity, BulgeAndWidthAccessIsSafeOutsideTheArrays)
{
    TCADPolyline polyline(nullptr);
    polyline.Points = Square; // arrays still empty, as a reader may leave them
    EXPECT_EQ(polyline.GetBulge(2), 0.0);
    EXPECT_EQ(polyline.GetStartWidth(3), 0.0);
    EXPECT_FALSE(polyline.HasBulges());
    EXPECT_FALSE(polyline.HasWidths());
    double width = -1.0;
    EXPECT_TRUE(polyline.GetConstantWidth(width));
    EXPECT_EQ(width, 0.0);

    polyline.SetBulge(4, 1.0); // outside: grows the array, stores nothing
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0, 0, 0, 0}));
    polyline.SetBulge(1, 1e-13);
    EXPECT_FALSE(polyline.HasBulges());
    polyline.SetBulge(1, -2e-12);
    EXPECT_TRUE(polyline.HasBulges());

    polyline.SetConstantWidth(0.5);
    EXPECT_TRUE(polyline.HasWidths());
    EXPECT_TRUE(polyline.GetConstantWidth(width));
    EXPECT_EQ(width, 0.5);
    polyline.SetVertexWidths(2, 0.5, 0.75);
    polyline.SetVertexWidths(7, 9, 9);
    EXPECT_FALSE(polyline.GetConstantWidth(width));
    EXPECT_EQ(width, 0.0);
    EXPECT_EQ(polyline.GetEndWidth(2), 0.75);
    EXPECT_EQ(polyline.GetEndWidth(-1), 0.0);
}

TEST(PolylineEntity, TangentsAreSetPerVertexAndMirrored)
{
    auto polylineOwned = MakePolyline(Square);
    TCADPolyline& polyline = *polylineOwned;
    EXPECT_TRUE(polyline.Tangents.empty());
    EXPECT_FALSE(polyline.HasTangent(0));
    EXPECT_TRUE(std::isnan(polyline.GetTangent(0)));
    polyline.SetVertexTangent(4, 1.0); // no such vertex
    EXPECT_TRUE(polyline.Tangents.empty());

    polyline.SetVertexTangent(1, 0.25);
    ASSERT_EQ(polyline.Tangents.size(), 4u);
    EXPECT_TRUE(polyline.HasTangent(1));
    EXPECT_FALSE(polyline.HasTangent(0));
    polyline.AddVertex({0, 5, 0}); // new vertices come without a tangent
    ASSERT_EQ(polyline.Tangents.size(), 5u);
    EXPECT_TRUE(std::isnan(polyline.Tangents[4]));

    polyline.MirrorTangents(Pi / 2); // about the y axis
    EXPECT_DOUBLE_EQ(polyline.GetTangent(1), Pi - 0.25);
    EXPECT_FALSE(polyline.HasTangent(0));
}

// ---- Vertex editing ----------------------------------------------------------------------

TEST(PolylineEntity, InsertVertexKeepsTheOldArcOnTheSecondPiece)
{
    auto polylineOwned = MakePolyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, {0.5, 0.25, 0.75}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetVertexWidths(0, 1, 2);
    polyline.SetVertexTangent(2, 0.5);
    polyline.CurveFit = true;

    polyline.InsertVertex(0, {2, -1, 0});
    ASSERT_EQ(polyline.PointCount(), 4);
    ExpectPointNear(polyline.GetPoint(1), {2, -1, 0});
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0, 0.5, 0.25, 0.75}));
    EXPECT_EQ(polyline.StartWidths, (std::vector<double>{1, 0, 0, 0}));
    EXPECT_EQ(polyline.EndWidths, (std::vector<double>{2, 0, 0, 0}));
    ASSERT_EQ(polyline.Tangents.size(), 4u);
    EXPECT_TRUE(std::isnan(polyline.Tangents[1]));
    EXPECT_EQ(polyline.Tangents[3], 0.5);
    EXPECT_FALSE(polyline.CurveFit);

    // Any index outside the list appends: the last bulge (the closing
    // segment's) moves on to the new vertex.
    polyline.InsertVertex(-1, {0, 4, 0});
    EXPECT_EQ(polyline.PointCount(), 5);
    ExpectPointNear(polyline.GetPoint(4), {0, 4, 0});
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0, 0.5, 0.25, 0, 0.75}));
    polyline.InsertVertex(99, {0, 3, 0});
    ExpectPointNear(polyline.GetPoint(5), {0, 3, 0});
    EXPECT_EQ(polyline.Bulges.back(), 0.75);
}

TEST(PolylineEntity, DeleteVertexTakesItsArraysAlongAndKeepsTwoVertices)
{
    auto polylineOwned = MakePolyline(Square, {0.1, 0.2, 0.3, 0.4}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetVertexTangent(1, 1.5);
    polyline.CurveFit = true;
    polyline.DeleteVertex(1);
    ASSERT_EQ(polyline.PointCount(), 3);
    ExpectPointNear(polyline.GetPoint(1), {2, 2, 0});
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0.1, 0.3, 0.4}));
    EXPECT_EQ(polyline.Tangents.size(), 3u);
    EXPECT_FALSE(polyline.HasTangent(1));
    EXPECT_FALSE(polyline.CurveFit);

    polyline.DeleteVertex(3); // outside
    EXPECT_EQ(polyline.PointCount(), 3);
    polyline.DeleteVertex(0);
    EXPECT_EQ(polyline.PointCount(), 2);
    polyline.DeleteVertex(0); // two vertices stay
    EXPECT_EQ(polyline.PointCount(), 2);
}

TEST(PolylineEntity, DeleteVertexBeyondAShortBulgeArrayKeepsTheEarlierArcs)
{
    // The bulge array covers only vertex 0; deleting vertex 2 must not take
    // vertex 0's arc away with it.
    TCADPolyline polyline(nullptr);
    polyline.Points = Square;
    polyline.Bulges = {0.5};
    polyline.DeleteVertex(2);
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0.5, 0, 0}));
}

TEST(PolylineEntity, ReverseRunsTheSameShapeTheOtherWayAndTwiceIsTheOriginal)
{
    auto polylineOwned = MakePolyline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, {0.5, -0.25, 0.1}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.StartWidths = {1, 2, 3};
    polyline.EndWidths = {4, 5, 6};
    polyline.Tangents = {0.0, NaN, 1.0};
    const double length = polyline.GetLength();
    const double area = polyline.GetArea();

    polyline.Reverse();
    ExpectPointNear(polyline.GetPoint(0), {4, 3, 0});
    ExpectPointNear(polyline.GetPoint(2), {0, 0, 0});
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0.25, -0.5, -0.1}));
    EXPECT_EQ(polyline.StartWidths, (std::vector<double>{5, 4, 6}));
    EXPECT_EQ(polyline.EndWidths, (std::vector<double>{2, 1, 3}));
    EXPECT_DOUBLE_EQ(polyline.Tangents[0], 1.0 + Pi);
    EXPECT_TRUE(std::isnan(polyline.Tangents[1]));
    EXPECT_DOUBLE_EQ(polyline.Tangents[2], Pi);
    EXPECT_NEAR(polyline.GetLength(), length, 1e-12);
    EXPECT_NEAR(polyline.GetArea(), area, 1e-12);

    polyline.Reverse();
    ExpectPointNear(polyline.GetPoint(0), {0, 0, 0});
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0.5, -0.25, 0.1}));
    EXPECT_EQ(polyline.StartWidths, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(polyline.EndWidths, (std::vector<double>{4, 5, 6}));
    EXPECT_DOUBLE_EQ(polyline.Tangents[0], 2 * Pi);
    EXPECT_DOUBLE_EQ(polyline.Tangents[2], 1.0 + 2 * Pi);
}

TEST(PolylineEntity, BreakClosedBetweenOpensTheRingWithoutThePartBetween)
{
    const TPoint3DArray pentagon{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}};
    auto polylineOwned = MakePolyline(pentagon, {0.1, 0.2, 0.3, 0.4, 0.5}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetVertexWidths(3, 7, 8);
    polyline.BreakClosedBetween(1, 3);
    ASSERT_EQ(polyline.PointCount(), 4);
    for (int32_t k = 0; k < 4; ++k)
        ExpectPointNear(polyline.GetPoint(k), pentagon[static_cast<size_t>((3 + k) % 5)]);
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0.4, 0.5, 0.1, 0.0}));
    EXPECT_EQ(polyline.GetStartWidth(0), 7.0);
    EXPECT_FALSE(polyline.Closed);

    auto sameOwned = MakePolyline(pentagon, {}, true);
    TCADPolyline& same = *sameOwned;
    same.BreakClosedBetween(2, 2); // opened at vertex 2, which stands at both ends
    ASSERT_EQ(same.PointCount(), 6);
    ExpectPointNear(same.GetPoint(0), pentagon[2]);
    ExpectPointNear(same.GetPoint(5), pentagon[2]);

    auto untouchedOwned = MakePolyline(pentagon, {}, true);
    TCADPolyline& untouched = *untouchedOwned;
    untouched.BreakClosedBetween(3, 1);
    untouched.BreakClosedBetween(0, 5);
    EXPECT_EQ(untouched.PointCount(), 5);
    EXPECT_TRUE(untouched.Closed);
}

TEST(PolylineEntity, SetVerticesStartsStraightAndSetElevationMovesEveryVertex)
{
    auto polylineOwned = MakePolyline(Square, {1, 1, 1, 1}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetVertexTangent(0, 1.0);
    polyline.CurveFit = true;
    polyline.SetVertices({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(polyline.StartWidths.size(), 3u);
    EXPECT_TRUE(polyline.Tangents.empty());
    EXPECT_FALSE(polyline.CurveFit);
    ExpectPointNear(polyline.Bounds.Max, {5, 5, 0});

    polyline.SetElevation(2.5);
    EXPECT_EQ(polyline.Elevation, 2.5);
    ExpectPointNear(polyline.GetPoint(2), {5, 5, 2.5});
    ExpectPointNear(polyline.Bounds.Min, {0, 0, 2.5});
}

// ---- Grips and transforms ------------------------------------------------------------------

TEST(PolylineEntity, GripsAreTheVerticesAndMovingOneKeepsTheArcs)
{
    auto polylineOwned = MakePolyline({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}}, {1.0});
    TCADPolyline& polyline = *polylineOwned;
    TPoint3DArray grips;
    polyline.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 3u);
    ExpectPointNear(grips[1], {2, 0, 0});

    polyline.MoveGripPoint(1, {4, 0, 0});
    ExpectPointNear(polyline.GetPoint(1), {4, 0, 0});
    EXPECT_EQ(polyline.GetBulge(0), 1.0);
    EXPECT_NEAR(polyline.Bounds.Min.y, -2.0, 1e-9); // the half circle grew with its chord
    polyline.MoveGripPoint(3, {9, 9, 0});
    EXPECT_EQ(polyline.PointCount(), 3);
}

struct TTransformCase {
    const char* Name;
    void (*Apply)(TCADPolyline&);
    TPoint3D Start;
    TPoint3D End;
    double Tangent; // of vertex 0, which starts at 0.5
    double Length;
};

class PolylineTransform : public testing::TestWithParam<TTransformCase> {};

// The half circle from (0,0) to (2,0) with width 0.5: the vertices move, the
// bulge and the widths stay.
TEST_P(PolylineTransform, MapsTheVerticesOnly)
{
    auto polylineOwned = MakePolyline({{0, 0, 0}, {2, 0, 0}}, {1.0});
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetConstantWidth(0.5);
    polyline.SetVertexTangent(0, 0.5);
    GetParam().Apply(polyline);
    ExpectPointNear(polyline.GetPoint(0), GetParam().Start);
    ExpectPointNear(polyline.GetPoint(1), GetParam().End);
    EXPECT_EQ(polyline.GetBulge(0), 1.0);
    EXPECT_EQ(polyline.GetStartWidth(0), 0.5);
    EXPECT_DOUBLE_EQ(polyline.GetTangent(0), GetParam().Tangent);
    EXPECT_NEAR(polyline.GetLength(), GetParam().Length, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineTransform,
    testing::Values(
        TTransformCase{"Move", [](TCADPolyline& p) { p.Move({1, 2, 3}); }, {1, 2, 3}, {3, 2, 3}, 0.5, Pi},
        TTransformCase{"RotateTurnsTheTangents", [](TCADPolyline& p) { p.Rotate({0, 0, 0}, Pi / 2); }, {0, 0, 0},
                       {0, 2, 0}, 0.5 + Pi / 2, Pi},
        TTransformCase{"ScaleKeepsTheWidth", [](TCADPolyline& p) { p.Scale({0, 0, 0}, 3.0); }, {0, 0, 0}, {6, 0, 0},
                       0.5, 3 * Pi},
        // Along x only: still a half circle, now of radius 2.
        TTransformCase{"StretchInX", [](TCADPolyline& p) { p.TransformBy(ScaleMatrix({2, 1, 1})); }, {0, 0, 0},
                       {4, 0, 0}, 0.5, 2 * Pi},
        TTransformCase{"MirrorMatrixKeepsTheBulgeSign",
                       [](TCADPolyline& p) { p.TransformBy(ScaleMatrix({-1, 1, 1})); }, {0, 0, 0}, {-2, 0, 0}, 0.5,
                       Pi},
        TTransformCase{"PointMappingTurnsTheTangentsByItsAngle",
                       [](TCADPolyline& p) {
                           p.TransformPoints([](const TPoint3D& q) { return TPoint3D{-q.y, q.x, q.z}; }, 1.0, Pi / 2);
                       },
                       {0, 0, 0}, {0, 2, 0}, 0.5 + Pi / 2, Pi}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PolylineEntity, MirroringAsTheMirrorCommandDoesKeepsTheArcsBulgingOutward)
{
    // Across the y axis: the points through the mapping, then the bulges
    // negated and the tangents reflected, as the mirror command does.
    auto polylineOwned = MakePolyline({{1, 0, 0}, {3, 0, 0}}, {1.0});
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetVertexTangent(0, 0.25);
    polyline.TransformPoints([](const TPoint3D& q) { return TPoint3D{-q.x, q.y, q.z}; }, 1.0, 0.0);
    for (double& bulge : polyline.Bulges)
        bulge = -bulge;
    polyline.MirrorTangents(Pi / 2);
    polyline.RecalcBounds();
    TPoint3DArray outline;
    polyline.GetOutlinePoints(outline);
    ExpectPointNear(outline[79], {-2, -1, 0}); // the image of (2, -1)
    ExpectPointNear(polyline.Bounds.Min, {-3, -1, 0});
    EXPECT_DOUBLE_EQ(polyline.GetTangent(0), Pi - 0.25);
}

// ---- Explode ------------------------------------------------------------------------------

TEST(PolylineEntity, ExplodeGivesArcsAndLinesInTheStyleOfThePolyline)
{
    TLayer layer("Kerbs");
    auto polylineOwned = MakePolyline({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}}, {1.0, 0.0, 0.5}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetLayer(&layer);
    polyline.color = Red;
    polyline.lineWidth = 35;
    polyline.lineType = ltDashed;
    polyline.SetLinetypeScale(2.0);
    polyline.customLt = "FENCE";
    polyline.thickness = 4.0;

    TDrawObjectArray parts;
    polyline.Explode(parts);
    ASSERT_EQ(parts.size(), 3u);
    auto* arc = dynamic_cast<TCADArc*>(parts[0].get());
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->PointCount(), 3);
    ExpectPointNear(arc->GetPoint(0), {0, 0, 0});
    ExpectPointNear(arc->GetPoint(1), {1, -1, 0});
    ExpectPointNear(arc->GetPoint(2), {2, 0, 0});
    auto* line = dynamic_cast<TCADLine*>(parts[1].get());
    ASSERT_NE(line, nullptr);
    ExpectPointNear(line->GetEndPoint(), {2, 3, 0});
    // The closing arc from (2,3) to (0,0), bulge 0.5: its middle lies a
    // quarter of the chord (-2,-3) to the right of the chord's midpoint.
    auto* closing = dynamic_cast<TCADArc*>(parts[2].get());
    ASSERT_NE(closing, nullptr);
    ExpectPointNear(closing->GetPoint(1), {1 - 0.75, 1.5 + 0.5, 0});
    for (const auto& part : parts) {
        EXPECT_EQ(part->GetLayer(), &layer);
        EXPECT_EQ(part->color, Red);
        EXPECT_EQ(part->lineWidth, 35);
        EXPECT_EQ(part->lineType, ltDashed);
        EXPECT_EQ(part->ltScale, 2.0);
        EXPECT_EQ(part->customLt, "FENCE");
        EXPECT_EQ(part->thickness, 0.0);
    }
}

TEST(PolylineEntity, ExplodeOfSpecialCases)
{
    TDrawObjectArray parts;
    MakePolyline({{0, 0, 0}, {2, 0, 0}}, {}, true)->Explode(parts);
    EXPECT_EQ(parts.size(), 1u); // not a closed curve: no closing line
    MakePolyline({{0, 0, 0}})->Explode(parts);
    EXPECT_TRUE(parts.empty());
    MakePolyline({{1, 1, 0}, {1, 1, 0}}, {1.0})->Explode(parts);
    EXPECT_TRUE(parts.empty()); // an arc without a chord

    auto splineOwned = MakePolyline({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    TCADPolyline& spline = *splineOwned;
    spline.SplineFlag = true;
    spline.SplineSteps = 4;
    spline.Explode(parts);
    ASSERT_EQ(parts.size(), 4u);
    ExpectPointNear(dynamic_cast<TCADLine&>(*parts[2]).GetStartPoint(), {1, 1, 0});

    // An arc about (0,0,-1) comes out in world coordinates with that normal.
    auto belowOwned = MakePolyline({{0, 0, 0}, {-2, 0, 0}}, {1.0});
    TCADPolyline& below = *belowOwned;
    below.SetNormal({0, 0, -1});
    below.Explode(parts);
    ASSERT_EQ(parts.size(), 1u);
    auto& arc = dynamic_cast<TCADArc&>(*parts[0]);
    ExpectPointNear(arc.GetPoint(1), {-1, -1, 0});
    ExpectPointNear(arc.Normal, {0, 0, -1});
}

// ---- Spline fit and curve fit ------------------------------------------------------------------

TEST(PolylineEntity, SplineFitIsMeasuredAlongTheCurve)
{
    auto polylineOwned = MakePolyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SplineFlag = true;
    EXPECT_EQ(polyline.GetSplineFitPoints().size(), 81u);
    EXPECT_EQ(polyline.GetSplineFitVertices().size(), 80u);
    TPoint3DArray outline;
    polyline.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 81u);
    double length = 0.0;
    for (size_t i = 1; i < outline.size(); ++i)
        length += Distance2D(outline[i - 1], outline[i]);
    EXPECT_NEAR(polyline.GetLength(), length, 1e-12);
    // The curve runs inside the square, round its middle.
    EXPECT_GT(polyline.GetArea(), 2.0);
    EXPECT_LT(polyline.GetArea(), 4.0);

    // Two vertices are never a closed curve.
    auto pairOwned = MakePolyline({{0, 0, 0}, {3, 4, 0}}, {}, true);
    pairOwned->SplineFlag = true;
    EXPECT_EQ(pairOwned->GetSplineFitPoints().size(), 2u);
    EXPECT_DOUBLE_EQ(pairOwned->GetLength(), 5.0);
    EXPECT_EQ(pairOwned->GetArea(), 0.0);
    EXPECT_EQ(TCADPolyline::SplineStepsFromFitCount(41, 5, false, 6, 20), 20);
}

TEST(PolylineEntity, CurveFitPutsBiarcsThroughTheVertices)
{
    // The three points lie on the circle about (2,0) of radius 2: the fit is
    // that half circle in four eighths, clockwise.
    auto polylineOwned = MakePolyline({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}});
    TCADPolyline& polyline = *polylineOwned;
    polyline.SplineFlag = true;
    polyline.ApplyCurveFit();
    ASSERT_EQ(polyline.PointCount(), 5);
    EXPECT_TRUE(polyline.CurveFit);
    EXPECT_FALSE(polyline.SplineFlag);
    ExpectPointNear(polyline.GetPoint(1), {2 - std::sqrt(2.0), std::sqrt(2.0), 0});
    ExpectPointNear(polyline.GetPoint(2), {2, 2, 0});
    ExpectPointNear(polyline.GetPoint(3), {2 + std::sqrt(2.0), std::sqrt(2.0), 0});
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(polyline.GetBulge(i), -std::tan(Pi / 16), 1e-12) << i;
    EXPECT_EQ(polyline.GetBulge(4), 0.0);
    EXPECT_NEAR(polyline.GetLength(), 2 * Pi, 1e-12);

    // A second fit starts again from the three fitted vertices.
    polyline.ApplyCurveFit();
    EXPECT_EQ(polyline.PointCount(), 5);
    ExpectPointNear(polyline.GetPoint(1), {2 - std::sqrt(2.0), std::sqrt(2.0), 0});
}

TEST(PolylineEntity, CurveFitOfAClosedPolylineDoublesItsVertices)
{
    auto polylineOwned = MakePolyline({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, {}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.ApplyCurveFit();
    ASSERT_EQ(polyline.PointCount(), 8);
    // The tangents of the unit circle give the unit circle itself.
    ExpectPointNear(polyline.GetPoint(1), {std::sqrt(0.5), std::sqrt(0.5), 0});
    ExpectPointNear(polyline.GetPoint(7), {std::sqrt(0.5), -std::sqrt(0.5), 0});
    EXPECT_NEAR(polyline.GetBulge(7), std::tan(Pi / 16), 1e-12);
    EXPECT_NEAR(polyline.GetLength(), 2 * Pi, 1e-12);
    EXPECT_NEAR(polyline.GetArea(), Pi, 1e-12);
}

TEST(PolylineEntity, CurveFitOfCollinearVerticesOnlyStraightens)
{
    auto polylineOwned = MakePolyline({{0, 0, 0}, {1, 1, 0}, {3, 3, 0}}, {0.5, -0.5});
    TCADPolyline& polyline = *polylineOwned;
    polyline.SplineFlag = true;
    polyline.ApplyCurveFit();
    EXPECT_EQ(polyline.PointCount(), 3);
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0, 0, 0}));
    EXPECT_FALSE(polyline.CurveFit);
    EXPECT_FALSE(polyline.SplineFlag);
}

TEST(PolylineEntity, StoredTangentOverridesTheEstimateOnBothSpans)
{
    const TPoint3DArray points{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}};
    auto polylineOwned = MakePolyline(points);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetVertexTangent(1, Pi / 4);
    polyline.ApplyCurveFit();
    ASSERT_EQ(polyline.PointCount(), 5);
    EXPECT_EQ(polyline.GetTangent(2), Pi / 4);
    EXPECT_TRUE(std::isnan(polyline.GetTangent(1)));

    TPoint3D junction;
    double first = 0, second = 0;
    FitBiarc(points[0], points[1], Pi / 2, Pi / 4, junction, first, second);
    ExpectPointNear(polyline.GetPoint(1), junction);
    EXPECT_DOUBLE_EQ(polyline.GetBulge(0), first);
    EXPECT_DOUBLE_EQ(polyline.GetBulge(1), second);
    FitBiarc(points[1], points[2], Pi / 4, -Pi / 2, junction, first, second);
    ExpectPointNear(polyline.GetPoint(3), junction);
    EXPECT_DOUBLE_EQ(polyline.GetBulge(2), first);
    EXPECT_DOUBLE_EQ(polyline.GetBulge(3), second);
}

TEST(PolylineEntity, DecurveRestoresTheFittedVerticesWithTheirWidthsAndTangents)
{
    const TPoint3DArray points{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 1, 0}};
    auto polylineOwned = MakePolyline(points);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SetVertexWidths(0, 1.0, 3.0);
    polyline.SetVertexWidths(1, 0.5, 0.5);
    polyline.SetVertexTangent(2, 0.25);
    polyline.ApplyCurveFit();
    ASSERT_EQ(polyline.PointCount(), 7);
    // The junction takes the mean width.
    EXPECT_EQ(polyline.StartWidths, (std::vector<double>{1, 2, 0.5, 0.5, 0, 0, 0}));
    EXPECT_EQ(polyline.EndWidths, (std::vector<double>{2, 3, 0.5, 0.5, 0, 0, 0}));

    polyline.Decurve();
    ASSERT_EQ(polyline.PointCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        ExpectPointNear(polyline.GetPoint(i), points[static_cast<size_t>(i)]);
    EXPECT_EQ(polyline.StartWidths, (std::vector<double>{1, 0.5, 0, 0}));
    EXPECT_EQ(polyline.EndWidths, (std::vector<double>{3, 0.5, 0, 0}));
    EXPECT_EQ(polyline.GetTangent(2), 0.25);
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_FALSE(polyline.CurveFit);
}

TEST(PolylineEntity, DecurveWithoutAFitStraightensTheArcs)
{
    auto polylineOwned = MakePolyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, {1.0, -0.5});
    TCADPolyline& polyline = *polylineOwned;
    polyline.SplineFlag = true;
    polyline.Decurve();
    EXPECT_EQ(polyline.PointCount(), 3);
    EXPECT_EQ(polyline.Bulges, (std::vector<double>{0, 0, 0}));
    EXPECT_FALSE(polyline.SplineFlag);
    ExpectPointNear(polyline.Bounds.Min, {0, 0, 0});
}

// ---- Clone, snapshot, registry -------------------------------------------------------------

TEST(PolylineEntity, CloneCopiesEverythingButLinetypeGenerationAndIsIndependent)
{
    auto polylineOwned = MakePolyline(Square, {0.5}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SplineSteps = 8;
    polyline.SplineType = 5;
    polyline.ShowPoints = true;
    polyline.LinetypeGeneration = true;
    polyline.Elevation = 1.5;
    polyline.Normal = {0, 0, -1};
    polyline.SetVertexWidths(1, 0.2, 0.3);
    polyline.SetVertexTangent(2, 0.7);
    polyline.CurveFit = true;
    polyline.Heavy = true;
    polyline.color = Red;
    polyline.handle = "3C";

    const auto copy = polyline.Clone();
    auto& clone = dynamic_cast<TCADPolyline&>(*copy);
    EXPECT_TRUE(clone.Closed);
    EXPECT_EQ(clone.SplineSteps, 8);
    EXPECT_EQ(clone.SplineType, 5);
    EXPECT_TRUE(clone.ShowPoints);
    EXPECT_FALSE(clone.LinetypeGeneration);
    EXPECT_EQ(clone.Elevation, 1.5);
    ExpectPointNear(clone.Normal, {0, 0, -1});
    EXPECT_EQ(clone.Points.size(), 4u);
    EXPECT_EQ(clone.Bulges, polyline.Bulges);
    EXPECT_EQ(clone.EndWidths, polyline.EndWidths);
    EXPECT_EQ(clone.GetTangent(2), 0.7);
    EXPECT_TRUE(clone.CurveFit);
    EXPECT_TRUE(clone.Heavy);
    EXPECT_EQ(clone.color, Red);
    EXPECT_TRUE(clone.handle.empty());

    clone.SetBulge(0, -1.0);
    clone.Move({10, 0, 0});
    EXPECT_EQ(polyline.GetBulge(0), 0.5);
    ExpectPointNear(polyline.GetPoint(0), {0, 0, 0});
}

TEST(PolylineEntity, SnapshotRestoresEveryFieldAndRefusesATruncatedOne)
{
    auto polylineOwned = MakePolyline(Square, {0.5, 0, -0.25, 0}, true);
    TCADPolyline& polyline = *polylineOwned;
    polyline.SplineFlag = true;
    polyline.SplineSteps = 7;
    polyline.SplineType = 5;
    polyline.Elevation = 3.0;
    polyline.SetVertexWidths(1, 0.2, 0.3);
    polyline.SetVertexTangent(2, 0.7);
    polyline.CurveFit = true;
    polyline.Heavy = true;
    polyline.Normal = {0, 1, 0};
    std::stringstream snapshot;
    polyline.SaveState(snapshot);

    TCADPolyline other(nullptr);
    other.AddVertex({9, 9, 9});
    other.LoadState(snapshot);
    EXPECT_EQ(other.Points.size(), 4u);
    EXPECT_TRUE(other.Closed);
    EXPECT_TRUE(other.SplineFlag);
    EXPECT_EQ(other.SplineSteps, 7);
    EXPECT_EQ(other.SplineType, 5);
    EXPECT_EQ(other.Elevation, 3.0);
    EXPECT_EQ(other.Bulges, polyline.Bulges);
    EXPECT_EQ(other.StartWidths, polyline.StartWidths);
    EXPECT_EQ(other.EndWidths, polyline.EndWidths);
    EXPECT_TRUE(other.CurveFit);
    EXPECT_EQ(other.Tangents.size(), 4u);
    EXPECT_EQ(other.GetTangent(2), 0.7);
    EXPECT_TRUE(other.Heavy);
    ExpectPointNear(other.Normal, {0, 1, 0});

    const std::string bytes = snapshot.str();
    std::stringstream cut(bytes.substr(0, bytes.size() - 10));
    auto unchangedOwned = MakePolyline({{1, 1, 0}, {2, 2, 0}});
    TCADPolyline& unchanged = *unchangedOwned;
    EXPECT_THROW(unchanged.LoadState(cut), EReadError);
    EXPECT_EQ(unchanged.PointCount(), 2);
    ExpectPointNear(unchanged.GetPoint(1), {2, 2, 0});
    EXPECT_FALSE(unchanged.Closed);
}

TEST(PolylineEntity, SnapshotRefusesASplineStepCountOutOfRange)
{
    auto polyline = MakePolyline(Square, {}, true);
    polyline->SplineFlag = true;
    // The step count follows the closed and spline flags.
    constexpr size_t StepsOffset = 2;
    for (const int32_t steps : {std::numeric_limits<int32_t>::max(), MaxSplineStepsPerSpan + 1, 0, -3}) {
        SCOPED_TRACE(steps);
        std::stringstream damaged(test::SnapshotWithOwnInt32(*polyline, StepsOffset, steps));
        auto target = MakePolyline({{1, 1, 0}, {2, 2, 0}});
        EXPECT_THROW(target->LoadState(damaged), EReadError);
        EXPECT_EQ(target->PointCount(), 2);
        EXPECT_EQ(target->SplineSteps, 20);
    }
    std::stringstream finest(test::SnapshotWithOwnInt32(*polyline, StepsOffset, MaxSplineStepsPerSpan));
    TCADPolyline target(nullptr);
    target.LoadState(finest);
    EXPECT_EQ(target.SplineSteps, MaxSplineStepsPerSpan);
}

TEST(PolylineEntity, SnapshotBoundsFollowTheRestoredArcs)
{
    auto arcOwned = MakePolyline({{0, 0, 0}, {2, 0, 0}}, {1.0});
    TCADPolyline& arc = *arcOwned;
    std::stringstream snapshot;
    arc.SaveState(snapshot);
    TCADPolyline other(nullptr);
    other.LoadState(snapshot);
    EXPECT_NEAR(other.Bounds.Min.y, -1.0, 1e-9);
}

TEST(PolylineEntity, RegistryBuildsAnEmptyPolylineWithTheDefaults)
{
    const auto made = CreateEntityByTypeName("polyline", nullptr);
    auto* polyline = dynamic_cast<TCADPolyline*>(made.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->PointCount(), 0);
    EXPECT_EQ(polyline->SplineSteps, 20);
    EXPECT_EQ(polyline->SplineType, 6);
    ExpectPointNear(polyline->Normal, {0, 0, 1});
    EXPECT_FALSE(polyline->HitTestInterior({0, 0, 0}));

    TPoint3D normal;
    TPoint3DArray profile;
    polyline->AddVertex({1, 2, 3});
    ASSERT_TRUE(polyline->GetExtrusionProfile(normal, profile));
    ASSERT_EQ(profile.size(), 1u);
    ExpectPointNear(normal, {0, 0, 1});
}

} // namespace
} // namespace ordax
