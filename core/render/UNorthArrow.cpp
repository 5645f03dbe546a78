#include "core/render/UNorthArrow.h"

#include "core/render/UCADRenderContext.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {

namespace {

constexpr TFontStyles Bold = FontStyleBit(TFontStyle::fsBold);
constexpr TFontStyles BoldItalic = Bold | FontStyleBit(TFontStyle::fsItalic);

// Draws one symbol: points are given unturned as offsets from the centre and
// turned about it on the way to the context.
class TArrowPainter {
public:
    TArrowPainter(TCADRenderContext& context, int32_t cx, int32_t cy, double angle, TColor color)
        : FContext(context), FCentre{cx, cy}, FAngle(angle), FColor(color)
    {
        FContext.Pen().Color = color;
        FContext.Pen().Width = 1;
    }

    const TPoint& Centre() const { return FCentre; }

    TPoint At(int32_t dx, int32_t dy, double extraTurn = 0.0) const
    {
        return TNorthArrowRenderer::RotateAbout(FCentre, TPoint{FCentre.X + dx, FCentre.Y + dy},
                                                FAngle + extraTurn);
    }

    void PenWidth(int32_t width) { FContext.Pen().Width = width; }

    void Filled(std::initializer_list<TPoint> points)
    {
        FContext.Brush().Color = FColor;
        FContext.Brush().Style = TBrushStyle::bsSolid;
        Polygon(points);
    }

    void Outline(std::initializer_list<TPoint> points)
    {
        FContext.Brush().Style = TBrushStyle::bsClear;
        Polygon(points);
    }

    // A circle about the centre; the disc is filled when asked.
    void Circle(int32_t radius, bool filled)
    {
        if (filled) {
            FContext.Brush().Color = FColor;
            FContext.Brush().Style = TBrushStyle::bsSolid;
        } else {
            FContext.Brush().Style = TBrushStyle::bsClear;
        }
        FContext.Ellipse(FCentre.X - radius, FCentre.Y - radius, FCentre.X + radius, FCentre.Y + radius);
    }

    void Line(const TPoint& from, const TPoint& to)
    {
        FContext.MoveTo(from.X, from.Y);
        FContext.LineTo(to.X, to.Y);
    }

    void SetLabelFont(int32_t height, TFontStyles style, TColor color)
    {
        FContext.Font().Color = color;
        FContext.Font().Height = height;
        FContext.Font().Style = style;
    }

    int32_t TextWidth(const std::string& text) { return FContext.TextWidth(text); }
    int32_t TextHeight(const std::string& text) { return FContext.TextHeight(text); }

    // The text centred on an already turned anchor, upright.
    void Label(const std::string& text, const TPoint& anchor, int32_t height, TFontStyles style,
               TColor color)
    {
        SetLabelFont(height, style, color);
        FContext.Brush().Style = TBrushStyle::bsClear;
        const int32_t w = FContext.TextWidth(text);
        const int32_t h = FContext.TextHeight(text);
        FContext.TextOut(anchor.X - w / 2, anchor.Y - h / 2, text);
        FContext.Font().Style = 0;
    }

    TColor Color() const { return FColor; }

private:
    void Polygon(std::initializer_list<TPoint> points)
    {
        const std::vector<TPoint> list(points);
        FContext.Polygon(list);
    }

