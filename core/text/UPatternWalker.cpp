#include "core/text/UPatternWalker.h"

#include "core/model/UCADTextStyle.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UGLGlyphAtlas.h"
#include "core/text/USHXFont.h"
#include "core/text/USHXParser.h"
#include "core/text/USHXShapeRegistry.h"
#include "core/text/USHXText.h"
#include "core/text/UTextFonts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double Pi = std::numbers::pi;
// Paths shorter than this draw nothing.
constexpr double MinLineLength = 1e-6;
constexpr double MinArcLength = 0.5;
// A pattern shorter than half a pixel cannot be seen: the path is solid.
constexpr double MinPatternLength = 0.5;
// Position and element-end tolerance along the path, in pixels.
constexpr double WalkTolerance = 1e-6;
// Arcs are drawn with chords of about 2 pixels, at least 4 for a whole arc
// and at most as many as a solid screen arc gets.
constexpr double ChordLength = 2.0;
constexpr int32_t MinSolidArcChords = 4;
constexpr int32_t MaxArcChords = 4096;
// Texts smaller than half a pixel are not drawn.
constexpr double MinTextHeight = 0.5;
// Screen text rasterised below 8 pixels is unreadable: the OpenGL view draws
// it at 8 and shrinks it.
constexpr int32_t MinGLTextPixels = 8;
// The share of the em height a text height takes, and the ascent assumed when
// the font cannot tell its own.
constexpr double TextHeightPerEm = 0.72;
constexpr double EstimatedAscentPerEm = 0.8;
// Rotations beyond these read upside down.
constexpr double UprightUpper = 90.000000001;
constexpr double UprightLower = -89.999999999;
constexpr double HalfTurnLower = -179.999999999;

double Radians(double degrees) { return degrees * Pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / Pi; }

// An angle in degrees reduced to (-180, 180].
double ReduceDegrees(double r)
{
    r -= std::floor((r + 180.0) / 360.0) * 360.0;
    if (r <= HalfTurnLower)
        r += 360.0;
    return r;
}

bool IsDash(const TPatternElement& e) { return e.len > GeomEpsilon; }
bool IsDot(const TPatternElement& e) { return e.kind == pekDash && std::abs(e.len) <= GeomEpsilon; }

TPoint RoundPoint(const TPoint2D& p) { return TPoint{RoundToPixel(p.x), RoundToPixel(p.y)}; }

void MoveTo(TCADRenderContext& ctx, const TPoint2D& p)
{
    ctx.MoveTo(RoundToPixel(p.x), RoundToPixel(p.y));
}

void LineTo(TCADRenderContext& ctx, const TPoint2D& p)
{
    ctx.LineTo(RoundToPixel(p.x), RoundToPixel(p.y));
}

// The screen point of an arc at angle t.
TPoint2D ArcPoint(double cx, double cy, double r, double t)
{
    return TPoint2D{cx + r * std::cos(t), cy - r * std::sin(t)};
}

// Chords from angle t0 to t1, the first point a move.
void DrawArcChords(TCADRenderContext& ctx, double cx, double cy, double r, double t0, double t1,
                   int32_t chords)
{
    MoveTo(ctx, ArcPoint(cx, cy, r, t0));
    for (int32_t k = 1; k <= chords; ++k)
        LineTo(ctx, ArcPoint(cx, cy, r, t0 + k * (t1 - t0) / chords));
}

int32_t ChordCount(double length, int32_t minimum)
{
    const double chords = std::nearbyint(length / ChordLength);
    return static_cast<int32_t>(std::clamp(chords, double(minimum), double(MaxArcChords)));
}

// Where a shape or text element sits: ox along the path, oy to its left as
// seen on the screen.
TPoint2D ElementOrigin(const TPatternElement& e, double scale, double x, double y, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return TPoint2D{x + e.ox * scale * c + e.oy * scale * s, y + e.ox * scale * s - e.oy * scale * c};
}

// The start of a text element's base line and its rotation in degrees.
struct TTextPlacement {
    double X = 0.0;
    double Y = 0.0;
    double Rotation = 0.0;
};

