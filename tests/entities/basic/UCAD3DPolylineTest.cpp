#include "entities/basic/UCAD3DPolyline.h"

#include "core/text/UBatchSegments.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UPolylineFit.h"
#include "support/DXFTextLines.h"
#include "support/DepthRecordingContext.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"
#include "support/SnapshotTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::Seg;

constexpr TColor Red = 0x0000FF;

std::unique_ptr<TCAD3DPolyline> Polyline3D(std::initializer_list<TPoint3D> points, bool closed = false)
{
    auto polyline = std::make_unique<TCAD3DPolyline>(nullptr);
    for (const TPoint3D& p : points)
        polyline->AddPoint(p);
    polyline->Closed = closed;
    return polyline;
}

// The triangle (0,0,0) (3,0,0) (3,4,0): sides 3, 4 and 5.
std::unique_ptr<TCAD3DPolyline> Triangle(bool closed) { return Polyline3D({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, closed); }

// Four vertices of one cubic span.
std::unique_ptr<TCAD3DPolyline> SplineFit(bool closed = false)
{
    auto polyline = Polyline3D({{0, 0, 0}, {2, 4, 1}, {6, 4, 2}, {8, 0, 3}}, closed);
    polyline->SplineFlag = true;
    return polyline;
}

void ExpectSamePoints(const TPoint3DArray& actual, const TPoint3DArray& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectPointNear(actual[i], expected[i], 0.0);
}

// ---- Geometry ---------------------------------------------------------------------------

TEST(Polyline3DEntity, LengthRunsIn3DWithTheClosingSegment)
{
    EXPECT_DOUBLE_EQ(Polyline3D({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}})->GetLength(), 17.0);
    EXPECT_DOUBLE_EQ(Triangle(false)->GetLength(), 7.0);
    EXPECT_DOUBLE_EQ(Triangle(true)->GetLength(), 12.0);
    EXPECT_DOUBLE_EQ(Polyline3D({{0, 0, 0}, {0, 0, 2}}, true)->GetLength(), 2.0); // no way back

    // A spline fit measures its curve, which ends where it starts.
    auto fitted = Triangle(true);
    fitted->SplineFlag = true;
    const TPoint3DArray curve = fitted->GetSplineFitPoints();
    ASSERT_EQ(curve.size(), 61u);
    ExpectPointNear(curve.back(), curve.front());
    double along = 0.0;
    for (size_t i = 1; i < curve.size(); ++i)
        along += Distance3D(curve[i - 1], curve[i]);
    EXPECT_NEAR(fitted->GetLength(), along, 1e-12);
    EXPECT_LT(fitted->GetLength(), 12.0);
}

TEST(Polyline3DEntity, SplineFitFollowsTheSharedBSpline)
{
    const auto polyline = SplineFit();
    const TPoint3DArray points = polyline->GetSplineFitPoints();
    ASSERT_EQ(points.size(), 21u);
    ExpectPointNear(points.front(), {0, 0, 0});
    ExpectPointNear(points.back(), {8, 0, 3});
    // The Bezier middle (P0 + 3 P1 + 3 P2 + P3) / 8 in all three coordinates.
    ExpectPointNear(points[10], {4, 3, 1.5});
    TPoint3DArray outline;
    polyline->GetOutlinePoints(outline);
    EXPECT_EQ(outline.size(), 21u);
    EXPECT_EQ(polyline->GetSplineFitVertices().size(), 21u);

    auto closed = SplineFit(true);
    EXPECT_EQ(closed->GetSplineFitPoints().size(), 81u);
    EXPECT_EQ(closed->GetSplineFitVertices().size(), 80u);
}

TEST(Polyline3DEntity, EdgesAreTheRawVerticesAndStraightSegments)
{
    auto fitted = SplineFit(true);
    TPoint3DArray points;
    TInteger3Array edges;
    TColorArray colors{Red};
    ASSERT_TRUE(fitted->GetEdges(points, edges, colors));
    ExpectSamePoints(points, fitted->Points);
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[3][0], 3);
    EXPECT_EQ(edges[3][1], 0);
    EXPECT_TRUE(colors.empty());

    auto two = Polyline3D({{0, 0, 0}, {1, 0, 0}}, true);
    ASSERT_TRUE(two->GetEdges(points, edges, colors));
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0][1], 1);

    auto one = Polyline3D({{0, 0, 0}});
    EXPECT_FALSE(one->GetEdges(points, edges, colors));
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(edges.empty());
}

