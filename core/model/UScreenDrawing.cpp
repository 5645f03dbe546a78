#include "core/model/UScreenDrawing.h"

#include "core/render/UCADRenderContext.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// Below this many pixels per pattern unit, or a period below half a pixel,
// a pattern is drawn solid.
constexpr double MinDashScale = 0.01;
constexpr double MinDashPeriodPx = 0.5;
// Lengths below this count as nothing left of a polyline segment or element.
constexpr double DashRemainderPx = 0.01;
// Chords of a screen arc stay within this many pixels of it.
constexpr double ArcChordErrorPx = 0.2;
constexpr int32_t MaxArcChords = 4096;
constexpr double MinArcRadiusPx = 0.5;
constexpr double MaxArcRadiusPx = 1e9;

enum TMarkerSymbol : int32_t { msNone, msDot, msCross, msX, msTick };

constexpr int32_t FrameCircle = 1;
constexpr int32_t FrameSquare = 2;
constexpr int32_t FrameTriangle = 4;

struct TMarkerShape {
    TMarkerSymbol Symbol;
    int32_t Frames;
};

// Indexed by TPointStyle.
constexpr TMarkerShape MarkerShapes[] = {
    {msDot, 0}, {msNone, 0}, {msCross, 0}, {msX, 0}, {msTick, 0},
    {msDot, FrameCircle}, {msCross, FrameCircle}, {msX, FrameCircle}, {msTick, FrameCircle},
    {msDot, FrameSquare}, {msCross, FrameSquare}, {msX, FrameSquare}, {msTick, FrameSquare},
    {msDot, FrameCircle | FrameSquare}, {msCross, FrameCircle | FrameSquare},
    {msX, FrameCircle | FrameSquare}, {msTick, FrameCircle | FrameSquare},
    {msDot, FrameTriangle}, {msCross, FrameTriangle}, {msX, FrameTriangle}, {msTick, FrameTriangle},
};
static_assert(std::size(MarkerShapes) == psTickTriangle + 1);

double DashPeriod(const TDashView& dashes, double k)
{
    double sum = 0.0;
    for (int32_t i = 0; i < dashes.Count; ++i)
        sum += std::abs(dashes.Data[i]);
    return sum * k;
}

// Whether a pattern is drawn solid along a length in pixels: a solid view, a
// scale or period too small to show, or more elements than a call may walk.
bool DrawsSolid(const TDashView& dashes, double k, double length)
{
    if (IsSolidDashView(dashes) || !(k >= MinDashScale))
        return true;
    const double period = DashPeriod(dashes, k);
    if (!(period >= MinDashPeriodPx))
        return true;
    return length / period * dashes.Count > MaxScreenDashElements;
}

// Walks the pattern along a length: elements alternate between drawn
// (draw(t0, t1)) and skipped, starting with drawn, whatever their sign; a dot
// calls dot(t) and makes the element after it a skipped one.
template <typename TDraw, typename TDot>
void WalkDashes(const TDashView& dashes, double k, double length, TDraw draw, TDot dot)
{
    double travelled = 0.0;
    bool penDown = true;
    for (int64_t i = 0; travelled < length - 0.5; ++i) {
        const double e = dashes.Data[i % dashes.Count];
        if (e == 0.0) {
            dot(travelled);
            penDown = false;
            continue;
        }
        const double t = std::min(std::abs(e) * k, length - travelled);
        if (penDown)
            draw(travelled, travelled + t);
        penDown = !penDown;
        travelled += t;
    }
}

void SolidPolyline(TCADRenderContext& ctx, std::span<const TPoint> pts)
{
    ctx.MoveTo(pts[0].X, pts[0].Y);
    for (size_t i = 1; i < pts.size(); ++i)
        ctx.LineTo(pts[i].X, pts[i].Y);
}

void CanvasPath(TCanvas& canvas, std::initializer_list<TPoint> points)
{
    canvas.MoveTo(points.begin()->X, points.begin()->Y);
    for (auto p = points.begin() + 1; p != points.end(); ++p)
        canvas.LineTo(p->X, p->Y);
}

void CanvasDiagonals(TCanvas& canvas, int32_t x, int32_t y, int32_t s)
{
    canvas.MoveTo(x - s, y - s);
    canvas.LineTo(x + s, y + s);
    canvas.MoveTo(x + s, y - s);
    canvas.LineTo(x - s, y + s);
}

