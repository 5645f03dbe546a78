#include "entities/basic/UCADEllipse.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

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

// The value of the implicit equation of the ellipse at p: 0 on the curve.
double EllipseResidual(const TCADEllipse& e, const TPoint3D& p)
{
    const double r = e.Rotation * Pi / 180;
    const double dx = p.x - e.GetCenter().x, dy = p.y - e.GetCenter().y;
    const double u = dx * std::cos(r) + dy * std::sin(r);
    const double v = -dx * std::sin(r) + dy * std::cos(r);
    return u * u / (e.RadiusX * e.RadiusX) + v * v / (e.RadiusY * e.RadiusY) - 1;
}

// ---- Parameters and measures ----------------------------------------------------------

TEST(UCADEllipseTest, ParameterIsNotTheAngleUnlessTheRadiiAgree)
{
    TCADEllipse e(nullptr, {1, 2, 3}, 2, 1, 0);
    // The point at 45° satisfies tan t = (2 / 1) tan 45°.
    const double t = e.ParameterFromAngle(Pi / 4);
    EXPECT_NEAR(t, std::atan(2.0), 1e-15);
    EXPECT_NEAR(e.AngleFromParameter(t), Pi / 4, 1e-15);
    const TPoint3D p = e.GetPointAtParameter(t);
    EXPECT_NEAR(p.x - 1, p.y - 2, 1e-15);
    EXPECT_DOUBLE_EQ(p.z, 3.0);
    ExpectPointNear(e.GetPointAtParameter(Pi / 3), {2, 2 + std::sqrt(3.0) / 2, 3}, 1e-15);

    // Each result keeps to the turn of its argument.
    EXPECT_NEAR(e.ParameterFromAngle(3 * Pi / 4), Pi - std::atan(2.0), 1e-15);
    EXPECT_NEAR(e.ParameterFromAngle(-Pi / 4), -std::atan(2.0), 1e-15);
    EXPECT_NEAR(e.ParameterFromAngle(2 * Pi - 0.01), 2 * Pi - std::atan(2 * std::tan(0.01)), 1e-12);
    for (double a = -7.0; a < 7.0; a += 0.37)
        EXPECT_NEAR(e.AngleFromParameter(e.ParameterFromAngle(a)), a, 1e-12) << a;

    // Rotated a quarter, parameter 0 is straight up from the centre.
    TCADEllipse turned(nullptr, {1, 2, 0}, 2, 1, 90);
    ExpectPointNear(turned.GetPointAtParameter(0), {1, 4, 0}, 1e-15);
    ExpectPointNear(turned.GetPointAtParameter(Pi / 2), {0, 2, 0}, 1e-15);
}

TEST(UCADEllipseTest, ParameterRangeSweepAndFullness)
{
    TCADEllipse e(nullptr, ZeroPoint, 2, 1, 0);
    EXPECT_TRUE(e.IsFullEllipse());
    EXPECT_DOUBLE_EQ(e.GetSweep(), 2 * Pi);
    e.SetParameterRange(3 * Pi / 2, Pi / 2); // over the top of the turn
    EXPECT_DOUBLE_EQ(e.GetSweep(), Pi);
    EXPECT_FALSE(e.IsFullEllipse());
    e.SetParameterRange(1.0, 1.0);
    EXPECT_EQ(e.StartParam, 0.0);
    EXPECT_DOUBLE_EQ(e.EndParam, 2 * Pi);
    e.SetParameterRange(0, 2 * Pi - 5e-10);
    EXPECT_TRUE(e.IsFullEllipse());
    e.SetParameterRange(0, 7);
    EXPECT_DOUBLE_EQ(e.GetSweep(), 2 * Pi); // at most a turn
}

TEST(UCADEllipseTest, LengthAgainstTheEllipticIntegral)
{
    // 2·E(k²=0.75) for the quarter with radii 2 and 1 (Simpson's rule on
    // ∫ √(4 sin² t + cos² t) dt); the full ellipse is four of them.
    constexpr double Quarter = 2.422112055136908;
    TCADEllipse full(nullptr, {5, 5, 9}, 2, 1, 30);
    EXPECT_NEAR(full.GetLength(), 4 * Quarter, 1e-8);
    TCADEllipse circle(nullptr, ZeroPoint, 1, 1, 0);
    EXPECT_NEAR(circle.GetLength(), 2 * Pi, 1e-15);

    // An arc by its outline of 90 chords: short by about 3e-5.
    TCADEllipse quarter(nullptr, {5, 5, 9}, 2, 1, 30);
    quarter.SetParameterRange(0, Pi / 2);
    EXPECT_NEAR(quarter.GetLength(), Quarter, 1e-4);
    EXPECT_LT(quarter.GetLength(), Quarter);

    TCADEllipse none(nullptr, ZeroPoint, 0, 0, 0);
    EXPECT_EQ(none.GetLength(), 0.0);
}

