#include "entities/basic/UCADCircle.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;
constexpr TColor Red = 0x0000FF;

// The value of the first group with this code after the line `from`; empty
// when there is none.
std::string GroupValue(const std::vector<std::string>& lines, const std::string& code, size_t from = 0)
{
    for (size_t i = from; i + 1 < lines.size(); i += 2)
        if (lines[i] == code)
            return lines[i + 1];
    return {};
}

// ---- Geometry ----------------------------------------------------------------------

TEST(UCADCircleTest, MeasuresOfTheRadius)
{
    TCADCircle circle(nullptr, {1, 2, 3}, 2.0);
    EXPECT_DOUBLE_EQ(circle.GetCircumference(), 4 * Pi);
    EXPECT_DOUBLE_EQ(circle.GetArea(), 4 * Pi);
    ExpectPointNear(circle.GetCenter(), {1, 2, 3});
    ExpectPointNear(circle.Bounds.Min, {-1, 0, 3});
    ExpectPointNear(circle.Bounds.Max, {3, 4, 3});
    EXPECT_EQ(circle.GetTypeName(), "Circle");
    EXPECT_TRUE(circle.IsPickableInside());
    EXPECT_FALSE(circle.HitTestInterior({1, 2, 3}));
}

TEST(UCADCircleTest, RegistryBuildsACircleWithoutCentre)
{
    const auto made = CreateEntityByTypeName("CIRCLE", nullptr);
    auto* circle = dynamic_cast<TCADCircle*>(made.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->PointCount(), 0);
    EXPECT_TRUE(IsBoxEmpty(circle->Bounds));
    EXPECT_TRUE(test::EntityDXFLines(*circle).empty());
    TPoint3DArray outline;
    circle->GetOutlinePoints(outline);
    EXPECT_TRUE(outline.empty());
    circle->GetGripPoints(outline);
    EXPECT_TRUE(outline.empty());
    test::TRecordingContext rc;
    circle->Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Polylines.empty());

    circle->SetCenter({4, 4, 0});
    ExpectPointNear(circle->GetCenter(), {4, 4, 0});
    EXPECT_EQ(circle->PointCount(), 1);
    circle->SetCenter({5, 4, 0});
    EXPECT_EQ(circle->PointCount(), 1);
}

TEST(UCADCircleTest, NormalIsStoredAsGiven)
{
    TCADCircle circle(nullptr, ZeroPoint, 1.0);
    circle.SetNormal(0, 0, 2);
    ExpectPointNear(circle.Normal, {0, 0, 2});
}

struct TBoundsCase {
    const char* Name;
    TPoint3D Normal;
    TPoint3D HalfExtent; // radius 2
};

class UCADCircleBounds : public testing::TestWithParam<TBoundsCase> {};