// Upright text that would read upside down is turned by half a turn about
// the middle of its box (width w, height h).
TTextPlacement PlaceText(const TPatternElement& e, double scale, double x, double y, double angle,
                         double w, double h)
{
    const TPoint2D origin = ElementOrigin(e, scale, x, y, angle);
    TTextPlacement placement{origin.x, origin.y,
                             ReduceDegrees(e.absRot ? e.rot : e.rot - Degrees(angle))};
    if (e.upright && (placement.Rotation > UprightUpper || placement.Rotation <= UprightLower)) {
        const double cr = std::cos(Radians(placement.Rotation));
        const double sr = std::sin(Radians(placement.Rotation));
        placement.X += w * cr - h * sr;
        placement.Y -= w * sr + h * cr;
        placement.Rotation = ReduceDegrees(placement.Rotation + 180.0);
    }
    return placement;
}

// What a text element takes from its text style.
struct TElementTextStyle {
    double Height = 0.0;
    double WidthFactor = 1.0;
    double Oblique = 0.0;
    std::string FontName = "Arial";
    bool IsShx = false;
    bool Bold = false;
    bool Italic = false;
};

TElementTextStyle ElementTextStyle(const TCADTextStyleLibrary* styles, const std::string& name)
{
    TElementTextStyle result;
    if (!styles)
        return result;
    const TCADTextStyle* style = name.empty() ? nullptr : styles->FindByName(name);
    if (!style)
        style = styles->FindByName("Standard");
    if (!style)
        return result;
    result.Height = style->height;
    if (style->widthFactor > 0.0)
        result.WidthFactor = style->widthFactor;
    result.Oblique = style->oblique;
    if (!style->fontName.empty())
        result.FontName = style->fontName;
    result.IsShx = style->isSHX;
    result.Bold = style->bold;
    result.Italic = style->italic;
    return result;
}

} // namespace

TPatternWalker::TPatternWalker(std::span<const TPatternElement> elements, double scale,
                               const TCADTextStyleLibrary* textStyles)
    : Elements(elements), Scale(scale), TextStyles(textStyles)
{
    for (const TPatternElement& e : Elements)
        PatternLength += std::abs(e.len) * Scale;
}

bool TPatternWalker::DrawsSolid(double pathLength) const
{
    if (!(PatternLength >= MinPatternLength))
        return true;
    const double elementsAlong = pathLength / PatternLength * static_cast<double>(Elements.size());
    return elementsAlong > MaxScreenDashElements;
}

const TPatternElement& TPatternWalker::StartStep(double available, double& step)
{
    const TPatternElement& e = Elements[static_cast<size_t>(Index) % Elements.size()];
    if (Remaining < 0.0)
        Remaining = std::abs(e.len) * Scale;
    step = std::min(Remaining, available);
    return e;
}

bool TPatternWalker::FinishStep(double step)
{
    Remaining -= step;
    if (Remaining > WalkTolerance)
        return false;
    ++Index;
    Remaining = -1.0;
    return true;
}

void TPatternWalker::WalkLine(TCADRenderContext& ctx, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length >= MinLineLength))
        return;
    if (DrawsSolid(length)) {
        MoveTo(ctx, TPoint2D{x1, y1});
        LineTo(ctx, TPoint2D{x2, y2});
        return;
    }
    const double angle = std::atan2(dy, dx);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const auto pointAt = [&](double d) { return TPoint2D{x1 + c * d, y1 + s * d}; };
    double pos = 0.0;
    while (pos < length - WalkTolerance) {
        double step;
        const TPatternElement& e = StartStep(length - pos, step);
        const double next = pos + step;
        if (IsDash(e)) {
            MoveTo(ctx, pointAt(pos));
            LineTo(ctx, pointAt(next));
        } else if (IsDot(e)) {
            const TPoint p = RoundPoint(pointAt(pos));
            ctx.SetPixel(p.X, p.Y, ctx.Pen().Color);
        }
        pos = next;
        if (FinishStep(step)) {
            // Shapes and texts sit at the end of their own length.
            const TPoint2D at = pointAt(pos);
            DrawElement(ctx, e, at.x, at.y, angle);
        }
    }
}

