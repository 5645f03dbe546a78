#include "entities/basic/UCADPolyline.h"

#include "core/model/ULinetypes.h"
#include "support/EntityTesting.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::Seg;
using test::TRecordedSegment;

constexpr double Pi = std::numbers::pi;
constexpr TColor Red = 0x0000FF;

// Counts the filled polygons and remembers the depth at each.
class TPolygonRecorder : public test::TRecordingContext {
public:
    std::vector<float> PolygonDepths;
    std::vector<TBrushStyle> PolygonBrushes;
    void Polygon(std::span<const TPoint>) override
    {
        PolygonDepths.push_back(Depth);
        PolygonBrushes.push_back(Brush().Style);
    }
};

std::unique_ptr<TCADPolyline> MakePolyline(const TPoint3DArray& points, const std::vector<double>& bulges = {})
{
    auto polyline = std::make_unique<TCADPolyline>(nullptr);
    for (const TPoint3D& p : points)
        polyline->AddVertex(p);
    for (size_t i = 0; i < bulges.size(); ++i)
        polyline->SetBulge(static_cast<int32_t>(i), bulges[i]);
    polyline->color = Red;
    polyline->lineType = ltSolid;
    polyline->RecalcBounds();
    return polyline;
}

// Ink anywhere within one pixel of (x, y): arcs are drawn to within a
// fraction of a pixel.
bool InkNear(test::TRasterSurface& surface, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (surface.Ink(x + dx, y + dy))
                return true;
    return false;
}

TViewportParams DashedView(TLinetypeList& linetypes)
{
    // One unit dash, one unit gap: 10 pixels each.
    linetypes.AddEntry(TLinetypeEntry::CreateFromDashes("DASH1", "", {1.0, -1.0}, false));
    TViewportParams vp = test::TenPixelView();
    vp.LinetypeList = &linetypes;
    return vp;
}

// ---- Centre line ----------------------------------------------------------------------------

TEST(PolylineDrawing, StraightSegmentsRunFromVertexToVertex)
{
    const auto polyline = MakePolyline({{1, 5, 0}, {5, 5, 0}, {5, 9, 0}});
    test::TRecordingContext rc;
    polyline->Draw(rc, test::TenPixelView());
    EXPECT_EQ(rc.Segments, (std::vector<TRecordedSegment>{Seg(10, 50, 50, 50), Seg(50, 50, 50, 10)}));
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);
    EXPECT_EQ(rc.Depth, 0.0f);

    test::TRasterSurface surface(100, 100);
    polyline->DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(30, 50), Red);
    EXPECT_EQ(surface.PixelColor(50, 30), Red);
    EXPECT_FALSE(surface.Ink(30, 30));
}

TEST(PolylineDrawing, ClosingSegmentOnlyForAClosedCurve)
{
    auto triangle = MakePolyline({{1, 1, 0}, {5, 1, 0}, {5, 5, 0}});
    triangle->Closed = true;
    test::TRecordingContext rc;
    triangle->Draw(rc, test::TenPixelView());
    ASSERT_EQ(rc.Segments.size(), 3u);
    EXPECT_EQ(rc.Segments[2], Seg(50, 50, 10, 90));

    auto pair = MakePolyline({{1, 1, 0}, {5, 1, 0}});
    pair->Closed = true; // straight closing segment: not a closed curve
    test::TRecordingContext single;
    pair->Draw(single, test::TenPixelView());
    EXPECT_EQ(single.Segments, (std::vector<TRecordedSegment>{Seg(10, 90, 50, 90)}));
}

TEST(PolylineDrawing, OneVertexDrawsNothingUnlessSplineFitMarksIt)
{
    auto polyline = MakePolyline({{5, 5, 0}});
    polyline->ShowPoints = true;
    TViewportParams vp = test::TenPixelView();
    vp.PointStyle = psCross;
    test::TRecordingContext rc;
    polyline->Draw(rc, vp);
    EXPECT_TRUE(rc.Steps.empty());

    polyline->SplineFlag = true;
    polyline->Draw(rc, vp);
    EXPECT_EQ(rc.Segments, (std::vector<TRecordedSegment>{Seg(47, 50, 53, 50), Seg(50, 47, 50, 53)}));
}

