#include "core/model/UCurveSampling.h"

#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"
#include "support/ConcreteEntity.h"
#include "support/GeometryExpect.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace ordax;
using test::ExpectPointNear;

namespace {

constexpr double Tol = 1e-9;
constexpr double Pi = std::numbers::pi;

using TLine = test::TConcrete<TCADLine>;
using TCircle = test::TConcrete<TCADCircle>;
using TArc = test::TConcrete<TCADArc>;
using TPolyline = test::TConcrete<TCADPolyline>;
using TSpline = test::TConcrete<TCADSpline>;
using TEllipse = test::TConcrete<TCADEllipse>;

std::unique_ptr<TArc> ArcThrough(std::initializer_list<TPoint3D> points)
{
    auto arc = std::make_unique<TArc>(nullptr);
    for (const TPoint3D& p : points)
        arc->AddPoint(p);
    return arc;
}

std::unique_ptr<TPolyline> Polyline(std::initializer_list<TPoint3D> vertices, std::vector<double> bulges = {},
                                    bool closed = false)
{
    auto p = std::make_unique<TPolyline>(nullptr);
    for (const TPoint3D& v : vertices)
        p->AddPoint(v);
    p->Bulges = std::move(bulges);
    p->Closed = closed;
    return p;
}

TEST(UCurveSamplingTest, ArcSweepAndBulgeFollowTheMiddlePoint)
{
    bool ccw;
    EXPECT_NEAR(ArcSweepThroughPoint({1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, ccw), Pi, Tol);
    EXPECT_TRUE(ccw);
    EXPECT_NEAR(ArcSweepThroughPoint({1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 0}, ccw), Pi, Tol);
    EXPECT_FALSE(ccw);
    EXPECT_NEAR(ArcSweepThroughPoint({1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 0}, ccw), 1.5 * Pi, Tol);
    EXPECT_TRUE(ccw);

    const auto upper = ArcThrough({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    const auto lower = ArcThrough({{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}});
    const auto major = ArcThrough({{1, 0, 0}, {-1, 0, 0}, {0, -1, 0}});
    EXPECT_NEAR(ArcEntityBulge(upper.get()), 1, Tol);
    EXPECT_NEAR(ArcEntityBulge(lower.get()), -1, Tol);
    EXPECT_NEAR(ArcEntityBulge(major.get()), std::tan(3 * Pi / 8), Tol);
    EXPECT_EQ(ArcEntityBulge(ArcThrough({{1, 0, 0}, {0, 1, 0}}).get()), 0.0);
    EXPECT_EQ(ArcEntityBulge(nullptr), 0.0);
}

TEST(UCurveSamplingTest, ChainsOfEachEntityKind)
{
    TCurveSegs segs;
    const TLine line(nullptr, {0, 0, 0}, {3, 4, 0});
    ASSERT_TRUE(BuildCurveSegments(&line, segs));
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].Bulge, 0.0);
    EXPECT_NEAR(segs[0].Length, 5, Tol);

    const TCircle circle(nullptr, {3, 4, 2}, 1);
    ASSERT_TRUE(BuildCurveSegments(&circle, segs));
    ASSERT_EQ(segs.size(), 2u);
    ExpectPointNear(segs[0].Start, {4, 4, 2});
    ExpectPointNear(segs[0].End, {2, 4, 2});
    ExpectPointNear(segs[1].End, {4, 4, 2});
    EXPECT_EQ(segs[1].Bulge, 1.0);
    EXPECT_NEAR(segs[0].Length, Pi, Tol);

    const auto arc = ArcThrough({{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}});
    ASSERT_TRUE(BuildCurveSegments(arc.get(), segs));
    ASSERT_EQ(segs.size(), 1u);
    ExpectPointNear(segs[0].End, {-1, 0, 0});
    EXPECT_NEAR(segs[0].Bulge, -1, Tol);

    // A closed polyline's last segment takes the last vertex's bulge.
    const auto square = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 0, 1}, true);
    ASSERT_TRUE(BuildCurveSegments(square.get(), segs));
    ASSERT_EQ(segs.size(), 4u);
    ExpectPointNear(segs[3].Start, {0, 1, 0});
    ExpectPointNear(segs[3].End, {0, 0, 0});
    EXPECT_NEAR(segs[3].Length, Pi / 2, Tol);

