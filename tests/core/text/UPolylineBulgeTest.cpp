#include "core/text/UPolylineBulge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace ordax;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Tolerance = 1e-12;

TPoint3D P(double x, double y, double z = 0.0) { return TPoint3D{x, y, z}; }

TEST(PolylineBulge, SegmentLengthAndAngle)
{
    double length = -1;
    double angle = -1;
    EXPECT_TRUE(SegmentLengthAngle(P(1, 1), P(4, 5), length, angle));
    EXPECT_DOUBLE_EQ(length, 5);
    EXPECT_DOUBLE_EQ(angle, std::atan2(4, 3));
    EXPECT_FALSE(SegmentLengthAngle(P(1, 1), P(1, 1 + 1e-10), length, angle));
}

TEST(PolylineBulge, NormalizeAngleSigned)
{
    const std::pair<double, double> cases[] = {
        {Pi, Pi}, {-Pi, Pi}, {1.5 * Pi, -0.5 * Pi}, {2 * Pi, 0}, {-0.5 * Pi, -0.5 * Pi}, {-3.5 * Pi, 0.5 * Pi},
    };
    for (const auto& [angle, expected] : cases)
        EXPECT_NEAR(NormalizeAngleSigned(angle), expected, Tolerance) << angle;
}

TEST(PolylineBulge, BulgeFromSweep)
{
    struct Case {
        const char* Name;
        double Sweep;
        bool Valid;
        double Bulge;
    };
    const Case cases[] = {
        {"HalfTurnIsOne", Pi, true, 1},
        {"ClockwiseQuarter", -Pi / 2, true, std::tan(-Pi / 8)},
        {"FullTurnRefused", 2 * Pi, false, 0},
        {"ClockwiseFullTurnRefused", -2 * Pi, false, 0},
        {"TinyRefused", 1e-10, false, 0},
        {"AlmostFullTurn", 2 * Pi - 1e-6, true, std::tan((2 * Pi - 1e-6) / 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        double bulge = 99;
        EXPECT_EQ(BulgeFromSweep(c.Sweep, bulge), c.Valid);
        EXPECT_NEAR(bulge, c.Bulge, Tolerance);
    }
}

TEST(PolylineBulge, BulgeFromStartTangent)
{
    struct Case {
        const char* Name;
        TPoint3D To;
        double Tangent;
        bool Valid;
        double Bulge;
    };
    const Case cases[] = {
        {"AlongTheChordIsStraight", P(1, 0), 0, true, 0},
        {"LeavingUpIsClockwiseHalfCircle", P(1, 0), Pi / 2, true, -1},
        {"LeavingDownIsCounterClockwiseHalfCircle", P(1, 0), -Pi / 2, true, 1},
        {"EighthTurnUp", P(1, 0), Pi / 4, true, std::tan(-Pi / 8)},
        {"SameTangentFromAnotherChord", P(0, 1), 0, true, std::tan(Pi / 4)},
        {"LeavingBackwardsIsAFullTurn", P(1, 0), Pi, false, 0},
        {"NoChord", P(0, 0), 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        double bulge = 99;
        EXPECT_EQ(BulgeFromStartTangent(P(0, 0), c.To, c.Tangent, bulge), c.Valid);
        EXPECT_NEAR(bulge, c.Bulge, Tolerance);
    }
}

TEST(PolylineBulge, BulgeFromEndTangent)
{
    struct Case {
        const char* Name;
        TPoint3D Towards;
        bool Valid;
        double Bulge;
    };
    // The arc from (0, 0) to (1, 0) that leaves (1, 0) towards the point.
    const Case cases[] = {
        {"UpIsCounterClockwiseHalfCircle", P(1, 5), true, 1},
        {"DownIsClockwiseHalfCircle", P(1, -1), true, -1},
        {"DiagonalIsQuarter", P(2, 1), true, std::tan(Pi / 8)},
        {"StraightOnRefused", P(3, 0), false, 0},
        {"TurningBackIsAFullTurn", P(0, 0), false, 0},
        {"NoSecondSegment", P(1, 0), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        double bulge = 99;
        EXPECT_EQ(BulgeFromEndTangent(P(0, 0), P(1, 0), c.Towards, bulge), c.Valid);
        EXPECT_NEAR(bulge, c.Bulge, Tolerance);
    }
}

TEST(PolylineBulge, BulgeFromRadius)
{
    struct Case {
        const char* Name;
        double Radius;
        bool Valid;
        double Bulge;
        double Tolerance;
    };
    const Case cases[] = {
        {"HalfChordIsHalfCircle", 1, true, 1, Tolerance},
        {"TooShort", 0.999, false, 0, 0},
        {"JustShortIsHalfCircle", 0.9999999999, true, 1, Tolerance},
        // sin(a) = 1/2: a sixth of a turn, bulge tan(pi / 12).
        {"Twice", 2, true, std::tan(Pi / 12), Tolerance},
        // sin(a) = 1/3, in single precision: bulge 1 / (3 + 2 sqrt 2).
        {"Thrice", 3, true, 3 - 2 * std::sqrt(2.0), 1e-7},
        {"NoRadius", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        double bulge = 99;
        EXPECT_EQ(BulgeFromRadius(P(0, 0), P(2, 0), c.Radius, bulge), c.Valid);
        EXPECT_NEAR(bulge, c.Bulge, c.Tolerance);
    }
    double bulge = 99;
    EXPECT_FALSE(BulgeFromRadius(P(2, 0), P(2, 0), 1, bulge));
    EXPECT_EQ(bulge, 0);
}

TEST(PolylineBulge, ArcFromCenter)
{
    TPoint3D end;
    double bulge = 99;
    EXPECT_TRUE(ArcFromCenterAndSweep(P(3, 1, 5), P(1, 1), Pi / 2, end, bulge));
    EXPECT_NEAR(end.x, 1, Tolerance);
    EXPECT_NEAR(end.y, 3, Tolerance);
    EXPECT_EQ(end.z, 5);
    EXPECT_NEAR(bulge, std::tan(Pi / 8), Tolerance);

    EXPECT_FALSE(ArcFromCenterAndSweep(P(3, 1, 5), P(1, 1), 0, end, bulge));
    EXPECT_EQ(end.x, 3);
    EXPECT_EQ(bulge, 0);
    EXPECT_FALSE(ArcFromCenterAndSweep(P(1, 1), P(1, 1), Pi, end, bulge));

    struct Case {
        const char* Name;
        TPoint3D Direction;
        bool Valid;
        TPoint3D End;
        double Bulge;
    };
    const Case cases[] = {
        {"QuarterCounterClockwise", P(0, 5), true, P(0, 1), std::tan(Pi / 8)},
        {"ClockwiseDirectionGoesTheLongWay", P(0, -3), true, P(0, -1), std::tan(3 * Pi / 8)},
        {"SameDirectionIsAFullTurn", P(1, 0), false, P(1, 0), 0},
        {"DirectionPointAtTheCentre", P(0, 0), false, P(1, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        bulge = 99;
        EXPECT_EQ(ArcFromCenterAndDirection(P(1, 0), P(0, 0), c.Direction, end, bulge), c.Valid);
        EXPECT_NEAR(end.x, c.End.x, Tolerance);
        EXPECT_NEAR(end.y, c.End.y, Tolerance);
        EXPECT_NEAR(bulge, c.Bulge, Tolerance);
    }
}

TEST(PolylineBulge, EndTangentOfBulge)
{
    double angle = 99;
    EXPECT_TRUE(EndTangentOfBulge(P(0, 0), P(1, 0), 1, angle));
    EXPECT_NEAR(angle, Pi / 2, Tolerance);
    EXPECT_TRUE(EndTangentOfBulge(P(0, 0), P(0, 2), -1, angle));
    EXPECT_NEAR(angle, 0, Tolerance);
    EXPECT_TRUE(EndTangentOfBulge(P(0, 0), P(-1, 0), 0, angle));
    EXPECT_NEAR(angle, Pi, Tolerance);
    EXPECT_FALSE(EndTangentOfBulge(P(1, 1), P(1, 1), 1, angle));
    EXPECT_EQ(angle, 0);

    // The tangent an arc leaves with is the one the next arc starts from.
    double bulge = 0;
    ASSERT_TRUE(BulgeFromStartTangent(P(0, 0), P(3, 1), Pi / 3, bulge));
    double start = 0;
    ASSERT_TRUE(EndTangentOfBulge(P(3, 1), P(0, 0), -bulge, start));
    EXPECT_NEAR(NormalizeAngleSigned(start + Pi), Pi / 3, 1e-12);
}

} // namespace
