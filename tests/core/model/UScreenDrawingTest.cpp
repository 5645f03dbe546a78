#include "core/model/UScreenDrawing.h"

#include "core/render/UCADRenderContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr TColor Red = 0x0000FF;
const QRgb White = qRgb(255, 255, 255);

// A canvas context on a white image that records the polylines it draws.
class TRecordingRC : public TCanvasRC {
public:
    using TCanvasRC::TCanvasRC;
    std::vector<size_t> PolylineSizes;
    void Polyline(std::span<const TPoint> points) override
    {
        PolylineSizes.push_back(points.size());
        TCanvasRC::Polyline(points);
    }
};

class TLineCounter : public TPickRecorder {
public:
    int32_t Count = 0;
    void AddSegment(int32_t, int32_t, int32_t, int32_t) override { ++Count; }
    void AddTextBox(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
};

struct TInkBox {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
    bool Empty() const { return Right < 0; }
};

class TSurface {
public:
    TSurface() : Image(120, 100, QImage::Format_ARGB32)
    {
        Image.fill(Qt::white);
        Painter = std::make_unique<QPainter>(&Image);
        Canvas = std::make_unique<TCanvas>(*Painter);
        Context = std::make_unique<TRecordingRC>(*Canvas);
        Context->Pen().Color = Red;
        Context->PickRecorder = &Lines;
    }

    // The finished picture; nothing may be drawn afterwards.
    const QImage& Done()
    {
        if (Painter->isActive())
            Painter->end();
        return Image;
    }

    bool Ink(int x, int y) { return Done().pixel(x, y) != White; }

    TInkBox InkBox()
    {
        TInkBox box;
        const QImage& image = Done();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != White) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    box.Right = std::max(box.Right, x);
                    box.Bottom = std::max(box.Bottom, y);
                }
        return box;
    }

    QImage Image;
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<TCanvas> Canvas;
    std::unique_ptr<TRecordingRC> Context;
    TLineCounter Lines;
};

// Which of the pixels of row y at the given x are inked.
std::string RowInk(TSurface& s, int y, std::initializer_list<int> xs)
{
    std::string ink;
    for (const int x : xs)
        ink += s.Ink(x, y) ? '#' : '.';
    return ink;
}

void ExpectBoxNear(const TInkBox& box, int left, int top, int right, int bottom)
{
    ASSERT_FALSE(box.Empty());
    EXPECT_NEAR(box.Left, left, 1);
    EXPECT_NEAR(box.Top, top, 1);
    EXPECT_NEAR(box.Right, right, 1);
    EXPECT_NEAR(box.Bottom, bottom, 1);
}

// --- marker sizes --------------------------------------------------------------

struct TSizeCase {
    std::string Name;
    double Size;
    double Scale;
    bool Plotting;
    int32_t MinPx;
    int32_t Expected;
};

