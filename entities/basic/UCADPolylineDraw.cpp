// Drawing of the 2D polyline: the spline-fit curve, the polyline in the world
// XY plane (true screen arcs, filled widths, continuous linetypes, vertex
// markers) and the polyline in any other plane (its outline).

#include "entities/basic/UCADPolyline.h"

#include "core/model/ULinetypes.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UPatternWalker.h"
#include "core/text/UWorldPolyline.h"
#include "entities/basic/UCurveDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ordax {

namespace {

constexpr double Negligible = 1e-12;
// Wide arcs are filled in pieces of about 2.5 degrees.
constexpr double WideArcPieceAngle = 0.04363323129985824;
constexpr int32_t MinWideArcPieces = 4;
constexpr int32_t MaxWideArcPieces = 180;
// The smallest vertex marker in pixels, whatever the drawing's point size.
constexpr int32_t MinMarkerPixels = 3;

bool IsArcBulge(double bulge) { return std::abs(bulge) >= Negligible; }

float MeanDepth(const std::vector<TScreenPointDepth>& points)
{
    if (points.empty())
        return 0.0f;
    double sum = 0.0;
    for (const TScreenPointDepth& p : points)
        sum += p.Depth;
    return static_cast<float>(sum / double(points.size()));
}

std::vector<TScreenPointDepth> ScreenVertices(const TPoint3DArray& points, const TViewportParams& vp)
{
    std::vector<TScreenPointDepth> screen;
    screen.reserve(points.size());
    for (const TPoint3D& p : points)
        screen.push_back(WorldToScreenDepth(p, vp));
    return screen;
}

// A world point in the XY plane of c at the distance along the unit direction d.
TPoint3D Along(const TPoint3D& c, const TPoint3D& d, double distance, double z)
{
    return {c.x + d.x * distance, c.y + d.y * distance, z};
}

// How a polyline's line work is drawn in one view.
struct TLineStyle {
    const TLinetypeEntry* Entry = nullptr;
    bool Complex = false;
    TDashView Dashes;
    double Scale = 1.0;
    const TCADTextStyleLibrary* TextStyles = nullptr;
};

TLineStyle ResolveLineStyle(const TDrawObject& object, const TViewportParams& vp)
{
    TLineStyle style;
    style.Entry = object.ResolveLinetype(vp.LinetypeList);
    style.Complex = style.Entry != nullptr && style.Entry->IsComplex();
    style.Dashes = object.GetDashPattern(vp.LinetypeList);
    style.Scale = object.GetLinetypeScaleFactor(vp);
    style.TextStyles = vp.TextStyleLibrary;
    return style;
}

// One segment by itself: the pattern starts afresh at its start.
void DrawSegment(TCADRenderContext& rc, const TViewportParams& vp, const TLineStyle& style, const TPoint3D& a,
                 const TPoint3D& b, const TScreenPointDepth& sa, const TScreenPointDepth& sb, double bulge)
{
    const TRenderDepthScope depth(rc, (sa.Depth + sb.Depth) * 0.5f);
    if (!IsArcBulge(bulge)) {
        if (style.Complex)
            DrawLinetypeLine(rc, sa.X, sa.Y, sb.X, sb.Y, style.Entry, style.Scale, style.TextStyles);
        else
            DrawDashedSegment(rc, sa.X, sa.Y, sb.X, sb.Y, style.Dashes, style.Scale);
        return;
    }
    if (vp.Use3DCamera) {
        TPoint3DArray arc;
        BulgeSegmentToPoints(arc, a, b, bulge, 0);
        DrawWorldPolyline(rc, vp, arc, false, style.Entry, style.Dashes, style.Scale);
        return;
    }
    TPoint3D centre;
    double radius, startAngle, endAngle;
    BulgeToArc(a, b, bulge, centre, radius, startAngle, endAngle);
    const TPoint c = WorldToScreen(centre, vp);
    const double screenRadius = (vp.ScaleX + vp.ScaleY) * std::abs(radius) / 2.0;
    // The view turns the drawing counter-clockwise by its twist, and the
    // angles with it.
    const double a0 = startAngle + vp.ViewTwist;
    const double a1 = endAngle + vp.ViewTwist;
    if (style.Complex) // walked in the arc's own direction, clockwise for a negative bulge
        DrawLinetypeArc(rc, c.X, c.Y, screenRadius, a0, a1, style.Entry, style.Scale, style.TextStyles);
    else if (bulge > 0.0)
        DrawDashedArc(rc, c.X, c.Y, screenRadius, a0, a1, style.Dashes, style.Scale);
    else
        DrawDashedArc(rc, c.X, c.Y, screenRadius, a1, a0, style.Dashes, style.Scale);
}

} // namespace

