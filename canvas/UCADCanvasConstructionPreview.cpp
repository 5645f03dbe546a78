// The rubber band of the current drawing tool: what the next click would
// create, drawn in screen pixels at the end of every frame while a tool
// draws. A command that installed a preview callback shows the object the
// callback builds for the cursor point instead of (or, for the multi-point
// tools, beside) the canvas's own preview.

#include "canvas/UCADCanvas.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UDebugLog.h"
#include "core/model/ULayers.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/dimension/UCADDimension.h"
#include "entities/paper/UCADViewport.h"

#include <cmath>
#include <exception>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {

namespace {

constexpr int32_t MarkerRadius = 3;
constexpr int32_t PointCrossSize = 6;
constexpr int32_t CentreCrossSize = 4;
constexpr int32_t PlacementCrossSize = 8;
constexpr int32_t InsertBoxSize = 4;
constexpr int32_t BoundaryPenWidth = 2;
constexpr double MinEllipseRadius = 1e-9;
constexpr double MTextLineSpacing = 1.5;
constexpr const char* PreviewFontName = "Arial";
constexpr TColor ViewportPreviewColor = 0xFFFF00; // cyan
constexpr TColor BoundaryPreviewColor = 0xFF00FF; // magenta

constexpr TPenStyle PenSolid = TPenStyle::psSolid;
constexpr TPenStyle PenDash = TPenStyle::psDash;
constexpr TPenStyle PenDot = TPenStyle::psDot;
constexpr TPenStyle PenClear = TPenStyle::psClear;

// The current colour, ByLayer taken from the current layer; white would
// vanish on a light background.
TColor PreviewColor(const TCADDrawingVars& vars, TColor background)
{
    TColor color = vars.CurrentColor();
    if (color == ColorByLayer) {
        const TLayer* layer = vars.CurrentLayer();
        color = layer != nullptr ? layer->color : clWhite;
    }
    if (color == clWhite && IsLightBackgroundColor(background))
        color = clBlack;
    return color;
}

// The tools that show the object built so far beside the callback's object.
bool IsMultiPointPreviewTool(TDrawTool tool)
{
    return tool == dtPolyline || tool == dtTSLine || tool == dtMultiline || tool == dt3DPolyline;
}

bool IsDimensionTool(TDrawTool tool)
{
    return tool >= dtDimLinear && tool <= dtDimJogged;
}

int32_t PointCountOf(const TDrawObject* object)
{
    return object != nullptr ? object->PointCount() : 0;
}

// One preview's drawing on the frame's context. The pen, brush and font
// colour go back to their resting state however the preview ends, so that
// what draws next never inherits a dotted or coloured pen.
class TPreviewPainter {
public:
    TPreviewPainter(TCADRenderContext& rc, const TViewportParams& vp, TColor color)
        : RC(rc), VP(vp), Color(color)
    {
        UsePen(PenDot);
        RC.Brush().Style = TBrushStyle::bsClear;
    }
    ~TPreviewPainter()
    {
        RC.Pen().Style = PenSolid;
        RC.Pen().Width = 1;
        RC.Pen().Color = clBlack;
        RC.Brush().Style = TBrushStyle::bsClear;
        RC.Font().Color = clBlack;
    }
    TPreviewPainter(const TPreviewPainter&) = delete;
    TPreviewPainter& operator=(const TPreviewPainter&) = delete;

    TCADRenderContext& RC;
    const TViewportParams& VP;
    const TColor Color;

    TPoint Screen(const TPoint3D& p) const { return WorldToScreen(p, VP); }

    void UsePen(TPenStyle style, int32_t width = 1) { UsePen(style, Color, width); }
    void UsePen(TPenStyle style, TColor color, int32_t width)
    {
        RC.Pen().Style = style;
        RC.Pen().Color = color;
        RC.Pen().Width = width;
    }

    // In the current pen.
    void Stroke(const TPoint& from, const TPoint& to)
    {
        RC.MoveTo(from.X, from.Y);
        RC.LineTo(to.X, to.Y);
    }
    void Stroke(const TPoint3D& from, const TPoint& to) { Stroke(Screen(from), to); }
    void Stroke(const TPoint3D& from, const TPoint3D& to) { Stroke(Screen(from), Screen(to)); }

    // Each vertex to the next, in the current pen.
    void Chain(const TDrawObject& object)
    {
        for (int32_t i = 1; i < object.PointCount(); ++i)
            Stroke(object.GetPoint(i - 1), object.GetPoint(i));
    }
    void Chain(const TPoint3DArray& points)
    {
        for (size_t i = 1; i < points.size(); ++i)
            Stroke(points[i - 1], points[i]);
    }