    // Other entities go by their outline, straight.
    const test::TTestEntity other{{0, 0, 0}, {3, 4, 0}, {3, 0, 0}};
    ASSERT_TRUE(BuildCurveSegments(&other, segs));
    EXPECT_EQ(segs.size(), 2u);

    const TLine shortLine(nullptr);
    const auto shortArc = ArcThrough({{0, 0, 0}, {1, 0, 0}});
    const test::TTestEntity lonely{{1, 1, 0}};
    for (const TDrawObject* e : {static_cast<const TDrawObject*>(&shortLine), static_cast<const TDrawObject*>(shortArc.get()),
                                 static_cast<const TDrawObject*>(&lonely), static_cast<const TDrawObject*>(nullptr)}) {
        segs.assign(3, TCurveSeg{});
        EXPECT_FALSE(BuildCurveSegments(e, segs));
        EXPECT_TRUE(segs.empty());
    }
}

TEST(UCurveSamplingTest, ObjectLengths)
{
    const TCircle circle(nullptr, {5, 5, 0}, 1);
    const auto square = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}, true);
    const auto openSquare = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const auto closedPair = Polyline({{0, 0, 0}, {2, 0, 0}}, {0, 1}, true);
    const auto onePoint = Polyline({{1, 1, 0}}, {}, true);
    const auto bulged = Polyline({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}}, {1});
    auto curveFit = Polyline({{0, 0, 0}, {2, 0, 0}}, {1});
    curveFit->CurveFit = true;
    const auto major = ArcThrough({{1, 0, 0}, {-1, 0, 0}, {0, -1, 0}});
    const test::TTestEntity other{{0, 0, 0}, {3, 4, 0}, {3, 0, 0}};
    const struct {
        const char* Name;
        const TDrawObject* Entity;
        double Length;
    } cases[] = {
        {"circle of radius 1", &circle, 2 * Pi},
        {"closed unit square", square.get(), 4},
        {"open unit square", openSquare.get(), 3},
        {"closed two-vertex polyline has no closing segment", closedPair.get(), 2},
        {"polyline with one vertex", onePoint.get(), 0},
        {"half circle then a straight", bulged.get(), Pi + 3},
        // 158 chords of the unit half circle.
        {"curve-fit polyline goes by its outline", curveFit.get(), 316 * std::sin(Pi / 316)},
        {"three-quarter arc", major.get(), 1.5 * Pi},
        {"outline of another entity", &other, 9},
        {"no entity", nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ObjectLength(c.Entity), c.Length, Tol) << c.Name;
}

