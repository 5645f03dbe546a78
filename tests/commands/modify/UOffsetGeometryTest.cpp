// Offsets of each kind of curve against hand-computed results, at the origin
// and at survey coordinates, with degenerate and non-finite input, and the
// distances of through points.

#include "commands/modify/UOffsetGeometry.h"

#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADXLine.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

const double QuarterBulge = std::tan(std::numbers::pi / 8.0);
const double NaN = std::numeric_limits<double>::quiet_NaN();

TPoint3D Shifted(const TPoint3D& p, const TPoint3D& by) { return AddPoints(p, by); }

std::unique_ptr<TDrawObject> Line(const TPoint3D& shift, TPoint3D a, TPoint3D b)
{
    return std::make_unique<TCADLine>(nullptr, Shifted(a, shift), Shifted(b, shift));
}

std::unique_ptr<TDrawObject> Polyline(const TPoint3D& shift, const std::vector<TPoint3D>& points,
                                      const std::vector<double>& bulges, bool closed)
{
    auto polyline = std::make_unique<TCADPolyline>(nullptr);
    TPoint3DArray moved;
    for (const TPoint3D& p : points)
        moved.push_back(Shifted(p, shift));
    polyline->SetVertices(moved);
    polyline->Closed = closed;
    for (size_t i = 0; i < bulges.size(); ++i)
        polyline->SetBulge(static_cast<int32_t>(i), bulges[i]);
    return polyline;
}

struct TOffsetCase {
    const char* Name;
    std::function<std::unique_ptr<TDrawObject>(const TPoint3D& shift)> Source;
    double Distance;
    TPoint3D Side;
    bool Made;
    std::vector<TPoint3D> Points; // relative to the shift
    double Radius;                // a circle's, else 0
    std::vector<double> Bulges;   // a polyline's, when given
};

std::string CaseName(const testing::TestParamInfo<TOffsetCase>& info) { return info.param.Name; }

class OffsetGeometryTest : public testing::TestWithParam<TOffsetCase> {};

TEST_P(OffsetGeometryTest, MatchesTheHandComputedOffsetAtTheOriginAndAtSurveyCoordinates)
{
    const TOffsetCase& c = GetParam();
    for (const TPoint3D shift : {TPoint3D{}, TPoint3D{3.5e6, 6.25e6, 0.0}}) {
        SCOPED_TRACE(shift.x);
        const double tol = shift.x == 0.0 ? 1e-9 : 1e-6;
        const std::unique_ptr<TDrawObject> source = c.Source(shift);
        const std::unique_ptr<TDrawObject> made = OffsetEntity(nullptr, *source, c.Distance, Shifted(c.Side, shift));
        ASSERT_EQ(made != nullptr, c.Made);
        if (!made)
            continue;
        EXPECT_EQ(typeid(*made), typeid(*source));
        ASSERT_EQ(made->PointCount(), static_cast<int32_t>(c.Points.size()));
        for (size_t i = 0; i < c.Points.size(); ++i)
            ExpectPointNear(made->GetPoint(static_cast<int32_t>(i)), Shifted(c.Points[i], shift), tol);
        if (const auto* circle = dynamic_cast<const TCADCircle*>(made.get())) {
            EXPECT_NEAR(circle->Radius, c.Radius, 1e-9);
        }
        if (const auto* polyline = dynamic_cast<const TCADPolyline*>(made.get())) {
            for (size_t i = 0; i < c.Bulges.size(); ++i)
                EXPECT_NEAR(polyline->GetBulge(static_cast<int32_t>(i)), c.Bulges[i], 1e-12) << i;
        }
    }
}

const auto LineAlongX = [](const TPoint3D& s) { return Line(s, {0, 0, 0}, {10, 0, 0}); };
const auto CircleOfFive = [](const TPoint3D& s) { return std::make_unique<TCADCircle>(nullptr, s, 5.0); };
const auto Rectangle10x4 = [](const TPoint3D& s) {
    return std::make_unique<TCADRectangle>(nullptr, Shifted({10, 4, 0}, s), s);
};