    // An outline circle in the pen's colour and width.
    void Marker(const TPoint& at)
    {
        RC.Pen().Style = PenSolid;
        RC.Brush().Style = TBrushStyle::bsClear;
        RC.Ellipse(at.X - MarkerRadius, at.Y - MarkerRadius, at.X + MarkerRadius, at.Y + MarkerRadius);
    }
    void Marker(const TPoint3D& at) { Marker(Screen(at)); }
    void Markers(const TDrawObject& object)
    {
        for (int32_t i = 0; i < object.PointCount(); ++i)
            Marker(object.GetPoint(i));
    }

    // Strokes from x - before to x + after and from y - before to y + after.
    void Cross(const TPoint& at, int32_t before, int32_t after)
    {
        RC.Pen().Style = PenSolid;
        Stroke(TPoint{at.X - before, at.Y}, TPoint{at.X + after, at.Y});
        Stroke(TPoint{at.X, at.Y - before}, TPoint{at.X, at.Y + after});
    }
    void Cross(const TPoint& at, int32_t size) { Cross(at, size, size); }
    void Cross(const TPoint3D& at, int32_t size) { Cross(Screen(at), size); }

    // Through the object drawing, in the given colour; the object keeps its
    // own colour afterwards, also when its drawing fails.
    void DrawObject(TDrawObject& object, TColor color)
    {
        struct TColorRestore {
            TDrawObject& Object;
            int32_t Saved;
            ~TColorRestore() { Object.color = Saved; }
        } restore{object, object.color};
        object.color = color;
        object.DrawAnnotative(RC, VP);
    }
    void DrawObject(TDrawObject& object) { DrawObject(object, Color); }

