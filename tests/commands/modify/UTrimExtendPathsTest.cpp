// Objects as paths of trim-and-extend pieces, the parameter nearest to a
// point, and the polyline helpers the draw commands share.

#include "commands/modify/UTrimExtendPaths.h"

#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADXLine.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace ordax {
namespace {

using test::ExpectPointNear;

std::unique_ptr<TCADPolyline> MakePolyline(std::initializer_list<TPoint3D> vertices, bool closed)
{
    auto polyline = std::make_unique<TCADPolyline>(nullptr);
    for (const TPoint3D& p : vertices)
        polyline->AddVertex(p);
    polyline->Closed = closed;
    return polyline;
}

TEST(TrimExtendPaths, ALineSeenEndOnHasNoPath)
{
    TTEPath path;
    const TCADLine endOn(nullptr, {1, 1, 0}, {1, 1, 5});
    EXPECT_FALSE(BuildTEPath(&endOn, TUcsFrame{}, false, path));
    const TCADLine line(nullptr, {1, 1, 0}, {4, 5, 0});
    ASSERT_TRUE(BuildTEPath(&line, TUcsFrame{}, false, path));
    EXPECT_EQ(path.Kind, tekLine);
    EXPECT_FALSE(BuildTEPath(nullptr, TUcsFrame{}, false, path));
}

TEST(TrimExtendPaths, AnArcTiltedAgainstTheFrameBecomesChords)
{
    TCADArc arc(nullptr);
    arc.AddPoint({0, 1, 0});
    arc.AddPoint({0, 0, 1});
    arc.AddPoint({0, -1, 0});
    arc.SetNormal({1, 0, 0});
    TTEPath path;
    ASSERT_TRUE(BuildTEPath(&arc, TUcsFrame{}, false, path));
    EXPECT_EQ(path.Kind, tekChords);
    EXPECT_FALSE(path.Prims.empty());
}

TEST(TrimExtendPaths, APolylineSeenFromBelowHasItsBulgesReversed)
{
    for (const double normalZ : {1.0, -1.0}) {
        SCOPED_TRACE(normalZ);
        const auto polylineOwner = MakePolyline({{0, 0, 0}, {2, 0, 0}}, false);
        TCADPolyline& polyline = *polylineOwner;
        polyline.SetBulge(0, 1.0);
        polyline.SetNormal({0, 0, normalZ});
        TTEPath path;
        ASSERT_TRUE(BuildTEPath(&polyline, TUcsFrame{}, false, path));
        ASSERT_EQ(path.Kind, tekPolyline);
        ASSERT_EQ(path.Prims.size(), 1u);
        ExpectPointNear(PrimPointAt(path.Prims[0], 0.5), {1, -normalZ, 0}, 1e-12);
    }
}

TEST(TrimExtendPaths, SplinesAreSampledWithBetween32And4000Chords)
{
    for (const int32_t steps : {1, 2000}) {
        SCOPED_TRACE(steps);
        TCADSpline spline(nullptr);
        spline.AddFitPoint({0, 0, 0});
        spline.AddFitPoint({4, 3, 0});
        spline.AddFitPoint({10, 0, 0});
        spline.AddFitPoint({14, 5, 0});
        spline.SetSteps(steps);
        TPoint3DArray outline;
        spline.GetOutlinePoints(outline);
        TTEPath path;
        ASSERT_TRUE(BuildTEPath(&spline, TUcsFrame{}, false, path));
        EXPECT_EQ(path.Kind, tekSpline);
        const int32_t expected = steps == 1 ? 32 : 4000;
        ASSERT_TRUE(steps == 1 ? outline.size() < 33 : outline.size() > 4001) << outline.size();
        EXPECT_EQ(static_cast<int32_t>(path.Prims.size()), expected);
        EXPECT_EQ(path.Prims.front().Spline, &spline);
    }
}

TEST(TrimExtendPaths, NearestParametersHoldAtEndsThatDoNotRunOn)
{
    TTEPath path;
    const TCADLine line(nullptr, {0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(BuildTEPath(&line, TUcsFrame{}, false, path));
    EXPECT_EQ(NearestPathParam(path, {15, 1, 0}), 1.0);
    EXPECT_NEAR(NearestPathParam(path, {2.5, 1, 0}), 0.25, 1e-15);

    TCADXLine xline(nullptr, {0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(BuildTEPath(&xline, TUcsFrame{}, false, path));
    EXPECT_NEAR(NearestPathParam(path, {-5, 1, 0}), -5.0, 1e-12);
    xline.IsRay = true;
    ASSERT_TRUE(BuildTEPath(&xline, TUcsFrame{}, false, path));
    EXPECT_EQ(NearestPathParam(path, {-5, 1, 0}), 0.0);
    EXPECT_NEAR(NearestPathParam(path, {7, 1, 0}), 7.0, 1e-12);
}

TEST(TrimExtendPaths, PolylineSegmentCounts)
{
    const auto fitted = MakePolyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, false);
    fitted->SplineFlag = true;
    const auto square = MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    const auto open = MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
    const auto collapsed = MakePolyline({{3, 3, 0}, {3, 3, 0}}, false);
    EXPECT_EQ(PolylineSegmentCount(nullptr), 0);
    EXPECT_EQ(PolylineSegmentCount(fitted.get()), 0);
    EXPECT_EQ(PolylineSegmentCount(square.get()), 4);
    EXPECT_EQ(PolylineSegmentCount(open.get()), 2);
    EXPECT_EQ(PolylineSegmentCount(collapsed.get()), 0);
}

TEST(TrimExtendPaths, PolylineParameterAtAPoint)
{
    const auto open = MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
    TPoint3D nearest;
    EXPECT_NEAR(PolylineParamAtPoint(open.get(), {12, 5, 0}, nearest), 1.5, 1e-12);
    ExpectPointNear(nearest, {10, 5, 0}, 1e-12);
    EXPECT_EQ(PolylineParamAtPoint(nullptr, {12, 5, 0}, nearest), -1.0);
    ExpectPointNear(nearest, {12, 5, 0}, 0.0);
}

TEST(TrimExtendPaths, CopyingARangeAcrossTheClosingVertexCutsTheBulges)
{
    const auto square = MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    square->SetBulge(0, 0.5);
    square->SetBulge(3, 0.2);
    TCADPolyline piece(nullptr);
    ASSERT_TRUE(CopyPolylineRange(square.get(), 3.5, 4.5, &piece));
    ASSERT_EQ(piece.PointCount(), 3);
    EXPECT_FALSE(piece.Closed);
    // A bulge's arc stands b times half the chord off the chord's middle,
    // on the right of the way from the first vertex.
    ExpectPointNear(piece.GetPoint(0), {-1, 5, 0}, 1e-12);
    ExpectPointNear(piece.GetPoint(1), {0, 0, 0}, 1e-12);
    ExpectPointNear(piece.GetPoint(2), {5, -2.5, 0}, 1e-12);
    EXPECT_NEAR(piece.GetBulge(0), std::tan(std::atan(0.2) / 2.0), 1e-12);
    EXPECT_NEAR(piece.GetBulge(1), std::tan(std::atan(0.5) / 2.0), 1e-12);
    EXPECT_EQ(piece.GetBulge(2), 0.0);

    const auto untouched = MakePolyline({{7, 7, 0}, {8, 8, 0}}, false);
    EXPECT_FALSE(CopyPolylineRange(square.get(), 1.2, 1.2, untouched.get()));
    EXPECT_FALSE(CopyPolylineRange(square.get(), -1.0, 1.0, untouched.get()));
    EXPECT_FALSE(CopyPolylineRange(square.get(), 1.0, 8.5, untouched.get()));
    EXPECT_FALSE(CopyPolylineRange(square.get(), 1.0, 2.0, square.get()));
    EXPECT_FALSE(CopyPolylineRange(square.get(), std::nan(""), 2.0, untouched.get()));
    ExpectPointNear(untouched->GetPoint(0), {7, 7, 0}, 0.0);
    EXPECT_EQ(untouched->PointCount(), 2);
}

} // namespace
} // namespace ordax
