#include "core/model/UGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace ordax;

namespace {

constexpr double Tol = 1e-9;
constexpr double Pi = std::numbers::pi;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

void ExpectPointNear(const TPoint3D& actual, const TPoint3D& expected, double tol = Tol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void ExpectMatrixNear(const TMatrix& actual, const TMatrix& expected, double tol = Tol)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.m[i][j], expected.m[i][j], tol) << "at [" << i << "][" << j << "]";
}

TBoundingBox Box(TPoint3D min, TPoint3D max)
{
    return TBoundingBox{min, max};
}

TBoundingBox EmptyBox()
{
    TBoundingBox b;
    ResetBox(b);
    return b;
}

// A plain 2D view: world (0..200) x (0..100) at 2 pixels per unit, centre (50, 50).
TViewportParams PlainView()
{
    TViewportParams vp;
    vp.Left = 0;
    vp.Right = 200;
    vp.Bottom = 0;
    vp.Top = 100;
    vp.ScaleX = 2;
    vp.ScaleY = 2;
    vp.CenterX = 50;
    vp.CenterY = 50;
    return vp;
}

std::string CaseName(std::string text)
{
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

// ---------------------------------------------------------------------------
// Vectors
// ---------------------------------------------------------------------------

TEST(UGeometryVectorTest, AlgebraMatchesHandValues)
{
    ExpectPointNear(CrossProduct({1, 2, 3}, {4, 5, 6}), {-3, 6, -3});
    ExpectPointNear(CrossProduct({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    EXPECT_DOUBLE_EQ(DotProduct({1, 2, 3}, {4, -5, 6}), 12);
    EXPECT_DOUBLE_EQ(VectorLength({2, 3, 6}), 7);
    EXPECT_DOUBLE_EQ(Distance3D({1, 1, 1}, {3, 4, 7}), 7);
    EXPECT_DOUBLE_EQ(DistanceSquared3D({1, 1, 1}, {3, 4, 7}), 49);
    EXPECT_DOUBLE_EQ(Distance2D({0, 0, 100}, {3, 4, -50}), 5);
    ExpectPointNear(SubPoints(AddPoints({1, 2, 3}, ScaleVector({1, 1, 1}, 2)), {3, 4, 5}), ZeroPoint);
}

TEST(UGeometryVectorTest, NormalizeGivesUnitOrZero)
{
    ExpectPointNear(NormalizeVector({3, 4, 0}), {0.6, 0.8, 0});
    ExpectPointNear(NormalizeVector({0, 0, -1e-6}), {0, 0, -1});
    // Shorter than the tolerance: no direction at all.
    ExpectPointNear(NormalizeVector({1e-13, 0, 0}), ZeroPoint, 0);
}

TEST(UGeometryVectorTest, SameValueEpsIsStrictlyBelowTolerance)
{
    EXPECT_TRUE(SameValueEps(1.0, 1.0 + 5e-13));
    EXPECT_FALSE(SameValueEps(0.0, 2e-12));
    EXPECT_FALSE(SameValueEps(1e6, 1e6 + 1e-9));
}

TEST(UGeometryAngleTest, WrapAngleLandsInZeroToThePeriod)
{
    struct TCase {
        double Angle, Period, Wrapped;
    };
    for (const TCase& c : {TCase{370, 360, 10}, TCase{-90, 360, 270}, TCase{360, 360, 0}, TCase{720.5, 360, 0.5},
                           TCase{-5.7e-16, 360, 0}, TCase{-1e-300, 360, 0}, TCase{-Pi / 2, 2 * Pi, 1.5 * Pi},
                           TCase{7 * Pi, 2 * Pi, Pi}}) {
        SCOPED_TRACE(testing::Message() << c.Angle << " in " << c.Period);
        EXPECT_NEAR(WrapAngle(c.Angle, c.Period), c.Wrapped, Tol);
    }
}

TEST(UGeometryAngleTest, WrapAngleReducesFarAnglesAndRefusesNonFiniteOnes)
{
    for (const double angle : {-1.36e299, 1e300, -1.7e308, 123456789.0 * Pi}) {
        SCOPED_TRACE(angle);
        for (const double period : {360.0, 2 * Pi}) {
            const double wrapped = WrapAngle(angle, period);
            EXPECT_GE(wrapped, 0.0);
            EXPECT_LT(wrapped, period);
        }
    }
    for (const double angle : {NaN, Inf, -Inf})
        EXPECT_TRUE(std::isnan(WrapAngle(angle, 360.0))) << angle;
}

// ---------------------------------------------------------------------------
// Boxes
// ---------------------------------------------------------------------------

TEST(UGeometryBoxTest, EmptyBoxGrowsFromFirstPoint)
{
    TBoundingBox b = EmptyBox();
    EXPECT_TRUE(IsBoxEmpty(b));
    EXPECT_EQ(b.Min.x, std::numeric_limits<double>::max());
    EXPECT_EQ(b.Max.z, -std::numeric_limits<double>::max());

    ExpandBox(b, {1, -2, 3});
    EXPECT_FALSE(IsBoxEmpty(b));
    ExpectPointNear(b.Min, {1, -2, 3}, 0);
    ExpectPointNear(b.Max, {1, -2, 3}, 0);

    ExpandBox(b, {-1, 5, 3});
    ExpectPointNear(b.Min, {-1, -2, 3}, 0);
    ExpectPointNear(b.Max, {1, 5, 3}, 0);
}

TEST(UGeometryBoxTest, ContainsPointIncludesBounds)
{
    const TBoundingBox b = Box({0, 0, 0}, {10, 10, 10});
    EXPECT_TRUE(BoxContainsPoint(b, {0, 10, 5}));
    EXPECT_FALSE(BoxContainsPoint(b, {5, 5, 10.001}));
    EXPECT_TRUE(BoxContainsPoint2D(b, {5, 5, 99}));
    EXPECT_FALSE(BoxContainsPoint2D(b, {-0.001, 5, 5}));
}

struct TBoxPairCase {
    const char* Name;
    TBoundingBox A;
    TBoundingBox B;
    bool Intersect3D;
    bool Intersect2D;
};

class UGeometryBoxPairTest : public ::testing::TestWithParam<TBoxPairCase> {};

TEST_P(UGeometryBoxPairTest, IntersectionIsSymmetricAndMatches)
{
    const TBoxPairCase& c = GetParam();
    EXPECT_EQ(BoxesIntersect(c.A, c.B), c.Intersect3D);
    EXPECT_EQ(BoxesIntersect(c.B, c.A), c.Intersect3D);
    EXPECT_EQ(BoxesIntersect2D(c.A, c.B), c.Intersect2D);
    EXPECT_EQ(BoxesIntersect2D(c.B, c.A), c.Intersect2D);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UGeometryBoxPairTest,
    ::testing::Values(
        TBoxPairCase{"Overlapping", Box({0, 0, 0}, {2, 2, 2}), Box({1, 1, 1}, {3, 3, 3}), true, true},
        TBoxPairCase{"SharedFace", Box({0, 0, 0}, {1, 1, 1}), Box({1, 0, 0}, {2, 1, 1}), true, true},
        TBoxPairCase{"SharedCorner", Box({0, 0, 0}, {1, 1, 1}), Box({1, 1, 1}, {2, 2, 2}), true, true},
        TBoxPairCase{"ApartInX", Box({0, 0, 0}, {1, 1, 1}), Box({1.5, 0, 0}, {2, 1, 1}), false, false},
        TBoxPairCase{"ApartOnlyInZ", Box({0, 0, 0}, {1, 1, 1}), Box({0, 0, 5}, {1, 1, 6}), false, true},
        TBoxPairCase{"Contained", Box({0, 0, 0}, {10, 10, 10}), Box({4, 4, 4}, {5, 5, 5}), true, true},
        TBoxPairCase{"EmptyAgainstBox", EmptyBox(), Box({-1e300, -1e300, -1e300}, {1e300, 1e300, 1e300}),
                     false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------

TEST(UGeometryMatrixTest, MultiplyAppliesRightOperandFirst)
{
    const TMatrix t = TranslationMatrix({10, 0, 0});
    const TMatrix r = RotationZMatrix(Pi / 2);
    // Rotate, then move.
    ExpectPointNear(TransformPoint(MatrixMultiply(t, r), {1, 0, 0}), {10, 1, 0});
    // Move, then rotate.
    ExpectPointNear(TransformPoint(MatrixMultiply(r, t), {1, 0, 0}), {0, 11, 0});
    ExpectPointNear(TransformPoint(ScaleMatrix({2, 3, 4}), {1, 1, 1}), {2, 3, 4});
    ExpectPointNear(TransformPoint(UniformScaleMatrix(-2), {1, 2, 3}), {-2, -4, -6});
}

TEST(UGeometryMatrixTest, BuildersFillDocumentedCells)
{
    const TMatrix r = RotationZMatrix(Pi / 6);
    EXPECT_NEAR(r.m[0][1], -0.5, Tol);
    EXPECT_NEAR(r.m[1][0], 0.5, Tol);
    const TMatrix t = TranslationMatrix({1, 2, 3});
    EXPECT_EQ(t.m[0][3], 1);
    EXPECT_EQ(t.m[1][3], 2);
    EXPECT_EQ(t.m[2][3], 3);

    // fovy 90 gives f = 1; near 1, far 3.
    ExpectMatrixNear(PerspectiveMatrix(90, 2, 1, 3),
                     TMatrix{{{0.5, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}}});
    ExpectMatrixNear(OrthoMatrix(0, 4, 0, 2, -1, 1),
                     TMatrix{{{0.5, 0, 0, -1}, {0, 1, 0, -1}, {0, 0, -1, 0}, {0, 0, 0, 1}}});
}

struct TWCase {
    const char* Name;
    double W;
    TPoint3D Expected;
};

class UGeometryTransformWTest : public ::testing::TestWithParam<TWCase> {};

TEST_P(UGeometryTransformWTest, DividesOnlyWhenWIsFarFromOneAndZero)
{
    TMatrix m = IdentityMatrix;
    m.m[3][3] = GetParam().W;
    ExpectPointNear(TransformPoint(m, {2, 4, 6}), GetParam().Expected, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UGeometryTransformWTest,
                         ::testing::Values(TWCase{"NearlyOne", 1 + 1e-13, {2, 4, 6}},
                                           TWCase{"Two", 2, {1, 2, 3}},
                                           TWCase{"MinusFour", -4, {-0.5, -1, -1.5}},
                                           TWCase{"Zero", 0, {2, 4, 6}},
                                           TWCase{"NearlyZero", 1e-13, {2, 4, 6}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(UGeometryMatrixTest, TransformPointWReportsWAndDividesAwayFromZero)
{
    TMatrix m = IdentityMatrix;
    m.m[3][0] = 1; // w = x + 1
    double w = 0;
    ExpectPointNear(TransformPointW(m, {3, 8, 12}, w), {0.75, 2, 3});
    EXPECT_DOUBLE_EQ(w, 4);
    ExpectPointNear(TransformPointW(m, {-1, 8, 12}, w), {-1, 8, 12});
    EXPECT_DOUBLE_EQ(w, 0);
}

TEST(UGeometryMatrixTest, InverseMatchesHandComputedInverses)
{
    // (T · S)^-1 = S^-1 · T^-1
    const TMatrix ts = MatrixMultiply(TranslationMatrix({1, 2, 3}), ScaleMatrix({2, 4, 8}));
    ExpectMatrixNear(InvertMatrix(ts),
                     TMatrix{{{0.5, 0, 0, -0.5}, {0, 0.25, 0, -0.5}, {0, 0, 0.125, -0.375}, {0, 0, 0, 1}}});

    // A projective row: w = x + 1 is undone by w = 1 - x.
    TMatrix p = IdentityMatrix;
    p.m[3][0] = 1;
    TMatrix pInv = IdentityMatrix;
    pInv.m[3][0] = -1;
    ExpectMatrixNear(InvertMatrix(p), pInv);

    // Swapped axes with scales.
    const TMatrix s{{{2, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 4}}};
    ExpectMatrixNear(InvertMatrix(s), TMatrix{{{0.5, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0.25}}});
}

TEST(UGeometryMatrixTest, InverseOfDenseMatrixGivesIdentityBothWays)
{
    const TMatrix a{{{4, 7, 2, 3}, {0, 5, -1, 2}, {1, 0, 3, -2}, {2, 1, 0, 6}}};
    const TMatrix inv = InvertMatrix(a);
    ExpectMatrixNear(MatrixMultiply(a, inv), IdentityMatrix, 1e-12);
    ExpectMatrixNear(MatrixMultiply(inv, a), IdentityMatrix, 1e-12);
}

TEST(UGeometryMatrixTest, SingularMatrixInvertsToIdentity)
{
    TMatrix flat = IdentityMatrix;
    flat.m[2][2] = 0; // squashes Z
    ExpectMatrixNear(InvertMatrix(flat), IdentityMatrix, 0);
    ExpectMatrixNear(InvertMatrix(UniformScaleMatrix(1e-5)), IdentityMatrix, 0); // det 1e-15
}

TEST(UGeometryMatrixTest, LookAtMapsEyeToOriginAndTargetAhead)
{
    const TMatrix m = LookAtMatrix({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
    ExpectMatrixNear(m, TMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -5}, {0, 0, 0, 1}}});
    ExpectPointNear(TransformPoint(m, {0, 0, 0}), {0, 0, -5});
}

TEST(UGeometryFrustumTest, PlanesOfOrthoCubeAreNormalisedAndInward)
{
    // x in -2..2, y in -1..1, z in -1..1 after the view.
    const TMatrix m = OrthoMatrix(-2, 2, -1, 1, -1, 1);
    std::vector<TPlane> planes(6);
    ExtractFrustumPlanes(m, planes);
    const TPlane expected[6] = {{1, 0, 0, 2}, {-1, 0, 0, 2}, {0, 1, 0, 1},
                                {0, -1, 0, 1}, {0, 0, -1, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(planes[i].a, expected[i].a, Tol);
        EXPECT_NEAR(planes[i].b, expected[i].b, Tol);
        EXPECT_NEAR(planes[i].c, expected[i].c, Tol);
        EXPECT_NEAR(planes[i].d, expected[i].d, Tol);
    }

    EXPECT_TRUE(BoxInFrustum(planes, Box({-1, -0.5, -0.5}, {1, 0.5, 0.5})));
    EXPECT_TRUE(BoxInFrustum(planes, Box({1.5, 0, 0}, {5, 3, 3})));   // straddles right and top
    EXPECT_TRUE(BoxInFrustum(planes, Box({2, 1, 1}, {3, 2, 2})));     // touches a corner
    EXPECT_FALSE(BoxInFrustum(planes, Box({2.01, 0, 0}, {3, 0.5, 0.5})));
    EXPECT_FALSE(BoxInFrustum(planes, Box({0, 0, -5}, {0.5, 0.5, -1.5})));
}

TEST(UGeometryFrustumTest, ShortOutputIsLeftUntouchedAndDegeneratePlaneKept)
{
    std::vector<TPlane> planes(5, TPlane{9, 9, 9, 9});
    ExtractFrustumPlanes(IdentityMatrix, planes);
    for (const TPlane& p : planes)
        EXPECT_EQ(p.a, 9);

    TPlane degenerate{0, 0, 1e-13, 3};
    NormalizePlane(degenerate);
    EXPECT_EQ(degenerate.d, 3);
    TPlane tilted{3, 0, 4, 10};
    NormalizePlane(tilted);
    EXPECT_NEAR(tilted.a, 0.6, Tol);
    EXPECT_NEAR(tilted.c, 0.8, Tol);
    EXPECT_NEAR(tilted.d, 2, Tol);
}

// ---------------------------------------------------------------------------
// Object coordinate system
// ---------------------------------------------------------------------------

struct TOcsCase {
    const char* Name;
    TPoint3D Normal;
    TPoint3D Ax, Ay, Az;
};

class UGeometryOcsTest : public ::testing::TestWithParam<TOcsCase> {};

TEST_P(UGeometryOcsTest, ArbitraryAxesMatchHandValues)
{
    const TOcsCase& c = GetParam();
    TPoint3D ax, ay, az;
    ArbitraryAxes(c.Normal, ax, ay, az);
    ExpectPointNear(ax, c.Ax);
    ExpectPointNear(ay, c.Ay);
    ExpectPointNear(az, c.Az);
    // The mapping round-trips and keeps the handedness of the frame.
    ExpectPointNear(CrossProduct(ax, ay), az);
    const TPoint3D p{1.5, -2, 3.25};
    if (!IsWorldNormal(c.Normal)) {
        ExpectPointNear(OcsToWcs(p, c.Normal), AddPoints(AddPoints(ScaleVector(ax, p.x), ScaleVector(ay, p.y)),
                                                         ScaleVector(az, p.z)));
    }
    ExpectPointNear(WcsToOcs(OcsToWcs(p, c.Normal), c.Normal), p);
}

const double S2 = std::sqrt(0.5);
const double S3 = std::sqrt(1.0 / 3.0);
// 0.0155 lies above 0.015 but below 1/64, so world Y is still the helper axis.
const double NearZx = 0.0155 / std::sqrt(1 + 0.0155 * 0.0155);
const double NearZz = 1 / std::sqrt(1 + 0.0155 * 0.0155);

INSTANTIATE_TEST_SUITE_P(
    Cases, UGeometryOcsTest,
    ::testing::Values(
        TOcsCase{"WorldZ", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        TOcsCase{"MinusZ", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        TOcsCase{"PlusX", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        TOcsCase{"Diagonal", {2, 2, 2}, {-S2, S2, 0}, {-S2 * S3, -S2 * S3, 2 * S2 * S3}, {S3, S3, S3}},
        TOcsCase{"JustInsideOneIn64", {0.0155, 0, 1}, {NearZz, 0, -NearZx}, {0, 1, 0}, {NearZx, 0, NearZz}},
        TOcsCase{"ZeroNormal", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UGeometryOcsFunctionsTest, WorldNormalAndMinusZMapping)
{
    EXPECT_TRUE(IsWorldNormal({5e-10, -5e-10, 0.1}));
    EXPECT_FALSE(IsWorldNormal({0, 0, -1}));
    EXPECT_FALSE(IsWorldNormal({2e-9, 0, 1}));
    ExpectPointNear(OcsToWcs({1, 0, 0}, {0, 0, -1}), {-1, 0, 0});
    ExpectPointNear(OcsToWcs({1, 2, 3}, {0, 0, 7}), {1, 2, 3}, 0);
}

// ---------------------------------------------------------------------------
// Camera
// ---------------------------------------------------------------------------

TEST(UGeometryCameraTest, OrbitMatrixRowsFollowAzimuthAndElevation)
{
    TCADCamera cam; // plan view
    UpdateCameraMatrix(cam);
    ExpectMatrixNear(cam.ViewMatrix, IdentityMatrix, 1e-15);

    cam.Elevation = 0; // front: from -Y
    UpdateCameraMatrix(cam);
    ExpectMatrixNear(cam.ViewMatrix, TMatrix{{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}});

    cam.Azimuth = 90; // from +X
    UpdateCameraMatrix(cam);
    ExpectMatrixNear(cam.ViewMatrix, TMatrix{{{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}});

    cam.Azimuth = 0;
    cam.Elevation = 30;
    UpdateCameraMatrix(cam);
    const double s = 0.5, c = std::sqrt(3.0) / 2;
    ExpectMatrixNear(cam.ViewMatrix, TMatrix{{{1, 0, 0, 0}, {0, s, c, 0}, {0, -c, s, 0}, {0, 0, 0, 1}}});
}

TEST(UGeometryCameraTest, RollTurnsScreenAxesExactlyAtQuarterTurns)
{
    TMatrix m = IdentityMatrix;
    ApplyViewRoll(m, 90);
    // Zeroed cosine keeps the result free of 6e-17 noise.
    ExpectMatrixNear(m, TMatrix{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, 0);

    TMatrix same = RotationZMatrix(0.3);
    ApplyViewRoll(same, 0);
    ExpectMatrixNear(same, RotationZMatrix(0.3), 0);

    TCADCamera cam;
    cam.Roll = 30;
    UpdateCameraMatrix(cam);
    EXPECT_NEAR(cam.ViewMatrix.m[0][1], 0.5, Tol);
    EXPECT_NEAR(cam.ViewMatrix.m[1][0], -0.5, Tol);
}

TEST(UGeometryCameraTest, FlyModeLooksAlongDirectionWithoutRoll)
{
    TCADCamera cam;
    cam.Mode = cmFly;
    cam.Eye = {1, 2, 3};
    cam.Direction = {0, 5, 0};
    cam.Up = {0, 0, 1};
    cam.Roll = 30;
    UpdateCameraMatrix(cam);
    ExpectMatrixNear(cam.ViewMatrix, TMatrix{{{1, 0, 0, -1}, {0, 0, 1, -3}, {0, -1, 0, 2}, {0, 0, 0, 1}}});
}

TEST(UGeometryCameraTest, OrbitEyeSitsOnPlusXAtAzimuthZero)
{
    TCADCamera cam;
    cam.Target = {1, 2, 3};
    cam.Azimuth = 0;
    cam.Elevation = 0;
    TMatrix m;
    OrbitViewMatrix(m, cam, 10);
    ExpectMatrixNear(m, TMatrix{{{0, 1, 0, -2}, {0, 0, 1, -3}, {1, 0, 0, -11}, {0, 0, 0, 1}}});
    ExpectPointNear(TransformPoint(m, {11, 2, 3}), ZeroPoint);
    ExpectPointNear(TransformPoint(m, cam.Target), {0, 0, -10});

    // A vanishing distance counts as 1.
    OrbitViewMatrix(m, cam, 1e-7);
    ExpectPointNear(TransformPoint(m, {2, 2, 3}), ZeroPoint);
}

TEST(UGeometryCameraTest, OrbitClampsElevationToEightyNineDegrees)
{
    TCADCamera cam;
    cam.Elevation = 90;
    TMatrix m;
    OrbitViewMatrix(m, cam, 1);
    const double e = 89 * Pi / 180;
    // Row 2 points from the target to the eye.
    EXPECT_NEAR(m.m[2][0], std::cos(e), 1e-12);
    EXPECT_NEAR(m.m[2][2], std::sin(e), 1e-12);
}

// ---------------------------------------------------------------------------
// World to screen and back
// ---------------------------------------------------------------------------

struct TPlaneCase {
    const char* Name;
    TViewPlane Plane;
    TPoint3D World;
    TPoint2D Screen;
    double Third;
};

class UGeometryViewPlaneTest : public ::testing::TestWithParam<TPlaneCase> {};

TEST_P(UGeometryViewPlaneTest, MapsShownCoordinatesBothWays)
{
    const TPlaneCase& c = GetParam();
    const TViewportParams vp = PlainView();
    const TPoint2D s = WorldToScreenF(c.World, vp, c.Plane);
    EXPECT_NEAR(s.x, c.Screen.x, Tol);
    EXPECT_NEAR(s.y, c.Screen.y, Tol);
    const TPoint pt = WorldToScreenPlane(c.World, vp, c.Plane);
    ExpectPointNear(ScreenToWorld(pt, vp, c.Plane, c.Third), c.World);
}

// Screen x = u · 2, y = (100 − v) · 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, UGeometryViewPlaneTest,
    ::testing::Values(TPlaneCase{"XY", vpXY, {10, 20, 0}, {20, 160}, 0},
                      TPlaneCase{"XZ", vpXZ, {10, -4, 20}, {20, 160}, -4},
                      TPlaneCase{"YZRunsZRight", vpYZ, {7, 2, 5}, {10, 196}, 7},
                      TPlaneCase{"CustomActsAsXY", vpCustom, {10, 20, 3}, {20, 160}, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UGeometryViewTest, DefaultOverloadsUseXYAndZeroThird)
{
    const TViewportParams vp = PlainView();
    const TPoint pt = WorldToScreen({10, 20, 99}, vp);
    EXPECT_EQ(pt.X, 20);
    EXPECT_EQ(pt.Y, 160);
    ExpectPointNear(ScreenToWorld(pt, vp), {10, 20, 0});
}

TEST(UGeometryViewTest, RoundsHalfPixelsToEven)
{
    TViewportParams vp;
    vp.Left = 0;
    vp.Top = 0;
    const struct {
        double In;
        int32_t Out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {0.5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        const TPoint pt = WorldToScreen({c.In, -c.In, 0}, vp);
        EXPECT_EQ(pt.X, c.Out);
        EXPECT_EQ(pt.Y, c.Out);
    }
    // Far beyond the pixel range the coordinate is held at its end instead of wrapping.
    EXPECT_EQ(WorldToScreen({1e12, 0, 0}, vp).X, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundToPixel(-1e30), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundToPixel(NaN), 0);
}

TEST(UGeometryViewTest, TwistTurnsWorldAboutViewCentre)
{
    TViewportParams vp = PlainView();
    vp.ViewTwist = Pi / 2;
    const TPoint2D centre = WorldToScreenF({50, 50, 0}, vp, vpXY);
    EXPECT_NEAR(centre.x, 100, Tol);
    EXPECT_NEAR(centre.y, 100, Tol);
    // One unit right of the centre is drawn one unit (two pixels) above it.
    const TPoint2D right = WorldToScreenF({51, 50, 0}, vp, vpXY);
    EXPECT_NEAR(right.x, 100, Tol);
    EXPECT_NEAR(right.y, 98, Tol);

    vp.ViewTwist = 0.7;
    for (const TPoint3D p : {TPoint3D{12.25, -3.5, 0}, TPoint3D{80, 60, 0}}) {
        const TPoint2D s = WorldToScreenF(p, vp, vpXY);
        ExpectPointNear(ScreenToWorldF(s, vp), p);
    }
}

// A camera view from the front (azimuth 0, elevation 0) around target (10, 10, 0).
TViewportParams FrontCameraView()
{
    TViewportParams vp;
    vp.Use3DCamera = true;
    vp.Camera.Target = {10, 10, 0};
    vp.Camera.Elevation = 0;
    UpdateCameraMatrix(vp.Camera);
    vp.Left = -50;
    vp.Top = 50;
    vp.CenterX = 0;
    vp.CenterY = 0;
    vp.ScaleX = 2;
    vp.ScaleY = 2;
    vp.NearDepth = -10;
    vp.FarDepth = 10;
    return vp;
}

TEST(UGeometryViewTest, CameraProjectionUsesViewRowsAndIgnoresPlane)
{
    const TViewportParams vp = FrontCameraView();
    // d = (2, -5, 3): screen right = x, screen up = z.
    const TPoint2D s = WorldToScreenF({12, 5, 3}, vp, vpYZ);
    EXPECT_NEAR(s.x, 104, Tol);
    EXPECT_NEAR(s.y, 94, Tol);
    // Back on the view plane through the target, then flattened to z = 0.
    ExpectPointNear(ScreenToWorld(TPoint{104, 94}, vp, vpXZ, 55), {12, 10, 0});
}

TEST(UGeometryViewTest, DepthSpansNearToFarAndClamps)
{
    TViewportParams vp = FrontCameraView();
    // The towards-viewer row is (0, -1, 0): y = 5 is 5 towards the viewer.
    const struct {
        double Y;
        float Depth;
    } cases[] = {{5, 0.75f}, {10, 0.5f}, {20, 0.0f}, {-5, 1.0f}, {40, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Y);
        const TScreenPointDepth d = WorldToScreenDepth({12, c.Y, 3}, vp);
        EXPECT_EQ(d.X, 104);
        EXPECT_EQ(d.Y, 94);
        EXPECT_FLOAT_EQ(d.Depth, c.Depth);
    }
    vp.FarDepth = vp.NearDepth;
    EXPECT_FLOAT_EQ(WorldToScreenDepth({12, 5, 3}, vp).Depth, 0.5f);
    EXPECT_FLOAT_EQ(WorldToScreenDepth({12, 5, 3}, PlainView()).Depth, 0.0f);
}

TEST(UGeometryViewTest, ScreenDirectionIsUnitWithYDown)
{
    const TViewportParams vp = PlainView();
    const TPoint2D up = ScreenDirection({0, 0, 0}, {0, 10, 0}, vp);
    EXPECT_NEAR(up.x, 0, Tol);
    EXPECT_NEAR(up.y, -1, Tol);
    const TPoint2D diag = ScreenDirection({0, 0, 0}, {3, -4, 0}, vp);
    EXPECT_NEAR(diag.x, 0.6, Tol);
    EXPECT_NEAR(diag.y, 0.8, Tol);
    const TPoint2D same = ScreenDirection({5, 5, 0}, {5, 5, 9}, vp);
    EXPECT_EQ(same.x, 1);
    EXPECT_EQ(same.y, 0);
}

TEST(UGeometryViewTest, FitViewToRectGrowsToWindowAspect)
{
    TViewportParams vp;
    vp.Left = 0;
    vp.Right = 100;
    vp.Bottom = 0;
    vp.Top = 50;
    vp.LtScale = 0;
    FitViewToRect(vp, 400, 400);
    EXPECT_DOUBLE_EQ(vp.ScaleX, 4);
    EXPECT_DOUBLE_EQ(vp.ScaleY, 4);
    EXPECT_DOUBLE_EQ(vp.CenterX, 50);
    EXPECT_DOUBLE_EQ(vp.CenterY, 25);
    EXPECT_DOUBLE_EQ(vp.Left, 0);
    EXPECT_DOUBLE_EQ(vp.Right, 100);
    EXPECT_DOUBLE_EQ(vp.Bottom, -25);
    EXPECT_DOUBLE_EQ(vp.Top, 75);
    EXPECT_DOUBLE_EQ(vp.LtScale, 1);
}

TEST(UGeometryViewTest, FitViewToRectSurvivesZeroExtentsAndWindow)
{
    TViewportParams vp;
    vp.Left = vp.Right = 5;
    vp.Bottom = 0;
    vp.Top = 10;
    vp.LtScale = 2;
    FitViewToRect(vp, 0, 0); // counts as 400 x 300; width counts as 0.001
    EXPECT_DOUBLE_EQ(vp.ScaleX, 30);
    EXPECT_NEAR(vp.Right - vp.Left, 400.0 / 30, Tol);
    EXPECT_NEAR(vp.Top - vp.Bottom, 10, Tol);
    EXPECT_DOUBLE_EQ(vp.LtScale, 2);
}

struct TStepCase {
    const char* Name;
    double Lo, Hi, Step;
    int32_t MaxCount;
    bool Safe;
};

class UGeometryStepRangeTest : public ::testing::TestWithParam<TStepCase> {};

TEST_P(UGeometryStepRangeTest, Decides)
{
    const TStepCase& c = GetParam();
    EXPECT_EQ(IsSafeStepRange(c.Lo, c.Hi, c.Step, c.MaxCount), c.Safe);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UGeometryStepRangeTest,
    ::testing::Values(TStepCase{"TinyStep", 0, 1, 1e-20, 200000, false},
                      TStepCase{"ReversedRangeIsEmpty", 5, 1, 1, 0, true},
                      TStepCase{"ZeroStep", 0, 1, 0, 200000, false},
                      TStepCase{"NegativeStep", 0, 1, -1, 200000, false},
                      TStepCase{"NaNStep", 0, 1, NaN, 200000, false},
                      TStepCase{"InfiniteBound", 0, Inf, 1, 200000, false},
                      TStepCase{"VanishesAtMagnitude", 1e20, 1e20 + 1e6, 1, 200000, false},
                      TStepCase{"ExactlyMaxCount", 0, 10, 1, 10, true},
                      TStepCase{"OneOverMaxCount", 0, 11, 1, 10, false},
                      TStepCase{"GridOfView", -500, 500, 10, 200000, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UGeometryViewTest, PointInPolygonEvenOdd)
{
    const TPointArray square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(PointInPolygon({5, 5}, square));
    EXPECT_FALSE(PointInPolygon({15, 5}, square));
    EXPECT_FALSE(PointInPolygon({5, -1}, square));
    // Half-open edges: the left edge belongs to the polygon, the right does not.
    EXPECT_TRUE(PointInPolygon({0, 5}, square));
    EXPECT_FALSE(PointInPolygon({10, 5}, square));
    EXPECT_FALSE(PointInPolygon({0, 0}, TPointArray{}));
    // A ring traced twice cancels itself out.
    const TPointArray twice{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_FALSE(PointInPolygon({5, 5}, twice));
}

TEST(UGeometryViewTest, ResetOsnapResultClearsEveryField)
{
    TOsnapResult r{ostTangent, {1, 2, 3}, {4, 5}, true};
    ResetOsnapResult(r);
    EXPECT_EQ(r.SnapType, ostNone);
    ExpectPointNear(r.Point, ZeroPoint, 0);
    EXPECT_EQ(r.ScreenPos.X, 0);
    EXPECT_EQ(r.ScreenPos.Y, 0);
    EXPECT_FALSE(r.Valid);
}

TEST(UGeometryDashTest, BuiltinPatternsMatchTable)
{
    const struct {
        TLineType Type;
        std::vector<double> Lengths;
    } cases[] = {
        {ltByLayer, {0}},
        {ltSolid, {0}},
        {ltDashed, {0.5, -0.25}},
        {ltDotted, {0, -0.25}},
        {ltDashDot, {0.5, -0.25, 0, -0.25}},
        {ltDashDotDot, {0.5, -0.25, 0, -0.25, 0, -0.25}},
        {ltCenter, {1.25, -0.25, 0.25, -0.25}},
        {ltPhantom, {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
        {ltHidden, {0.25, -0.125}},
        {static_cast<TLineType>(42), {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        const TDashView view = GetBuiltinDashPattern(c.Type);
        ASSERT_NE(view.Data, nullptr);
        EXPECT_EQ(std::vector<double>(view.Data, view.Data + view.Count), c.Lengths);
        EXPECT_EQ(IsSolidDashView(view), c.Lengths.size() == 1);
    }
    EXPECT_TRUE(IsSolidDashView(TDashView{}));
    const double oneDash[] = {0.5};
    EXPECT_FALSE(IsSolidDashView(TDashView{oneDash, 1}));
}

TEST(UGeometryNumberTextTest, FixedDecimalsWithPointAndNoGrouping)
{
    EXPECT_EQ(FormatFixed6(1.5), "1.500000");
    EXPECT_EQ(FormatFixed6(-0.0000004), "-0.000000");
    EXPECT_EQ(FormatFloatInvariant(1234567.891, 2), "1234567.89");
    EXPECT_EQ(FormatFloatInvariant(2, 0), "2");
    EXPECT_EQ(FormatFloatInvariant(2.7, -3), "3"); // a negative count means none
}

// ---------------------------------------------------------------------------
// Lineweights
// ---------------------------------------------------------------------------

// Restores the process-wide default lineweight after a test changed it.
class DefaultLineweightGuard {
public:
    DefaultLineweightGuard() : FSaved(DefaultLineweight) {}
    ~DefaultLineweightGuard() { DefaultLineweight = FSaved; }

private:
    int32_t FSaved;
};

TEST(UGeometryLineweightTest, NearestStandardTakesSmallerOnTie)
{
    const struct {
        int32_t In, Out;
    } cases[] = {{22, 20}, {17, 18}, {300, 211}, {-2, -2}, {-3, -3}, {14, 13}, {0, 0}, {211, 211},
                 {103, 100}, {104, 106}, {1000000, 211}};
    for (const auto& c : cases)
        EXPECT_EQ(NearestStandardLineweight(c.In), c.Out) << c.In;
    for (const int32_t lw : StandardLineweights)
        EXPECT_EQ(NearestStandardLineweight(lw), lw);
}

TEST(UGeometryLineweightTest, MillimetresAndText)
{
    EXPECT_DOUBLE_EQ(LineweightToMillimetres(-1), 0);
    EXPECT_DOUBLE_EQ(LineweightToMillimetres(25), static_cast<double>(0.25f));
    EXPECT_DOUBLE_EQ(LineweightToMillimetres(106), static_cast<double>(1.06f));

    const struct {
        int32_t In;
        const char* Out;
    } cases[] = {{-1, "ByLayer"}, {-2, "ByBlock"}, {-3, "Default"}, {-7, "Default"}, {0, "0.00 mm"},
                 {5, "0.05 mm"}, {25, "0.25 mm"}, {106, "1.06 mm"}, {211, "2.11 mm"}};
    for (const auto& c : cases)
        EXPECT_EQ(LineweightToText(c.In), c.Out) << c.In;
}

struct TLwTextCase {
    const char* Text;
    bool Accepted;
    int32_t Lineweight;
};

class UGeometryTextToLineweightTest : public ::testing::TestWithParam<TLwTextCase> {};

TEST_P(UGeometryTextToLineweightTest, ReadsOrLeavesUntouched)
{
    const TLwTextCase& c = GetParam();
    int32_t lw = 777;
    EXPECT_EQ(TextToLineweight(c.Text, lw), c.Accepted);
    EXPECT_EQ(lw, c.Accepted ? c.Lineweight : 777);
}

INSTANTIATE_TEST_SUITE_P(Cases, UGeometryTextToLineweightTest,
                         ::testing::Values(TLwTextCase{"0.25 mm", true, 25},
                                           TLwTextCase{" \t0,25MM  ", true, 25},
                                           TLwTextCase{"byblock", true, -2},
                                           TLwTextCase{" BYLAYER ", true, -1},
                                           TLwTextCase{"default", true, -3},
                                           TLwTextCase{"2.11", true, 211},
                                           TLwTextCase{"0.26", true, 25},
                                           TLwTextCase{"1,5", true, 158},
                                           TLwTextCase{"+0.3mm", true, 30},
                                           TLwTextCase{"0", true, 0},
                                           TLwTextCase{"2.12", false, 0},
                                           TLwTextCase{"-0.1", false, 0},
                                           TLwTextCase{"abc", false, 0},
                                           TLwTextCase{"", false, 0},
                                           TLwTextCase{"mm", false, 0},
                                           TLwTextCase{"0,2,5", false, 0},
                                           TLwTextCase{"nan", false, 0},
                                           TLwTextCase{"0.25 mm x", false, 0}),
                         [](const auto& info) {
                             return std::to_string(info.index) + "_" + CaseName(info.param.Text);
                         });

TEST(UGeometryLineweightTest, PixelsOnScreen)
{
    const struct {
        int32_t Lw;
        int32_t Px;
    } cases[] = {{0, 1}, {25, 1}, {26, 2}, {50, 2}, {51, 3}, {211, 9}, {-1, 1}, {-3, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(LineweightToPixels(c.Lw, true), c.Px) << c.Lw;
    EXPECT_EQ(LineweightToPixels(211, false), 1);

    DefaultLineweightGuard guard;
    DefaultLineweight = 100;
    EXPECT_EQ(LineweightToPixels(-1, true), 4);
    EXPECT_EQ(LineweightToPixels(-2, false), 1);
}

TEST(UGeometryLineweightTest, PixelsAtDeviceResolution)
{
    DefaultLineweightGuard guard;
    DefaultLineweight = 50;
    const struct {
        int32_t Lw;
        double PxPerMm;
        int32_t Px;
    } cases[] = {
        {25, 10, 2},     // 2.5 rounds to even
        {75, 10, 8},     // 7.5 rounds to even
        {35, 10, 3},     // 0.35 in single precision lies just below 0.35
        {100, 11.8, 12}, // 11.8
        {-1, 20, 10},    // takes the default 0.5 mm
        {0, 10, 1},      // never below one pixel
        {211, 0, 1},     // no resolution
        {211, -5, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineweightToPixelsScaled(c.Lw, c.PxPerMm), c.Px) << c.Lw << " at " << c.PxPerMm;
}

TEST(UGeometryLineweightTest, PixelsBackToLineweight)
{
    const struct {
        int32_t Px, Lw;
    } cases[] = {{2, 50}, {1, 25}, {3, 70}, {9, 211}, {12, 211}, {0, 0}, {-4, -4}, {5, 120}};
    for (const auto& c : cases)
        EXPECT_EQ(PixelsToLineweight(c.Px), c.Lw) << c.Px;
    // Every width that a standard lineweight can have maps to one of that width.
    for (int32_t px = 1; px <= 9; ++px)
        EXPECT_EQ(LineweightToPixels(PixelsToLineweight(px), true), px) << px;
}

// ---------------------------------------------------------------------------
// PDMODE and OSMODE
// ---------------------------------------------------------------------------

struct TPdCase {
    int32_t PdMode;
    TPointStyle Style;
};

class UGeometryPdModeTest : public ::testing::TestWithParam<TPdCase> {};

TEST_P(UGeometryPdModeTest, MapsToStyle)
{
    EXPECT_EQ(PdModeToPointStyle(GetParam().PdMode), GetParam().Style);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UGeometryPdModeTest,
    ::testing::Values(TPdCase{0, psDot}, TPdCase{1, psNone}, TPdCase{2, psCross}, TPdCase{3, psX},
                      TPdCase{4, psTick}, TPdCase{5, psDot}, TPdCase{32, psDotCircle},
                      TPdCase{33, psDotCircle}, TPdCase{35, psXCircle}, TPdCase{66, psCrossSquare},
                      TPdCase{97, psCircleSquare}, TPdCase{100, psTickCircleSquare},
                      TPdCase{128, psDotTriangle}, TPdCase{131, psXTriangle}, TPdCase{192, psDotTriangle},
                      TPdCase{226, psCrossTriangle}, TPdCase{228, psTickTriangle}, TPdCase{229, psDot},
                      TPdCase{-1, psDot}, TPdCase{37, psDot}),
    [](const auto& info) {
        return (info.param.PdMode < 0 ? "Minus" + std::to_string(-info.param.PdMode)
                                      : "Mode" + std::to_string(info.param.PdMode));
    });

TEST(UGeometryPointStyleTest, EveryStyleRoundTripsThroughPdMode)
{
    const int32_t expected[] = {0,  1,  2,  3,  4,  32, 34, 35, 36,  64,  66,
                                67, 68, 96, 98, 99, 100, 128, 130, 131, 132};
    for (int32_t s = psDot; s <= psTickTriangle; ++s) {
        const auto style = static_cast<TPointStyle>(s);
        EXPECT_EQ(PointStyleToPdMode(style), expected[s]) << s;
        EXPECT_EQ(PdModeToPointStyle(PointStyleToPdMode(style)), style) << s;
    }
}

TEST(UGeometryPointStyleTest, WithoutTriangleDropsOnlyTheTriangle)
{
    EXPECT_EQ(PointStyleWithoutTriangle(psDotTriangle), psDot);
    EXPECT_EQ(PointStyleWithoutTriangle(psCrossTriangle), psCross);
    EXPECT_EQ(PointStyleWithoutTriangle(psXTriangle), psX);
    EXPECT_EQ(PointStyleWithoutTriangle(psTickTriangle), psTick);
    EXPECT_EQ(PointStyleWithoutTriangle(psXCircleSquare), psXCircleSquare);
    EXPECT_EQ(PointStyleWithoutTriangle(psNone), psNone);
}

TEST(UGeometryOsmodeTest, MaskBitsFollowTable)
{
    const struct {
        int32_t Bit;
        TOsnapType Type;
    } table[] = {{1, ostEndpoint},     {2, ostMidpoint},         {4, ostCenter},       {8, ostNode},
                 {16, ostQuadrant},    {32, ostIntersection},    {64, ostInsertion},   {128, ostPerpendicular},
                 {256, ostTangent},    {512, ostNearest},        {1024, ostGeometricCenter},
                 {2048, ostApparentInt}, {4096, ostExtension},   {8192, ostParallel}};
    for (const auto& e : table) {
        SCOPED_TRACE(e.Bit);
        EXPECT_EQ(OsnapTypesToMask(OsnapBit(e.Type)), e.Bit);
        EXPECT_EQ(MaskToOsnapTypes(e.Bit), OsnapBit(e.Type));
    }

    const TOsnapTypes all = MaskToOsnapTypes(16383);
    EXPECT_EQ(OsnapTypesToMask(all), 16383);
    EXPECT_FALSE(HasOsnap(all, ostNone));
    EXPECT_FALSE(HasOsnap(all, ost3DVertex));
    int count = 0;
    for (int32_t t = ostNone; t <= ost3DKnot; ++t)
        count += HasOsnap(all, static_cast<TOsnapType>(t)) ? 1 : 0;
    EXPECT_EQ(count, 14);

    EXPECT_EQ(MaskToOsnapTypes(16384), 0u);
    EXPECT_EQ(MaskToOsnapTypes(16384 | 5), OsnapBit(ostEndpoint) | OsnapBit(ostCenter));
    // Modes without a bit are dropped on the way out.
    EXPECT_EQ(OsnapTypesToMask(OsnapBit(ostNone) | OsnapBit(ost3DKnot) | OsnapBit(ostTangent)), 256);
}

} // namespace