TEST(Polyline3DEntity, VerticesAreInsertedAfterTheIndexAndReversed)
{
    auto polyline = Triangle(false);
    polyline->InsertVertex(-1, {9, 9, 9});
    ASSERT_EQ(polyline->PointCount(), 4);
    ExpectPointNear(polyline->Points[3], {9, 9, 9});
    ExpectPointNear(polyline->Bounds.Max, {9, 9, 9});
    polyline->InsertVertex(0, {1, 1, 1});
    ExpectPointNear(polyline->Points[1], {1, 1, 1});
    ExpectPointNear(polyline->Points[2], {3, 0, 0});
    polyline->Reverse();
    ExpectPointNear(polyline->Points[0], {9, 9, 9});
    ExpectPointNear(polyline->Points[4], {0, 0, 0});
    polyline->SetVertices({{-1, 0, 0}, {1, 2, 0}});
    EXPECT_EQ(polyline->PointCount(), 2);
    ExpectPointNear(polyline->Bounds.Min, {-1, 0, 0});

    auto empty = Polyline3D({});
    empty->InsertVertex(3, {1, 2, 3});
    ASSERT_EQ(empty->PointCount(), 1);
}

// ---- Drawing --------------------------------------------------------------------------

TEST(Polyline3DEntity, EachSegmentDrawsAtItsOwnMeanDepth)
{
    TViewportParams vp = test::TenPixelView();
    vp.Use3DCamera = true; // plan camera: depth (z + 1) / 2
    auto polyline = Polyline3D({{1, 1, 0}, {5, 1, 0}, {5, 5, 1}}, true);
    test::TDepthRecordingContext rc;
    polyline->Draw(rc, vp);
    EXPECT_EQ(rc.Segments, (std::vector<test::TRecordedSegment>{Seg(10, 90, 50, 90), Seg(50, 90, 50, 50),
                                                                 Seg(50, 50, 10, 90)}));
    EXPECT_EQ(rc.LineDepths, (std::vector<float>{0.5f, 0.75f, 0.75f}));
    EXPECT_EQ(rc.Depth, 0.0f);

    auto two = Polyline3D({{1, 1, 0}, {5, 1, 0}}, true);
    test::TRecordingContext once;
    two->Draw(once, test::TenPixelView());
    EXPECT_EQ(once.Segments.size(), 1u);
}

TEST(Polyline3DEntity, SplineFitDrawsItsCurveAsOnePolyline)
{
    auto polyline = Polyline3D({{1, 1, 0}, {3, 7, 1}, {7, 7, 1}, {9, 1, 0}});
    polyline->SplineFlag = true;
    TViewportParams vp = test::TenPixelView();
    vp.Use3DCamera = true;
    test::TDepthRecordingContext rc;
    polyline->Draw(rc, vp);
    ASSERT_EQ(rc.Steps.size(), 21u);
    EXPECT_EQ(test::XY(rc.Steps.front().At), (std::pair<int32_t, int32_t>{10, 90}));
    EXPECT_EQ(test::XY(rc.Steps.back().At), (std::pair<int32_t, int32_t>{90, 90}));
    // Bezier middle (5, 5.5) at z 0.75.
    EXPECT_EQ(test::XY(rc.Steps[10].At), (std::pair<int32_t, int32_t>{50, 45}));
    // One depth for the whole curve: the mean of its points' depths.
    const float first = rc.LineDepths.front();
    EXPECT_TRUE(std::all_of(rc.LineDepths.begin(), rc.LineDepths.end(), [&](float d) { return d == first; }));
    EXPECT_GT(first, 0.5f);
    EXPECT_LT(first, 1.0f);
    EXPECT_EQ(rc.Depth, 0.0f);
}

// ---- Explode, copies, snapshots ---------------------------------------------------------------

