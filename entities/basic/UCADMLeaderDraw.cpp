// Drawing, picking and the geometric edits of the multileader. All of them
// read the geometry from the layout; drawing also refreshes the measured
// text size so that later layouts without a measurer match what was drawn.

#include "core/model/UCADTextStyle.h"
#include "core/render/UCADRenderContext.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/solids/UCADSolid.h"
#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr int32_t ColorSentinel = 0x1fffffff;
constexpr double UnitFactorTolerance = 1e-12;
constexpr double AngleTolerance = 1e-15;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

bool FollowsEntityColor(int32_t color)
{
    return color == ColorByLayer || color == ColorByBlock || color == ColorSentinel;
}

bool IsBlankText(const std::string& text) { return TrimBlanks(text).empty(); }

// Turns (x, y) about the centre by the angle in degrees.
TPoint3D TurnAbout(const TPoint3D& p, const TPoint3D& centre, double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return TPoint3D{centre.x + dx * std::cos(r) - dy * std::sin(r), centre.y + dx * std::sin(r) + dy * std::cos(r), p.z};
}

void DrawPiece(TCADRenderContext& rc, const TViewportParams& vp, const TMLPiece& piece, TColor color)
{
    rc.Pen().Color = color;
    const double pixels = (vp.ScaleX + vp.ScaleY) / 2.0;
    if (piece.Kind == mpkArrowCircle || piece.Kind == mpkArrowDisc || piece.Kind == mpkBlock) {
        if (piece.Points.empty())
            return;
        const TPoint c = WorldToScreen(piece.Points.front(), vp);
        const auto r = std::max<int32_t>(static_cast<int32_t>(std::nearbyint(piece.Size * pixels)), 1);
        if (piece.Kind == mpkArrowDisc) {
            rc.Brush().Style = TBrushStyle::bsSolid;
            rc.Brush().Color = color;
        }
        rc.Ellipse(c.X - r, c.Y - r, c.X + r + 1, c.Y + r + 1);
        rc.Brush().Style = TBrushStyle::bsClear;
        return;
    }
    std::vector<TPoint> screen;
    screen.reserve(piece.Points.size());
    for (const TPoint3D& p : piece.Points)
        screen.push_back(WorldToScreen(p, vp));
    if (piece.Kind == mpkArrowFilled) {
        rc.Brush().Style = TBrushStyle::bsSolid;
        rc.Brush().Color = color;
        rc.Polygon(screen);
        rc.Brush().Style = TBrushStyle::bsClear;
    } else if (screen.size() >= 2) {
        rc.Polyline(screen);
    }
}

} // namespace

double TMLMeasure::Measure(const std::string& text, double height) const
{
    if (Scale <= 0.0)
        return 0.0;
    const auto pixels = std::max<int32_t>(static_cast<int32_t>(std::nearbyint(height * Scale)), 1);
    Context.Font().Height = -pixels;
    return Context.TextWidth(text) / Scale;
}

void TCADMultileader::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (PointCount() < 2 || (rc.IsOpenGL() && rc.IsSuspended()))
        return;
    ApplyStyleByName(vp.MLeaderStyleLibrary);
    const int32_t own = GetEffectiveColor();
    const auto resolve = [own](int32_t color) { return FollowsEntityColor(color) ? own : color; };

    TFont& font = rc.Font();
    font.Name = "Arial";
    font.Style = 0;
    const TCADTextStyle* textStyle =
        vp.TextStyleLibrary != nullptr ? vp.TextStyleLibrary->FindByName(Style->textStyle) : nullptr;
    if (textStyle != nullptr) {
        font.Name = textStyle->fontName;
        if (textStyle->bold)
            font.Style |= FontStyleBit(TFontStyle::fsBold);
        if (textStyle->italic)
            font.Style |= FontStyleBit(TFontStyle::fsItalic);
    }
    font.SetSize(0);
    const TMLMeasure measure(rc, (vp.ScaleX + vp.ScaleY) / 2.0);
    const TMLLayout layout =
        ComputeLayout([&measure](const std::string& text, double height) { return measure.Measure(text, height); });

    rc.Pen().Style = TPenStyle::psSolid;
    rc.Pen().Width = GetPenWidth(rc);
    rc.Brush().Style = TBrushStyle::bsClear;
    for (const TMLPiece& piece : layout.Pieces)
        DrawPiece(rc, vp, piece, resolve(layout.ColorOf(piece.Kind)));

    if (!layout.HasText || (IsBlankText(Text) && (TextEntity == nullptr || !TextEntity->recordLayout)))
        return;
    UpdateTextEntity(layout, resolve(layout.TextColor));
    TextEntity->DrawAnnotative(rc, vp);
    const std::string key = LayoutKeyFor(layout.TextHeight);
    if (LayoutKey != key || TextEntity->layoutWidth != MeasuredWidth || TextEntity->layoutHeight != MeasuredHeight) {
        LayoutKey = key;
        MeasuredWidth = TextEntity->layoutWidth;
        MeasuredHeight = TextEntity->layoutHeight;
        RecalcBounds();
    }
}

