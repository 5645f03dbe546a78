#include "entities/basic/UCADArc.h"

#include "core/model/UCurveSampling.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;
constexpr TColor Red = 0x0000FF;

std::unique_ptr<TCADArc> ArcThrough(const TPoint3D& start, const TPoint3D& middle, const TPoint3D& end,
                                    const TPoint3D& normal = {0, 0, 1})
{
    auto arc = std::make_unique<TCADArc>(nullptr);
    arc->SetNormal(normal);
    for (const TPoint3D& p : {start, middle, end})
        arc->AddPoint(p);
    arc->RecalcBounds();
    return arc;
}

// The arc in the plane x = 3: radius 2 about (3, 0, 0), from y = 2 over the
// top (z = 2) to y = −2. The normal (1, 0, 0) has the object axes X = world
// Y, Y = world Z, so an OCS point (u, v, w) is the world point (w, u, v).
std::unique_ptr<TCADArc> TiltedArc() { return ArcThrough({3, 2, 0}, {3, 0, 2}, {3, -2, 0}, {1, 0, 0}); }

// Records the context's depth at every line drawn.
class TDepthRecorder : public test::TRecordingContext {
public:
    std::vector<float> LineDepths;
    void LineTo(int32_t x, int32_t y) override
    {
        LineDepths.push_back(Depth);
        TRecordingContext::LineTo(x, y);
    }
};

// ---- Geometry ---------------------------------------------------------------------

TEST(UCADArcTest, CentreIsTheCircumcentreInTheArcsPlane)
{
    TCADArc arc(nullptr);
    EXPECT_EQ(arc.GetCenter().x, 0.0); // fewer than three points
    arc.AddPoint({1, 0, 3});
    arc.AddPoint({0, 1, 3});
    arc.AddPoint({-1, 0, 6});
    ExpectPointNear(arc.GetCenter(), {0, 0, 4});

    // Far from the origin the centre keeps its precision.
    TCADArc far(nullptr);
    for (const TPoint3D& p : {TPoint3D{1e9 + 1, 5e8, 0}, TPoint3D{1e9, 5e8 + 1, 0}, TPoint3D{1e9 - 1, 5e8, 0}})
        far.AddPoint(p);
    ExpectPointNear(far.GetCenter(), {1e9, 5e8, 0});

    // Normal -Z: the object system mirrors x.
    TCADArc flipped(nullptr);
    flipped.Normal = {0, 0, -1};
    for (const TPoint3D& p : {TPoint3D{6, 2, 3}, TPoint3D{5, 3, 3}, TPoint3D{4, 2, 3}})
        flipped.AddPoint(p);
    ExpectPointNear(flipped.GetCenterOCS(), {-5, 2, -3});
    ExpectPointNear(flipped.GetCenter(), {5, 2, 3});
}

TEST(UCADArcTest, CollinearPointsGiveTheOrigin)
{
    const auto arc = ArcThrough({1, 1, 1}, {2, 2, 1}, {3, 3, 1});
    ExpectPointNear(arc->GetCenter(), {0, 0, 0});
    // The radius reaches vertex 0 from there, and the arc is still written.
    EXPECT_DOUBLE_EQ(arc->GetRadius(), std::sqrt(3.0));
    EXPECT_FALSE(test::EntityDXFLines(*arc).empty());
}

struct TShapeCase {
    const char* Name;
    TPoint3D Start, Middle, End;
    TPoint3D Centre;
    double Radius;
    double StartAngle, EndAngle; // before the direction rule
    double Sweep;
};

class UCADArcShape : public testing::TestWithParam<TShapeCase> {};