void DrawMarkerSymbol(TCADRenderContext& ctx, TMarkerSymbol symbol, int32_t x, int32_t y, int32_t s,
                      TColor color)
{
    switch (symbol) {
    case msDot:
        ctx.Brush().Color = color;
        ctx.Brush().Style = TBrushStyle::bsSolid;
        ctx.Ellipse(x - 2, y - 2, x + 2, y + 2);
        ctx.Brush().Style = TBrushStyle::bsClear;
        break;
    case msCross:
        ctx.MoveTo(x - s, y);
        ctx.LineTo(x + s, y);
        ctx.MoveTo(x, y - s);
        ctx.LineTo(x, y + s);
        break;
    case msX:
        ctx.MoveTo(x - s, y - s);
        ctx.LineTo(x + s, y + s);
        ctx.MoveTo(x + s, y - s);
        ctx.LineTo(x - s, y + s);
        break;
    case msTick:
        ctx.MoveTo(x, y);
        ctx.LineTo(x, y - s);
        break;
    case msNone:
        break;
    }
}

void DrawMarkerFrames(TCADRenderContext& ctx, int32_t frames, int32_t x, int32_t y, int32_t l)
{
    if (frames & FrameCircle)
        ctx.Ellipse(x - l, y - l, x + l, y + l);
    if (frames & FrameSquare)
        ctx.Rectangle(x - l, y - l, x + l, y + l);
    if (frames & FrameTriangle) {
        const int32_t apex = y - 4 * l / 3;
        const int32_t base = y + 2 * l / 3;
        ctx.MoveTo(x, apex);
        ctx.LineTo(x + l, base);
        ctx.LineTo(x - l, base);
        ctx.LineTo(x, apex);
    }
}

} // namespace

int32_t PointMarkerPixelSize(double size, const TViewportParams& vp, int32_t minPx)
{
    if (size == 0.0)
        return minPx > 0 ? minPx : 1;
    if (size < 0.0) {
        const int32_t n = RoundToPixel(-size / 100.0 * (vp.Top - vp.Bottom) * vp.ScaleY);
        return n > 0 ? n : 1;
    }
    const int32_t s = RoundToPixel(size * (vp.ScaleX + vp.ScaleY) / 2.0);
    if (vp.Plotting)
        return std::max(s, minPx);
    return s > 0 ? s : 1;
}

void DrawPointMarker(TCADRenderContext* ctx, int32_t x, int32_t y, TPointStyle style, int32_t s, TColor color,
                     int32_t penWidth)
{
    if (!ctx || style < psDot || style > psTickTriangle)
        return;
    TPen* pen = nullptr;
    try {
        pen = &ctx->Pen();
    } catch (const std::exception&) {
        return; // a context that cannot give its pen cannot draw either
    }
    pen->Color = color;
    pen->Width = penWidth;
    pen->Style = TPenStyle::psSolid;
    ctx->Brush().Style = TBrushStyle::bsClear;
    const TMarkerShape shape = MarkerShapes[style];
    DrawMarkerSymbol(*ctx, shape.Symbol, x, y, s, color);
    DrawMarkerFrames(*ctx, shape.Frames, x, y, s + s / 2 + 2);
}

TOsnapType OsnapMarkerKind(TOsnapType snapType)
{
    switch (snapType) {
    case ost3DVertex:
        return ostEndpoint;
    case ost3DMidEdge:
        return ostMidpoint;
    case ost3DFaceCenter:
        return ostCenter;
    case ost3DKnot:
        return ostNode;
    default:
        return snapType;
    }
}