TEST_P(UCADCircleBounds, BoxIsExactInTheCirclesPlane)
{
    TCADCircle circle(nullptr, {1, 2, 3}, 2.0);
    const TPoint3D n = GetParam().Normal;
    circle.SetNormal(n.x, n.y, n.z);
    ExpectPointNear(circle.Bounds.Min, SubPoints({1, 2, 3}, GetParam().HalfExtent), 1e-12);
    ExpectPointNear(circle.Bounds.Max, AddPoints({1, 2, 3}, GetParam().HalfExtent), 1e-12);
    // Every outline point lies in the box and some reach each side.
    TPoint3DArray outline;
    circle.GetOutlinePoints(outline);
    TBoundingBox box;
    ResetBox(box);
    for (const TPoint3D& p : outline)
        ExpandBox(box, p);
    ExpectPointNear(box.Min, circle.Bounds.Min, 1e-3);
    ExpectPointNear(box.Max, circle.Bounds.Max, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UCADCircleBounds,
    testing::Values(TBoundsCase{"Plan", {0, 0, 1}, {2, 2, 0}},
                    // The plane x = 1: no extent along x.
                    TBoundsCase{"FacingX", {1, 0, 0}, {0, 2, 2}},
                    // Object axes (−1, 0, 0) and (0, −s, s) with s = √½.
                    TBoundsCase{"TiltedAboutX", {0, 1, 1}, {2, std::sqrt(2.0), std::sqrt(2.0)}},
                    TBoundsCase{"Upside", {0, 0, -1}, {2, 2, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UCADCircleTest, OutlineStopsAHairShortOfClosing)
{
    TCADCircle circle(nullptr, {1, 1, 0}, 1.0);
    TPoint3DArray outline;
    circle.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 316u); // ceil((2π − 1e-9) / 0.02) = 315 chords
    ExpectPointNear(outline.front(), {2, 1, 0});
    EXPECT_GT(Distance3D(outline.front(), outline.back()), 0.0);
    EXPECT_LT(Distance3D(outline.front(), outline.back()), 1e-8);

    circle.SetNormal(1, 0, 0);
    circle.GetOutlinePoints(outline);
    for (const TPoint3D& p : outline) {
        ASSERT_DOUBLE_EQ(p.x, 1.0);
        ASSERT_NEAR(Distance3D(p, {1, 1, 0}), 1.0, 1e-12);
    }

    TPoint3D normal;
    TPoint3DArray profile;
    ASSERT_TRUE(circle.GetExtrusionProfile(normal, profile));
    ExpectPointNear(normal, {1, 0, 0});
    // The quadrants along the object axes, world Y and world Z.
    ASSERT_EQ(profile.size(), 4u);
    ExpectPointNear(profile[0], {1, 2, 0});
    ExpectPointNear(profile[1], {1, 1, 1});
    ExpectPointNear(profile[2], {1, 0, 0});
    ExpectPointNear(profile[3], {1, 1, -1});
}

// ---- Drawing --------------------------------------------------------------------------

TEST(UCADCircleTest, PlanCircleInksItsRimOnly)
{
    test::TRasterSurface surface(100, 100);
    TCADCircle circle(nullptr, {5, 5, 0}, 3.0);
    circle.color = Red;
    circle.lineType = ltSolid;
    circle.DrawAnnotative(*surface.Context, test::TenPixelView());
    for (const auto& [x, y] : {std::pair{80, 50}, std::pair{50, 20}, std::pair{20, 50}, std::pair{50, 80}})
        EXPECT_EQ(surface.PixelColor(x, y), Red) << x << "," << y;
    EXPECT_FALSE(surface.Ink(50, 50));
    EXPECT_FALSE(surface.Ink(60, 50));
}

TEST(UCADCircleTest, ZeroRadiusDrawsNothingAndHasItsGripsOnTheCentre)
{
    TCADCircle circle(nullptr, {2, 3, 4}, 0.0);
    test::TRecordingContext rc;
    circle.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Polylines.empty());
    EXPECT_TRUE(rc.Steps.empty());
    TPoint3DArray grips;
    circle.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 5u);
    ExpectPointNear(grips[0], {2, 3, 4});
    for (size_t i = 1; i < grips.size(); ++i)
        ExpectPointNear(grips[i], {2, 3, 0});
}

TEST(UCADCircleTest, TiltedCircleIsDrawnAsAClosedOutline)
{
    TCADCircle circle(nullptr, {5, 5, 0}, 3.0);
    circle.SetNormal(1, 0, 0);
    circle.lineType = ltSolid;
    test::TRecordingContext rc;
    circle.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Polylines.empty());
    ASSERT_FALSE(rc.Segments.empty());
    // Seen from above it is the vertical stroke x = 5 from y = 2 to 8, and
    // the outline comes back to where it started.
    for (const auto& s : rc.Segments) {
        ASSERT_EQ(s.From.X, 50);
        ASSERT_EQ(s.To.X, 50);
    }
    EXPECT_EQ(test::XY(rc.Segments.back().To), test::XY(rc.Moves.front()));
}

// ---- Editing ------------------------------------------------------------------------------

TEST(UCADCircleTest, GripsAreTheCentreAndFlatQuadrants)
{
    TCADCircle circle(nullptr, {1, 2, 5}, 3.0);
    circle.SetNormal(1, 0, 0); // the quadrants stay in the world XY directions
    TPoint3DArray grips;
    circle.GetGripPoints(grips);
    const TPoint3DArray expected = {{1, 2, 5}, {4, 2, 0}, {1, 5, 0}, {-2, 2, 0}, {1, -1, 0}};
    ASSERT_EQ(grips.size(), expected.size());
    for (size_t i = 0; i < grips.size(); ++i)
        ExpectPointNear(grips[i], expected[i]);
}

TEST(UCADCircleTest, GripMovesSetCentreOrRadius)
{
    TCADCircle circle(nullptr, {1, 1, 0}, 1.0);
    circle.MoveGripPoint(2, {1, 1, 3}); // straight above the centre
    EXPECT_DOUBLE_EQ(circle.Radius, 3.0);
    circle.MoveGripPoint(0, {4, 5, 0});
    ExpectPointNear(circle.GetCenter(), {4, 5, 0});
    ExpectPointNear(circle.Bounds.Max, {7, 8, 0});
    circle.MoveGripPoint(4, {4, 1, 0});
    EXPECT_DOUBLE_EQ(circle.Radius, 4.0);
}