TEST_P(UCADArcShape, MeasuresFollowFromTheThreePoints)
{
    const TShapeCase& c = GetParam();
    const auto arc = ArcThrough(c.Start, c.Middle, c.End);
    ExpectPointNear(arc->GetCenter(), c.Centre, 1e-12);
    EXPECT_NEAR(arc->GetRadius(), c.Radius, 1e-12);
    EXPECT_NEAR(arc->GetStartAngle(), c.StartAngle, 1e-12);
    EXPECT_NEAR(arc->GetEndAngle(), c.EndAngle, 1e-12);
    EXPECT_NEAR(arc->GetSweep(), c.Sweep, 1e-12);
    EXPECT_NEAR(arc->GetArcLength(), c.Radius * c.Sweep, 1e-12);
    EXPECT_NEAR(arc->GetSectorArea(), c.Radius * c.Radius * c.Sweep / 2, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UCADArcShape,
    testing::Values(
        TShapeCase{"UpperHalfCounterClockwise", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, 1, 0, Pi, Pi},
        // Given the other way round: the same arc and measures.
        TShapeCase{"UpperHalfClockwise", {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, 1, Pi, 0, Pi},
        TShapeCase{"ThreeQuarters", {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 0}, 1, 0, -Pi / 2, 1.5 * Pi},
        // The segment (0,0)-(4,0) with bulge 0.5: sagitta 1 below the chord,
        // radius 4 / (2 sin(2 atan 0.5)) = 2.5, included angle 4 atan 0.5.
        TShapeCase{"BulgeHalf", {0, 0, 0}, {2, -1, 0}, {4, 0, 0}, {2, 1.5, 0}, 2.5, std::atan2(-1.5, -2),
                   std::atan2(-1.5, 2), 4 * std::atan(0.5)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UCADArcTest, BulgeOfTheArcMatchesItsDirection)
{
    EXPECT_NEAR(ArcEntityBulge(ArcThrough({0, 0, 0}, {2, -1, 0}, {4, 0, 0}).get()), 0.5, 1e-12);
    EXPECT_NEAR(ArcEntityBulge(ArcThrough({0, 0, 0}, {2, 1, 0}, {4, 0, 0}).get()), -0.5, 1e-12);
    // A half circle has bulge 1.
    EXPECT_NEAR(ArcEntityBulge(ArcThrough({1, 0, 0}, {0, 1, 0}, {-1, 0, 0}).get()), 1.0, 1e-12);
}

TEST(UCADArcTest, TiltedArcHasItsEndsAndMiddleInItsPlane)
{
    const auto arc = TiltedArc();
    ExpectPointNear(arc->GetCenterOCS(), {0, 0, 3});
    ExpectPointNear(arc->GetCenter(), {3, 0, 0});
    EXPECT_DOUBLE_EQ(arc->GetRadius(), 2.0);
    EXPECT_NEAR(arc->GetStartAngle(), 0.0, 1e-15);
    EXPECT_NEAR(arc->GetEndAngle(), Pi, 1e-15);
    EXPECT_NEAR(arc->GetArcLength(), 2 * Pi, 1e-12);

    TPoint3DArray grips;
    arc->GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 4u);
    ExpectPointNear(grips[0], {3, 0, 0});
    ExpectPointNear(grips[1], {3, 2, 0});
    ExpectPointNear(grips[2], {3, 0, 2}, 1e-12);
    ExpectPointNear(grips[3], {3, -2, 0});

    TPoint3DArray outline;
    arc->GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 316u); // ceil(2π / 0.02) = 315 chords
    ExpectPointNear(outline.front(), {3, 2, 0}, 1e-12);
    ExpectPointNear(outline.back(), {3, -2, 0}, 1e-12);
    for (const TPoint3D& p : outline) {
        ASSERT_DOUBLE_EQ(p.x, 3.0);
        ASSERT_NEAR(Distance3D(p, {3, 0, 0}), 2.0, 1e-12);
        ASSERT_GE(p.z, -1e-12); // over the top, not under
    }

    ExpectPointNear(arc->Bounds.Min, {3, -2, 0}, 1e-12);
    ExpectPointNear(arc->Bounds.Max, {3, 2, 2}, 1e-12);
}

TEST(UCADArcTest, BoundsReachWhereTheArcTurnsBack)
{
    // Three quarters from (1, 0) through (−1, 0) to (0, −1): the vertices
    // span y −1 .. 0, the arc passes (0, 1).
    const auto arc = ArcThrough({1, 0, 2}, {-1, 0, 2}, {0, -1, 2});
    ExpectPointNear(arc->Bounds.Min, {-1, -1, 2}, 1e-12);
    ExpectPointNear(arc->Bounds.Max, {1, 1, 2}, 1e-12);

    // A quarter that turns back nowhere keeps the box of its ends.
    const double h = std::sqrt(0.5);
    const auto quarter = ArcThrough({1, 0, 0}, {h, h, 0}, {0, 1, 0});
    ExpectPointNear(quarter->Bounds.Min, {0, 0, 0}, 1e-12);
    ExpectPointNear(quarter->Bounds.Max, {1, 1, 0}, 1e-12);
}

TEST(UCADArcTest, OutlineRunsFromTheFirstToTheLastVertex)
{
    for (const bool clockwise : {false, true}) {
        const TPoint3D a{1, 0, 0}, b{-1, 0, 0};
        const auto arc = clockwise ? ArcThrough(b, {0, 1, 0}, a) : ArcThrough(a, {0, 1, 0}, b);
        TPoint3DArray outline;
        arc->GetOutlinePoints(outline);
        ASSERT_EQ(outline.size(), 159u) << clockwise; // ceil(π / 0.02) = 158 chords
        ExpectPointNear(outline.front(), clockwise ? b : a, 1e-12);
        ExpectPointNear(outline[79], {0, 1, 0}, 1e-12);
        ExpectPointNear(outline.back(), clockwise ? a : b, 1e-12);
    }
    // A tiny arc still has four chords.
    TPoint3DArray outline;
    ArcThrough({0.001, 0, 0}, {0, 0.001, 0}, {-0.001, 0, 0})->GetOutlinePoints(outline);
    EXPECT_EQ(outline.size(), 5u);
}

TEST(UCADArcTest, ArcWithoutThreeVerticesIsEmpty)
{
    TCADArc arc(nullptr);
    arc.AddPoint({1, 0, 0});
    arc.AddPoint({0, 1, 0});
    EXPECT_EQ(arc.GetRadius(), 0.0);
    EXPECT_EQ(arc.GetStartAngle(), 0.0);
    EXPECT_EQ(arc.GetArcLength(), 0.0);
    EXPECT_EQ(arc.GetSectorArea(), 0.0);
    TPoint3DArray points;
    arc.GetOutlinePoints(points);
    EXPECT_TRUE(points.empty());
    arc.GetGripPoints(points);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(test::EntityDXFLines(arc).empty());
    test::TRecordingContext rc;
    arc.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Steps.empty());
    EXPECT_TRUE(rc.Polylines.empty());
}

TEST(UCADArcTest, NormalIsStoredAsAUnitVector)
{
    TCADArc arc(nullptr);
    arc.SetNormal({0, 3, 4});
    ExpectPointNear(arc.Normal, {0, 0.6, 0.8});
    arc.SetNormal({0, 0, 0});
    ExpectPointNear(arc.Normal, {0, 0, 1});
    arc.SetNormal({0, 0, 1e-13});
    ExpectPointNear(arc.Normal, {0, 0, 1});

    TPoint3D normal;
    TPoint3DArray profile;
    const auto tilted = TiltedArc();
    ASSERT_TRUE(tilted->GetExtrusionProfile(normal, profile));
    ExpectPointNear(normal, {1, 0, 0});
    ASSERT_EQ(profile.size(), 2u);
    ExpectPointNear(profile[1], {3, -2, 0});
}

TEST(UCADArcTest, RegistryBuildsAnEmptyArc)
{
    const auto made = CreateEntityByTypeName("arc", nullptr);
    auto* arc = dynamic_cast<TCADArc*>(made.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->PointCount(), 0);
    EXPECT_EQ(arc->GetTypeName(), "Arc");
    EXPECT_FALSE(arc->HitTestInterior({0, 0, 0}));
}

// ---- Drawing ------------------------------------------------------------------------

TEST(UCADArcTest, PlanArcIsOneScreenArcCounterClockwise)
{
    // Centre (5, 5) is pixel (50, 50); radius 3 is 30 pixels.
    for (const bool clockwise : {false, true}) {
        const TPoint3D a{8, 5, 0}, b{2, 5, 0};
        const auto arc = clockwise ? ArcThrough(b, {5, 8, 0}, a) : ArcThrough(a, {5, 8, 0}, b);
        arc->lineType = ltSolid;
        test::TRecordingContext rc;
        arc->Draw(rc, test::TenPixelView());
        ASSERT_EQ(rc.Polylines.size(), 1u) << clockwise;
        EXPECT_EQ(test::XY(rc.Polylines[0].front()), std::make_pair(80, 50));
        EXPECT_EQ(test::XY(rc.Polylines[0][rc.Polylines[0].size() / 2]), std::make_pair(50, 20));
        EXPECT_EQ(test::XY(rc.Polylines[0].back()), std::make_pair(20, 50));
        EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);
    }

    test::TRasterSurface surface(100, 100);
    const auto arc = ArcThrough({8, 5, 0}, {5, 8, 0}, {2, 5, 0});
    arc->color = Red;
    arc->lineType = ltSolid;
    arc->DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(50, 20), Red);
    EXPECT_TRUE(surface.Ink(71, 29)); // at 45°
    EXPECT_FALSE(surface.Ink(50, 80)); // the lower half is not the arc
    EXPECT_FALSE(surface.Ink(50, 50));
}