TEST(UCADEllipseTest, AreaOfTheWholeAndOfASegment)
{
    TCADEllipse e(nullptr, ZeroPoint, 2, 1, 0);
    EXPECT_DOUBLE_EQ(e.GetArea(), 2 * Pi);
    e.SetParameterRange(0, Pi); // half: the chord runs through the centre
    EXPECT_DOUBLE_EQ(e.GetArea(), Pi);
    e.SetParameterRange(0, Pi / 2); // (π/2 − 1)·2·1 / 2
    EXPECT_DOUBLE_EQ(e.GetArea(), Pi / 2 - 1);
}

TEST(UCADEllipseTest, MajorAxisAndParametersAsDXFKeepsThem)
{
    double x, y, ratio, start, end;
    TCADEllipse tall(nullptr, ZeroPoint, 2, 5, 0);
    tall.GetMajorAxis(x, y, ratio);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_DOUBLE_EQ(ratio, 0.4);
    tall.GetDXFParameters(start, end);
    EXPECT_DOUBLE_EQ(start, 3 * Pi / 2);
    EXPECT_DOUBLE_EQ(end, 7 * Pi / 2);

    tall.SetParameterRange(Pi / 2, Pi); // about the major axis: 0 .. π/2
    tall.GetDXFParameters(start, end);
    EXPECT_DOUBLE_EQ(start, 0);
    EXPECT_DOUBLE_EQ(end, Pi / 2);

    TCADEllipse wide(nullptr, ZeroPoint, 4, 2, 30);
    wide.GetMajorAxis(x, y, ratio);
    EXPECT_DOUBLE_EQ(x, 2 * std::sqrt(3.0));
    EXPECT_NEAR(y, 2, 1e-15);
    EXPECT_DOUBLE_EQ(ratio, 0.5);
    wide.SetParameterRange(-Pi / 2, Pi / 2);
    wide.GetDXFParameters(start, end);
    EXPECT_DOUBLE_EQ(start, 3 * Pi / 2);
    EXPECT_DOUBLE_EQ(end, 5 * Pi / 2);

    TCADEllipse flat(nullptr, ZeroPoint, 0, 0, 0);
    flat.GetMajorAxis(x, y, ratio);
    EXPECT_EQ(ratio, 1.0);
}

TEST(UCADEllipseTest, OutlineHas72ChordsPerTurn)
{
    TCADEllipse e(nullptr, {1, 1, 2}, 2, 1, 0);
    TPoint3DArray outline;
    e.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 73u);
    ExpectPointNear(outline.front(), {3, 1, 2});
    ExpectPointNear(outline.back(), outline.front(), 0);
    e.SetParameterRange(0, Pi);
    e.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 37u);
    ExpectPointNear(outline.back(), {-1, 1, 2}, 1e-15);

    // The box of the outline; the centre alone for a degenerate ellipse.
    ExpectPointNear(e.Bounds.Min, {-1, 1, 2}, 1e-15);
    ExpectPointNear(e.Bounds.Max, {3, 2, 2}, 1e-15);
    e.RadiusY = 0;
    e.RecalcBounds();
    ExpectPointNear(e.Bounds.Min, {1, 1, 2});
    ExpectPointNear(e.Bounds.Max, {1, 1, 2});
}

TEST(UCADEllipseTest, RegistryBuildsAnEllipseWithoutCentre)
{
    const auto made = CreateEntityByTypeName("Ellipse", nullptr);
    auto* e = dynamic_cast<TCADEllipse*>(made.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->PointCount(), 0);
    EXPECT_TRUE(e->IsFullEllipse());
    EXPECT_TRUE(IsBoxEmpty(e->Bounds));
    EXPECT_TRUE(e->IsPickableInside());
    EXPECT_EQ(e->GetTypeName(), "Ellipse");
    TPoint3DArray points;
    e->GetOutlinePoints(points);
    EXPECT_TRUE(points.empty());
    e->GetGripPoints(points);
    EXPECT_TRUE(points.empty());
}

// ---- Drawing --------------------------------------------------------------------------------

