#include "core/render/UCADTracking.h"

#include "core/render/UCADUcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace ordax;

namespace {

constexpr double Tol = 1e-9;
constexpr double Pi = std::numbers::pi;

double Rad(double degrees)
{
    return degrees * Pi / 180.0;
}

// The point at `length` from `origin` in the direction `degrees`.
TPoint3D Polar(const TPoint3D& origin, double degrees, double length, double z = 0.0)
{
    return {origin.x + length * std::cos(Rad(degrees)), origin.y + length * std::sin(Rad(degrees)), z};
}

void ExpectPointNear(const TPoint3D& actual, const TPoint3D& expected, double tol = Tol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Names table cases after their `name` field.
struct CaseName {
    template <class TCase>
    std::string operator()(const ::testing::TestParamInfo<TCase>& info) const
    {
        return info.param.name;
    }
};

TTrackRay Ray(int32_t kind, const TPoint3D& origin, double angle, std::string_view label)
{
    TTrackRay ray;
    InitTrackRay(ray, kind, origin, angle, label);
    return ray;
}

// ---------------------------------------------------------------------------
// Angles
// ---------------------------------------------------------------------------

struct NormalizeCase {
    const char* name;
    double degrees;
    double expected;
};

class NormalizeTrackAngleTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTrackAngleTest, FoldsIntoOneTurn)
{
    EXPECT_NEAR(NormalizeTrackAngle(GetParam().degrees), GetParam().expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    UCADTracking, NormalizeTrackAngleTest,
    ::testing::Values(NormalizeCase{"NegativeThirty", -30, 330}, NormalizeCase{"HairBelowFullTurn", 359.9999999995, 0},
                      NormalizeCase{"TwoTurns", 720, 0}, NormalizeCase{"MinusOneTurn", -360, 0},
                      NormalizeCase{"InsideStays", 45.25, 45.25},
                      NormalizeCase{"JustBelowThresholdStays", 359.9999, 359.9999}),
    CaseName{});

TEST(UCADTrackingRayTest, InitNormalisesAngleAndClearsOwnBase)
{
    TTrackRay ray;
    ray.UseOwnBase = true;
    ray.BaseAngle = 12;
    InitTrackRay(ray, trkExtension, {1, 2, 3}, -90, TrackLabelExtension);
    EXPECT_EQ(ray.Kind, trkExtension);
    ExpectPointNear(ray.Origin, {1, 2, 3});
    EXPECT_DOUBLE_EQ(ray.Angle, 270);
    EXPECT_EQ(ray.Label, "Extension");
    EXPECT_FALSE(ray.UseOwnBase);
    EXPECT_EQ(ray.BaseAngle, 0);

    TTrackLabelFormat format;
    EXPECT_FALSE(format.UseUnits);
    InitTrackLabelFormat(format, 4, 3, 1, 2);
    EXPECT_TRUE(format.UseUnits);
    EXPECT_EQ(format.LUnits, 4);
    EXPECT_EQ(format.LUPrec, 3);
    EXPECT_EQ(format.AUnits, 1);
    EXPECT_EQ(format.AUPrec, 2);
}

// ---------------------------------------------------------------------------
// SnapPolarAngle
// ---------------------------------------------------------------------------

struct PolarCase {
    const char* name;
    TPoint3D cursor; // the origin is (1, 1)
    double increment;
    const char* additional;
    double base;
    double expected;
};

class SnapPolarAngleTest : public ::testing::TestWithParam<PolarCase> {};

TEST_P(SnapPolarAngleTest, PicksTheNearestPolarAngle)
{
    const PolarCase& c = GetParam();
    double angle = -1;
    ASSERT_TRUE(SnapPolarAngle({1, 1, 0}, c.cursor, c.increment, c.additional, c.base, angle));
    EXPECT_NEAR(angle, c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    UCADTracking, SnapPolarAngleTest,
    ::testing::Values(
        PolarCase{"ZeroIncrementUses90", Polar({1, 1}, 50, 10), 0, "", 0, 90},
        PolarCase{"NegativeIncrementUses90", Polar({1, 1}, 40, 10), -30, "", 0, 0},
        PolarCase{"Thirty44GivesThirty", Polar({1, 1}, 44, 10), 30, "", 0, 30},
        PolarCase{"AdditionalFortyFiveIsNearer", Polar({1, 1}, 44, 10), 30, "45", 0, 45},
        PolarCase{"FortyFiveAt200", Polar({1, 1}, 200, 10), 45, "", 0, 180},
        PolarCase{"NegativeCursorAngleNormalised", Polar({1, 1}, -100, 10), 45, "", 0, 270},
        PolarCase{"AdditionalAcrossTheSeam", Polar({1, 1}, -4, 10), 90, "355", 0, 355},
        PolarCase{"AdditionalFarAcrossTheSeamLoses", Polar({1, 1}, 2, 10), 90, "355", 0, 0},
        PolarCase{"SecondAdditionalWins", Polar({1, 1}, 200, 10), 90, "30;210", 0, 210},
        PolarCase{"RelativeToLastSegment", Polar({1, 1}, 95, 10), 90, "", 10, 100},
        PolarCase{"AdditionalCountsFromBase", Polar({1, 1}, 70, 10), 90, "45", 30, 75},
        PolarCase{"UnreadableAdditionalIgnored", Polar({1, 1}, 44, 10), 30, "abc", 0, 30},
        // Exactly half an increment: ties go to the even multiple.
        PolarCase{"HalfStepRoundsToEven", {2, 2, 0}, 90, "", 0, 0},
        PolarCase{"HalfStepRoundsToEvenBelowZero", {0, 0, 0}, 90, "", -90, 270}),
    CaseName{});

TEST(UCADTrackingSnapPolarTest, CursorOnOriginGivesNoAngle)
{
    double angle = 77;
    EXPECT_FALSE(SnapPolarAngle({3, 4, 0}, {3, 4, 9}, 45, "10", 0, angle));
    EXPECT_EQ(angle, 0);
}

// ---------------------------------------------------------------------------
// FindTrackHit
// ---------------------------------------------------------------------------

TEST(UCADTrackingHitTest, NoRayNearLeavesTheCursor)
{
    const TPoint3D cursor{5, 5, 2};
    const TTrackLabelFormat format;
    for (const TTrackRayArray& rays : {TTrackRayArray{}, TTrackRayArray{Ray(trkPolar, {0, 0, 0}, 0, "Polar")}}) {
        const TTrackHit hit = FindTrackHit(rays, cursor, 1.0, 0.0, 0.0, format);
        EXPECT_FALSE(hit.Found);
        EXPECT_EQ(hit.RayCount, 0);
        ExpectPointNear(hit.Point, cursor);
        EXPECT_EQ(hit.Label, "");
        EXPECT_FALSE(hit.ObjectHit);
    }
}

TEST(UCADTrackingHitTest, SingleRayProjectsTheCursorAndKeepsItsZ)
{
    const TTrackHit hit = FindTrackHit({Ray(trkPolar, {0, 0, 0}, 0, TrackLabelPolar)}, {12.3, 0.4, 5}, 1.0, 0.0, 0.0,
                                       TTrackLabelFormat{});
    ASSERT_TRUE(hit.Found);
    EXPECT_EQ(hit.RayCount, 1);
    ExpectPointNear(hit.Point, {12.3, 0, 5});
    EXPECT_EQ(hit.Rays[0].Label, "Polar");
    EXPECT_EQ(hit.Label, "Polar: 12.3000 < 0°");
}

TEST(UCADTrackingHitTest, CursorBehindTheOriginNeverTracks)
{
    const TTrackRay forward = Ray(trkPolar, {0, 0, 0}, 0, TrackLabelPolar);
    const TTrackRay backward = Ray(trkParallel, {5, 0, 0}, 180, TrackLabelParallel);
    // Right behind the forward ray's origin, on its line.
    EXPECT_FALSE(FindTrackHit({forward}, {-0.5, 0, 0}, 1.0, 0.0, 0.0, {}).Found);
    // The reversed ray sees the same cursor in front of it.
    const TTrackHit hit = FindTrackHit({forward, backward}, {-0.5, 0.1, 0}, 1.0, 0.0, 0.0, {});
    ASSERT_TRUE(hit.Found);
    EXPECT_EQ(hit.RayCount, 1);
    EXPECT_EQ(hit.Rays[0].Label, "Parallel");
    ExpectPointNear(hit.Point, {-0.5, 0, 0});
    EXPECT_EQ(hit.Label, "Parallel: 5.5000 < 180°");
}

TEST(UCADTrackingHitTest, NearestOfParallelRaysWinsAndTheyNeverCross)
{
    const TTrackRayArray rays{Ray(trkPolar, {0, 0, 0}, 0, TrackLabelPolar),
                              Ray(trkParallel, {0, 1, 0}, 0, TrackLabelParallel)};
    const TTrackHit hit = FindTrackHit(rays, {5, 0.7, 0}, 1.0, 0.0, 0.0, {});
    ASSERT_TRUE(hit.Found);
    EXPECT_EQ(hit.RayCount, 1);
    EXPECT_EQ(hit.Rays[0].Label, "Parallel");
    ExpectPointNear(hit.Point, {5, 1, 0});
}

TEST(UCADTrackingHitTest, EqualDistancesKeepTheFirstRay)
{
    const TTrackRayArray rays{Ray(trkObjectSnap, {0, 0, 0}, 0, "Endpoint"),
                              Ray(trkObjectSnap, {0, 1, 0}, 0, "Midpoint")};
    const TTrackHit hit = FindTrackHit(rays, {5, 0.5, 0}, 1.0, 0.0, 0.0, {});
    ASSERT_TRUE(hit.Found);
    EXPECT_EQ(hit.Rays[0].Label, "Endpoint");
}

TEST(UCADTrackingHitTest, TwoObjectSnapRaysCrossNearTheCursor)
{
    // Tracking from an acquired endpoint straight up and a midpoint to the right.
    const TTrackRayArray rays{Ray(trkObjectSnap, {10, 0, 0}, 90, "Endpoint"),
                              Ray(trkObjectSnap, {0, 5, 0}, 0, "Midpoint")};
    const TTrackHit hit = FindTrackHit(rays, {10.4, 5.3, 7}, 1.0, 0.0, 0.0, {});
    ASSERT_TRUE(hit.Found);
    EXPECT_EQ(hit.RayCount, 2);
    ExpectPointNear(hit.Point, {10, 5, 7});
    // The nearer ray comes first.
    EXPECT_EQ(hit.Rays[0].Label, "Midpoint");
    EXPECT_EQ(hit.Rays[1].Label, "Endpoint");
    EXPECT_EQ(hit.Label, "Midpoint: 10.0000 < 0°,  Endpoint: 5.0000 < 90°");
}

TEST(UCADTrackingHitTest, CrossingSkipsParallelRaysAndTakesTheNextNearest)
{
    const TTrackRayArray rays{Ray(trkPolar, {0, 0, 0}, 0, TrackLabelPolar),
                              Ray(trkParallel, {0, 0.2, 0}, 0, TrackLabelParallel),
                              Ray(trkObjectSnap, {10, -5, 0}, 90, "Center")};
    const TTrackHit hit = FindTrackHit(rays, {10.5, 0.05, 0}, 1.0, 0.0, 0.0, {});
    ASSERT_EQ(hit.RayCount, 2);
    EXPECT_EQ(hit.Rays[0].Label, "Polar");
    EXPECT_EQ(hit.Rays[1].Label, "Center");
    ExpectPointNear(hit.Point, {10, 0, 0});
}

TEST(UCADTrackingHitTest, FarCrossingFallsBackToTheNearestRay)
{
    // Both rays pass within tolerance of the cursor but meet 20 units away.
    const TTrackRayArray rays{Ray(trkPolar, {0, 0, 0}, 0, TrackLabelPolar),
                              Ray(trkPolar, {0, 0, 0}, 2, TrackLabelPolar)};
    const TTrackHit hit = FindTrackHit(rays, {20, 0.3, 0}, 1.0, 0.0, 0.0, {});
    ASSERT_TRUE(hit.Found);
    EXPECT_EQ(hit.RayCount, 1);
    ExpectPointNear(hit.Point, {20, 0, 0});
    EXPECT_EQ(hit.Label, "Polar: 20.0000 < 0°");
}

struct SnapDistanceCase {
    const char* name;
    int32_t kind;
    double along;
    double snapDistance;
    double expectedAlong;
    const char* label;
};

class TrackSnapDistanceTest : public ::testing::TestWithParam<SnapDistanceCase> {};

TEST_P(TrackSnapDistanceTest, StepsOnlyAlongPolarRays)
{
    const SnapDistanceCase& c = GetParam();
    const TPoint3D origin{2, 3, 0};
    const TPoint3D cursor = Polar(Polar(origin, 30, c.along), 120, 0.2);
    const TTrackHit hit =
        FindTrackHit({Ray(c.kind, origin, 30, c.kind == trkPolar ? TrackLabelPolar : "Endpoint")}, cursor, 1.0,
                     c.snapDistance, 0.0, {});
    ASSERT_EQ(hit.RayCount, 1);
    ExpectPointNear(hit.Point, Polar(origin, 30, c.expectedAlong));
    EXPECT_EQ(hit.Label, c.label);
}

INSTANTIATE_TEST_SUITE_P(
    UCADTracking, TrackSnapDistanceTest,
    ::testing::Values(
        SnapDistanceCase{"PolarJumpsToTen", trkPolar, 13, 10, 10, "Polar: 10.0000 < 30°"},
        SnapDistanceCase{"PolarJumpsToTwenty", trkPolar, 16, 10, 20, "Polar: 20.0000 < 30°"},
        SnapDistanceCase{"PolarWithoutSnapDistance", trkPolar, 13, 0, 13, "Polar: 13.0000 < 30°"},
        SnapDistanceCase{"ObjectSnapRayDoesNotStep", trkObjectSnap, 13, 10, 13, "Endpoint: 13.0000 < 30°"}),
    CaseName{});

TEST(UCADTrackingHitTest, SnapDistanceTiesRoundToEven)
{
    const TTrackRay ray = Ray(trkPolar, {0, 0, 0}, 0, TrackLabelPolar);
    ExpectPointNear(FindTrackHit({ray}, {25, 0.1, 0}, 1.0, 10.0, 0.0, {}).Point, {20, 0, 0});
    ExpectPointNear(FindTrackHit({ray}, {15, 0.1, 0}, 1.0, 10.0, 0.0, {}).Point, {20, 0, 0});
}

// ---------------------------------------------------------------------------
// Tooltip text
// ---------------------------------------------------------------------------

TEST(UCADTrackingLabelTest, DefaultFormatWritesFourDecimalsAndDegrees)
{
    const TTrackRay ray = Ray(trkPolar, {1, 1, 0}, 30, TrackLabelPolar);
    EXPECT_EQ(TrackRayLabel(ray, Polar({1, 1}, 30, 12.5), 0.0, {}), "Polar: 12.5000 < 30°");
    // The angle counts from the caller's base angle ...
    EXPECT_EQ(TrackRayLabel(ray, Polar({1, 1}, 30, 12.5), 90.0, {}), "Polar: 12.5000 < 300°");
    const TTrackRay fine = Ray(trkPolar, {0, 0, 0}, 22.123456, TrackLabelPolar);
    EXPECT_EQ(TrackRayLabel(fine, {0, 0, 0}, 0.0, {}), "Polar: 0.0000 < 22.1235°");
}

TEST(UCADTrackingLabelTest, RelativePolarCountsFromItsOwnBase)
{
    TTrackRay ray = Ray(trkPolar, {0, 0, 0}, 75, TrackLabelRelativePolar);
    ray.UseOwnBase = true;
    ray.BaseAngle = 30;
    // ... unless the ray brings its own (the last segment's direction).
    EXPECT_EQ(TrackRayLabel(ray, Polar({0, 0}, 75, 4), 90.0, {}), "Relative Polar: 4.0000 < 45°");
    ray.BaseAngle = 100;
    EXPECT_EQ(TrackRayLabel(ray, Polar({0, 0}, 75, 4), 0.0, {}), "Relative Polar: 4.0000 < 335°");
}

struct UnitLabelCase {
    const char* name;
    int32_t lUnits, luPrec, aUnits, auPrec;
    double angle;
    double length;
    const char* expected;
};

class TrackUnitLabelTest : public ::testing::TestWithParam<UnitLabelCase> {};

TEST_P(TrackUnitLabelTest, UsesTheDrawingUnits)
{
    const UnitLabelCase& c = GetParam();
    TTrackLabelFormat format;
    InitTrackLabelFormat(format, c.lUnits, c.luPrec, c.aUnits, c.auPrec);
    const TTrackRay ray = Ray(trkPolar, {0, 0, 0}, c.angle, TrackLabelPolar);
    EXPECT_EQ(TrackRayLabel(ray, Polar({0, 0}, c.angle, c.length), 0.0, format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    UCADTracking, TrackUnitLabelTest,
    ::testing::Values(
        UnitLabelCase{"DecimalWithDegreeSign", 2, 2, 0, 1, 30, 12.5, "Polar: 12.50 < 30.0°"},
        UnitLabelCase{"ArchitecturalAndDms", 4, 4, 1, 4, 45.5, 30.5, "Polar: 2'-6 1/2\" < 45d30'0\""},
        UnitLabelCase{"DecimalAndBearing", 2, 3, 4, 4, 45, 10, "Polar: 10.000 < N 45d0'0\" E"},
        UnitLabelCase{"FractionalAndGrads", 5, 2, 2, 2, 90, 2.75, "Polar: 2 3/4 < 100.00g"}),
    CaseName{});

// ---------------------------------------------------------------------------
// Dynamic-input locks
// ---------------------------------------------------------------------------

TDynInputLock Lock(int32_t mode, bool first, double value1, bool second, double value2)
{
    TDynInputLock lock;
    lock.Mode = mode;
    lock.Locked = {first, second};
    lock.Value1 = value1;
    lock.Value2 = value2;
    return lock;
}

struct LockCase {
    const char* name;
    TDynInputLock lock;
    TPoint3D cursor; // the base point is (1, 1, 2)
    TPoint3D expected;
};

class DynInputLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(DynInputLockTest, ConstrainsTheCursor)
{
    const LockCase& c = GetParam();
    ExpectPointNear(ApplyDynInputLock(c.lock, {1, 1, 2}, c.cursor), c.expected);
}

TDynInputLock Relative(TDynInputLock lock)
{
    lock.Relative = true;
    return lock;
}

TDynInputLock AlongAngle(TDynInputLock lock, double radians)
{
    lock.Angle = radians;
    return lock;
}

INSTANTIATE_TEST_SUITE_P(
    UCADTracking, DynInputLockTest,
    ::testing::Values(
        LockCase{"NothingLockedKeepsCursor", Lock(dimPolar, false, 5, false, 30), {4, 5, 9}, {4, 5, 9}},
        LockCase{"AlongAcrossNothingLockedKeepsCursor", Lock(dimAlongAcross, false, 5, false, 3), {4, 5, 9},
                 {4, 5, 9}},
        LockCase{"UnknownModeKeepsCursor", Lock(7, true, 5, true, 3), {4, 5, 9}, {4, 5, 9}},
        LockCase{"PolarDistanceKeepsDirection", Lock(dimPolar, true, 10, false, 0), {4, 5, 9}, {7, 9, 2}},
        LockCase{"PolarDistanceOnBaseGoesAlongX", Lock(dimPolar, true, 10, false, 0), {1, 1, 9}, {11, 1, 2}},
        LockCase{"PolarAngleProjectsTheCursor", Lock(dimPolar, false, 0, true, 90), {4, 5, 9}, {1, 5, 2}},
        LockCase{"PolarAngleBelowBaseStillAbove", Lock(dimPolar, false, 0, true, 90), {4, -3, 9}, {1, 5, 2}},
        LockCase{"PolarBothLocked", Lock(dimPolar, true, 5, true, 180), {9, 9, 9}, {-4, 1, 2}},
        LockCase{"CartesianX", Lock(dimCartesian, true, 7, false, 0), {4, 5, 9}, {7, 5, 9}},
        LockCase{"CartesianRelative", Relative(Lock(dimCartesian, true, 3, true, 4)), {9, 9, 9}, {4, 5, 9}},
        // Along the direction straight up: along is Y, across points to -X.
        LockCase{"AlongKeepsCursorSide", AlongAngle(Lock(dimAlongAcross, true, 8, false, 0), Pi / 2), {-1, 6, 9},
                 {-1, 9, 2}},
        LockCase{"AlongNegativeSide", AlongAngle(Lock(dimAlongAcross, true, 8, false, 0), Pi / 2), {-1, -6, 9},
                 {-1, -7, 2}},
        LockCase{"AcrossKeepsCursorSide", AlongAngle(Lock(dimAlongAcross, false, 0, true, 3), Pi / 2), {3, 6, 9},
                 {4, 6, 2}},
        // Along X the cursor lies exactly on the direction: the positive side.
        LockCase{"AcrossZeroTakesPositiveSide", Lock(dimAlongAcross, false, 0, true, -3), {6, 1, 9}, {6, 4, 2}}),
    CaseName{});

// A plan UCS turned 90 degrees about (10, 0): UCS X is world +Y, UCS Y is world -X.
TUcsFrame TurnedUcs()
{
    return MakePlanUcsFrame({10, 0, 0}, Pi / 2);
}

TEST(UCADTrackingUcsTest, DynInputLockWorksInUcsCoordinates)
{
    const TUcsFrame ucs = TurnedUcs();
    // Angle 0 in the UCS is world +Y; the cursor lies 5 along it.
    ExpectPointNear(ApplyDynInputLockInUcs(Lock(dimPolar, false, 0, true, 0), ucs, {10, 0, 0}, {9, 5, 0}),
                    {10, 5, 0});
    ExpectPointNear(ApplyDynInputLockInUcs(Relative(Lock(dimCartesian, true, 2, true, 3)), ucs, {10, 0, 0},
                                           {0, 0, 0}),
                    {7, 2, 0});
}

TEST(UCADTrackingUcsTest, OrthoFollowsTheUcsAxes)
{
    TUcsFrame ucs = MakePlanUcsFrame({0, 0, 0}, Rad(30));
    const TPoint3D base{1, 1, 0};
    auto inUcs = [&](double x, double y, double z) {
        return TPoint3D{base.x + x * ucs.XAxis.x + y * ucs.YAxis.x, base.y + x * ucs.XAxis.y + y * ucs.YAxis.y, z};
    };
    // Mostly along UCS X: the move becomes horizontal in the UCS and keeps the cursor's elevation.
    ExpectPointNear(OrthoConstrainInUcs(ucs, base, inUcs(4, 1, 2)), inUcs(4, 0, 2));
    ExpectPointNear(OrthoConstrainInUcs(ucs, base, inUcs(-1, -3, 0)), inUcs(0, -3, 0));
    // Exactly on the diagonal: horizontal.
    ExpectPointNear(OrthoConstrainInUcs(TUcsFrame{}, {0, 0, 0}, {3, 3, 1}), {3, 0, 1});
    ExpectPointNear(OrthoConstrainInUcs(TUcsFrame{}, {0, 0, 0}, {-3, 3, 1}), {-3, 0, 1});
}

TEST(UCADTrackingUcsTest, GridSnapRoundsInTheUcs)
{
    const TUcsFrame ucs = TurnedUcs();
    // UCS (12.4, -7.6, 3) is world (17.6, 12.4, 3); it snaps to UCS (10, -8, 3).
    ExpectPointNear(SnapToGridInUcs(ucs, {17.6, 12.4, 3}, 5, 2), {18, 10, 3});
    // Half a spacing goes to the even multiple.
    ExpectPointNear(SnapToGridInUcs(TUcsFrame{}, {12.5, -2.5, 1}, 5, 5), {10, 0, 1});
    ExpectPointNear(SnapToGridInUcs(TUcsFrame{}, {7.5, 3, 1}, 5, 2), {10, 4, 1});
}

TEST(UCADTrackingUcsTest, GridSnapWithoutSpacingKeepsThatCoordinate)
{
    const TPoint3D p = SnapToGridInUcs(TUcsFrame{}, {12.4, 7.6, 0}, 0, 5);
    EXPECT_TRUE(std::isfinite(p.x));
    ExpectPointNear(p, {12.4, 10, 0});
}

// ---------------------------------------------------------------------------
// ParseTrackNumber
// ---------------------------------------------------------------------------

struct NumberCase {
    const char* name;
    const char* text;
    bool comma;
    bool ok;
    double value;
};

class ParseTrackNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseTrackNumberTest, ReadsTypedNumbers)
{
    const NumberCase& c = GetParam();
    double value = 99;
    EXPECT_EQ(ParseTrackNumber(c.text, c.comma, value), c.ok);
    EXPECT_DOUBLE_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(UCADTracking, ParseTrackNumberTest,
                         ::testing::Values(NumberCase{"CommaWithFlag", " 2,5 ", true, true, 2.5},
                                           NumberCase{"CommaWithoutFlag", " 2,5 ", false, false, 0},
                                           NumberCase{"Empty", "", true, false, 0},
                                           NumberCase{"OnlyBlanks", "   ", false, false, 0},
                                           NumberCase{"NegativeDecimal", "-3.25", false, true, -3.25},
                                           NumberCase{"NoThousandsSeparator", "1,234.5", true, false, 0},
                                           NumberCase{"Word", "abc", false, false, 0}),
                         CaseName{});

} // namespace