    // The pixel height of text of the drawing's text height, at least 1.
    int32_t TextPixelHeight(double textHeight) const
    {
        const double pixels = std::nearbyint(PixelsPerUnit() * textHeight);
        return pixels >= 1.0 ? static_cast<int32_t>(std::fmin(pixels, INT32_MAX)) : 1;
    }
    double PixelsPerUnit() const { return (std::fabs(VP.ScaleX) + std::fabs(VP.ScaleY)) / 2.0; }
    void UseTextFont(int32_t pixelHeight)
    {
        TFont& font = RC.Font();
        font.Name = PreviewFontName;
        font.Color = Color;
        font.Height = -pixelHeight;
        RC.Brush().Style = TBrushStyle::bsClear;
    }
};

// ---- Per-tool previews ---------------------------------------------------------------------

void ArcPreview(TCADCanvas& canvas, TPreviewPainter& painter, TDrawObject& object, const TPoint& cursor)
{
    const TPoint3D first = object.GetPoint(0);
    if (object.PointCount() == 1) {
        painter.Stroke(first, cursor);
        painter.Marker(first);
        return;
    }
    if (object.PointCount() != 2)
        return;
    const TPoint3D second = object.GetPoint(1);
    painter.Stroke(first, second);
    painter.Marker(first);
    painter.Marker(second);
    TCADArc arc(&canvas);
    arc.AddPoint(first);
    arc.AddPoint(second);
    arc.AddPoint(canvas.CursorWorld);
    arc.RecalcBounds();
    painter.UsePen(PenDot);
    painter.DrawObject(arc);
}

void EllipsePreview(TPreviewPainter& painter, TCADEllipse& ellipse, const TPoint& cursor)
{
    const TPoint3D centre = ellipse.GetPoint(0);
    if (ellipse.PointCount() == 1) {
        painter.Stroke(centre, cursor);
        painter.Marker(centre);
        return;
    }
    painter.UsePen(PenDot);
    if (ellipse.RadiusX > MinEllipseRadius)
        painter.DrawObject(ellipse);
    painter.UsePen(PenSolid);
    painter.Marker(centre);
    painter.UsePen(PenDot);
    painter.Stroke(centre, cursor);
}

void MultiPointPreview(TCADCanvas& canvas, TPreviewPainter& painter, TDrawObject& object, const TPoint& cursor,
                       bool callbackApplies)
{
    painter.UsePen(PenSolid);
    painter.DrawObject(object);
    if (!callbackApplies) {
        painter.UsePen(PenSolid);
        painter.Stroke(object.GetPoint(object.PointCount() - 1), cursor);
        return;
    }
    if (TDrawObject* segment = canvas.PreviewCallback(canvas.CursorWorld))
        painter.DrawObject(*segment);
    painter.UsePen(PenSolid);
    painter.Cross(painter.Screen(object.GetPoint(0)), CentreCrossSize, CentreCrossSize + 1);
}

void PolygonPreview(const TCADCanvas& canvas, TPreviewPainter& painter, const TDrawObject& object)
{
    const TPoint3D centre = object.GetPoint(0);
    const TPoint3D& cursor = canvas.CursorWorld;
    const int32_t sides = canvas.EffectivePolygonSides();
    double radius = Distance2D(centre, cursor);
    // Circumscribed: the cursor is the middle of an edge.
    if (!canvas.PolygonInscribed)
        radius /= std::cos(std::numbers::pi / sides);
    const double start = std::atan2(cursor.y - centre.y, cursor.x - centre.x);
    std::vector<TPoint> outline;
    outline.reserve(static_cast<size_t>(sides) + 1);
    for (int32_t k = 0; k <= sides; ++k) {
        const double a = start + (k % sides) * 2.0 * std::numbers::pi / sides;
        outline.push_back(
            painter.Screen(TPoint3D{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z}));
    }
    painter.UsePen(PenSolid);
    painter.RC.Polyline(outline);
    painter.Cross(centre, CentreCrossSize);
}

void SplinePreview(TPreviewPainter& painter, TDrawObject& spline, const TPoint& cursor)
{
    if (spline.PointCount() >= 2) {
        painter.UsePen(PenSolid);
        painter.DrawObject(spline);
    }
    painter.UsePen(PenSolid);
    painter.Markers(spline);
    painter.Stroke(spline.GetPoint(spline.PointCount() - 1), cursor);
}

void TextPreview(const TCADCanvas& canvas, TPreviewPainter& painter, const TPoint& cursor)
{
    painter.UseTextFont(painter.TextPixelHeight(canvas.DrawingVars->TextHeight()));
    painter.RC.TextOut(cursor.X, cursor.Y, canvas.ToolText);
}

// The first line at the cursor and the frame the text will fill, one and a
// half line heights per line.
void MTextPreview(const TCADCanvas& canvas, TPreviewPainter& painter, const TPoint& cursor)
{
    const std::string& text = canvas.PendingMTextContents;
    const int32_t height = painter.TextPixelHeight(canvas.DrawingVars->TextHeight());
    int32_t lines = 1;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    std::string firstLine = text.substr(0, text.find('\n'));
    if (!firstLine.empty() && firstLine.back() == '\r')
        firstLine.pop_back();
    painter.UseTextFont(height);
    painter.UsePen(PenDot);
    painter.RC.TextOut(cursor.X, cursor.Y, firstLine);
    const double width = std::nearbyint(painter.PixelsPerUnit() * canvas.PendingMTextWidth);
    const double frameHeight = std::nearbyint(lines * static_cast<double>(height) * MTextLineSpacing);
    painter.RC.Rectangle(cursor.X, cursor.Y, static_cast<int32_t>(cursor.X + width),
                         static_cast<int32_t>(cursor.Y + frameHeight));
    painter.UsePen(PenSolid);
}

void HatchPreview(TPreviewPainter& painter, const TDrawObject& boundary, const TPoint& cursor)
{
    painter.UsePen(PenDot);
    painter.Chain(boundary);
    painter.Stroke(boundary.GetPoint(boundary.PointCount() - 1), cursor);
    if (boundary.PointCount() >= 2) {
        painter.UsePen(PenDash);
        painter.Stroke(cursor, painter.Screen(boundary.GetPoint(0)));
    }
    painter.UsePen(PenSolid);
}

void FacePreview(TPreviewPainter& painter, const TDrawObject& face, const TPoint& cursor)
{
    const int32_t count = face.PointCount();
    painter.UsePen(PenSolid);
    if (count >= 2)
        painter.Stroke(face.GetPoint(0), face.GetPoint(1));
    if (count >= 3) {
        painter.Stroke(face.GetPoint(1), face.GetPoint(2));
        painter.UsePen(PenDash);
        painter.Stroke(face.GetPoint(2), face.GetPoint(0));
    }
    painter.UsePen(PenDot);
    painter.Stroke(face.GetPoint(count - 1), cursor);
    painter.UsePen(PenSolid);
    painter.Markers(face);
}

void SolidPreview(TPreviewPainter& painter, const TDrawObject& solid, const TPoint& cursor)
{
    const int32_t count = solid.PointCount();
    if (count >= 2) {
        // The fill of the next corner: a triangle, then the quadrilateral
        // in the solid's own corner order.
        std::vector<TPoint> fill{painter.Screen(solid.GetPoint(0)), painter.Screen(solid.GetPoint(1)), cursor};
        if (count >= 3)
            fill.push_back(painter.Screen(solid.GetPoint(2)));
        painter.RC.Pen().Style = PenClear;
        painter.RC.Brush().Style = TBrushStyle::bsBDiagonal;
        painter.RC.Brush().Color = painter.Color;
        painter.RC.Polygon(fill);
        painter.RC.Brush().Style = TBrushStyle::bsClear;
    }
    painter.UsePen(PenSolid);
    painter.Chain(solid);
    painter.UsePen(PenDot);
    painter.Stroke(solid.GetPoint(count - 1), cursor);
    painter.UsePen(PenSolid);
    painter.Markers(solid);
}

// The dimension as the next click would place it, on a clone so that the
// tool's own object keeps the clicked points.
void DimensionPreview(TCADCanvas& canvas, TPreviewPainter& painter, TDrawObject& object, const TPoint& cursor)
{
    const TPoint3D first = object.GetPoint(0);
    const TPoint3D second = object.GetPoint(1);
    if (first.x == second.x && first.y == second.y && first.z == second.z) {
        painter.UsePen(PenSolid);
        painter.Stroke(first, cursor);
    } else {
        std::unique_ptr<TDrawObject> clone = object.Clone();
        const TPoint3D& p = canvas.CursorWorld;
        if (clone->PointCount() >= 3)
            clone->SetPoint(2, p);
        if (auto* dimension = dynamic_cast<TCADDimension*>(clone.get())) {
            if (canvas.CurrentTool() == dtDimLinear)
                dimension->SetDimType(std::fabs(p.y - first.y) > std::fabs(p.x - first.x) ? dkLinearHorizontal
                                                                                          : dkLinearVertical);
            // The tool keeps the points in picking order; the click arranges
            // them by role before the layout, and so does the preview.
            dimension->NormalizeLegacyPoints(false);
            dimension->InvalidateLayout();
        }
        clone->RecalcBounds();
        painter.DrawObject(*clone);
    }
    painter.UsePen(PenSolid);
    painter.Marker(first);
}

} // namespace