void TCADPolyline::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (SplineFlag) {
        DrawSplineFit(rc, vp);
        if (ShowPoints)
            DrawVertexMarkers(rc, vp);
        return;
    }
    if (!IsWorldNormal(Normal)) {
        // Arcs in other planes only exist as tessellated outlines.
        TPoint3DArray outline;
        GetOutlinePoints(outline);
        DrawCurveOutline(*this, rc, vp, outline, false);
        return;
    }
    if (PointCount() < 2)
        return;
    EnsureBulges();
    if (HasWidths())
        DrawWideSegments(rc, vp);
    DrawCentreLine(rc, vp);
    if (ShowPoints)
        DrawVertexMarkers(rc, vp);
}

void TCADPolyline::DrawSplineFit(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (PointCount() < 2)
        return;
    const TRenderDepthScope depth(rc, MeanDepth(ScreenVertices(Points, vp)));
    const TPoint3DArray curve = GetSplineFitPoints();
    TPointArray screen;
    screen.reserve(curve.size());
    for (const TPoint3D& p : curve)
        screen.push_back(WorldToScreen(p, vp));
    rc.Brush().Style = TBrushStyle::bsClear;
    // Complex linetypes show their dashes only along the fitted curve.
    DrawDashedLine(rc, screen, GetDashPattern(vp.LinetypeList), GetLinetypeScaleFactor(vp));
}

void TCADPolyline::DrawCentreLine(TCADRenderContext& rc, const TViewportParams& vp)
{
    const int32_t n = PointCount();
    const std::vector<TScreenPointDepth> screen = ScreenVertices(Points, vp);
    const TLineStyle style = ResolveLineStyle(*this, vp);
    const bool closedCurve = IsClosedCurve();
    rc.Brush().Style = TBrushStyle::bsClear;

    bool anyArc = closedCurve && IsArcBulge(GetBulge(n - 1));
    for (int32_t i = 0; i + 1 < n && !anyArc; ++i)
        anyArc = IsArcBulge(GetBulge(i));
    if (LinetypeGeneration && !style.Complex && !anyArc) {
        TPointArray path;
        path.reserve(screen.size() + 1);
        for (const TScreenPointDepth& p : screen)
            path.push_back({p.X, p.Y});
        if (closedCurve)
            path.push_back(path.front());
        const TRenderDepthScope depth(rc, MeanDepth(screen));
        DrawDashedLine(rc, path, style.Dashes, style.Scale);
        return;
    }
    for (int32_t i = 0; i + 1 < n; ++i) {
        const auto at = static_cast<size_t>(i);
        DrawSegment(rc, vp, style, Points[at], Points[at + 1], screen[at], screen[at + 1], GetBulge(i));
    }
    if (closedCurve)
        DrawSegment(rc, vp, style, Points.back(), Points.front(), screen.back(), screen.front(), GetBulge(n - 1));
}

void TCADPolyline::DrawVertexMarkers(TCADRenderContext& rc, const TViewportParams& vp)
{
    const int32_t size = PointMarkerPixelSize(vp.PointSize, vp, MinMarkerPixels);
    const TColor markerColor = GetEffectiveColor();
    const int32_t penWidth = GetPenWidth(rc);
    for (const TPoint3D& p : Points) {
        const TScreenPointDepth at = WorldToScreenDepth(p, vp);
        rc.Depth = at.Depth;
        DrawPointMarker(&rc, at.X, at.Y, vp.PointStyle, size, markerColor, penWidth);
    }
    rc.Depth = 0.0f;
}