TEST(UCADArcTest, PlanArcTurnsWithTheView)
{
    TViewportParams vp = test::TenPixelView();
    vp.CenterX = 5;
    vp.CenterY = 5;
    vp.ViewTwist = Pi / 2;
    const auto arc = ArcThrough({8, 5, 0}, {5, 8, 0}, {2, 5, 0});
    arc->lineType = ltSolid;
    test::TRecordingContext rc;
    arc->Draw(rc, vp);
    ASSERT_EQ(rc.Polylines.size(), 1u);
    const TPoint start = WorldToScreen({8, 5, 0}, vp);
    const TPoint end = WorldToScreen({2, 5, 0}, vp);
    EXPECT_EQ(test::XY(rc.Polylines[0].front()), test::XY(start));
    EXPECT_EQ(test::XY(rc.Polylines[0].back()), test::XY(end));
}

TEST(UCADArcTest, TiltedOr3DArcIsDrawnFromItsOutlineAtItsMeanDepth)
{
    const auto tilted = TiltedArc();
    tilted->lineType = ltSolid;
    TDepthRecorder rc;
    tilted->Draw(rc, test::TenPixelView());
    ASSERT_FALSE(rc.Moves.empty());
    EXPECT_EQ(test::XY(rc.Moves[0]), test::XY(WorldToScreen({3, 2, 0}, test::TenPixelView())));
    EXPECT_EQ(test::XY(rc.Segments.back().To), test::XY(WorldToScreen({3, -2, 0}, test::TenPixelView())));
    EXPECT_TRUE(rc.Polylines.empty());

    // The plan camera of the 3D view puts depth (z + 1) / 2.
    TViewportParams vp = test::TenPixelView();
    vp.Use3DCamera = true;
    const auto raised = ArcThrough({8, 5, 1}, {5, 8, 1}, {2, 5, 1});
    TDepthRecorder rc3d;
    raised->Draw(rc3d, vp);
    ASSERT_FALSE(rc3d.LineDepths.empty());
    EXPECT_FLOAT_EQ(rc3d.LineDepths.front(), 1.0f);
    EXPECT_EQ(rc3d.Depth, 0.0f);
    EXPECT_TRUE(rc3d.Polylines.empty());
}

