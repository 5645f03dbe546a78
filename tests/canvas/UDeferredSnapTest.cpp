#include "canvas/UDeferredSnap.h"

#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "support/ConcreteEntity.h"
#include "support/GeometryExpect.h"
#include "support/SurveyOffsetCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>

using namespace ordax;
using test::ExpectPointNear;

namespace {

using TCircle = test::TConcrete<TCADCircle>;
constexpr double Pi = std::numbers::pi;

TDeferredSnap ArcSnap(int32_t kind, const TPoint3D& centre, double radius, const TPoint3D& pick,
                      double start = 0.0, double sweep = 2.0 * Pi)
{
    return TDeferredSnap{kind, 1, {}, {}, centre, radius, start, sweep, pick};
}

TDeferredSnap LineSnap(const TPoint3D& a, const TPoint3D& b, const TPoint3D& pick)
{
    return TDeferredSnap{ostPerpendicular, 0, a, b, {}, 0.0, 0.0, 0.0, pick};
}

TEST(DeferredSnapTest, FindsTheNearestLineOrArcUnderTheCursor)
{
    TCADLine line(nullptr, {0, 0, 0}, {10, 0, 0});
    TCircle circle(nullptr, {5, 3, 0}, 2.0);
    const TDrawObjectRefList candidates{&line, &circle};
    TDeferredSnap snap;
    TPoint3D point;
    // Near the line: a perpendicular record, the foot shown.
    ASSERT_TRUE(FindDeferredSnap({4, 0.2, 0}, 0.5, OsnapBit(ostPerpendicular), &candidates, nullptr, snap, point));
    EXPECT_EQ(snap.Kind, ostPerpendicular);
    EXPECT_EQ(snap.IsArc, 0);
    ExpectPointNear(point, {4, 0, 0});
    ExpectPointNear(snap.PickPoint, {4, 0.2, 0});
    // Near the circle with tangent on: a tangent record, the circle point shown.
    ASSERT_TRUE(FindDeferredSnap({5, 5.1, 0}, 0.5, OsnapBit(ostTangent) | OsnapBit(ostPerpendicular), &candidates,
                                 nullptr, snap, point));
    EXPECT_EQ(snap.Kind, ostTangent);
    EXPECT_EQ(snap.IsArc, 1);
    ExpectPointNear(point, {5, 5, 0});
    // A line takes no tangent; the excluded object offers nothing.
    EXPECT_FALSE(FindDeferredSnap({4, 0.2, 0}, 0.5, OsnapBit(ostTangent), &candidates, nullptr, snap, point));
    EXPECT_FALSE(FindDeferredSnap({4, 0.2, 0}, 0.5, OsnapBit(ostPerpendicular), &candidates, &line, snap, point));
    EXPECT_FALSE(FindDeferredSnap({4, 0.2, 0}, 0.5, OsnapBit(ostEndpoint), &candidates, nullptr, snap, point));
}

TEST(DeferredSnapTest, ResolvesOneEndAgainstAKnownPoint)
{
    TPoint3D p;
    ASSERT_TRUE(ResolveDeferredSnap(LineSnap({0, 0, 0}, {10, 0, 0}, {1, 0, 0}), {30, 7, 0}, p));
    ExpectPointNear(p, {30, 0, 0}); // the infinite line's foot
    ASSERT_TRUE(ResolveDeferredSnap(ArcSnap(ostPerpendicular, {0, 0, 0}, 2, {0, 2, 0}), {0, 10, 0}, p));
    ExpectPointNear(p, {0, 2, 0});
    // Tangent from (0, 10) to a circle of radius 5: touching at (+-4.33, 2.5),
    // the one nearer the pick point.
    ASSERT_TRUE(ResolveDeferredSnap(ArcSnap(ostTangent, {0, 0, 0}, 5, {-4, 3, 0}), {0, 10, 0}, p));
    ExpectPointNear(p, {-5 * std::sqrt(3.0) / 2.0, 2.5, 0});
    // From inside the circle there is no tangent.
    EXPECT_FALSE(ResolveDeferredSnap(ArcSnap(ostTangent, {0, 0, 0}, 5, {0, 5, 0}), {1, 1, 0}, p));
    EXPECT_FALSE(ResolveDeferredSnap(TDeferredSnap{}, {1, 1, 0}, p));
}

TEST(DeferredSnapTest, TwoTangentsPickTheCommonTangentNearestThePicks)
{
    const TDeferredSnap first = ArcSnap(ostTangent, {0, 0, 0}, 1, {0, 1.1, 0});
    TPoint3D a, b;
    ASSERT_TRUE(ResolveDeferredPair(first, ArcSnap(ostTangent, {10, 0, 0}, 1, {10, 1.05, 0}), a, b));
    ExpectPointNear(a, {0, 1, 0});
    ExpectPointNear(b, {10, 1, 0});
    // Picked on the lower side of the second circle: an inner tangent.
    ASSERT_TRUE(ResolveDeferredPair(first, ArcSnap(ostTangent, {10, 0, 0}, 1, {10, -1.05, 0}), a, b));
    EXPECT_GT(a.y, 0.0);
    EXPECT_LT(b.y, 0.0);
    // The inner tangent touches where the radius is perpendicular to it.
    const double dot = (b.x - a.x) * (a.x - 0) + (b.y - a.y) * (a.y - 0);
    EXPECT_NEAR(dot, 0.0, 1e-9);
    // Arcs whose sweeps hold no touching point give nothing.
    const TDeferredSnap lowerArc = ArcSnap(ostTangent, {0, 0, 0}, 1, {0, -1, 0}, Pi + 0.5, 0.2);
    EXPECT_FALSE(ResolveDeferredPair(lowerArc, ArcSnap(ostTangent, {10, 0, 0}, 1, {10, -1, 0}, 0.2, 0.1), a, b));
}

TEST(DeferredSnapTest, TwoPerpendicularsNeedParallelLines)
{
    TPoint3D a, b;
    EXPECT_FALSE(ResolveDeferredPair(LineSnap({0, 0, 0}, {10, 0, 0}, {3, 0.1, 0}),
                                     LineSnap({0, 0, 0}, {0, 10, 0}, {0.1, 3, 0}), a, b));
    ASSERT_TRUE(ResolveDeferredPair(LineSnap({0, 0, 0}, {10, 0, 0}, {3, 0.1, 0}),
                                    LineSnap({0, 5, 0}, {10, 5, 0}, {8, 5, 0}), a, b));
    ExpectPointNear(a, {3, 0, 0});
    ExpectPointNear(b, {3, 5, 0});
}

TEST(DeferredSnapTest, ArcAndLinePairs)
{
    TPoint3D a, b;
    // Perpendicular from a circle to a horizontal line: along the normal.
    ASSERT_TRUE(ResolveDeferredPair(ArcSnap(ostPerpendicular, {5, 5, 0}, 1, {5, 4.2, 0}),
                                    LineSnap({0, 0, 0}, {10, 0, 0}, {5, 0, 0}), a, b));
    ExpectPointNear(a, {5, 4, 0});
    ExpectPointNear(b, {5, 0, 0});
    // A tangent from the line's side: the circle point along the line.
    ASSERT_TRUE(ResolveDeferredPair(LineSnap({0, 0, 0}, {10, 0, 0}, {5, 0, 0}),
                                    ArcSnap(ostTangent, {5, 5, 0}, 1, {6, 5, 0}), a, b));
    ExpectPointNear(b, {6, 5, 0});
    ExpectPointNear(a, {6, 0, 0});
    // Two perpendicular arcs: along the line of the centres.
    ASSERT_TRUE(ResolveDeferredPair(ArcSnap(ostPerpendicular, {0, 0, 0}, 1, {1, 0, 0}),
                                    ArcSnap(ostPerpendicular, {10, 0, 0}, 2, {8, 0, 0}), a, b));
    ExpectPointNear(a, {1, 0, 0});
    ExpectPointNear(b, {8, 0, 0});
}

// Both ends deferred, worked out by hand, near the origin and at survey
// coordinates: the outer tangents of two unit circles ten apart run at
// y = +-1; their inner tangents cross at (5, 0) and touch where
// x = r^2 / 5 = 0.2; the tangent from (10, 0) to a circle of radius 3
// touches at (0.9, 0.3 sqrt 91), and the radius-2 circle about (10, 0)
// meets that line 2 / sqrt 91 of the way, at (10 - 18.2 / sqrt 91, 0.6).
struct TPairCase {
    const char* Name;
    TDeferredSnap First, Second;
    bool Found;
    TPoint3D A, B;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const TPairCase& c, std::ostream* os) { *os << c.Name; }

const double Root91 = std::sqrt(91.0);

const TPairCase PairCases[] = {
    {"OuterTangentAbove", ArcSnap(ostTangent, {0, 0, 0}, 1, {0.1, 1.1, 0}),
     ArcSnap(ostTangent, {10, 0, 0}, 1, {9.9, 1.1, 0}), true, {0, 1, 0}, {10, 1, 0}},
    {"OuterTangentBelow", ArcSnap(ostTangent, {0, 0, 0}, 1, {0.1, -1.1, 0}),
     ArcSnap(ostTangent, {10, 0, 0}, 1, {9.9, -1.1, 0}), true, {0, -1, 0}, {10, -1, 0}},
    {"InnerTangent", ArcSnap(ostTangent, {0, 0, 0}, 1, {0.2, 1.0, 0}),
     ArcSnap(ostTangent, {10, 0, 0}, 1, {9.8, -1.0, 0}), true, {0.2, std::sqrt(0.96), 0},
     {9.8, -std::sqrt(0.96), 0}},
    {"TangentThenPerpendicular", ArcSnap(ostTangent, {0, 0, 0}, 3, {0.8, 3, 0}),
     ArcSnap(ostPerpendicular, {10, 0, 0}, 2, {8, 0.5, 0}), true, {0.9, 0.3 * Root91, 0},
     {10 - 18.2 / Root91, 0.6, 0}},
    {"PerpendicularThenTangent", ArcSnap(ostPerpendicular, {10, 0, 0}, 2, {8, 0.5, 0}),
     ArcSnap(ostTangent, {0, 0, 0}, 3, {0.8, 3, 0}), true, {10 - 18.2 / Root91, 0.6, 0},
     {0.9, 0.3 * Root91, 0}},
    {"ParallelLines", LineSnap({0, 0, 0}, {10, 0, 0}, {3, 0.1, 0}), LineSnap({0, 5, 0}, {10, 5, 0}, {8, 5, 0}), true,
     {3, 0, 0}, {3, 5, 0}},
    {"CrossingLines", LineSnap({0, 0, 0}, {10, 0, 0}, {3, 0.1, 0}), LineSnap({0, 0, 0}, {0, 10, 0}, {0.1, 3, 0}),
     false, {}, {}},
    {"PerpendicularArcToLine", ArcSnap(ostPerpendicular, {0, 0, 0}, 5, {0.1, 4.9, 0}),
     LineSnap({-10, 10, 0}, {10, 10, 0}, {2, 10, 0}), true, {0, 5, 0}, {0, 10, 0}},
    {"TangentArcToLine", ArcSnap(ostTangent, {0, 0, 0}, 5, {4.9, 0.1, 0}),
     LineSnap({-10, 10, 0}, {10, 10, 0}, {2, 10, 0}), true, {5, 0, 0}, {5, 10, 0}},
    {"SweepsWithoutTouchingPoints", ArcSnap(ostTangent, {0, 0, 0}, 1, {0, -1, 0}, Pi + 0.5, 0.2),
     ArcSnap(ostTangent, {10, 0, 0}, 1, {10, -1, 0}, 0.2, 0.1), false, {}, {}},
};

TDeferredSnap Moved(TDeferredSnap snap, const TPoint3D& o)
{
    for (TPoint3D* p : {&snap.LineStart, &snap.LineEnd, &snap.Center, &snap.PickPoint}) {
        p->x += o.x;
        p->y += o.y;
    }
    return snap;
}

class DeferredPairTest : public testing::TestWithParam<std::tuple<TPairCase, TPoint3D>> {};

TEST_P(DeferredPairTest, BothEndsMeetTheirConditions)
{
    const auto& [c, o] = GetParam();
    TPoint3D a, b;
    ASSERT_EQ(ResolveDeferredPair(Moved(c.First, o), Moved(c.Second, o), a, b), c.Found);
    if (!c.Found)
        return;
    ExpectPointNear(a, {c.A.x + o.x, c.A.y + o.y, 0}, 1e-6);
    ExpectPointNear(b, {c.B.x + o.x, c.B.y + o.y, 0}, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Pairs, DeferredPairTest,
                         testing::Combine(testing::ValuesIn(PairCases), test::NearOriginAndAtSurveyCoordinates()),
                         test::OffsetCaseName<DeferredPairTest::ParamType>);

TEST(DeferredSnapTest, ValuesThatAreNoNumbersResolveToNothing)
{
    TPoint3D p, a, b;
    EXPECT_FALSE(ResolveDeferredSnap(ArcSnap(ostTangent, {0, 0, 0}, 5, {0, 5, 0}), {NAN, 10, 0}, p));
    EXPECT_FALSE(ResolveDeferredSnap(ArcSnap(ostPerpendicular, {0, 0, 0}, 5, {0, 5, 0}), {NAN, NAN, 0}, p));
    EXPECT_FALSE(ResolveDeferredPair(ArcSnap(ostTangent, {NAN, 0, 0}, 1, {0, 1, 0}),
                                     ArcSnap(ostTangent, {10, 0, 0}, 1, {10, 1, 0}), a, b));
    TCADLine line(nullptr, {0, 0, 0}, {10, 0, 0});
    const TDrawObjectRefList candidates{&line};
    TDeferredSnap snap;
    EXPECT_FALSE(FindDeferredSnap({NAN, 0, 0}, 0.5, OsnapBit(ostPerpendicular), &candidates, nullptr, snap, p));
}

} // namespace