void DrawOsnapMarker(TCanvas& canvas, const TOsnapResult& r, TColor color, int32_t s)
{
    if (!r.Valid)
        return;
    // The canvas always paints in copy mode, so only colour, width and style
    // of the pen need saving.
    const TPen savedPen = canvas.Pen();
    const TBrush savedBrush = canvas.Brush();
    canvas.Pen() = TPen{color, 2, TPenStyle::psSolid};
    canvas.Brush().Style = TBrushStyle::bsClear;
    const int32_t x = r.ScreenPos.X;
    const int32_t y = r.ScreenPos.Y;
    switch (OsnapMarkerKind(r.SnapType)) {
    case ostEndpoint:
        canvas.Rectangle(x - s, y - s, x + s + 1, y + s + 1);
        break;
    case ostMidpoint:
        CanvasPath(canvas, {{x, y - s}, {x + s, y + s}, {x - s, y + s}, {x, y - s}});
        break;
    case ostCenter:
        canvas.Ellipse(x - s, y - s, x + s + 1, y + s + 1);
        canvas.Pen().Width = 1;
        CanvasPath(canvas, {{x - s + 2, y}, {x + s - 1, y}});
        CanvasPath(canvas, {{x, y - s + 2}, {x, y + s - 1}});
        break;
    case ostNode:
        canvas.Ellipse(x - s, y - s, x + s + 1, y + s + 1);
        canvas.Pen().Width = 1;
        CanvasPath(canvas, {{x - s - 3, y}, {x + s + 3, y}});
        CanvasPath(canvas, {{x, y - s - 3}, {x, y + s + 3}});
        break;
    case ostQuadrant:
        CanvasPath(canvas, {{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}, {x, y - s}});
        break;
    case ostIntersection:
        CanvasDiagonals(canvas, x, y, s);
        canvas.Pen().Width = 1;
        canvas.Rectangle(x - 3, y - 3, x + 4, y + 4);
        break;
    case ostNearest:
        CanvasDiagonals(canvas, x, y, s);
        break;
    case ostPerpendicular:
        CanvasPath(canvas, {{x - s, y + s}, {x - s, y - s}, {x + s, y - s}});
        CanvasPath(canvas, {{x - s, y - s + 6}, {x - s + 6, y - s + 6}, {x - s + 6, y - s}});
        break;
    case ostTangent:
        canvas.Ellipse(x - s, y - s, x + s + 1, y + s + 1);
        CanvasPath(canvas, {{x - s - 3, y - s}, {x + s + 3, y - s}});
        break;
    case ostInsertion:
        canvas.Rectangle(x - s, y - s, x + 2, y + 2);
        canvas.Rectangle(x - 2, y - 2, x + s + 1, y + s + 1);
        break;
    case ostGeometricCenter:
        canvas.Ellipse(x - s, y - s, x + s + 1, y + s + 1);
        canvas.Pen().Width = 1;
        CanvasPath(canvas, {{x - s + 2, y}, {x + s - 1, y}});
        CanvasPath(canvas, {{x - 3, y - s + 3}, {x + 4, y + s - 2}});
        CanvasPath(canvas, {{x + 3, y - s + 3}, {x - 4, y + s - 2}});
        break;
    case ostApparentInt:
        canvas.Rectangle(x - s, y - s, x + s + 1, y + s + 1);
        CanvasDiagonals(canvas, x, y, s);
        break;
    default:
        break;
    }
    canvas.Pen() = savedPen;
    canvas.Brush() = savedBrush;
}

void DrawDashedSegment(TCADRenderContext& ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       const TDashView& dashes, double k)
{
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double length = std::hypot(dx, dy);
    if (!IsSolidDashView(dashes) && length < 0.5) {
        ctx.SetPixel(x1, y1, ctx.Pen().Color);
        return;
    }
    if (DrawsSolid(dashes, k, length)) {
        ctx.MoveTo(x1, y1);
        ctx.LineTo(x2, y2);
        return;
    }
    const double ux = dx / length;
    const double uy = dy / length;
    const auto at = [&](double t) { return TPoint{RoundToPixel(x1 + t * ux), RoundToPixel(y1 + t * uy)}; };
    WalkDashes(
        dashes, k, length,
        [&](double t0, double t1) {
            const TPoint a = at(t0);
            const TPoint b = at(t1);
            ctx.MoveTo(a.X, a.Y);
            ctx.LineTo(b.X, b.Y);
        },
        [&](double t) {
            const TPoint p = at(t);
            ctx.SetPixel(p.X, p.Y, ctx.Pen().Color);
        });
}