INSTANTIATE_TEST_SUITE_P(
    Kinds, OffsetGeometryTest,
    testing::Values(
        TOffsetCase{"LineLeft", LineAlongX, 2, {5, 5, 0}, true, {{0, 2, 0}, {10, 2, 0}}, 0, {}},
        TOffsetCase{"LineRight", LineAlongX, 2, {5, -5, 0}, true, {{0, -2, 0}, {10, -2, 0}}, 0, {}},
        TOffsetCase{"LineKeepsEachEndsZ",
                    [](const TPoint3D& s) { return Line(s, {0, 0, 1}, {0, 10, 3}); },
                    1, {5, 5, 0}, true, {{1, 0, 1}, {1, 10, 3}}, 0, {}},
        TOffsetCase{"LineOfNoLength", [](const TPoint3D& s) { return Line(s, {1, 1, 0}, {1, 1, 0}); }, 1,
                    {5, 5, 0}, false, {}, 0, {}},
        TOffsetCase{"CircleInwards", CircleOfFive, 2, {0, 0, 0}, true, {{0, 0, 0}}, 3, {}},
        TOffsetCase{"CircleOutwards", CircleOfFive, 2, {9, 0, 0}, true, {{0, 0, 0}}, 7, {}},
        TOffsetCase{"CircleInwardsBeyondItsCentre", CircleOfFive, 6, {0, 0, 0}, false, {}, 0, {}},
        TOffsetCase{"ArcInwards",
                    [](const TPoint3D& s) {
                        auto arc = std::make_unique<TCADArc>(nullptr);
                        for (const TPoint3D& p : {TPoint3D{5, 0, 0}, TPoint3D{0, 5, 0}, TPoint3D{-5, 0, 0}})
                            arc->AddPoint(Shifted(p, s));
                        return arc;
                    },
                    1, {0, 1, 0}, true, {{4, 0, 0}, {0, 4, 0}, {-4, 0, 0}}, 0, {}},
        TOffsetCase{"ConstructionLine",
                    [](const TPoint3D& s) {
                        return std::make_unique<TCADXLine>(nullptr, s, Shifted({1, 1, 0}, s));
                    },
                    std::sqrt(2.0), {0, 5, 0}, true,
                    {{-1, 1, 0}, {-1 + std::sqrt(0.5), 1 + std::sqrt(0.5), 0}}, 0, {}},
        TOffsetCase{"RectangleOutwards", Rectangle10x4, 1, {20, 20, 0}, true, {{-1, -1, 0}, {11, 5, 0}}, 0, {}},
        TOffsetCase{"RectangleInwards", Rectangle10x4, 1, {5, 2, 0}, true, {{1, 1, 0}, {9, 3, 0}}, 0, {}},
        TOffsetCase{"RectangleInwardsToNothing", Rectangle10x4, 2, {5, 2, 0}, false, {}, 0, {}},
        TOffsetCase{"OpenLGetsASharpOuterCorner",
                    [](const TPoint3D& s) { return Polyline(s, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {}, false); },
                    1, {5, -5, 0}, true, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}, 0, {0, 0, 0}},
        TOffsetCase{"ClosedSquareRepeatsItsFirstCorner",
                    [](const TPoint3D& s) {
                        return Polyline(s, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {}, true);
                    },
                    1, {5, -5, 0}, true, {{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}, {-1, -1, 0}}, 0, {}},
        TOffsetCase{"QuarterCircleSegmentInwards",
                    [](const TPoint3D& s) { return Polyline(s, {{5, 0, 0}, {0, 5, 0}}, {QuarterBulge, 0}, false); },
                    1, {0, 0, 0}, true, {{4, 0, 0}, {0, 4, 0}}, 0, {QuarterBulge, 0}},
        TOffsetCase{"QuarterCircleSegmentOutwards",
                    [](const TPoint3D& s) { return Polyline(s, {{5, 0, 0}, {0, 5, 0}}, {QuarterBulge, 0}, false); },
                    1, {9, 9, 0}, true, {{6, 0, 0}, {0, 6, 0}}, 0, {QuarterBulge, 0}},
        // Offset past its centre the arc would turn inside out: its ends
        // shrink to a tiny radius and it becomes straight.
        TOffsetCase{"ArcSegmentInsideOutCollapses",
                    [](const TPoint3D& s) { return Polyline(s, {{1, 0, 0}, {0, 1, 0}}, {QuarterBulge, 0}, false); },
                    2, {0, 0, 0}, true, {{0.001, 0, 0}, {0, 0.001, 0}}, 0, {0, 0}},
        TOffsetCase{"OpenSpline",
                    [](const TPoint3D& s) {
                        auto spline = std::make_unique<TCADSpline>(nullptr);
                        for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{20, 0, 0}})
                            spline->AddFitPoint(Shifted(p, s));
                        return spline;
                    },
                    1, {5, 5, 0}, true, {{0, 1, 0}, {10, 1, 0}, {20, 1, 0}}, 0, {}}),
    CaseName);

TEST(OffsetEllipseTest, AnEllipticalArcGivesAClosedSplineAllAroundTheEllipse)
{
    TCADEllipse ellipse(nullptr, TPoint3D{0, 0, 0}, 4.0, 2.0, 90.0);
    ellipse.SetParameterRange(0.0, std::numbers::pi / 2.0);
    const std::unique_ptr<TDrawObject> outwards = OffsetEntity(nullptr, ellipse, 1.0, TPoint3D{10, 10, 0});
    const auto* spline = dynamic_cast<const TCADSpline*>(outwards.get());
    ASSERT_NE(spline, nullptr);
    EXPECT_TRUE(spline->Closed);
    ASSERT_EQ(spline->PointCount(), 72);
    // Turned a quarter: the first radius lies along y.
    ExpectPointNear(spline->GetPoint(0), {0, 5, 0});
    ExpectPointNear(spline->GetPoint(18), {-3, 0, 0});
    ExpectPointNear(spline->GetPoint(36), {0, -5, 0});
    const std::unique_ptr<TDrawObject> inwards = OffsetEntity(nullptr, ellipse, 1.0, TPoint3D{0, 1, 0});
    ASSERT_NE(inwards, nullptr);
    ExpectPointNear(inwards->GetPoint(0), {0, 3, 0});
    ExpectPointNear(inwards->GetPoint(18), {-1, 0, 0});
}