// ---- Preview pass --------------------------------------------------------------------------

void TCADCanvas::DrawCommandPreview(TCADRenderContext& rc)
{
    // A failing command preview costs the rubber band, not the frame.
    try {
        DrawConstructionPreview(rc);
    } catch (const std::exception& error) {
        DebugLogFmt("Draw", "command preview failed: %s", error.what());
    }
}

void TCADCanvas::SetRubberBand(bool on, const TPoint3D& from)
{
    if (!on)
        SetAngleLock(false, 0.0);
    if (on == RubberBandOn && (!on || (from.x == RubberBandFrom.x && from.y == RubberBandFrom.y &&
                                        from.z == RubberBandFrom.z)))
        return;
    RubberBandOn = on;
    RubberBandFrom = from;
    InvalidateView();
}

void TCADCanvas::DrawCommandRubberBand(TCADRenderContext& rc)
{
    if (!RubberBandOn || (PreviewCallback && IsPreviewActive()) ||
        !std::isfinite(RubberBandFrom.x) || !std::isfinite(RubberBandFrom.y))
        return;
    TViewportParams vp;
    GetViewParams(vp);
    TPreviewPainter painter(rc, vp, PreviewColor(*DrawingVars, BackgroundColor()));
    painter.UsePen(PenSolid);
    painter.Stroke(RubberBandFrom, ordax::WorldToScreen(CursorWorld, vp));
}

