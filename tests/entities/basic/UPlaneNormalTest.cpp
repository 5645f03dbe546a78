#include "entities/basic/UPlaneNormal.h"

#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;

// A quarter turn about the world X axis: Y goes to Z.
TMatrix QuarterTurnAboutX()
{
    TMatrix m = IdentityMatrix;
    m.m[1][1] = 0;
    m.m[1][2] = -1;
    m.m[2][1] = 1;
    m.m[2][2] = 0;
    return m;
}

struct TPlaneCase {
    const char* Name;
    TMatrix Matrix;
    TPoint3D Normal;
    TPoint3D ImageNormal;
    double LengthFactor;
};

class UPlaneNormal : public testing::TestWithParam<TPlaneCase> {};

TEST_P(UPlaneNormal, NormalAndLengthsFollowTheMatrix)
{
    const TPlaneCase& c = GetParam();
    ExpectPointNear(TransformPlaneNormal(c.Matrix, c.Normal), c.ImageNormal, 1e-15);
    EXPECT_NEAR(PlaneLengthFactor(c.Matrix, c.Normal), c.LengthFactor, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UPlaneNormal,
    testing::Values(TPlaneCase{"PlanTurnedAboutZ", RotationZMatrix(0.7), {0, 0, 1}, {0, 0, 1}, 1},
                    TPlaneCase{"PlanMirroredInX", ScaleMatrix({-1, 1, 1}), {0, 0, 1}, {0, 0, 1}, 1},
                    // The plane stays horizontal: the normal keeps its side.
                    TPlaneCase{"PlanMirroredInZ", ScaleMatrix({1, 1, -1}), {0, 0, 1}, {0, 0, 1}, 1},
                    TPlaneCase{"PlanStretched", ScaleMatrix({2, 8, 1}), {0, 0, 1}, {0, 0, 1}, 4},
                    TPlaneCase{"PlanTurnedUpright", QuarterTurnAboutX(), {0, 0, 1}, {0, -1, 0}, 1},
                    TPlaneCase{"UprightTurnedAboutZ", RotationZMatrix(Pi / 2), {1, 0, 0}, {0, 1, 0}, 1},
                    TPlaneCase{"UprightScaled", UniformScaleMatrix(3), {0, 1, 0}, {0, 1, 0}, 3},
                    // The plane y = c squashed to a line: no image plane,
                    // the normal stays.
                    TPlaneCase{"UprightFlattened", ScaleMatrix({0, 1, 1}), {0, 1, 0}, {0, 1, 0}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UPlaneNormalTest, MappedNormalFollowsAnglePreservingMaps)
{
    const auto swapXY = [](const TPoint3D& p) { return TPoint3D{p.y, p.x, p.z}; };
    ExpectPointNear(MapPlaneNormal(swapXY, {5, 1, 0}, {0, 0, 1}), {0, 0, 1});
    ExpectPointNear(MapPlaneNormal(swapXY, {5, 1, 0}, {1, 0, 0}), {0, 1, 0});
    // The image is taken at unit length, and kept on the old side.
    const auto reflectAndDouble = [](const TPoint3D& p) { return ScaleVector(p, -2); };
    ExpectPointNear(MapPlaneNormal(reflectAndDouble, {1, 2, 3}, {0, 0, 5}), {0, 0, 1});
    // A map that collapses everything keeps the normal.
    const auto collapse = [](const TPoint3D&) { return TPoint3D{1, 1, 1}; };
    ExpectPointNear(MapPlaneNormal(collapse, {1, 2, 3}, {0, 1, 0}), {0, 1, 0});
}

} // namespace
} // namespace ordax