TEST(Polyline3DEntity, ExplodesIntoLinesOfItsStyle)
{
    TLayer layer("Breaklines");
    auto polyline = Triangle(true);
    polyline->SetLayer(&layer);
    polyline->color = Red;
    polyline->lineWidth = 35;
    polyline->lineType = ltCenter;
    polyline->SetLinetypeScale(0.5);
    polyline->customLt = "EDGE";
    TDrawObjectArray parts;
    polyline->Explode(parts);
    ASSERT_EQ(parts.size(), 3u);
    auto* closing = dynamic_cast<TCADLine*>(parts[2].get());
    ASSERT_NE(closing, nullptr);
    ExpectPointNear(closing->GetStartPoint(), {3, 4, 0});
    ExpectPointNear(closing->GetEndPoint(), {0, 0, 0});
    EXPECT_EQ(closing->GetLayer(), &layer);
    EXPECT_EQ(closing->color, Red);
    EXPECT_EQ(closing->lineWidth, 35);
    EXPECT_EQ(closing->lineType, ltCenter);
    EXPECT_EQ(closing->ltScale, 0.5);
    EXPECT_EQ(closing->customLt, "EDGE");

    // A closed spline fit ends at its start: no line of length 0 is added.
    polyline->SplineFlag = true;
    polyline->Explode(parts);
    ASSERT_EQ(parts.size(), 60u);
    for (const auto& part : parts)
        EXPECT_GT(dynamic_cast<TCADLine&>(*part).GetLength(), 0.0);
}

TEST(Polyline3DEntity, CloneAndSnapshotKeepTheFitSettings)
{
    auto polyline = SplineFit(true);
    polyline->SplineSteps = 7;
    polyline->SplineType = 5;
    const auto copy = polyline->Clone();
    auto& clone = dynamic_cast<TCAD3DPolyline&>(*copy);
    EXPECT_TRUE(clone.Closed);
    EXPECT_TRUE(clone.SplineFlag);
    EXPECT_EQ(clone.SplineSteps, 7);
    EXPECT_EQ(clone.SplineType, 5);
    ExpectSamePoints(clone.Points, polyline->Points);
    clone.Move({1, 0, 0});
    ExpectPointNear(polyline->Points[0], ZeroPoint);

    std::stringstream saved;
    polyline->SaveState(saved);
    polyline->Closed = false;
    polyline->SplineFlag = false;
    polyline->SplineSteps = 20;
    polyline->SplineType = 6;
    polyline->Move({0, 0, 5});
    saved.seekg(0);
    polyline->LoadState(saved);
    EXPECT_TRUE(polyline->Closed);
    EXPECT_TRUE(polyline->SplineFlag);
    EXPECT_EQ(polyline->SplineSteps, 7);
    EXPECT_EQ(polyline->SplineType, 5);
    ExpectPointNear(polyline->Points[3], {8, 0, 3});

    std::string bytes = saved.str();
    bytes.resize(bytes.size() - 2);
    std::stringstream cut(bytes);
    polyline->Move({1, 0, 0});
    EXPECT_THROW(polyline->LoadState(cut), EReadError);
    ExpectPointNear(polyline->Points[0], {1, 0, 0});
}

TEST(Polyline3DEntity, SnapshotRefusesASplineStepCountOutOfRange)
{
    auto polyline = SplineFit(true);
    // The step count follows the closed and spline flags.
    constexpr size_t StepsOffset = 2;
    for (const int32_t steps : {std::numeric_limits<int32_t>::max(), MaxSplineStepsPerSpan + 1, 0}) {
        SCOPED_TRACE(steps);
        std::stringstream damaged(test::SnapshotWithOwnInt32(*polyline, StepsOffset, steps));
        auto target = SplineFit(false);
        target->SplineSteps = 9;
        EXPECT_THROW(target->LoadState(damaged), EReadError);
        EXPECT_EQ(target->SplineSteps, 9);
        EXPECT_FALSE(target->Closed);
    }
}

TEST(Polyline3DEntity, RegistryAndBatchSegments)
{
    const auto made = CreateEntityByTypeName("3D Polyline", nullptr);
    ASSERT_NE(dynamic_cast<TCAD3DPolyline*>(made.get()), nullptr);
    EXPECT_EQ(made->GetTypeName(), "3D Polyline");

    TBatchSegmentArray segments;
    auto closed = Triangle(true);
    closed->color = Red;
    ASSERT_TRUE(GetObjectSegments(closed.get(), segments));
    ASSERT_EQ(segments.size(), 3u);
    ExpectPointNear(segments[2].P1, {3, 4, 0});
    ExpectPointNear(segments[2].P2, {0, 0, 0});
    EXPECT_EQ(segments[2].Color, Red);

    closed->SplineFlag = true;
    ASSERT_TRUE(GetObjectSegments(closed.get(), segments));
    EXPECT_EQ(segments.size(), 60u);
    EXPECT_FALSE(GetObjectSegments(Polyline3D({{0, 0, 0}}).get(), segments));
}