struct TCircleTransformCase {
    const char* Name;
    void (*Apply)(TCADCircle&);
    TPoint3D Centre;
    double Radius;
    TPoint3D Normal;
};

class UCADCircleTransform : public testing::TestWithParam<TCircleTransformCase> {};

TEST_P(UCADCircleTransform, CentreRadiusAndPlaneFollow)
{
    const TCircleTransformCase& c = GetParam();
    TCADCircle circle(nullptr, {1, 0, 0}, 2.0);
    c.Apply(circle);
    ExpectPointNear(circle.GetCenter(), c.Centre, 1e-12);
    EXPECT_NEAR(circle.Radius, c.Radius, 1e-12);
    ExpectPointNear(circle.Normal, c.Normal, 1e-12);
    EXPECT_NEAR(circle.Bounds.Max.y - circle.Bounds.Min.y, 2 * c.Radius * std::hypot(c.Normal.x, c.Normal.z), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UCADCircleTransform,
    testing::Values(
        TCircleTransformCase{"Move", [](TCADCircle& c) { c.Move({1, 2, 3}); }, {2, 2, 3}, 2, {0, 0, 1}},
        TCircleTransformCase{"RotateAboutOrigin", [](TCADCircle& c) { c.Rotate(ZeroPoint, Pi / 2); }, {0, 1, 0}, 2,
                             {0, 0, 1}},
        TCircleTransformCase{"ScaleByMinusTwo", [](TCADCircle& c) { c.Scale(ZeroPoint, -2); }, {-2, 0, 0}, 4,
                             {0, 0, 1}},
        TCircleTransformCase{"MatrixScaleThree", [](TCADCircle& c) { c.TransformBy(UniformScaleMatrix(3)); },
                             {3, 0, 0}, 6, {0, 0, 1}},
        TCircleTransformCase{"MatrixMirror", [](TCADCircle& c) { c.TransformBy(ScaleMatrix({-1, 1, 1})); },
                             {-1, 0, 0}, 2, {0, 0, 1}},
        // A circle stays a circle: the radius takes the mean scale √(2·1).
        TCircleTransformCase{"MatrixStretch", [](TCADCircle& c) { c.TransformBy(ScaleMatrix({2, 1, 1})); },
                             {2, 0, 0}, 2 * std::sqrt(2.0), {0, 0, 1}},
        // Turned a quarter about the Y axis, the plan circle faces −X.
        TCircleTransformCase{"MatrixTurnAboutY",
                             [](TCADCircle& c) {
                                 TMatrix m = IdentityMatrix;
                                 m.m[0][0] = 0, m.m[0][2] = 1, m.m[2][0] = -1, m.m[2][2] = 0;
                                 c.TransformBy(m);
                             },
                             {0, 0, -1}, 2, {1, 0, 0}},
        TCircleTransformCase{"MappingWithNegativeFactor",
                             [](TCADCircle& c) {
                                 c.TransformPoints([](const TPoint3D& p) { return ScaleVector(p, -2); }, -2, 0);
                             },
                             {-2, 0, 0}, 4, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UCADCircleTest, TiltedCircleTurnsItsPlaneWithTheRotation)
{
    TCADCircle circle(nullptr, {3, 0, 0}, 1.0);
    circle.SetNormal(1, 0, 0);
    circle.Rotate(ZeroPoint, Pi / 2);
    ExpectPointNear(circle.Normal, {0, 1, 0}, 1e-15);
    ExpectPointNear(circle.GetCenter(), {0, 3, 0}, 1e-15);
    ExpectPointNear(circle.Bounds.Min, {-1, 3, -1}, 1e-12);
}

TEST(UCADCircleTest, CloneIsIndependentAndKeepsRadiusPlaneAndFill)
{
    TCADCircle circle(nullptr, {1, 1, 0}, 2.0);
    circle.SetNormal(0, 1, 0);
    circle.color = Red;
    circle.hatchVisible = true;
    circle.hatchPatternName = "ANSI31";
    const auto copy = circle.Clone();
    auto& clone = dynamic_cast<TCADCircle&>(*copy);
    EXPECT_EQ(clone.Radius, 2.0);
    ExpectPointNear(clone.Normal, {0, 1, 0});
    EXPECT_EQ(clone.color, Red);
    EXPECT_TRUE(clone.hatchVisible);
    EXPECT_EQ(clone.hatchPatternName, "ANSI31");
    ExpectPointNear(clone.Bounds.Max, circle.Bounds.Max);

    clone.Radius = 5;
    clone.Move({1, 0, 0});
    EXPECT_EQ(circle.Radius, 2.0);
    ExpectPointNear(circle.GetCenter(), {1, 1, 0});

    // Without a centre the clone has none either.
    TCADCircle empty(nullptr);
    empty.Radius = 3;
    const auto emptyCopy = empty.Clone();
    EXPECT_EQ(emptyCopy->PointCount(), 0);
    EXPECT_EQ(dynamic_cast<TCADCircle&>(*emptyCopy).Radius, 3.0);
}

TEST(UCADCircleTest, SnapshotRestoresTheCircleAndRefusesATruncatedOne)
{
    TCADCircle circle(nullptr, {1, 1, 0}, 2.0);
    circle.SetNormal(1, 0, 0);
    std::stringstream before;
    circle.SaveState(before);

    circle.Radius = 7;
    circle.SetNormal(0, 0, 1);
    circle.Move({1, 0, 0});
    before.seekg(0);
    circle.LoadState(before);
    EXPECT_EQ(circle.Radius, 2.0);
    ExpectPointNear(circle.Normal, {1, 0, 0});
    ExpectPointNear(circle.GetCenter(), {1, 1, 0});
    ExpectPointNear(circle.Bounds.Max, {1, 3, 2});

    std::string bytes = before.str();
    bytes.resize(bytes.size() - 30); // into the radius
    std::stringstream cut(bytes);
    circle.Radius = 4;
    EXPECT_THROW(circle.LoadState(cut), EReadError);
    EXPECT_EQ(circle.Radius, 4.0);
    ExpectPointNear(circle.Normal, {1, 0, 0});
}

// ---- DXF ------------------------------------------------------------------------------------

TEST(UCADCircleTest, DXFRecordCarriesEveryGroupInOrder)
{
    TLayer layer("Manholes");
    TCADCircle circle(nullptr, {1.5, -2, 4}, 0.75);
    circle.handle = "3C";
    circle.ownerHandle = "1A";
    circle.SetLayer(&layer);
    circle.color = ColorByBlock;
    circle.lineWidth = LineweightByBlock;
    circle.thickness = 2;
    const std::vector<std::string> expected = {
        "  0", "CIRCLE", "  5", "3C", "330", "1A", "100", "AcDbEntity", "  8", "Manholes",
        " 62", "0", "370", "-2", "100", "AcDbCircle", " 39", "2",
        " 10", "1.5", " 20", "-2", " 30", "4", " 40", "0.75"};
    EXPECT_EQ(test::EntityDXFLines(circle), expected);
}

TEST(UCADCircleTest, TiltedCircleWritesItsObjectCentreAndExtrusion)
{
    // Normal (1, 0, 0): the world point (3, 1, 2) is the OCS point (1, 2, 3).
    TCADCircle circle(nullptr, {3, 1, 2}, 1);
    circle.handle = "40";
    circle.SetNormal(1, 0, 0);
    const std::vector<std::string> expected = {
        "  0", "CIRCLE", "  5", "40", "330", "1F", "100", "AcDbEntity", "  8", "0",
        "100", "AcDbCircle", " 10", "1", " 20", "2", " 30", "3", " 40", "1",
        "210", "1", "220", "0", "230", "0"};
    EXPECT_EQ(test::EntityDXFLines(circle), expected);
}

TEST(UCADCircleTest, FilledCircleWritesAHatchOfItsOutlineAfterIt)
{
    TCADCircle circle(nullptr, {0, 0, 0}, 1);
    circle.handle = "41";
    const size_t plain = test::EntityDXFLines(circle).size();
    circle.hatchVisible = true;
    circle.hatchPatternName = "SOLID";
    const auto lines = test::EntityDXFLines(circle);
    ASSERT_GT(lines.size(), plain + 2);
    EXPECT_EQ(lines[plain], "  0");
    EXPECT_EQ(lines[plain + 1], "HATCH");
    TPoint3DArray outline;
    circle.GetOutlinePoints(outline);
    EXPECT_EQ(GroupValue(lines, " 93", plain), std::to_string(outline.size()));
    EXPECT_EQ(GroupValue(lines, "  2", plain), "SOLID");

    // A fill without a pattern name is not written.
    circle.hatchPatternName.clear();
    EXPECT_EQ(test::EntityDXFLines(circle).size(), plain);
}

} // namespace
} // namespace ordax