class MarkerSizeTest : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(MarkerSizeTest, Computes)
{
    const TSizeCase& c = GetParam();
    TViewportParams vp;
    vp.Bottom = 0;
    vp.Top = 200;
    vp.ScaleX = c.Scale;
    vp.ScaleY = c.Scale;
    vp.Plotting = c.Plotting;
    EXPECT_EQ(PointMarkerPixelSize(c.Size, vp, c.MinPx), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(ScreenDrawingTest, MarkerSizeTest,
                         ::testing::Values(TSizeCase{"ZeroTakesMinimum", 0.0, 2.0, false, 3, 3},
                                           TSizeCase{"ZeroWithoutMinimumIsOne", 0.0, 2.0, false, 0, 1},
                                           TSizeCase{"PercentOfViewHeight", -5.0, 2.0, false, 3, 20},
                                           TSizeCase{"TinyPercentIsOne", -0.1, 2.0, false, 3, 1},
                                           TSizeCase{"DrawingUnitsRoundingToZeroIsOne", 0.1, 2.0, false, 3,
                                                     1},
                                           TSizeCase{"PlottingKeepsMinimum", 0.1, 2.0, true, 3, 3},
                                           TSizeCase{"RoundsTiesToEven", 1.25, 2.0, false, 3, 2},
                                           TSizeCase{"RoundsTiesToEvenUp", 1.75, 2.0, false, 3, 4}),
                         [](const ::testing::TestParamInfo<TSizeCase>& info) { return info.param.Name; });

// --- point markers ---------------------------------------------------------------

struct TMarkerCase {
    std::string Name;
    TPointStyle Style;
    // Ink box relative to the centre, each side within a pixel; all 0 for none.
    int Left, Top, Right, Bottom;
};

class PointMarkerTest : public ::testing::TestWithParam<TMarkerCase> {};

constexpr int Cx = 60;
constexpr int Cy = 50;

TEST_P(PointMarkerTest, LandsAtThePoint)
{
    const TMarkerCase& c = GetParam();
    TSurface surface;
    DrawPointMarker(surface.Context.get(), Cx, Cy, c.Style, 4, Red);
    EXPECT_EQ(surface.Context->Pen().Width, 1);
    EXPECT_EQ(surface.Context->Brush().Style, TBrushStyle::bsClear);
    const TInkBox box = surface.InkBox();
    if (c.Style == psNone) {
        EXPECT_TRUE(box.Empty());
        return;
    }
    ExpectBoxNear(box, Cx + c.Left, Cy + c.Top, Cx + c.Right, Cy + c.Bottom);
    // Every symbol covers the centre.
    EXPECT_TRUE(surface.Ink(Cx, Cy));
}

// Half-size 4: frames of half-size 4 + 2 + 2 = 8; a triangle's apex 10 above
// the centre and its base 5 below.
INSTANTIATE_TEST_SUITE_P(ScreenDrawingTest, PointMarkerTest,
                         ::testing::Values(TMarkerCase{"Dot", psDot, -2, -2, 1, 1},
                                           TMarkerCase{"None", psNone, 0, 0, 0, 0},
                                           TMarkerCase{"Cross", psCross, -4, -4, 4, 4},
                                           TMarkerCase{"X", psX, -4, -4, 4, 4},
                                           TMarkerCase{"Tick", psTick, 0, -4, 0, 0},
                                           TMarkerCase{"DotCircle", psDotCircle, -8, -8, 7, 7},
                                           TMarkerCase{"CrossSquare", psCrossSquare, -8, -8, 7, 7},
                                           TMarkerCase{"CircleSquare", psCircleSquare, -8, -8, 7, 7},
                                           TMarkerCase{"TickCircleSquare", psTickCircleSquare, -8, -8, 7, 7},
                                           TMarkerCase{"XTriangle", psXTriangle, -8, -10, 8, 5},
                                           TMarkerCase{"DotTriangle", psDotTriangle, -8, -10, 8, 5}),
                         [](const ::testing::TestParamInfo<TMarkerCase>& info) { return info.param.Name; });

TEST(ScreenDrawingTest, CircleSquareDrawsDotCircleAndSquare)
{
    TSurface both;
    DrawPointMarker(both.Context.get(), Cx, Cy, psCircleSquare, 4, Red);
    TSurface circle;
    DrawPointMarker(circle.Context.get(), Cx, Cy, psDotCircle, 4, Red);
    // The square's corner, which the circle alone leaves blank.
    EXPECT_TRUE(both.Ink(Cx - 8, Cy - 8));
    EXPECT_FALSE(circle.Ink(Cx - 8, Cy - 8));
    // The circle's point at 135°, inside the square's outline.
    const auto nearCircle = [](TSurface& s) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (s.Ink(Cx - 6 + dx, Cy - 6 + dy))
                    return true;
        return false;
    };
    EXPECT_TRUE(nearCircle(both));
    EXPECT_TRUE(nearCircle(circle));
    EXPECT_EQ(both.Done().pixel(Cx, Cy), qRgb(255, 0, 0));
}

TEST(ScreenDrawingTest, MarkerWithoutContextDrawsNothing)
{
    DrawPointMarker(nullptr, Cx, Cy, psCross, 4, Red); // must simply return
    TSurface surface;
    DrawPointMarker(surface.Context.get(), Cx, Cy, static_cast<TPointStyle>(99), 4, Red);
    EXPECT_TRUE(surface.InkBox().Empty());
}

// --- snap markers ----------------------------------------------------------------

TOsnapResult Snap(TOsnapType type, bool valid = true)
{
    TOsnapResult r;
    r.SnapType = type;
    r.ScreenPos = TPoint{Cx, Cy};
    r.Valid = valid;
    return r;
}

TEST(ScreenDrawingTest, SnapMarkerKindsOf3DModes)
{
    EXPECT_EQ(OsnapMarkerKind(ost3DVertex), ostEndpoint);
    EXPECT_EQ(OsnapMarkerKind(ost3DMidEdge), ostMidpoint);
    EXPECT_EQ(OsnapMarkerKind(ost3DFaceCenter), ostCenter);
    EXPECT_EQ(OsnapMarkerKind(ost3DKnot), ostNode);
    EXPECT_EQ(OsnapMarkerKind(ostTangent), ostTangent);
}

TEST(ScreenDrawingTest, SnapMarkersOf3DModesDrawTheir2DMarker)
{
    for (const TOsnapType type : {ost3DVertex, ost3DMidEdge, ost3DFaceCenter, ost3DKnot}) {
        SCOPED_TRACE(type);
        TSurface threeD;
        DrawOsnapMarker(*threeD.Canvas, Snap(type), Red, 5);
        TSurface twoD;
        DrawOsnapMarker(*twoD.Canvas, Snap(OsnapMarkerKind(type)), Red, 5);
        EXPECT_FALSE(threeD.InkBox().Empty());
        EXPECT_EQ(threeD.Done(), twoD.Done());
    }
}

TEST(ScreenDrawingTest, SnapMarkersLandAtTheScreenPosition)
{
    // Node: circle of half-size 5 and a cross reaching 3 beyond it.
    TSurface node;
    DrawOsnapMarker(*node.Canvas, Snap(ostNode), Red, 5);
    ExpectBoxNear(node.InkBox(), Cx - 8, Cy - 8, Cx + 8, Cy + 8);
    // Endpoint: a hollow square of half-size 5 with a 2-pixel pen.
    TSurface end;
    DrawOsnapMarker(*end.Canvas, Snap(ostEndpoint), Red, 5);
    ExpectBoxNear(end.InkBox(), Cx - 5, Cy - 5, Cx + 5, Cy + 5);
    EXPECT_TRUE(end.Ink(Cx - 5, Cy));
    EXPECT_EQ(RowInk(end, Cy, {Cx - 7, Cx - 6, Cx - 5, Cx - 4, Cx - 3}).find("##"), 1u); // two pixels wide
    EXPECT_FALSE(end.Ink(Cx, Cy));
    // Midpoint: a triangle with its apex above the point.
    TSurface mid;
    DrawOsnapMarker(*mid.Canvas, Snap(ostMidpoint), Red, 5);
    ExpectBoxNear(mid.InkBox(), Cx - 5, Cy - 5, Cx + 5, Cy + 5);
    EXPECT_TRUE(mid.Ink(Cx, Cy - 5));
    EXPECT_FALSE(mid.Ink(Cx - 5, Cy - 5));
}

TEST(ScreenDrawingTest, SnapMarkerRestoresPenAndBrush)
{
    for (const TOsnapType type : {ostCenter, ostIntersection, ostParallel}) {
        SCOPED_TRACE(type);
        TSurface surface;
        surface.Canvas->Pen() = TPen{0x123456, 3, TPenStyle::psDash};
        surface.Canvas->Brush() = TBrush{0x654321, TBrushStyle::bsCross};
        DrawOsnapMarker(*surface.Canvas, Snap(type), Red, 5);
        EXPECT_EQ(surface.Canvas->Pen().Color, 0x123456);
        EXPECT_EQ(surface.Canvas->Pen().Width, 3);
        EXPECT_EQ(surface.Canvas->Pen().Style, TPenStyle::psDash);
        EXPECT_EQ(surface.Canvas->Brush().Color, 0x654321);
        EXPECT_EQ(surface.Canvas->Brush().Style, TBrushStyle::bsCross);
        EXPECT_EQ(surface.InkBox().Empty(), type == ostParallel);
    }
}

TEST(ScreenDrawingTest, InvalidSnapDrawsNothing)
{
    TSurface surface;
    DrawOsnapMarker(*surface.Canvas, Snap(ostEndpoint, false), Red, 5);
    EXPECT_TRUE(surface.InkBox().Empty());
}

// --- dashed lines ------------------------------------------------------------------

constexpr double DashGap[] = {10.0, -10.0};
constexpr TDashView DashGapView{DashGap, 2};

TEST(ScreenDrawingTest, DashedSegmentLeavesGapsWhereThePatternSays)
{
    TSurface one;
    DrawDashedSegment(*one.Context, 10, 20, 110, 20, DashGapView, 1.0);
    // Dashes over 10..20, 30..40, ...; gaps over 20..30, 40..50, ...
    EXPECT_EQ(RowInk(one, 20, {15, 25, 35, 45, 55, 65, 105}), "#.#.#..");

    TSurface twice;
    DrawDashedSegment(*twice.Context, 10, 20, 110, 20, DashGapView, 2.0);
    EXPECT_EQ(RowInk(twice, 20, {15, 25, 35, 45, 55, 65, 85}), "##..##.");

    // Signs do not matter: elements alternate, the first one drawn.
    constexpr double reversed[] = {-10.0, 10.0};
    TSurface signs;
    DrawDashedSegment(*signs.Context, 10, 20, 110, 20, TDashView{reversed, 2}, 1.0);
    EXPECT_EQ(signs.Done(), one.Done());

    // Vertical, upwards.
    TSurface up;
    DrawDashedSegment(*up.Context, 60, 90, 60, 10, DashGapView, 1.0);
    EXPECT_EQ(std::string() + (up.Ink(60, 85) ? '#' : '.') + (up.Ink(60, 75) ? '#' : '.'), "#.");
}

TEST(ScreenDrawingTest, DashedSegmentDotsAreSinglePixels)
{
    // Dot, gap, dash, gap: a pixel at 10, the dash over 20..30, a pixel at 40.
    constexpr double dotted[] = {0.0, -10.0, 10.0, -10.0};
    TSurface s;
    DrawDashedSegment(*s.Context, 10, 20, 110, 20, TDashView{dotted, 4}, 1.0);
    EXPECT_EQ(RowInk(s, 20, {9, 10, 11, 15, 25, 35, 39, 40, 41, 45}), ".#..#..#..");
    EXPECT_EQ(s.Done().pixel(10, 20), qRgb(255, 0, 0));
}

TEST(ScreenDrawingTest, DashedSegmentFallsBackToSolidOrAPixel)
{
    // A zero-length line is one pixel.
    TSurface point;
    DrawDashedSegment(*point.Context, 5, 5, 5, 5, DashGapView, 1.0);
    const TInkBox box = point.InkBox();
    ExpectBoxNear(box, 5, 5, 5, 5);
    EXPECT_EQ(box.Left, box.Right);

    // ltDashed at scale 0.001 and a period below half a pixel draw solid.
    const TDashView dashed = GetBuiltinDashPattern(ltDashed);
    for (const double k : {0.001, 0.5}) {
        SCOPED_TRACE(k);
        TSurface solid;
        DrawDashedSegment(*solid.Context, 10, 20, 110, 20, dashed, k);
        EXPECT_EQ(solid.Lines.Count, 1);
        for (int x = 10; x <= 110; ++x)
            ASSERT_TRUE(solid.Ink(x, 20)) << x;
    }
}

TEST(ScreenDrawingTest, DashedSegmentTooLongForItsPatternIsSolid)
{
    constexpr double fine[] = {1.0, -1.0};
    TSurface s;
    DrawDashedSegment(*s.Context, -2000000000, 20, 2000000000, 20, TDashView{fine, 2}, 1.0);
    EXPECT_EQ(s.Lines.Count, 1);
    TSurface shortLine;
    DrawDashedSegment(*shortLine.Context, 0, 20, 100, 20, TDashView{fine, 2}, 1.0);
    EXPECT_EQ(shortLine.Lines.Count, 50);
}

TEST(ScreenDrawingTest, DashedPolylineCarriesThePatternAcrossVertices)
{
    TSurface straight;
    DrawDashedSegment(*straight.Context, 10, 20, 110, 20, DashGapView, 1.0);
    const std::vector<std::vector<TPoint>> paths{
        {{10, 20}, {25, 20}, {110, 20}},            // a vertex inside a gap
        {{10, 20}, {30, 20}, {30, 20}, {110, 20}},  // a zero-length segment
        {{10, 20}, {15, 20}, {16, 20}, {110, 20}}}; // one pixel long
    for (const std::vector<TPoint>& path : paths) {
        SCOPED_TRACE(path.size());
        TSurface s;
        DrawDashedLine(*s.Context, path, DashGapView, 1.0);
        EXPECT_EQ(s.Done(), straight.Done());
    }

    // Around a corner: 15 right, then down; the gap runs on past the corner.
    TSurface corner;
    DrawDashedLine(*corner.Context, std::vector<TPoint>{{10, 20}, {25, 20}, {25, 90}}, DashGapView, 1.0);
    EXPECT_EQ(RowInk(corner, 20, {15, 22}), "#.");
    EXPECT_FALSE(corner.Ink(25, 23)); // 18 along: still in the gap
    EXPECT_TRUE(corner.Ink(25, 30));  // 25 along: the second dash
}

TEST(ScreenDrawingTest, DashedPolylineSolidCasesAndTooFewPoints)
{
    const std::vector<TPoint> path{{10, 20}, {60, 20}, {60, 80}};
    TSurface solid;
    DrawDashedLine(*solid.Context, path, GetBuiltinDashPattern(ltDashed), 0.5);
    EXPECT_EQ(solid.Lines.Count, 2);
    EXPECT_TRUE(solid.Ink(35, 20));
    EXPECT_TRUE(solid.Ink(60, 50));

    TSurface single;
    DrawDashedLine(*single.Context, std::vector<TPoint>{{10, 20}}, DashGapView, 1.0);
    EXPECT_TRUE(single.InkBox().Empty());
}

// --- arcs -------------------------------------------------------------------------

TEST(ScreenDrawingTest, ScreenArcChordCount)
{
    TSurface s;
    DrawScreenArc(*s.Context, Cx, Cy, 10.0, 0.0, 2 * Pi); // step 2·acos(0.98): 16 chords
    DrawScreenArc(*s.Context, Cx, Cy, 1e6, 0.0, 2 * Pi);  // far more than allowed
    DrawScreenArc(*s.Context, Cx, Cy, 10.0, 1.0, 1.0);    // no sweep
    DrawScreenArc(*s.Context, Cx, Cy, 10.0, 2.0, 1.0);    // backwards
    DrawScreenArc(*s.Context, Cx, Cy, 0.4, 0.0, 2 * Pi);  // too small
    DrawScreenArc(*s.Context, Cx, Cy, 2e9, 0.0, 2 * Pi);  // too large
    EXPECT_EQ(s.Context->PolylineSizes, (std::vector<size_t>{17, 4097}));
}

TEST(ScreenDrawingTest, ScreenArcRunsCounterClockwiseOnScreen)
{
    TSurface s;
    DrawScreenArc(*s.Context, Cx, Cy, 30.0, 0.0, Pi / 2);
    EXPECT_TRUE(s.Ink(Cx + 30, Cy));
    EXPECT_TRUE(s.Ink(Cx, Cy - 30));
    EXPECT_TRUE(s.Ink(Cx + 21, Cy - 21));
    EXPECT_FALSE(s.Ink(Cx - 30, Cy));
    EXPECT_FALSE(s.Ink(Cx, Cy + 30));
}

TEST(ScreenDrawingTest, DashedArcWithEndBeforeStartGoesThroughZero)
{
    constexpr double solid[] = {0.0};
    TSurface s;
    DrawDashedArc(*s.Context, Cx, Cy, 30.0, 1.5 * Pi, 0.5 * Pi, TDashView{solid, 1}, 1.0);
    EXPECT_TRUE(s.Ink(Cx + 30, Cy));
    EXPECT_FALSE(s.Ink(Cx - 30, Cy));

    TSurface tiny;
    DrawDashedArc(*tiny.Context, Cx, Cy, 0.4, 0.0, Pi, DashGapView, 1.0);
    EXPECT_TRUE(tiny.Context->PolylineSizes.empty());

    // A far-off start angle is one arc, found without walking turn by turn.
    TSurface far;
    DrawDashedArc(*far.Context, Cx, Cy, 30.0, 1e300, 0.0, TDashView{solid, 1}, 1.0);
    EXPECT_EQ(far.Context->PolylineSizes.size(), 1u);
}

TEST(ScreenDrawingTest, DashedCircleDrawsQuarterDashes)
{
    // Dash and gap each a quarter of the circumference.
    const double r = 30.0;
    constexpr double pattern[] = {1.0, -1.0};
    TSurface s;
    DrawDashedCircle(*s.Context, Cx, Cy, r, TDashView{pattern, 2}, 2 * Pi * r / 4);
    EXPECT_EQ(s.Context->PolylineSizes.size(), 2u);
    const auto inkAt = [&](double a) {
        return s.Ink(int(std::nearbyint(Cx + r * std::cos(a))), int(std::nearbyint(Cy - r * std::sin(a))));
    };
    EXPECT_TRUE(inkAt(Pi / 4));
    EXPECT_FALSE(inkAt(3 * Pi / 4));
    EXPECT_TRUE(inkAt(5 * Pi / 4));
    EXPECT_FALSE(inkAt(7 * Pi / 4));
}

} // namespace
} // namespace ordax