void TPatternWalker::WalkArc(TCADRenderContext& ctx, double cx, double cy, double radius,
                             double startAngle, double endAngle)
{
    const double sweep = endAngle - startAngle;
    const double length = std::abs(sweep) * radius;
    if (!(length >= MinArcLength))
        return;
    if (DrawsSolid(length)) {
        DrawArcChords(ctx, cx, cy, radius, startAngle, endAngle, ChordCount(length, MinSolidArcChords));
        return;
    }
    const double dir = sweep < 0.0 ? -1.0 : 1.0;
    const auto angleAt = [&](double d) { return startAngle + dir * d / radius; };
    double pos = 0.0;
    while (pos < length - WalkTolerance) {
        double step;
        const TPatternElement& e = StartStep(length - pos, step);
        const double next = pos + step;
        const double t0 = angleAt(pos);
        const double t1 = angleAt(next);
        if (IsDash(e)) {
            DrawArcChords(ctx, cx, cy, radius, t0, t1, ChordCount(step, 1));
        } else if (IsDot(e)) {
            const TPoint p = RoundPoint(ArcPoint(cx, cy, radius, t0));
            ctx.SetPixel(p.X, p.Y, ctx.Pen().Color);
        }
        pos = next;
        if (FinishStep(step)) {
            // The direction of travel on the screen.
            const double tangent = std::atan2(-std::cos(t1), -std::sin(t1)) + (dir < 0.0 ? Pi : 0.0);
            const TPoint2D at = ArcPoint(cx, cy, radius, t1);
            DrawElement(ctx, e, at.x, at.y, tangent);
        }
    }
}

void TPatternWalker::WalkSegment(TCADRenderContext& ctx, const TWalkSegment& segment)
{
    switch (segment.Kind) {
    case wskLine:
        WalkLine(ctx, segment.X1, segment.Y1, segment.X2, segment.Y2);
        break;
    case wskArc:
        WalkArc(ctx, segment.CX, segment.CY, segment.Radius, segment.StartAngle, segment.EndAngle);
        break;
    case wskPolyline: {
        const size_t count = std::min(segment.Points.size(), size_t(std::max(segment.PointCount, 0)));
        for (size_t i = 1; i < count; ++i)
            WalkLine(ctx, segment.Points[i - 1].x, segment.Points[i - 1].y, segment.Points[i].x,
                     segment.Points[i].y);
        break;
    }
    default:
        break;
    }
}

void TPatternWalker::DrawElement(TCADRenderContext& ctx, const TPatternElement& element, double x,
                                 double y, double angle)
{
    if (element.kind == pekShape)
        DrawShapeElement(ctx, element, x, y, angle);
    else if (element.kind == pekText)
        DrawTextElement(ctx, element, x, y, angle);
}

void TPatternWalker::DrawShapeElement(TCADRenderContext& ctx, const TPatternElement& element,
                                      double x, double y, double angle)
{
    TSHXShapeRegistry* registry = ShapeRegistry();
    if (!registry)
        return;
    const TSHXShape* shape = nullptr;
    if (!element.shapeName.empty())
        shape = registry->FindShape(element.shapeName, element.shapeFile);
    if (!shape && element.shapeNumber >= 1)
        shape = registry->FindShapeByNumber(element.shapeNumber, element.shapeFile);
    if (!shape)
        return;
    const double k = element.scale * Scale;
    const double rho = element.absRot ? -Radians(element.rot) : angle - Radians(element.rot);
    const double cr = std::cos(rho);
    const double sr = std::sin(rho);
    const TPoint2D origin = ElementOrigin(element, Scale, x, y, angle);
    bool first = true;
    for (const TSHXVertex& v : shape->Vertices) {
        const TPoint2D p{origin.x + v.X * k * cr + v.Y * k * sr, origin.y + v.X * k * sr - v.Y * k * cr};
        if (first || !v.PenDown)
            MoveTo(ctx, p);
        else
            LineTo(ctx, p);
        first = false;
    }
}