void TCADPolyline::DrawWideSegments(TCADRenderContext& rc, const TViewportParams& vp)
{
    const int32_t n = PointCount();
    if (n < 2)
        return;
    EnsureWidths();
    const TPenStyle penStyle = rc.Pen().Style;
    const TBrushStyle brushStyle = rc.Brush().Style;
    const TColor brushColor = rc.Brush().Color;
    rc.Pen().Style = TPenStyle::psSolid;
    rc.Brush().Style = TBrushStyle::bsSolid;
    rc.Brush().Color = rc.Pen().Color;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const auto at = static_cast<size_t>(i);
        DrawWideSegment(rc, vp, Points[at], Points[at + 1], StartWidths[at], EndWidths[at], GetBulge(i));
    }
    if (IsClosedCurve())
        DrawWideSegment(rc, vp, Points.back(), Points.front(), StartWidths.back(), EndWidths.back(),
                        GetBulge(n - 1));
    rc.Pen().Style = penStyle;
    rc.Brush().Style = brushStyle;
    rc.Brush().Color = brushColor;
    rc.Depth = 0.0f;
}

void TCADPolyline::DrawWideSegment(TCADRenderContext& rc, const TViewportParams& vp, const TPoint3D& a,
                                   const TPoint3D& b, double startWidth, double endWidth, double bulge)
{
    if (std::abs(startWidth) < Negligible && std::abs(endWidth) < Negligible)
        return;
    // The pieces are drawn at the view depth of the vertices, as the centre
    // line is, so that both land on the same level of the depth buffer.
    const float depthA = WorldToScreenDepth(a, vp).Depth;
    const float depthB = WorldToScreenDepth(b, vp).Depth;
    if (!IsArcBulge(bulge)) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        if (length < Negligible)
            return;
        const TPoint3D side{-dy / length, dx / length, 0.0};
        const TPoint corners[4] = {
            WorldToScreen(Along(a, side, startWidth / 2.0, a.z), vp),
            WorldToScreen(Along(b, side, endWidth / 2.0, b.z), vp),
            WorldToScreen(Along(b, side, -endWidth / 2.0, b.z), vp),
            WorldToScreen(Along(a, side, -startWidth / 2.0, a.z), vp)};
        rc.Depth = (depthA + depthB) * 0.5f;
        rc.Polygon(corners);
        return;
    }
    TPoint3D centre;
    double radius, startAngle, endAngle;
    BulgeToArc(a, b, bulge, centre, radius, startAngle, endAngle);
    const double r = std::abs(radius);
    if (r < Negligible)
        return;
    const double theta = 4.0 * std::atan(bulge);
    const auto pieces = static_cast<int32_t>(std::clamp(std::nearbyint(std::abs(theta) / WideArcPieceAngle),
                                                        double(MinWideArcPieces), double(MaxWideArcPieces)));
    const TPoint3D d0{(a.x - centre.x) / r, (a.y - centre.y) / r, 0.0};
    const auto direction = [&](int32_t k) {
        const double phi = k * theta / pieces;
        return TPoint3D{d0.x * std::cos(phi) - d0.y * std::sin(phi), d0.x * std::sin(phi) + d0.y * std::cos(phi),
                        0.0};
    };
    const auto lerp = [pieces](double from, double to, int32_t k) { return from + (to - from) * k / pieces; };
    for (int32_t k = 1; k <= pieces; ++k) {
        const TPoint3D d1 = direction(k - 1);
        const TPoint3D d2 = direction(k);
        const double w1 = lerp(startWidth, endWidth, k - 1);
        const double w2 = lerp(startWidth, endWidth, k);
        const double z1 = lerp(a.z, b.z, k - 1);
        const double z2 = lerp(a.z, b.z, k);
        // A width beyond the diameter fills up to the centre.
        const TPoint corners[4] = {WorldToScreen(Along(centre, d1, r + w1 / 2.0, z1), vp),
                                   WorldToScreen(Along(centre, d2, r + w2 / 2.0, z2), vp),
                                   WorldToScreen(Along(centre, d2, std::max(r - w2 / 2.0, 0.0), z2), vp),
                                   WorldToScreen(Along(centre, d1, std::max(r - w1 / 2.0, 0.0), z1), vp)};
        rc.Depth = static_cast<float>((lerp(depthA, depthB, k - 1) + lerp(depthA, depthB, k)) / 2.0);
        rc.Polygon(corners);
    }
}

} // namespace ordax