TEST(UCADArcTest, ComplexLinetypeGoesThroughThePatternWalker)
{
    TPatternElement dash;
    dash.len = 1.0;
    TPatternElement text;
    text.kind = pekText;
    text.scale = 1.0;
    text.text = "GAS";
    TPatternElement gap;
    gap.len = -0.5;
    TLinetypeList linetypes;
    linetypes.AddEntry(std::make_unique<TLinetypeEntry>("GAS_LINE", "", TPatternElementArray{dash, text, gap}, false));
    TViewportParams vp = test::TenPixelView();
    vp.LinetypeList = &linetypes;
    const auto arc = ArcThrough({8, 5, 0}, {5, 8, 0}, {2, 5, 0});
    arc->customLt = "GAS_LINE";
    test::TRecordingContext rc;
    arc->Draw(rc, vp);
    // 3π units of arc at 1.5 units a repeat: six texts.
    EXPECT_EQ(rc.Texts.size(), 6u);
}

// ---- Editing ---------------------------------------------------------------------------

TEST(UCADArcTest, PlanGripsLieAtZeroHeightButTheCentre)
{
    const auto arc = ArcThrough({1, 0, 5}, {0, 1, 5}, {-1, 0, 5});
    TPoint3DArray grips;
    arc->GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 4u);
    ExpectPointNear(grips[0], {0, 0, 5});
    ExpectPointNear(grips[1], {1, 0, 0}, 1e-12);
    ExpectPointNear(grips[2], {0, 1, 0}, 1e-12);
    ExpectPointNear(grips[3], {-1, 0, 0}, 1e-12);

    // Given clockwise, the grips still follow the vertices; the halfway grip
    // is the middle of the arc.
    const auto clockwise = ArcThrough({-1, 0, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}, {1, 0, 0});
    clockwise->GetGripPoints(grips);
    ExpectPointNear(grips[1], {-1, 0, 0}, 1e-12);
    ExpectPointNear(grips[2], {0, 1, 0}, 1e-12);
    ExpectPointNear(grips[3], {1, 0, 0}, 1e-12);
}