void TPatternWalker::DrawTextElement(TCADRenderContext& ctx, const TPatternElement& element,
                                     double x, double y, double angle)
{
    if (element.text.empty())
        return;
    const TElementTextStyle style = ElementTextStyle(TextStyles, element.style);
    double h = element.scale * Scale;
    if (style.Height > 0.0)
        h *= style.Height;
    if (!(h >= MinTextHeight))
        return;

    if (style.IsShx)
        if (TSHXFontCache* cache = ShxFontCache())
            if (const TSHXFont* font = cache->GetFont(style.FontName)) {
                const double w = font->TextWidth(element.text, h, style.WidthFactor);
                const TTextPlacement at = PlaceText(element, Scale, x, y, angle, w, h);
                DrawPatternShxText(ctx, *font, element.text, at.X, at.Y, h, at.Rotation,
                                   style.WidthFactor, style.Oblique);
                return;
            }

    const bool openGL = ctx.IsOpenGL();
    if (openGL && ctx.IsSuspended())
        return;
    int32_t pixels = std::max(RoundToPixel(h), 1);
    if (openGL)
        pixels = std::max(pixels, MinGLTextPixels);
    TFont& font = ctx.Font();
    font.Name = ResolveFontName(style.FontName);
    font.Style = (style.Bold ? FontStyleBit(TFontStyle::fsBold) : 0) |
                 (style.Italic ? FontStyleBit(TFontStyle::fsItalic) : 0);
    font.Color = ctx.Pen().Color;
    font.Height = FontHeightForSize(pixels);
    font.Orientation = 0;
    // The OpenGL view rasterises at no less than 8 pixels and shrinks.
    const double shrink = openGL ? h / (std::abs(font.Height) * TextHeightPerEm) : 1.0;
    const double w = ctx.TextWidth(element.text) * style.WidthFactor * shrink;
    int32_t ascent = ctx.GetTextAscent();
    if (ascent < 1 || ctx.TextHeight(element.text) < ascent)
        ascent = RoundToPixel(std::abs(font.Height) * EstimatedAscentPerEm);
    const TTextPlacement at = PlaceText(element, Scale, x, y, angle, w, h);
    TAffineMatrix2D m = MakeTextMatrix2D(at.X, at.Y, at.Rotation, style.WidthFactor, style.Oblique,
                                         false, false, ascent, 0.0, 0.0);
    if (openGL) {
        m.M11 *= shrink;
        m.M12 *= shrink;
        m.M21 *= shrink;
        m.M22 *= shrink;
        m.TX = (m.TX - at.X) * shrink + at.X;
        m.TY = (m.TY - at.Y) * shrink + at.Y;
    }
    ctx.Brush().Style = TBrushStyle::bsClear;
    ctx.DrawScaledText(element.text, m);
}

void DrawLinetypeLine(TCADRenderContext& ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      const TLinetypeEntry* entry, double scale,
                      const TCADTextStyleLibrary* textStyles)
{
    if (entry && entry->IsComplex()) {
        TPatternWalker walker(entry->Elements(), scale, textStyles);
        walker.WalkLine(ctx, x1, y1, x2, y2);
    } else if (entry) {
        DrawDashedSegment(ctx, x1, y1, x2, y2, entry->GetPatternInfo(), scale);
    } else {
        ctx.MoveTo(x1, y1);
        ctx.LineTo(x2, y2);
    }
}

void DrawLinetypeArc(TCADRenderContext& ctx, int32_t cx, int32_t cy, double radius,
                     double startAngle, double endAngle, const TLinetypeEntry* entry, double scale,
                     const TCADTextStyleLibrary* textStyles)
{
    if (entry && entry->IsComplex()) {
        TPatternWalker walker(entry->Elements(), scale, textStyles);
        walker.WalkArc(ctx, cx, cy, radius, startAngle, endAngle);
    } else if (entry) {
        DrawDashedArc(ctx, cx, cy, radius, startAngle, endAngle, entry->GetPatternInfo(), scale);
    } else {
        DrawDashedArc(ctx, cx, cy, radius, startAngle, endAngle, GetBuiltinDashPattern(ltSolid), 1.0);
    }
}

void DrawLinetypePolyline(TCADRenderContext& ctx, std::span<const TPoint> points,
                          const TLinetypeEntry* entry, double scale,
                          const TCADTextStyleLibrary* textStyles)
{
    if (points.size() < 2)
        return;
    if (entry && entry->IsComplex()) {
        TPatternWalker walker(entry->Elements(), scale, textStyles);
        for (size_t i = 1; i < points.size(); ++i)
            walker.WalkLine(ctx, points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
    } else if (entry) {
        DrawDashedLine(ctx, points, entry->GetPatternInfo(), scale);
    } else {
        DrawDashedLine(ctx, points, GetBuiltinDashPattern(ltSolid), 1.0);
    }
}

} // namespace ordax