TEST(PolylineDrawing, VertexMarkersFollowTheLineWork)
{
    auto polyline = MakePolyline({{1, 5, 0}, {5, 5, 0}});
    polyline->ShowPoints = true;
    TViewportParams vp = test::TenPixelView();
    vp.PointStyle = psCross;
    test::TRecordingContext rc;
    polyline->Draw(rc, vp);
    EXPECT_EQ(rc.Segments, (std::vector<TRecordedSegment>{Seg(10, 50, 50, 50), Seg(7, 50, 13, 50),
                                                          Seg(10, 47, 10, 53), Seg(47, 50, 53, 50),
                                                          Seg(50, 47, 50, 53)}));
    EXPECT_EQ(rc.Pen().Color, Red);
}

TEST(PolylineDrawing, ArcsBulgeToTheSideOfTheirSign)
{
    for (const double bulge : {1.0, -1.0}) {
        // The half circle about (4,5) of radius 2: below the chord when
        // counter-clockwise, above when clockwise.
        const auto polyline = MakePolyline({{2, 5, 0}, {6, 5, 0}}, {bulge});
        test::TRasterSurface surface(100, 100);
        polyline->DrawAnnotative(*surface.Context, test::TenPixelView());
        EXPECT_EQ(InkNear(surface, 40, 70), bulge > 0) << bulge;
        EXPECT_EQ(InkNear(surface, 40, 30), bulge < 0) << bulge;
        EXPECT_TRUE(InkNear(surface, 20, 50)) << bulge;
        EXPECT_FALSE(surface.Ink(40, 50)) << bulge; // no chord
    }
}

TEST(PolylineDrawing, ArcsInAThreeDimensionalViewAreTessellated)
{
    auto polyline = MakePolyline({{2, 5, 0}, {6, 5, 0}}, {1.0});
    TViewportParams vp = test::TenPixelView();
    vp.Use3DCamera = true; // the plan camera
    test::TRecordingContext rc;
    polyline->Draw(rc, vp);
    // ceil(2 × π / 0.02) = 315 chords, drawn as one stroke.
    EXPECT_EQ(rc.Moves.size(), 1u);
    EXPECT_GT(rc.Segments.size(), 100u);
    EXPECT_EQ(rc.Depth, 0.0f);
}

// ---- Linetypes ------------------------------------------------------------------------------

TEST(PolylineDrawing, LinetypeGenerationRunsThePatternOnAcrossVertices)
{
    TLinetypeList linetypes;
    const TViewportParams vp = DashedView(linetypes);
    auto polyline = MakePolyline({{0, 5, 0}, {1.5, 5, 0}, {3, 5, 0}});
    polyline->customLt = "DASH1";

    test::TRecordingContext restarted;
    polyline->Draw(restarted, vp);
    EXPECT_EQ(restarted.Segments, (std::vector<TRecordedSegment>{Seg(0, 50, 10, 50), Seg(15, 50, 25, 50)}));

    polyline->LinetypeGeneration = true;
    test::TRecordingContext continuous;
    polyline->Draw(continuous, vp);
    EXPECT_EQ(continuous.Segments, (std::vector<TRecordedSegment>{Seg(0, 50, 10, 50), Seg(20, 50, 30, 50)}));

    // One arc anywhere makes every segment start the pattern afresh.
    polyline->AddVertex({5, 5, 0});
    polyline->SetBulge(2, 0.5);
    test::TRecordingContext withArc;
    polyline->Draw(withArc, vp);
    ASSERT_GE(withArc.Segments.size(), 2u);
    EXPECT_EQ(withArc.Segments[1], Seg(15, 50, 25, 50));
}