TCADMText* TCADMultileader::GetTextEntity()
{
    if (PointCount() < 2 || Style->contentType != mctMText)
        return nullptr;
    const TMLLayout layout = ComputeLayout();
    UpdateTextEntity(layout, FollowsEntityColor(layout.TextColor) ? color : layout.TextColor);
    return TextEntity.get();
}

void TCADMultileader::UpdateTextEntity(const TMLLayout& layout, int32_t textColor)
{
    if (!layout.HasText)
        return;
    if (TextEntity == nullptr)
        TextEntity = std::make_unique<TCADMText>(GetCanvas(), layout.TextAnchor, Text);
    ConfigureText(*TextEntity, layout, textColor);
}

void TCADMultileader::ConfigureText(TCADMText& text, const TMLLayout& layout, int32_t textColor) const
{
    if (text.PointCount() > 0)
        text.SetPoint(0, layout.TextAnchor);
    else
        text.AddPoint(layout.TextAnchor);
    text.SetText(Text);
    text.textHeight = layout.TextHeight;
    text.width = TextWidth;
    text.rotation = TextRotation;
    text.attachment = layout.Justify == 1 ? maTopCenter : layout.Justify == 2 ? maTopRight : maTopLeft;
    text.lineSpacing = LineSpaceFactor > 0.0 ? LineSpaceFactor : 1.0;
    text.lineSpacingStyle = LineSpaceStyle;
    text.styleName = Style->textStyle;
    text.bgFill = BgFill;
    text.bgColor = BgColor;
    text.bgOffset = BgScale;
    text.SetLayer(GetLayer());
    text.color = textColor;
}

bool TCADMultileader::TextHitTest(const TPoint3D& point) const
{
    const TMLLayout layout = ComputeLayout();
    if (!layout.HasText || layout.FrameWidth <= 0.0 || layout.FrameHeight <= 0.0)
        return false;
    const TPoint3D local = TurnAbout(point, layout.TextAnchor, -TextRotation);
    return layout.FrameLeft <= local.x && local.x <= layout.FrameLeft + layout.FrameWidth &&
           layout.FrameTop - layout.FrameHeight <= local.y && local.y <= layout.FrameTop;
}

void TCADMultileader::Rotate(const TPoint3D& centre, double angle)
{
    if (std::fabs(angle) > AngleTolerance) {
        SetLandingAngle(LandingAngle + Degrees(angle));
        TextRotation += Degrees(angle);
    }
    TDrawObject::Rotate(centre, angle);
}

void TCADMultileader::Scale(const TPoint3D& centre, double factor)
{
    TDrawObject::Scale(centre, factor);
    const double f = std::fabs(factor);
    if (std::fabs(f - 1.0) >= UnitFactorTolerance)
        ScaleLengths(f);
}

// Every style length and the text width by the factor, as overrides.
void TCADMultileader::ScaleLengths(double factor)
{
    SetArrowSize(factor * Style->arrowSize);
    SetDoglegLength(factor * Style->doglegLength);
    SetTextHeight(factor * Style->textHeight);
    Style->landingGap *= factor;
    Overrides |= mloLandingGap;
    TextWidth *= factor;
}

void TCADMultileader::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    if (std::fabs(scaleFactor - 1.0) > UnitFactorTolerance)
        ScaleLengths(scaleFactor);
    if (std::fabs(angle) > AngleTolerance) {
        SetLandingAngle(LandingAngle + Degrees(angle));
        TextRotation += Degrees(angle);
    }
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

void TCADMultileader::GetGripPoints(TPoint3DArray& grips) const
{
    if (NoLeader && !Points.empty())
        grips.assign({Points.back()});
    else
        TDrawObject::GetGripPoints(grips);
}

void TCADMultileader::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (!NoLeader) {
        TDrawObject::MoveGripPoint(index, point);
        return;
    }
    TDrawObject::MoveGripPoint(0, point);
    TDrawObject::MoveGripPoint(1, point);
}