// ---- DXF --------------------------------------------------------------------------------------

std::vector<std::string> WrittenLines(TCAD3DPolyline& polyline)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x6F);
    polyline.WriteDXF(writer);
    polyline.WriteDXFXData(writer); // as the writer's entity loop does
    return test::DXFTextLines(out.str());
}

TEST(Polyline3DEntity, RecordSetCarriesItsExtendedDataAfterTheHeader)
{
    auto polyline = Polyline3D({{0, 0, 0}, {1, 2, 3}});
    polyline->handle = "60";
    polyline->color = Red;
    polyline->AddXData(1001, "SURVEY");
    polyline->AddXData(1000, "id7");
    const std::vector<std::string> expected = {
        "  0", "POLYLINE", "  5", "60", "330", "1F", "100", "AcDbEntity", "  8", "0", " 62", "1", "420", "16711680",
        "100", "AcDb3dPolyline", " 66", "1", " 10", "0", " 20", "0", " 30", "0", " 70", "8",
        "1001", "SURVEY", "1000", "id7",
        "  0", "VERTEX", "  5", "70", "330", "60", "100", "AcDbEntity", "  8", "0", "100", "AcDbVertex",
        "100", "AcDb3dPolylineVertex", " 10", "0", " 20", "0", " 30", "0", " 70", "32",
        "  0", "VERTEX", "  5", "71", "330", "60", "100", "AcDbEntity", "  8", "0", "100", "AcDbVertex",
        "100", "AcDb3dPolylineVertex", " 10", "1", " 20", "2", " 30", "3", " 70", "32",
        "  0", "SEQEND", "  5", "72", "330", "60", "100", "AcDbEntity", "  8", "0"};
    EXPECT_EQ(WrittenLines(*polyline), expected);
}

// The value of every group with the code, in order.
std::vector<std::string> Values(const std::vector<std::string>& lines, const std::string& code)
{
    std::vector<std::string> values;
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i] == code)
            values.push_back(lines[i + 1]);
    return values;
}

TEST(Polyline3DEntity, SplineFitWritesFrameAndFittedVertices)
{
    auto polyline = SplineFit();
    polyline->handle = "0"; // takes a fresh handle, which its vertices name
    const std::vector<std::string> lines = WrittenLines(*polyline);
    EXPECT_EQ(lines[3], "70");
    EXPECT_EQ(Values(lines, " 75"), (std::vector<std::string>{"6"}));
    const std::vector<std::string> flags = Values(lines, " 70");
    ASSERT_EQ(flags.size(), 26u); // header and 25 vertices
    EXPECT_EQ(flags[0], "12");
    std::vector<std::string> vertexFlags{"48"};
    vertexFlags.insert(vertexFlags.end(), 21, "40");
    vertexFlags.insert(vertexFlags.end(), 3, "48");
    EXPECT_EQ(std::vector<std::string>(flags.begin() + 1, flags.end()), vertexFlags);
    const std::vector<std::string> owners = Values(lines, "330");
    EXPECT_EQ(std::count(owners.begin(), owners.end(), "70"), 26); // 25 vertices and the SEQEND
    EXPECT_EQ(polyline->handle, "0");

    polyline->SplineType = 5;
    EXPECT_EQ(Values(WrittenLines(*polyline), " 75"), (std::vector<std::string>{"5"}));
}

TEST(Polyline3DEntity, ClosedTwoVertexPolylineIsFlaggedClosedButWritesTwoVertices)
{
    auto polyline = Polyline3D({{0, 0, 0}, {1, 0, 0}}, true);
    polyline->handle = "61";
    const std::vector<std::string> lines = WrittenLines(*polyline);
    EXPECT_EQ(Values(lines, " 70"), (std::vector<std::string>{"9", "32", "32"}));
    EXPECT_TRUE(Values(lines, " 75").empty());
    EXPECT_TRUE(WrittenLines(*Polyline3D({{0, 0, 0}})).empty());
}

} // namespace
} // namespace ordax