TEST(PolylineDrawing, ComplexLinetypeWalksEachSegment)
{
    TPatternElement dash;
    dash.len = 2.0;
    TPatternElement gap;
    gap.len = -1.0;
    TPatternElement text;
    text.kind = pekText;
    text.scale = 1.0;
    text.text = "W";
    TLinetypeList linetypes;
    linetypes.AddEntry(std::make_unique<TLinetypeEntry>("WATER", "", TPatternElementArray{dash, text, gap}, false));
    TViewportParams vp = test::TenPixelView();
    vp.LinetypeList = &linetypes;

    auto polyline = MakePolyline({{0, 5, 0}, {3, 5, 0}, {6, 5, 0}});
    polyline->customLt = "WATER";
    polyline->LinetypeGeneration = true; // not for complex linetypes
    test::TRecordingContext rc;
    polyline->Draw(rc, vp);
    // Each 30-pixel segment holds one repeat with its text.
    EXPECT_EQ(rc.Texts.size(), 2u);
    ASSERT_GE(rc.Segments.size(), 2u);
    EXPECT_EQ(rc.Segments[1], Seg(30, 50, 50, 50));
}

// ---- Widths -------------------------------------------------------------------------------------

TEST(PolylineDrawing, WideSegmentsAreFilledInThePenColour)
{
    auto polyline = MakePolyline({{1, 5, 0}, {5, 5, 0}, {9, 5, 0}});
    polyline->SetVertexWidths(0, 2.0, 2.0);
    polyline->SetVertexWidths(1, 0.0, 2.0); // a taper from a point
    test::TRasterSurface surface(100, 100);
    polyline->DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(30, 42), Red);
    EXPECT_EQ(surface.PixelColor(30, 58), Red);
    EXPECT_FALSE(surface.Ink(30, 37));
    EXPECT_FALSE(surface.Ink(30, 63));
    // One unit wide at x = 7: 5 pixels each side; 1.25 at x = 5.5.
    EXPECT_TRUE(surface.Ink(70, 47));
    EXPECT_FALSE(surface.Ink(70, 44));
    EXPECT_FALSE(surface.Ink(55, 47));
    EXPECT_TRUE(surface.Ink(55, 50)); // the centre line over it
}

TEST(PolylineDrawing, SegmentWithoutWidthInAWidePolylineIsOnlyItsCentreLine)
{
    auto polyline = MakePolyline({{1, 5, 0}, {5, 5, 0}, {9, 5, 0}});
    polyline->SetVertexWidths(0, 2.0, 2.0);
    TPolygonRecorder rc;
    polyline->Draw(rc, test::TenPixelView());
    EXPECT_EQ(rc.PolygonDepths.size(), 1u);
    EXPECT_EQ(rc.PolygonBrushes[0], TBrushStyle::bsSolid);
    EXPECT_EQ(rc.Segments, (std::vector<TRecordedSegment>{Seg(10, 50, 50, 50), Seg(50, 50, 90, 50)}));
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);
    EXPECT_EQ(rc.Pen().Style, TPenStyle::psSolid);
}

TEST(PolylineDrawing, WideClockwiseHalfCircleIsTheUpperHalfRing)
{
    auto polyline = MakePolyline({{2, 5, 0}, {6, 5, 0}}, {-1.0});
    polyline->SetConstantWidth(1.0);
    test::TRasterSurface surface(100, 100);
    polyline->DrawAnnotative(*surface.Context, test::TenPixelView());
    // The ring between radius 1.5 and 2.5 about (4,5).
    EXPECT_TRUE(surface.Ink(40, 33));  // r = 1.7
    EXPECT_TRUE(surface.Ink(40, 27));  // r = 2.3
    EXPECT_FALSE(surface.Ink(40, 37)); // r = 1.3
    EXPECT_FALSE(surface.Ink(40, 23)); // r = 2.7
    EXPECT_FALSE(InkNear(surface, 40, 70));
    EXPECT_TRUE(surface.Ink(58, 36)); // r = 2.28 at 45 degrees
}

struct TPieceCase {
    const char* Name;
    double Bulge;
    size_t Pieces;
};

class PolylineWideArcPieces : public testing::TestWithParam<TPieceCase> {};