void TCADMultileader::GetOutlinePoints(TPoint3DArray& points) const
{
    points.clear();
    if (PointCount() < 2)
        return;
    const TMLLayout layout = ComputeLayout();
    points = GetLeaderLinePoints(0);
    for (int32_t line = 1; line < LeaderLineCount(); ++line) {
        const TPoint3DArray pts = GetLeaderLinePoints(line);
        if (pts.empty())
            continue;
        points.insert(points.end(), pts.rbegin(), pts.rend());
        points.insert(points.end(), pts.begin() + 1, pts.end());
        points.back() = Points.back();
    }
    for (const TMLPiece& piece : layout.Pieces) {
        if (piece.Kind == mpkLanding && !piece.Points.empty())
            points.push_back(piece.Points.back());
        if (piece.Kind == mpkBlock && !piece.Points.empty()) {
            const TPoint3D& c = piece.Points.front();
            const double s = piece.Size;
            points.insert(points.end(), {TPoint3D{c.x - s, c.y - s, c.z}, TPoint3D{c.x + s, c.y - s, c.z},
                                         TPoint3D{c.x + s, c.y + s, c.z}, TPoint3D{c.x - s, c.y + s, c.z},
                                         TPoint3D{c.x - s, c.y - s, c.z}});
        }
    }
    if (layout.HasText && layout.FrameWidth > 0.0) {
        const double l = layout.FrameLeft;
        const double t = layout.FrameTop;
        const double r = l + layout.FrameWidth;
        const double b = t - layout.FrameHeight;
        for (const TPoint3D& corner : {TPoint3D{l, b, 0}, TPoint3D{r, b, 0}, TPoint3D{r, t, 0}, TPoint3D{l, t, 0},
                                       TPoint3D{l, b, 0}}) {
            TPoint3D p = TurnAbout(corner, layout.TextAnchor, TextRotation);
            p.z = 0.0;
            points.push_back(p);
        }
    }
}

void TCADMultileader::Explode(TDrawObjectArray& parts) const
{
    if (PointCount() < 2)
        return;
    const TMLLayout layout = ComputeLayout();
    const auto add = [&](std::unique_ptr<TDrawObject> part, int32_t partColor) {
        part->SetLayer(GetLayer());
        part->color = PartColor(partColor);
        parts.push_back(std::move(part));
    };
    TCADCanvas* canvas = GetCanvas();
    for (const TMLPiece& piece : layout.Pieces) {
        const int32_t c = layout.ColorOf(piece.Kind);
        const TPoint3DArray& p = piece.Points;
        if (piece.Kind == mpkArrowFilled) {
            if (p.size() == 3)
                add(TCADSolid::CreateFrom3Points(canvas, p[0], p[1], p[2]), c);
            else if (p.size() >= 4)
                add(TCADSolid::CreateFrom4Points(canvas, p[0], p[1], p[3], p[2]), c);
        } else if ((piece.Kind == mpkArrowCircle || piece.Kind == mpkBlock) && !p.empty()) {
            add(std::make_unique<TCADCircle>(canvas, p[0], piece.Size), c);
        } else if (piece.Kind == mpkArrowDisc && !p.empty()) {
            const TPoint3D& centre = p[0];
            const auto rim = [&](int32_t k) {
                const double a = k * std::numbers::pi / 6.0;
                return TPoint3D{centre.x + piece.Size * std::cos(a), centre.y + piece.Size * std::sin(a), centre.z};
            };
            for (int32_t k = 0; k < 12; ++k)
                add(TCADSolid::CreateFrom3Points(canvas, centre, rim(k), rim(k + 1)), c);
        } else if (p.size() >= 2) {
            auto polyline = std::make_unique<TCADPolyline>(canvas);
            for (const TPoint3D& vertex : p)
                polyline->AddVertex(vertex);
            add(std::move(polyline), c);
        }
    }
    if (layout.HasText && !IsBlankText(Text)) {
        TCADMText text(canvas, layout.TextAnchor, Text);
        ConfigureText(text, layout, color);
        add(text.Clone(), layout.TextColor);
    }
}

int32_t TCADMultileader::PartColor(int32_t pieceColor) const
{
    return pieceColor == ColorByBlock || pieceColor == ColorSentinel ? color : pieceColor;
}

void TCADMultileader::RecalcBounds()
{
    TDrawObject::RecalcBounds();
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    for (const TPoint3D& p : outline)
        ExpandBox(Bounds, p);
}

} // namespace ordax