void TCADCanvas::DrawConstructionPreview(TCADRenderContext& rc)
{
    TViewportParams vp;
    GetViewParams(vp);
    const TPoint cursor = ordax::WorldToScreen(CursorWorld, vp);
    TPreviewPainter painter(rc, vp, PreviewColor(*DrawingVars, BackgroundColor()));
    const TDrawTool tool = FCurrentTool;
    const bool callbackApplies = PreviewCallback && IsPreviewActive();
    if (callbackApplies && !IsMultiPointPreviewTool(tool)) {
        if (TDrawObject* object = PreviewCallback(CursorWorld)) {
            painter.UsePen(PenSolid);
            painter.DrawObject(*object);
        }
        return;
    }
    TDrawObject* object = ToolObject();
    const int32_t points = PointCountOf(object);
    switch (tool) {
    case dtPoint:
    case dtSurveyPoint: painter.Cross(cursor, PointCrossSize); break;
    case dtLine:
        if (points >= 1) {
            painter.UsePen(PenSolid);
            painter.DrawObject(*object);
        }
        break;
    case dtArc:
        if (points >= 1)
            ArcPreview(*this, painter, *object, cursor);
        break;
    case dtCircle:
        if (object != nullptr) {
            painter.DrawObject(*object);
            painter.UsePen(PenSolid);
            painter.Cross(object->GetPoint(0), CentreCrossSize);
        }
        break;
    case dtEllipse:
        if (auto* ellipse = dynamic_cast<TCADEllipse*>(object); ellipse != nullptr && points >= 1)
            EllipsePreview(painter, *ellipse, cursor);
        break;
    case dtRectangle:
    case dtArrow:
        if (points >= 1) {
            painter.DrawObject(*object);
            painter.UsePen(PenSolid);
            painter.Marker(object->GetPoint(0));
        }
        break;
    case dtXLine:
        if (points >= 1) {
            painter.DrawObject(*object);
            painter.UsePen(PenSolid);
            painter.Cross(object->GetPoint(0), CentreCrossSize);
        }
        break;
    case dtMultileader:
        if (auto* leader = dynamic_cast<TCADMultileader*>(object); leader != nullptr && points >= 1) {
            const int32_t last = points - 1;
            leader->SetPoint(last, leader->ConstrainLeaderPoint(last, CursorWorld));
            leader->RecalcBounds();
            painter.DrawObject(*leader);
            painter.UsePen(PenSolid);
            painter.Marker(leader->GetPoint(0));
        }
        break;
    case dtPolyline:
    case dtTSLine:
    case dtMultiline:
    case dt3DPolyline:
        if (points >= 1)
            MultiPointPreview(*this, painter, *object, cursor, callbackApplies);
        break;
    case dtPolygon:
        if (points == 1)
            PolygonPreview(*this, painter, *object);
        break;
    case dtSpline:
        if (points >= 1)
            SplinePreview(painter, *object, cursor);
        break;
    case dtText:
        if (!ToolText.empty())
            TextPreview(*this, painter, cursor);
        break;
    case dtMText:
        if (!PendingMTextContents.empty())
            MTextPreview(*this, painter, cursor);
        else if (dynamic_cast<TCADRectangle*>(object) != nullptr)
            painter.DrawObject(*object);
        break;
    case dtHatch:
        if (points >= 1)
            HatchPreview(painter, *object, cursor);
        break;
    case dt3DFace:
        if (points >= 1)
            FacePreview(painter, *object, cursor);
        break;
    case dtSolid:
        if (points >= 1)
            SolidPreview(painter, *object, cursor);
        break;
    case dtInsert:
        painter.UsePen(PenSolid);
        painter.Cross(cursor, PlacementCrossSize);
        painter.RC.Rectangle(cursor.X - InsertBoxSize, cursor.Y - InsertBoxSize, cursor.X + InsertBoxSize,
                             cursor.Y + InsertBoxSize);
        break;
    case dtImage:
        painter.UsePen(PenSolid);
        painter.Cross(cursor, PlacementCrossSize);
        if (points >= 1) {
            painter.UsePen(PenDash);
            const TPoint corner = painter.Screen(object->GetPoint(0));
            painter.RC.Rectangle(corner.X, corner.Y, cursor.X, cursor.Y);
        }
        break;
    case dtViewport:
        if (dynamic_cast<TCADViewport*>(object) != nullptr) {
            painter.DrawObject(*object, ViewportPreviewColor);
            painter.UsePen(PenSolid);
            painter.Marker(object->GetPoint(0));
        }
        break;
    case dtBoundaryPick:
    case dtWipeout:
        if (!PickPoints.empty()) {
            painter.UsePen(PenSolid, BoundaryPreviewColor, BoundaryPenWidth);
            painter.Chain(PickPoints);
            painter.UsePen(PenDot, BoundaryPreviewColor, BoundaryPenWidth);
            painter.Stroke(PickPoints.back(), cursor);
            if (PickPoints.size() >= 2) {
                painter.UsePen(PenDash, BoundaryPreviewColor, BoundaryPenWidth);
                painter.Stroke(cursor, painter.Screen(PickPoints.front()));
            }
            painter.UsePen(PenSolid, BoundaryPreviewColor, 1);
            for (const TPoint3D& p : PickPoints)
                painter.Marker(p);
        }
        break;
    default:
        if (IsDimensionTool(tool) && points >= 2)
            DimensionPreview(*this, painter, *object, cursor);
        break;
    }
}

} // namespace ordax