    TCADRenderContext& FContext;
    TPoint FCentre;
    double FAngle;
    TColor FColor;
};

void DrawSimpleArrow(TArrowPainter& p, int32_t s)
{
    const int32_t r = s / 2;
    p.Filled({p.At(0, -r), p.At(-r / 3, r / 2), p.At(r / 3, r / 2)});
    p.Label("N", p.At(0, -r - s / 5), -(s / 4), Bold, p.Color());
}

void DrawCompassRose(TArrowPainter& p, int32_t s)
{
    const int32_t r = s / 2;
    const int32_t q = s / 8;
    const TPoint c = p.Centre();
    p.Filled({c, p.At(-q, 0), p.At(0, -r), p.At(q, 0)});
    p.Outline({c, p.At(-q, 0), p.At(0, r), p.At(q, 0)});
    p.Outline({c, p.At(0, -q), p.At(r, 0), p.At(0, q)});
    p.Outline({c, p.At(0, -q), p.At(-r, 0), p.At(0, q)});
    const int32_t height = -(s / 5);
    p.SetLabelFont(height, Bold, p.Color());
    const int32_t h = p.TextHeight("N");
    const int32_t wE = p.TextWidth("E");
    const int32_t wW = p.TextWidth("W");
    p.Label("N", p.At(0, -r - h / 2 - 2), height, Bold, p.Color());
    p.Label("S", p.At(0, r + h / 2 + 2), height, Bold, p.Color());
    p.Label("E", p.At(r + wE / 2 + 2, 0), height, Bold, p.Color());
    p.Label("W", p.At(-r - wW / 2 - 2, 0), height, Bold, p.Color());
}

void DrawOrnateArrow(TArrowPainter& p, int32_t s)
{
    const int32_t r = s / 2;
    const int32_t q = s / 4;
    const int32_t w = s / 6;
    const TPoint tip = p.At(0, -r);
    const TPoint c = p.Centre();
    p.Filled({tip, c, p.At(-q, r / 4), p.At(-w, r)});
    p.Outline({tip, c, p.At(q, r / 4), p.At(w, r)});
    p.Label("N", p.At(0, -r - s / 5), -(s / 4), Bold, p.Color());
}

void DrawCircleArrow(TArrowPainter& p, int32_t s)
{
    const int32_t r = s / 2;
    const int32_t R = r - 4;
    const int32_t tick = s / 10;
    const int32_t h = ((2 * s) / 3) / 2;
    p.Circle(R, false);
    for (int32_t i = 0; i < 4; ++i) {
        const double turn = i * std::numbers::pi / 2.0;
        p.Line(p.At(0, -R, turn), p.At(0, -R + tick, turn));
    }
    p.Filled({p.At(0, -h), p.At(-h / 3, h / 2), p.At(h / 3, h / 2)});
    p.Label("N", p.At(0, -R - s / 6), -(s / 5), Bold, p.Color());
}

void DrawCalligraphic(TArrowPainter& p, int32_t s)
{
    const int32_t r = s / 2;
    p.PenWidth(std::max(s / 20, 1));
    p.Line(p.At(0, r), p.At(0, -r));
    p.PenWidth(1);
    p.Filled({p.At(0, -r), p.At(-s / 4, -r / 3), p.At(0, -r / 4)});
    p.Label("N", p.At(0, r / 6), -(s / 4), BoldItalic, p.Color());
}

void DrawBoldCircle(TArrowPainter& p, int32_t s)
{
    const int32_t r = s / 2;
    const int32_t R3 = s / 3;
    p.Circle(R3, true);
    p.Filled({p.At(0, -r), p.At(-R3 / 2, -R3 + 2), p.At(R3 / 2, -R3 + 2)});
    p.Label("N", p.Centre(), -R3, Bold, clWhite);
}

void DrawEngineeringArrow(TArrowPainter& p, int32_t s)
{
    const int32_t r = s / 2;
    const int32_t R3 = s / 3;
    const int32_t k = R3 / 4;
    const int32_t e = s / 8;
    p.PenWidth(std::max(s / 25, 1));
    p.Circle(R3, false);
    p.Line(p.At(-R3, 0), p.At(-R3 - k, 0));
    p.Line(p.At(R3, 0), p.At(R3 + k, 0));
    p.PenWidth(1);
    p.Filled({p.At(0, -r), p.At(-e, -R3 / 2), p.At(-e / 2, -R3 / 2), p.At(-e / 2, r - e),
              p.At(0, r - 2 * e), p.At(e / 2, r - e), p.At(e / 2, -R3 / 2), p.At(e, -R3 / 2)});
    p.Label("N", p.Centre(), -(R3 / 2), Bold, clWhite);
}

} // namespace

TPoint TNorthArrowRenderer::RotateAbout(const TPoint& centre, const TPoint& point, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = point.X - centre.X;
    const double dy = point.Y - centre.Y;
    return TPoint{centre.X + RoundToPixel(c * dx - s * dy), centre.Y + RoundToPixel(s * dx + c * dy)};
}

void TNorthArrowRenderer::Draw(TCADRenderContext& context, int32_t centreX, int32_t centreY,
                               int32_t size, double angle, int32_t style, TColor color)
{
    using TStyleDrawer = void (*)(TArrowPainter&, int32_t);
    static constexpr TStyleDrawer Drawers[] = {DrawSimpleArrow,  DrawCompassRose, DrawOrnateArrow,
                                               DrawCircleArrow,  DrawCalligraphic, DrawBoldCircle,
                                               DrawEngineeringArrow};
    if (style < nasSimpleArrow || style > nasEngineeringArrow)
        return;
    TArrowPainter painter(context, centreX, centreY, angle, color);
    Drawers[style](painter, size);
    context.Brush().Style = TBrushStyle::bsClear;
    context.Font().Style = 0;
}

} // namespace ordax