TEST_P(PolylineWideArcPieces, OnePieceForEveryTwoAndAHalfDegrees)
{
    auto polyline = MakePolyline({{2, 5, 0}, {6, 5, 0}}, {GetParam().Bulge});
    polyline->SetConstantWidth(0.5);
    TPolygonRecorder rc;
    polyline->Draw(rc, test::TenPixelView());
    EXPECT_EQ(rc.PolygonDepths.size(), GetParam().Pieces);
    EXPECT_EQ(rc.Depth, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PolylineWideArcPieces,
                         testing::Values(TPieceCase{"HalfCircle", 1.0, 72}, TPieceCase{"ClockwiseHalfCircle", -1.0, 72},
                                         TPieceCase{"QuarterCircle", std::tan(Pi / 8), 36},
                                         TPieceCase{"FlatArcHasFour", 0.01, 4}, TPieceCase{"Straight", 0.0, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PolylineDrawing, WidthsDrawAtTheViewDepthOfTheirVertices)
{
    auto polyline = MakePolyline({{1, 5, 0}, {9, 5, 1}});
    polyline->SetConstantWidth(1.0);
    TViewportParams vp = test::TenPixelView();
    vp.Use3DCamera = true; // plan camera: depth (z + 1) / 2
    TPolygonRecorder rc;
    polyline->Draw(rc, vp);
    ASSERT_EQ(rc.PolygonDepths.size(), 1u);
    EXPECT_FLOAT_EQ(rc.PolygonDepths[0], 0.75f);
    EXPECT_EQ(rc.Depth, 0.0f);
}

// ---- Other planes and spline fits -----------------------------------------------------------------

TEST(PolylineDrawing, PolylineInAnotherPlaneDrawsItsOutlineOnly)
{
    auto polyline = MakePolyline({{1, 5, 0}, {9, 5, 0}});
    polyline->SetNormal({0, 0, -1});
    polyline->SetConstantWidth(2.0);
    polyline->ShowPoints = true;
    TViewportParams vp = test::TenPixelView();
    vp.PointStyle = psCross;
    TPolygonRecorder rc;
    polyline->Draw(rc, vp);
    EXPECT_TRUE(rc.PolygonDepths.empty());
    EXPECT_EQ(rc.Segments, (std::vector<TRecordedSegment>{Seg(10, 50, 90, 50)}));
}

TEST(PolylineDrawing, SplineFitDrawsTheCurveWithoutWidths)
{
    auto polyline = MakePolyline({{1, 1, 0}, {5, 9, 0}, {9, 1, 0}});
    polyline->SplineFlag = true;
    polyline->SetConstantWidth(1.0);
    test::TRasterSurface surface(100, 100);
    polyline->DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_TRUE(InkNear(surface, 50, 50)); // the curve's middle (5,5)
    EXPECT_FALSE(InkNear(surface, 50, 12)); // not up to the middle vertex
    EXPECT_FALSE(InkNear(surface, 30, 50)); // no width

    TLinetypeList linetypes;
    const TViewportParams vp = DashedView(linetypes);
    auto straight = MakePolyline({{0, 5, 0}, {1.5, 5, 0}, {3, 5, 0}});
    straight->SplineFlag = true;
    straight->customLt = "DASH1";
    test::TRecordingContext rc;
    straight->Draw(rc, vp);
    // The pattern runs on along the whole curve: dashes over 0..10 and
    // 20..30 pixels, whatever vertices the curve has.
    ASSERT_FALSE(rc.Segments.empty());
    int32_t firstEnd = 0, secondStart = 100, secondEnd = 0;
    for (const TRecordedSegment& s : rc.Segments) {
        EXPECT_EQ(s.From.Y, 50);
        EXPECT_TRUE(s.To.X <= 10 || s.From.X >= 20) << s.From.X << ".." << s.To.X;
        if (s.To.X <= 10)
            firstEnd = std::max(firstEnd, s.To.X);
        else {
            secondStart = std::min(secondStart, s.From.X);
            secondEnd = std::max(secondEnd, s.To.X);
        }
    }
    EXPECT_EQ(firstEnd, 10);
    EXPECT_EQ(secondStart, 20);
    EXPECT_EQ(secondEnd, 30);
}

} // namespace
} // namespace ordax