TEST(UCurveSamplingTest, PointAtDistanceWalksTheChain)
{
    TPoint3D p, t;
    const TLine line(nullptr, {0, 0, 1}, {3, 4, 5});
    const double length = std::sqrt(41.0);
    ASSERT_TRUE(PointAtDistance(&line, length / 2, p, t));
    ExpectPointNear(p, {1.5, 2, 3});
    ExpectPointNear(t, {3 / length, 4 / length, 4 / length});
    ASSERT_TRUE(PointAtDistance(&line, 100, p, t)); // beyond the end
    ExpectPointNear(p, {3, 4, 5});
    ASSERT_TRUE(PointAtDistance(&line, -1, p, t));
    ExpectPointNear(p, {0, 0, 1});

    const TCircle circle(nullptr, {3, 4, 2}, 1);
    ASSERT_TRUE(PointAtDistance(&circle, Pi / 2, p, t));
    ExpectPointNear(p, {3, 5, 2});
    ExpectPointNear(t, {-1, 0, 0});
    ASSERT_TRUE(PointAtDistance(&circle, 1.5 * Pi, p, t)); // second half
    ExpectPointNear(p, {3, 3, 2});
    ExpectPointNear(t, {1, 0, 0});

    const auto lower = ArcThrough({{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}}); // clockwise
    ASSERT_TRUE(PointAtDistance(lower.get(), Pi / 2, p, t));
    ExpectPointNear(p, {0, -1, 0});
    ExpectPointNear(t, {-1, 0, 0});

    const auto bulged = Polyline({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}}, {1});
    ASSERT_TRUE(PointAtDistance(bulged.get(), Pi / 2, p, t));
    ExpectPointNear(p, {1, -1, 0});
    ExpectPointNear(t, {1, 0, 0});
    ASSERT_TRUE(PointAtDistance(bulged.get(), Pi + 1, p, t));
    ExpectPointNear(p, {2, 1, 0});
    ExpectPointNear(t, {0, 1, 0});

    const TLine point(nullptr, {2, 2, 0}, {2, 2, 0});
    EXPECT_FALSE(PointAtDistance(&point, 0, p, t));
    EXPECT_FALSE(PointAtDistance(&line, std::nan(""), p, t));
    EXPECT_FALSE(PointAtDistance(nullptr, 0, p, t));
    ExpectPointNear(p, {0, 0, 0}, 0);
}

TEST(UCurveSamplingTest, DistanceAtPointFindsTheNearestCurveLocation)
{
    double d = -1;
    const TLine line(nullptr, {0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(DistanceAtPoint(&line, {5, 3, 0}, d));
    EXPECT_NEAR(d, 5, Tol);
    ASSERT_TRUE(DistanceAtPoint(&line, {-4, 1, 0}, d));
    EXPECT_EQ(d, 0.0);

    const auto bulged = Polyline({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}}, {1});
    ASSERT_TRUE(DistanceAtPoint(bulged.get(), {2.5, 1.5, 0}, d));
    EXPECT_NEAR(d, Pi + 1.5, Tol);
    // On the arc the answer comes from its chords: close, not exact.
    ASSERT_TRUE(DistanceAtPoint(bulged.get(), {1, -1.5, 0}, d));
    EXPECT_NEAR(d, Pi / 2, 1e-3);

    const TCircle circle(nullptr, {0, 0, 0}, 2);
    ASSERT_TRUE(DistanceAtPoint(&circle, {0, -5, 0}, d));
    EXPECT_NEAR(d, 3 * Pi, 1e-3);

    // Equally near two places: the first along the curve wins.
    const auto vee = Polyline({{-1, 1, 0}, {0, 0, 0}, {1, 1, 0}});
    ASSERT_TRUE(DistanceAtPoint(vee.get(), {0, 5, 0}, d));
    EXPECT_NEAR(d, 0, Tol);

    EXPECT_FALSE(DistanceAtPoint(nullptr, {0, 0, 0}, d));
    EXPECT_EQ(d, 0.0);
}

TEST(UCurveSamplingTest, ClosedCurves)
{
    const TCircle circle(nullptr, {0, 0, 0}, 1);
    const TEllipse ellipse(nullptr);
    const auto closed = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}, true);
    const auto open = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    TSpline closedSpline(nullptr), openSpline(nullptr);
    closedSpline.Closed = true;
    const TLine line(nullptr, {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(CurveIsClosed(&circle));
    EXPECT_TRUE(CurveIsClosed(&ellipse));
    EXPECT_TRUE(CurveIsClosed(closed.get()));
    EXPECT_FALSE(CurveIsClosed(open.get()));
    EXPECT_TRUE(CurveIsClosed(&closedSpline));
    EXPECT_FALSE(CurveIsClosed(&openSpline));
    EXPECT_FALSE(CurveIsClosed(&line));
    EXPECT_FALSE(CurveIsClosed(nullptr));
}

} // namespace