TEST(OffsetEntityTest, NonFiniteInputMakesNothing)
{
    const TCADLine line(nullptr, TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0});
    EXPECT_EQ(OffsetEntity(nullptr, line, NaN, TPoint3D{5, 5, 0}), nullptr);
    EXPECT_EQ(OffsetEntity(nullptr, line, 1.0, TPoint3D{5, NaN, 0}), nullptr);
    EXPECT_EQ(OffsetEntity(nullptr, line, std::numeric_limits<double>::infinity(), TPoint3D{5, 5, 0}), nullptr);
    const TCADLine broken(nullptr, TPoint3D{NaN, 0, 0}, TPoint3D{10, 0, 0});
    EXPECT_EQ(OffsetEntity(nullptr, broken, 1.0, TPoint3D{5, 5, 0}), nullptr);
    const TCADCircle circle(nullptr, TPoint3D{0, 0, 0}, NaN);
    EXPECT_EQ(OffsetEntity(nullptr, circle, 1.0, TPoint3D{5, 5, 0}), nullptr);
    TCADPolyline polyline(nullptr);
    polyline.SetVertices({TPoint3D{0, 0, 0}, TPoint3D{NaN, 0, 0}, TPoint3D{10, 10, 0}});
    // Segments that touch the broken vertex cannot move; the call returns.
    const std::unique_ptr<TDrawObject> made = OffsetEntity(nullptr, polyline, 1.0, TPoint3D{5, -5, 0});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->PointCount(), 3);
    ExpectPointNear(made->GetPoint(0), {0, 0, 0});
}

TEST(OffsetEntityTest, OtherKindsAndTooFewPointsMakeNothing)
{
    TCADPolyline single(nullptr);
    single.SetVertices({TPoint3D{0, 0, 0}});
    EXPECT_EQ(OffsetEntity(nullptr, single, 1.0, TPoint3D{5, 5, 0}), nullptr);
    TCADSpline spline(nullptr);
    spline.AddFitPoint(TPoint3D{0, 0, 0});
    EXPECT_EQ(OffsetEntity(nullptr, spline, 1.0, TPoint3D{5, 5, 0}), nullptr);
    TCADArc arc(nullptr);
    EXPECT_EQ(OffsetEntity(nullptr, arc, 1.0, TPoint3D{5, 5, 0}), nullptr);
}

TEST(ThroughDistanceTest, MakesTheOffsetPassThroughThePoint)
{
    const TCADCircle circle(nullptr, TPoint3D{0, 0, 0}, 5.0);
    EXPECT_NEAR(ThroughDistance(circle, TPoint3D{8, 0, 0}), 3.0, 1e-12);
    const std::unique_ptr<TDrawObject> through = OffsetEntity(nullptr, circle, 3.0, TPoint3D{8, 0, 0});
    EXPECT_NEAR(dynamic_cast<const TCADCircle&>(*through).Radius, 8.0, 1e-12);
    const TCADRectangle rectangle(nullptr, TPoint3D{0, 0, 0}, TPoint3D{10, 4, 0});
    EXPECT_NEAR(ThroughDistance(rectangle, TPoint3D{13, 5, 0}), 3.0, 1e-12);
    EXPECT_NEAR(ThroughDistance(rectangle, TPoint3D{9, 2, 0}), 1.0, 1e-12);
    const TCADLine line(nullptr, TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0});
    EXPECT_NEAR(ThroughDistance(line, TPoint3D{5, 3, 0}), 3.0, 1e-12);
    TCADArc arc(nullptr);
    for (const TPoint3D& p : {TPoint3D{5, 0, 0}, TPoint3D{0, 5, 0}, TPoint3D{-5, 0, 0}})
        arc.AddPoint(p);
    EXPECT_NEAR(ThroughDistance(arc, TPoint3D{0, 8, 0}), 3.0, 1e-9);
    const TCADLine survey(nullptr, TPoint3D{4e6, 7e6, 0}, TPoint3D{4e6 + 10, 7e6, 0});
    EXPECT_NEAR(ThroughDistance(survey, TPoint3D{4e6 + 5, 7e6 + 3, 0}), 3.0, 1e-6);
}

} // namespace
} // namespace ordax