TEST(UCADArcTest, GripMovesShiftTheArcOrReplaceAVertex)
{
    const auto arc = ArcThrough({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    const int32_t changes = arc->ChangeCount;
    arc->MoveGripPoint(0, {3, 4, 1});
    ExpectPointNear(arc->GetCenter(), {3, 4, 1}, 1e-12);
    ExpectPointNear(arc->GetPoint(2), {2, 4, 1}, 1e-12);
    EXPECT_GT(arc->ChangeCount, changes);

    arc->MoveGripPoint(2, {3, 4 - 1, 1}); // the middle point to the bottom
    EXPECT_NEAR(arc->GetSweep(), Pi, 1e-12);
    EXPECT_NEAR(arc->Bounds.Min.y, 3.0, 1e-12); // now the lower half
    arc->MoveGripPoint(3, {3, 5, 1});
    ExpectPointNear(arc->GetPoint(2), {3, 5, 1});
    arc->MoveGripPoint(4, {9, 9, 9}); // no such grip
    ExpectPointNear(arc->GetPoint(0), {4, 4, 1}, 1e-12);
}

struct TArcTransformCase {
    const char* Name;
    void (*Apply)(TCADArc&);
    TPoint3D Centre;
    double Radius;
    // The DXF angles (after the direction rule) in degrees.
    double DxfStart, DxfEnd;
    TPoint3D OutlineStart; // the image of vertex 0
};

class UCADArcTransform : public testing::TestWithParam<TArcTransformCase> {};

// The upper half circle about the origin, from (1, 0) to (−1, 0).
TEST_P(UCADArcTransform, ArcFollowsTheTransform)
{
    const TArcTransformCase& c = GetParam();
    const auto arc = ArcThrough({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    c.Apply(*arc);
    ExpectPointNear(arc->GetCenter(), c.Centre, 1e-12);
    EXPECT_NEAR(arc->GetRadius(), c.Radius, 1e-12);
    EXPECT_NEAR(arc->GetSweep(), Pi, 1e-12);
    ExpectPointNear(arc->Normal, {0, 0, 1});
    const auto lines = test::EntityDXFLines(*arc);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], " 50");
    EXPECT_NEAR(std::stod(lines[lines.size() - 3]), c.DxfStart, 1e-9);
    EXPECT_EQ(lines[lines.size() - 2], " 51");
    EXPECT_NEAR(std::stod(lines.back()), c.DxfEnd, 1e-9);
    TPoint3DArray outline;
    arc->GetOutlinePoints(outline);
    ExpectPointNear(outline.front(), c.OutlineStart, 1e-12);
    // The box is that of the half circle it became.
    TBoundingBox box;
    ResetBox(box);
    for (const TPoint3D& p : outline)
        ExpandBox(box, p);
    ExpectPointNear(arc->Bounds.Min, box.Min, 1e-3);
    ExpectPointNear(arc->Bounds.Max, box.Max, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UCADArcTransform,
    testing::Values(
        TArcTransformCase{"Move", [](TCADArc& a) { a.Move({1, 2, 0}); }, {1, 2, 0}, 1, 0, 180, {2, 2, 0}},
        TArcTransformCase{"RotateQuarterTurn", [](TCADArc& a) { a.Rotate(ZeroPoint, Pi / 2); }, {0, 0, 0}, 1, 90,
                          -90, {0, 1, 0}},
        TArcTransformCase{"ScaleAboutAnEnd", [](TCADArc& a) { a.Scale({1, 0, 0}, 2); }, {-1, 0, 0}, 2, 0, 180,
                          {1, 0, 0}},
        // Through the centre: the lower half, still counter-clockwise.
        TArcTransformCase{"ScaleByMinusOne", [](TCADArc& a) { a.Scale(ZeroPoint, -1); }, {0, 0, 0}, 1, 180, 0,
                          {-1, 0, 0}},
        // The image runs clockwise from (−1, 0) over the top to (1, 0): the
        // DXF angles are exchanged back to 0 .. 180.
        TArcTransformCase{"MirrorInTheYAxis", [](TCADArc& a) { a.TransformBy(ScaleMatrix({-1, 1, 1})); },
                          {0, 0, 0}, 1, 0, 180, {-1, 0, 0}},
        TArcTransformCase{"MirrorInTheXAxis", [](TCADArc& a) { a.TransformBy(ScaleMatrix({1, -1, 1})); },
                          {0, 0, 0}, 1, 180, 0, {1, 0, 0}},
        TArcTransformCase{"MirrorAcrossYEqualsXByMapping",
                          [](TCADArc& a) {
                              a.TransformPoints([](const TPoint3D& p) { return TPoint3D{p.y, p.x, p.z}; }, 1, 0);
                          },
                          {0, 0, 0}, 1, -90, 90, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UCADArcTest, PlaneOfATiltedArcFollowsRotationsAndMirrors)
{
    // Turned a quarter about Z, the plane x = 3 becomes y = 3.
    const auto turned = TiltedArc();
    turned->Rotate(ZeroPoint, Pi / 2);
    ExpectPointNear(turned->Normal, {0, 1, 0}, 1e-15);
    ExpectPointNear(turned->GetCenter(), {0, 3, 0}, 1e-12);
    EXPECT_NEAR(turned->GetRadius(), 2.0, 1e-12);
    EXPECT_NEAR(turned->GetSweep(), Pi, 1e-12);
    ExpectPointNear(turned->Bounds.Max, {2, 3, 2}, 1e-12);

    // Mirrored in x, the plane is x = −3.
    for (const bool byMapping : {false, true}) {
        const auto mirrored = TiltedArc();
        if (byMapping)
            mirrored->TransformPoints([](const TPoint3D& p) { return TPoint3D{-p.x, p.y, p.z}; }, 1, 0);
        else
            mirrored->TransformBy(ScaleMatrix({-1, 1, 1}));
        ExpectPointNear(mirrored->Normal, {1, 0, 0}, 1e-15); // the same plane
        ExpectPointNear(mirrored->GetCenter(), {-3, 0, 0}, 1e-12);
        EXPECT_NEAR(mirrored->GetRadius(), 2.0, 1e-12);
        TPoint3DArray grips;
        mirrored->GetGripPoints(grips);
        ExpectPointNear(grips[2], {-3, 0, 2}, 1e-12);
    }
}

TEST(UCADArcTest, CloneIsIndependentAndKeepsThePlane)
{
    const auto arc = TiltedArc();
    arc->handle = "2A";
    arc->color = Red;
    const auto copy = arc->Clone();
    auto& clone = dynamic_cast<TCADArc&>(*copy);
    EXPECT_TRUE(clone.handle.empty());
    EXPECT_EQ(clone.color, Red);
    ExpectPointNear(clone.Normal, {1, 0, 0});
    ExpectPointNear(clone.Bounds.Max, {3, 2, 2}, 1e-12);

    clone.Move({0, 0, 5});
    ExpectPointNear(arc->GetCenter(), {3, 0, 0});
    arc->SetNormal({0, 0, 1});
    ExpectPointNear(clone.Normal, {1, 0, 0});
}

TEST(UCADArcTest, SnapshotRestoresTheArcAndRefusesATruncatedOne)
{
    const auto arc = TiltedArc();
    std::stringstream before;
    arc->SaveState(before);

    arc->Move({1, 1, 1});
    arc->SetNormal({0, 0, 1});
    before.seekg(0);
    arc->LoadState(before);
    ExpectPointNear(arc->Normal, {1, 0, 0});
    ExpectPointNear(arc->GetCenter(), {3, 0, 0});
    ExpectPointNear(arc->Bounds.Max, {3, 2, 2}, 1e-12);

    std::string bytes = before.str();
    bytes.resize(bytes.size() - 5); // into the normal
    std::stringstream cut(bytes);
    arc->Move({1, 0, 0});
    EXPECT_THROW(arc->LoadState(cut), EReadError);
    ExpectPointNear(arc->GetCenter(), {4, 0, 0});
    ExpectPointNear(arc->Normal, {1, 0, 0});
}

// ---- DXF ---------------------------------------------------------------------------------

TEST(UCADArcTest, DXFRecordCarriesEveryGroupInOrder)
{
    TLayer layer("Pipes");
    const auto arc = ArcThrough({-1, 2, 0}, {0, 3, 0}, {1, 2, 0}); // given clockwise
    arc->handle = "2F";
    arc->ownerHandle = "1A";
    arc->SetLayer(&layer);
    arc->customLt = "HIDDEN2";
    arc->SetLinetypeScale(2.5);
    arc->color = Red;
    arc->lineWidth = 33; // nearest standard lineweight 35
    arc->thickness = 0.5;
    const std::vector<std::string> expected = {
        "  0", "ARC", "  5", "2F", "330", "1A", "100", "AcDbEntity", "  8", "Pipes",
        "  6", "HIDDEN2", " 48", "2.5", " 62", "1", "420", "16711680", "370", "35",
        "100", "AcDbCircle", " 39", "0.5", " 10", "0", " 20", "2", " 30", "0", " 40", "1",
        "100", "AcDbArc", " 50", "0", " 51", "180"};
    EXPECT_EQ(test::EntityDXFLines(*arc), expected);
}

TEST(UCADArcTest, TiltedArcWritesItsObjectCentreAndExtrusion)
{
    const auto arc = TiltedArc();
    arc->handle = "30";
    const std::vector<std::string> expected = {
        "  0", "ARC", "  5", "30", "330", "1F", "100", "AcDbEntity", "  8", "0",
        "100", "AcDbCircle", " 10", "0", " 20", "0", " 30", "3", " 40", "2",
        "210", "1", "220", "0", "230", "0", "100", "AcDbArc", " 50", "0", " 51", "180"};
    EXPECT_EQ(test::EntityDXFLines(*arc), expected);
}

} // namespace
} // namespace ordax