TEST(UCADEllipseTest, ChordCountFollowsTheSizeOnScreen)
{
    // Ten pixels per unit: the larger radius in pixels, halved, in 8 .. 72.
    const struct {
        double Radius;
        size_t Chords;
    } cases[] = {{1, 8}, {10, 50}, {20, 72}, {40, 72}};
    for (const auto& c : cases) {
        TCADEllipse e(nullptr, {5, 5, 0}, c.Radius / 2, c.Radius, 0);
        e.lineType = ltSolid;
        test::TRecordingContext rc;
        e.Draw(rc, test::TenPixelView());
        EXPECT_EQ(rc.Segments.size(), c.Chords) << c.Radius;
    }
    // A half ellipse of 50 chords a turn draws 25.
    TCADEllipse half(nullptr, {5, 5, 0}, 10, 5, 0);
    half.SetParameterRange(0, Pi);
    half.lineType = ltSolid;
    test::TRecordingContext rc;
    half.Draw(rc, test::TenPixelView());
    EXPECT_EQ(rc.Segments.size(), 25u);

    TCADEllipse flat(nullptr, {5, 5, 0}, 3, 0, 0);
    test::TRecordingContext none;
    flat.Draw(none, test::TenPixelView());
    EXPECT_TRUE(none.Steps.empty());
}

TEST(UCADEllipseTest, InksItsOutline)
{
    test::TRasterSurface surface(100, 100);
    TCADEllipse e(nullptr, {5, 5, 0}, 4, 2, 90); // 2 across, 4 up and down
    e.color = Red;
    e.lineType = ltSolid;
    e.DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(50, 10), Red);
    EXPECT_EQ(surface.PixelColor(50, 90), Red);
    EXPECT_EQ(surface.PixelColor(70, 50), Red);
    EXPECT_FALSE(surface.Ink(90, 50));
    EXPECT_FALSE(surface.Ink(50, 50));
}

// ---- Editing ----------------------------------------------------------------------------------

TEST(UCADEllipseTest, GripsSitOnTheOwnAxesAtTheCentresHeight)
{
    TCADEllipse e(nullptr, {1, 1, 3}, 2, 1, 90);
    TPoint3DArray grips;
    e.GetGripPoints(grips);
    const TPoint3DArray expected = {{1, 1, 3}, {1, 3, 3}, {0, 1, 3}, {1, -1, 3}, {2, 1, 3}};
    ASSERT_EQ(grips.size(), expected.size());
    for (size_t i = 0; i < grips.size(); ++i)
        ExpectPointNear(grips[i], expected[i], 1e-15);
}

TEST(UCADEllipseTest, GripMovesSetTheCentreOrOneRadius)
{
    TCADEllipse e(nullptr, {1, 1, 0}, 2, 1, 90);
    e.MoveGripPoint(3, {4, 1, 0}); // on the own y axis: no length along x
    EXPECT_DOUBLE_EQ(e.RadiusX, 2);
    e.MoveGripPoint(1, {2, 5, 0}); // 4 along the own x axis (world y)
    EXPECT_DOUBLE_EQ(e.RadiusX, 4);
    EXPECT_DOUBLE_EQ(e.RadiusY, 1);
    e.MoveGripPoint(4, {-2, 1, 0});
    EXPECT_DOUBLE_EQ(e.RadiusY, 3);
    e.MoveGripPoint(0, {0, 0, 7});
    ExpectPointNear(e.GetCenter(), {0, 0, 7});
    ExpectPointNear(e.Bounds.Max, {3, 4, 7}, 1e-12);
    e.MoveGripPoint(5, {9, 9, 9});
    EXPECT_DOUBLE_EQ(e.RadiusX, 4);
}

struct TEllipseTransformCase {
    const char* Name;
    void (*Apply)(TCADEllipse&);
    // Where the outline's first and last points go.
    TPoint3D (*Map)(const TPoint3D&);
};

class UCADEllipseTransform : public testing::TestWithParam<TEllipseTransformCase> {};

// An elliptical arc (radii 2 and 1, turned 30°, a third of a turn from
// parameter 0.5) follows the map: its ends are the images of the old ends,
// in the same order as seen along the arc or mirrored, and every image of an
// old outline point lies on the new ellipse.
TEST_P(UCADEllipseTransform, ArcIsTheImageOfTheOldArc)
{
    TCADEllipse e(nullptr, {1, 2, 0}, 2, 1, 30);
    e.SetParameterRange(0.5, 0.5 + 2 * Pi / 3);
    TPoint3DArray before;
    e.GetOutlinePoints(before);
    GetParam().Apply(e);
    TPoint3DArray after;
    e.GetOutlinePoints(after);
    ASSERT_EQ(after.size(), before.size());
    const TPoint3D a = GetParam().Map(before.front());
    const TPoint3D b = GetParam().Map(before.back());
    // A mirror reverses the counter-clockwise run.
    const bool reversed = Distance3D(after.front(), a) > 1e-9;
    ExpectPointNear(after.front(), reversed ? b : a, 1e-9);
    ExpectPointNear(after.back(), reversed ? a : b, 1e-9);
    for (const TPoint3D& p : before)
        ASSERT_NEAR(EllipseResidual(e, GetParam().Map(p)), 0.0, 1e-12);
    EXPECT_NEAR(e.GetSweep(), 2 * Pi / 3, 1e-12);
}