void DrawDashedLine(TCADRenderContext& ctx, std::span<const TPoint> pts, const TDashView& dashes, double k)
{
    if (pts.size() < 2)
        return;
    double total = 0.0;
    for (size_t j = 0; j + 1 < pts.size(); ++j)
        total += std::hypot(static_cast<double>(pts[j + 1].X) - pts[j].X,
                            static_cast<double>(pts[j + 1].Y) - pts[j].Y);
    if (DrawsSolid(dashes, k, total)) {
        SolidPolyline(ctx, pts);
        return;
    }
    // The pattern state runs on from one segment to the next.
    int64_t i = 0;
    bool penDown = true;
    const auto element = [&](int64_t n) { return dashes.Data[n % dashes.Count]; };
    double remaining = std::abs(element(0)) * k;
    for (size_t j = 0; j + 1 < pts.size(); ++j) {
        const double dx = static_cast<double>(pts[j + 1].X) - pts[j].X;
        const double dy = static_cast<double>(pts[j + 1].Y) - pts[j].Y;
        double left = std::hypot(dx, dy);
        if (left < 0.5)
            continue;
        const double ux = dx / left;
        const double uy = dy / left;
        double px = pts[j].X;
        double py = pts[j].Y;
        while (left > DashRemainderPx) {
            if (element(i) == 0.0) {
                ctx.SetPixel(RoundToPixel(px), RoundToPixel(py), ctx.Pen().Color);
                ++i;
                penDown = false;
                remaining = std::abs(element(i)) * k;
                continue;
            }
            const double step = std::min(remaining, left);
            const double nx = px + step * ux;
            const double ny = py + step * uy;
            if (penDown) {
                ctx.MoveTo(RoundToPixel(px), RoundToPixel(py));
                ctx.LineTo(RoundToPixel(nx), RoundToPixel(ny));
            }
            remaining -= step;
            left -= step;
            px = nx;
            py = ny;
            if (remaining < DashRemainderPx) {
                ++i;
                penDown = !penDown;
                remaining = std::abs(element(i)) * k;
            }
        }
    }
}

void DrawScreenArc(TCADRenderContext& ctx, int32_t cx, int32_t cy, double r, double a0, double a1)
{
    const double sweep = a1 - a0;
    if (!(sweep > 0.0) || !std::isfinite(sweep) || !(r >= MinArcRadiusPx && r <= MaxArcRadiusPx))
        return;
    const double step = 2.0 * std::acos(1.0 - ArcChordErrorPx / r);
    const int32_t n = static_cast<int32_t>(std::clamp(std::ceil(sweep / step), 1.0, double(MaxArcChords)));
    TPointArray points(static_cast<size_t>(n) + 1);
    for (int32_t j = 0; j <= n; ++j) {
        const double a = a0 + j * sweep / n;
        points[j] = TPoint{RoundToPixel(cx + r * std::cos(a)), RoundToPixel(cy - r * std::sin(a))};
    }
    ctx.Polyline(points);
}

void DrawDashedArc(TCADRenderContext& ctx, int32_t cx, int32_t cy, double r, double a0, double a1,
                   const TDashView& dashes, double k)
{
    if (!(r >= MinArcRadiusPx) || !std::isfinite(a0) || !std::isfinite(a1))
        return;
    // An end before the start moves on by whole turns until it is not. Taken
    // as a remainder, and with the start brought within half a turn of 0, far
    // off angles neither loop long nor lose the sweep to rounding.
    double sweep = a1 - a0;
    if (sweep < 0.0) {
        sweep = std::fmod(sweep, TwoPi);
        if (sweep < 0.0)
            sweep += TwoPi;
    }
    a0 = std::remainder(a0, TwoPi);
    a1 = a0 + sweep;
    const double length = (a1 - a0) * r;
    if (DrawsSolid(dashes, k, length)) {
        DrawScreenArc(ctx, cx, cy, r, a0, a1);
        return;
    }
    WalkDashes(
        dashes, k, length,
        [&](double t0, double t1) { DrawScreenArc(ctx, cx, cy, r, a0 + t0 / r, a0 + t1 / r); },
        [&](double t) {
            const double a = a0 + t / r;
            ctx.SetPixel(RoundToPixel(cx + r * std::cos(a)), RoundToPixel(cy - r * std::sin(a)),
                         ctx.Pen().Color);
        });
}

void DrawDashedCircle(TCADRenderContext& ctx, int32_t cx, int32_t cy, double r, const TDashView& dashes,
                      double k)
{
    DrawDashedArc(ctx, cx, cy, r, 0.0, TwoPi, dashes, k);
}

} // namespace ordax