TPoint3D MirrorX(const TPoint3D& p) { return {-p.x, p.y, p.z}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, UCADEllipseTransform,
    testing::Values(
        TEllipseTransformCase{"Move", [](TCADEllipse& e) { e.Move({3, -1, 2}); },
                              [](const TPoint3D& p) { return AddPoints(p, {3, -1, 2}); }},
        TEllipseTransformCase{"Rotate", [](TCADEllipse& e) { e.Rotate({1, 0, 0}, Pi / 2); },
                              [](const TPoint3D& p) { return TPoint3D{1 - p.y, p.x - 1, p.z}; }},
        TEllipseTransformCase{"ScaleByMinusTwo", [](TCADEllipse& e) { e.Scale(ZeroPoint, -2); },
                              [](const TPoint3D& p) { return ScaleVector(p, -2); }},
        TEllipseTransformCase{"MatrixRotation", [](TCADEllipse& e) { e.TransformBy(RotationZMatrix(Pi / 3)); },
                              [](const TPoint3D& p) { return TransformPoint(RotationZMatrix(Pi / 3), p); }},
        TEllipseTransformCase{"MatrixMirror", [](TCADEllipse& e) { e.TransformBy(ScaleMatrix({-1, 1, 1})); },
                              MirrorX},
        TEllipseTransformCase{"MatrixStretch", [](TCADEllipse& e) { e.TransformBy(ScaleMatrix({3, 1, 1})); },
                              [](const TPoint3D& p) { return TPoint3D{3 * p.x, p.y, p.z}; }},
        TEllipseTransformCase{"MatrixShearAndMirror",
                              [](TCADEllipse& e) {
                                  TMatrix m = IdentityMatrix;
                                  m.m[0][1] = 0.5;
                                  m.m[1][1] = -1;
                                  e.TransformBy(m);
                              },
                              [](const TPoint3D& p) { return TPoint3D{p.x + 0.5 * p.y, -p.y, p.z}; }},
        TEllipseTransformCase{"MappingTurnAndDouble",
                              [](TCADEllipse& e) {
                                  e.TransformPoints([](const TPoint3D& p) { return TPoint3D{-2 * p.y, 2 * p.x, p.z}; },
                                                    2, Pi / 2);
                              },
                              [](const TPoint3D& p) { return TPoint3D{-2 * p.y, 2 * p.x, p.z}; }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UCADEllipseTest, TransformsKeepTheRadiiOnTheirOwnAxes)
{
    TCADEllipse e(nullptr, ZeroPoint, 2, 1, 10);
    e.TransformBy(RotationZMatrix(Pi / 6));
    EXPECT_NEAR(e.RadiusX, 2, 1e-12);
    EXPECT_NEAR(e.RadiusY, 1, 1e-12);
    EXPECT_NEAR(e.Rotation, 40, 1e-12);
    EXPECT_TRUE(e.IsFullEllipse());
    e.Rotate(ZeroPoint, Pi / 2);
    EXPECT_NEAR(e.Rotation, 130, 1e-12);
    e.TransformBy(UniformScaleMatrix(3));
    EXPECT_NEAR(e.RadiusX, 6, 1e-12);
    EXPECT_NEAR(e.RadiusY, 3, 1e-12);
    // A circle's image keeps its axes where they were.
    TCADEllipse round(nullptr, ZeroPoint, 1, 1, 25);
    round.TransformBy(UniformScaleMatrix(2));
    EXPECT_NEAR(round.Rotation, 25, 1e-12);
    // Mirrored in the Y axis as the MIRROR command does it: rotation
    // 2·90 − 0, parameters (−end, −start).
    TCADEllipse arc(nullptr, ZeroPoint, 2, 1, 0);
    arc.SetParameterRange(0, Pi / 2);
    arc.TransformBy(ScaleMatrix({-1, 1, 1}));
    EXPECT_NEAR(arc.Rotation, 180, 1e-12);
    EXPECT_NEAR(arc.StartParam, 3 * Pi / 2, 1e-12);
    EXPECT_NEAR(arc.EndParam, 2 * Pi, 1e-12);
}

TEST(UCADEllipseTest, CloneIsIndependent)
{
    TCADEllipse e(nullptr, {1, 1, 0}, 3, 2, 15);
    e.SetParameterRange(1, 2);
    e.color = Red;
    e.handle = "2B";
    const auto copy = e.Clone();
    auto& clone = dynamic_cast<TCADEllipse&>(*copy);
    EXPECT_TRUE(clone.handle.empty());
    EXPECT_EQ(clone.color, Red);
    EXPECT_EQ(clone.RadiusX, 3);
    EXPECT_EQ(clone.RadiusY, 2);
    EXPECT_EQ(clone.Rotation, 15);
    EXPECT_EQ(clone.StartParam, 1);
    EXPECT_EQ(clone.EndParam, 2);
    ExpectPointNear(clone.Bounds.Min, e.Bounds.Min);
    clone.Scale(ZeroPoint, 2);
    EXPECT_EQ(e.RadiusX, 3);
    ExpectPointNear(e.GetCenter(), {1, 1, 0});
}

TEST(UCADEllipseTest, SnapshotRestoresTheEllipseAndRefusesATruncatedOne)
{
    TCADEllipse e(nullptr, {1, 1, 0}, 3, 2, 15);
    e.SetParameterRange(1, 2);
    std::stringstream before;
    e.SaveState(before);

    e.TransformBy(ScaleMatrix({-2, 1, 1}));
    before.seekg(0);
    e.LoadState(before);
    EXPECT_EQ(e.RadiusX, 3);
    EXPECT_EQ(e.RadiusY, 2);
    EXPECT_EQ(e.Rotation, 15);
    EXPECT_EQ(e.StartParam, 1);
    EXPECT_EQ(e.EndParam, 2);
    ExpectPointNear(e.GetCenter(), {1, 1, 0});

    std::string bytes = before.str();
    bytes.resize(bytes.size() - 4); // into EndParam
    std::stringstream cut(bytes);
    e.Rotation = 50;
    EXPECT_THROW(e.LoadState(cut), EReadError);
    EXPECT_EQ(e.Rotation, 50);
    EXPECT_EQ(e.EndParam, 2);
}

// ---- DXF ---------------------------------------------------------------------------------------

TEST(UCADEllipseTest, DXFRecordKeepsTheMajorAxisForm)
{
    TLayer layer("Kerbs");
    TCADEllipse e(nullptr, {1, 2, 3}, 5, 2, 0);
    e.SetParameterRange(Pi / 2, Pi);
    e.handle = "4E";
    e.SetLayer(&layer);
    e.color = 0x00FF00; // green: colour number 3
    const std::vector<std::string> expected = {
        "  0", "ELLIPSE", "  5", "4E", "330", "1F", "100", "AcDbEntity", "  8", "Kerbs",
        " 62", "3", "420", "65280", "100", "AcDbEllipse", " 10", "1", " 20", "2", " 30", "3",
        " 11", "5", " 21", "0", " 31", "0", " 40", "0.4", " 41", "1.5707963267949", " 42", "3.14159265358979"};
    EXPECT_EQ(test::EntityDXFLines(e), expected);
}

TEST(UCADEllipseTest, TallEllipseWritesItsYRadiusAsTheMajorAxis)
{
    TCADEllipse e(nullptr, ZeroPoint, 2, 5, 0);
    const auto lines = test::EntityDXFLines(e);
    ASSERT_EQ(lines.size(), 30u);
    const std::vector<std::string> codes = {" 11", " 21", " 31", " 40", " 41", " 42"};
    const std::vector<double> values = {0, 5, 0, 0.4, 3 * Pi / 2, 7 * Pi / 2};
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(lines[18 + 2 * i], codes[i]);
        EXPECT_NEAR(std::stod(lines[19 + 2 * i]), values[i], 1e-13) << codes[i];
    }
}

TEST(UCADEllipseTest, DegenerateEllipseWritesNothingAndAFilledOneAHatch)
{
    TCADEllipse flat(nullptr, ZeroPoint, 2, 0, 0);
    EXPECT_TRUE(test::EntityDXFLines(flat).empty());

    TCADEllipse e(nullptr, ZeroPoint, 2, 1, 0);
    e.handle = "50";
    const size_t plain = test::EntityDXFLines(e).size();
    e.hatchVisible = true;
    const auto lines = test::EntityDXFLines(e);
    ASSERT_GT(lines.size(), plain + 2);
    EXPECT_EQ(lines[plain + 1], "HATCH");
}

} // namespace
} // namespace ordax
