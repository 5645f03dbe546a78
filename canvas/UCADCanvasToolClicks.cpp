// The clicks of the geometric drawing tools: each left press while a tool
// draws creates the object under construction, adds a point to it or
// completes it into the drawing; the right button finishes or cancels, and
// mouse moves stretch the object under construction.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "core/model/UTextCompare.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADArrow.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMultiline.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADXLine.h"
#include "entities/solids/UCADSolid.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double DegenerateTolerance = 1e-12;
constexpr int32_t MinPolygonSides = 3;
constexpr int32_t FallbackPolygonSides = 4;
constexpr int32_t MaxPolygonSides = 1024;
constexpr double EllipseAxisTolerance = 1e-9;
constexpr const char* NextPointPrompt = "Specify next point (right-click to finish):";

bool IsMultiPointTool(TDrawTool tool)
{
    switch (tool) {
    case dtPolyline:
    case dtSpline:
    case dtHatch:
    case dt3DPolyline:
    case dtMultiline:
    case dtTSLine: return true;
    default: return false;
    }
}

// A multiline in the drawing's current style; a style missing from the
// drawing leaves it with the constructor's.
std::unique_ptr<TDrawObject> NewMultiline(TCADCanvas* canvas)
{
    auto multiline = std::make_unique<TCADMultiline>(canvas);
    const TCADDrawingVars* vars = canvas->DrawingVars.get();
    if (vars != nullptr && vars->MultilineStyles != nullptr)
        multiline->ApplyStyle(vars->MultilineStyles->Find(vars->CurrentMultilineStyleName));
    return multiline;
}

// The object a multi-point tool builds; null while its class is not part of
// the drawing yet.
std::unique_ptr<TDrawObject> NewMultiPointObject(TDrawTool tool, TCADCanvas* canvas)
{
    switch (tool) {
    case dtPolyline: return std::make_unique<TCADPolyline>(canvas);
    case dtSpline: return std::make_unique<TCADSpline>(canvas);
    case dtHatch: return std::make_unique<TCADHatch>(canvas);
    case dt3DPolyline: return std::make_unique<TCAD3DPolyline>(canvas);
    case dtMultiline: return NewMultiline(canvas);
    case dtTSLine: return std::make_unique<TAECC_TunnelSectionLine>(canvas);
    default: return nullptr;
    }
}

// The ellipse follows the radius point: the first phase (centre only) sets
// radius X and the rotation, the second radius Y across that axis.
void StretchEllipse(TCADEllipse& ellipse, const TPoint3D& p)
{
    const TPoint3D centre = ellipse.GetPoint(0);
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    if (ellipse.PointCount() == 1) {
        ellipse.RadiusX = Distance3D(centre, p);
        if (ellipse.RadiusX > EllipseAxisTolerance)
            ellipse.Rotation = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    } else {
        const double a = ellipse.Rotation * std::numbers::pi / 180.0;
        ellipse.RadiusY = std::fabs(dx * -std::sin(a) + dy * std::cos(a));
    }
    ellipse.RecalcBounds();
}

void EchoPoint(TCADCanvas& canvas, const std::string& label, const TPoint3D& p)
{
    canvas.ReportMessage(label + "(" + canvas.FormatPoint(p.x, p.y) + ")", ColorPlain, false);
}

// The first click: the canvas takes the new object under construction and
// asks for the next point; an empty label echoes nothing.
void StartToolObject(TCADCanvas& canvas, TDrawObject* object, const char* label, const char* prompt,
                     const TPoint3D& p)
{
    canvas.SetConstructionObject(object);
    if (*label != '\0')
        EchoPoint(canvas, label, p);
    canvas.ReportMessage(prompt, ColorPrompt, true);
}

void ApplyCurrentProperties(const TCADDrawingVars& vars, TDrawObject& object)
{
    object.color = vars.CurrentColor();
    object.lineWidth = vars.CurrentLineWidth();
    vars.ApplyCurrentLinetype(&object);
    if (TLayer* layer = vars.CurrentLayer())
        object.SetLayer(layer);
}

} // namespace

// ---- Click ---------------------------------------------------------------------------------

void TCADCanvas::DrawingToolClick(const TPoint3D& p)
{
    switch (FCurrentTool) {
    case dtPoint:
        AddObject(std::make_unique<TCADPoint>(this, p));
        EchoPoint(*this, "Point: ", p);
        ReportMessage("Specify next point  (right-click to exit):", ColorPrompt, true);
        break;
    case dtLine: LineClick(p); break;
    case dtCircle: CircleClick(p); break;
    case dtRectangle:
    case dtArrow:
    case dtXLine: TwoPointClick(p); break;
    case dtArc: ArcClick(p); break;
    case dtEllipse: EllipseClick(p); break;
    case dtPolygon: PolygonClick(p); break;
    case dt3DFace:
    case dtSolid: FaceClick(p); break;
    case dtMText: PlaceMText(p); break;
    case dtMultileader: MLeaderClick(p); break;
    case dtTable: TableToolClick(p); break;
    case dtSurveyPoint: SurveyPointClick(p); break;
    case dtText: TextClick(p); break;
    case dtInsert: InsertClick(p); break;
    case dtViewport: ViewportClick(p); break;
    case dtSectionPlane: SectionPlaneClick(p); break;
    case dtSectionPlane3Pt: SectionPlane3PtClick(p); break;
    case dtImage: ImageClick(p); break;
    default:
        if (IsMultiPointTool(FCurrentTool))
            MultiPointClick(p);
        else
            DimensionClick(p); // nothing for tools that are not dimension tools
        break;
    }
    InvalidateView();
}

TDrawObject* TCADCanvas::AddToolObject(bool currentProperties)
{
    std::unique_ptr<TDrawObject> object = std::move(FToolObject);
    if (currentProperties)
        ApplyCurrentProperties(*DrawingVars, *object);
    return AddObject(std::move(object));
}

void TCADCanvas::EndDrawingTool()
{
    FToolObject.reset();
    FCurrentTool = dtNone;
    CanvasState = cstNone;
    ReportMessage("Command:", ColorCommand, true);
}

void TCADCanvas::LineClick(const TPoint3D& p)
{
    auto* line = dynamic_cast<TCADLine*>(ToolObject());
    if (line == nullptr) {
        StartToolObject(*this, new TCADLine(this, p, p), "Start: ", "Specify end point:", p);
        return;
    }
    line->SetPoint(1, p);
    EchoPoint(*this, "End: ", p);
    ReportMessage("Length: " + FormatDistance(line->GetLength()), ColorPlain, false);
    AddToolObject(false);
    // The next segment starts where this one ended.
    SetConstructionObject(new TCADLine(this, p, p));
    ReportMessage(NextPointPrompt, ColorPrompt, true);
}

void TCADCanvas::CircleClick(const TPoint3D& p)
{
    auto* circle = dynamic_cast<TCADCircle*>(ToolObject());
    if (circle == nullptr) {
        StartToolObject(*this, new TCADCircle(this, p, 0.0), "Center: ", "Specify radius point:", p);
        return;
    }
    circle->Radius = Distance3D(circle->GetPoint(0), p);
    circle->RecalcBounds();
    ReportMessage("Radius: " + FormatDistance(circle->Radius), ColorPlain, false);
    AddToolObject(false);
    ReportMessage("CIRCLE completed", ColorDone, false);
    EndDrawingTool();
}

// Rectangle, arrow and construction line: the first click makes the object
// with both points at P, the second moves its second point there.
void TCADCanvas::TwoPointClick(const TPoint3D& p)
{
    TDrawObject* object = ToolObject();
    if (FCurrentTool == dtRectangle && dynamic_cast<TCADRectangle*>(object) == nullptr) {
        StartToolObject(*this, new TCADRectangle(this, p, p), "Corner 1: ", "Specify opposite corner:", p);
        return;
    }
    if (FCurrentTool == dtArrow && dynamic_cast<TCADArrow*>(object) == nullptr) {
        StartToolObject(*this, new TCADArrow(this, p, p), "Start (tail): ", "Specify end point (arrowhead):", p);
        return;
    }
    if (FCurrentTool == dtXLine && dynamic_cast<TCADXLine*>(object) == nullptr) {
        StartToolObject(*this, new TCADXLine(this, p, AddPoints(p, TPoint3D{1.0, 0.0, 0.0})), "Pass-through: ",
                        "Specify direction point:", p);
        return;
    }
    object->SetPoint(1, p);
    const char* name = "RECTANGLE";
    if (FCurrentTool == dtRectangle) {
        EchoPoint(*this, "Corner 2: ", p);
        AddToolObject(false);
    } else if (FCurrentTool == dtArrow) {
        name = "ARROW";
        EchoPoint(*this, "End: ", p);
        AddToolObject(false);
    } else {
        name = "XLINE";
        auto* xline = static_cast<TCADXLine*>(AddToolObject(false));
        const double radians = xline->GetAngle() * std::numbers::pi / 180.0;
        ReportMessage("Angle: " + FormatAngle(radians - GetUcsRotation()), ColorPlain, false);
    }
    ReportMessage(std::string(name) + " completed", ColorDone, false);
    EndDrawingTool();
}

void TCADCanvas::ArcClick(const TPoint3D& p)
{
    auto* arc = dynamic_cast<TCADArc*>(ToolObject());
    if (arc == nullptr) {
        arc = new TCADArc(this);
        arc->AddPoint(p);
        StartToolObject(*this, arc, "Start: ", "Specify mid point:", p);
        return;
    }
    arc->AddPoint(p);
    if (arc->PointCount() == 2) {
        EchoPoint(*this, "Mid: ", p);
        ReportMessage("Specify end point:", ColorPrompt, true);
        return;
    }
    arc->RecalcBounds();
    EchoPoint(*this, "End: ", p);
    AddToolObject(true);
    ReportMessage("ARC completed", ColorDone, false);
    EndDrawingTool();
}

void TCADCanvas::EllipseClick(const TPoint3D& p)
{
    auto* ellipse = dynamic_cast<TCADEllipse*>(ToolObject());
    if (ellipse == nullptr) {
        StartToolObject(*this, new TCADEllipse(this, p, 0.0, 0.0, 0.0), "Center: ", "Specify radius X point:", p);
        return;
    }
    // A typed radius point comes without the move that would have stretched
    // the ellipse to it.
    StretchEllipse(*ellipse, p);
    if (ellipse->PointCount() == 1) {
        ellipse->AddPoint(p);
        ReportMessage("RadiusX: " + FormatDistance(ellipse->RadiusX), ColorPlain, false);
        ReportMessage("Specify radius Y point:", ColorPrompt, true);
        return;
    }
    ReportMessage("RadiusY: " + FormatDistance(ellipse->RadiusY), ColorPlain, false);
    AddToolObject(true);
    ReportMessage("ELLIPSE completed", ColorDone, false);
    EndDrawingTool();
}

void TCADCanvas::PolygonClick(const TPoint3D& p)
{
    auto* pending = dynamic_cast<TCADPolyline*>(ToolObject());
    if (pending == nullptr) {
        pending = new TCADPolyline(this);
        pending->AddPoint(p);
        StartToolObject(*this, pending, "Center: ", "Specify radius point:", p);
        return;
    }
    const TPoint3D c = pending->GetPoint(0);
    double r = Distance2D(c, p);
    if (r < DegenerateTolerance) {
        ReportMessage("Radius too small \u2014 cancelled.", ColorError, false);
        EndDrawingTool();
        return;
    }
    const int32_t n = EffectivePolygonSides();
    const double a0 = std::atan2(p.y - c.y, p.x - c.x);
    // Circumscribed: the radius point is the middle of an edge.
    if (!PolygonInscribed)
        r /= std::cos(std::numbers::pi / n);
    auto* polygon = new TCADPolyline(this);
    SetConstructionObject(polygon);
    for (int32_t i = 0; i < n; ++i) {
        const double a = a0 + i * 2.0 * std::numbers::pi / n;
        polygon->AddVertex(TPoint3D{c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
    }
    polygon->Closed = true;
    polygon->RecalcBounds();
    AddToolObject(true);
    ReportMessage(fmt::format("Radius: {}", FormatDistance(r)), ColorPlain, false);
    ReportMessage(fmt::format("POLYGON completed \u2014 {} sides", n), ColorDone, false);
    EndDrawingTool();
}

int32_t TCADCanvas::EffectivePolygonSides() const
{
    return PolygonSides < MinPolygonSides ? FallbackPolygonSides : std::min(PolygonSides, MaxPolygonSides);
}

void TCADCanvas::MultiPointClick(const TPoint3D& p)
{
    TDrawObject* object = ToolObject();
    if (object == nullptr) {
        std::unique_ptr<TDrawObject> created = NewMultiPointObject(FCurrentTool, this);
        if (!created)
            return;
        object = created.release();
        SetConstructionObject(object);
    }
    object->AddPoint(p);
    object->RecalcBounds();
    ReportMessage(fmt::format("Point {}: ({})", object->PointCount(), FormatPoint(p.x, p.y)), ColorPlain, false);
    ReportMessage(NextPointPrompt, ColorPrompt, true);
}

// The 3D face and the 2D solid take up to four corners, counted by FaceStep.
void TCADCanvas::FaceClick(const TPoint3D& p)
{
    const bool face = FCurrentTool == dt3DFace;
    TDrawObject* object = ToolObject();
    const bool expected = face ? dynamic_cast<TCADFace*>(object) != nullptr : dynamic_cast<TCADSolid*>(object) != nullptr;
    if (!expected) {
        object = face ? static_cast<TDrawObject*>(new TCADFace(this)) : new TCADSolid(this);
        object->AddPoint(p);
        FaceStep = 0;
        StartToolObject(*this, object, face ? "P1: " : "", face ? "Specify P2:" : "Specify second point:", p);
        return;
    }
    object->AddPoint(p);
    object->RecalcBounds();
    if (FaceStep < 2) {
        ++FaceStep;
        if (face) {
            EchoPoint(*this, FaceStep == 1 ? "P2: " : "P3: ", p);
            ReportMessage(FaceStep == 1 ? "Specify P3 (right-click = triangle):"
                                        : "Specify P4 or right-click to commit as triangle:",
                          ColorPrompt, true);
        } else {
            ReportMessage(FaceStep == 1 ? "Specify third point:" : "Specify fourth point or <exit>:", ColorPrompt,
                          true);
        }
        return;
    }
    if (face)
        EchoPoint(*this, "P4: ", p);
    AddToolObject(true);
    if (face)
        ReportMessage("3DFACE completed (quad)", ColorDone, false);
    EndDrawingTool();
    FaceStep = 0;
}

// ---- Right button ------------------------------------------------------------------------

bool TCADCanvas::DrawingToolRightClick()
{
    const TDrawTool tool = FCurrentTool;
    TDrawObject* object = ToolObject();
    if (tool == dtLine && object != nullptr) {
        EndDrawingTool(); // frees the rubber-band segment; the added ones stay
        return true;
    }
    if (tool == dtPoint || tool == dtSurveyPoint) {
        EndDrawingTool();
        return true;
    }
    if (tool == dtPolygon && object != nullptr) {
        FToolObject.reset();
        ReportMessage("POLYGON cancelled.", ColorCancelled, false);
        EndDrawingTool();
        return true;
    }
    switch (tool) {
    case dtPickPoint:
    case dtWipeout:
    case dtBoundaryPick:
        return PickToolRightClick();
    case dtMultileader:
        if (object == nullptr)
            break;
        MLeaderRightClick();
        return true;
    case dtDimLinear:
    case dtDimAligned:
    case dtDimAngular:
    case dtDimRadius:
    case dtDimDiameter:
    case dtDimOrdinate:
    case dtDimArcLength:
    case dtDimBaseline:
    case dtDimContinue:
    case dtDimJogged: return DimensionRightClick();
    default: break;
    }
    if (IsMultiPointTool(tool) && object != nullptr) {
        FinishMultiPointTool();
        return true;
    }
    if ((tool == dt3DFace || tool == dtSolid) && object != nullptr && object->PointCount() >= 3) {
        AddToolObject(true);
        if (tool == dt3DFace)
            ReportMessage("3DFACE completed (triangle)", ColorDone, false);
        EndDrawingTool();
        FaceStep = 0;
        return true;
    }
    if (tool != dtNone && object == nullptr) {
        EndDrawingTool();
        return true;
    }
    // An object under construction that the right button does not finish:
    // the tool goes on.
    return object != nullptr;
}

void TCADCanvas::FinishMultiPointTool()
{
    TDrawObject* object = ToolObject();
    const int32_t count = object->PointCount();
    if (count <= 1) {
        EndDrawingTool();
        return;
    }
    ApplyCurrentProperties(*DrawingVars, *object);
    auto* hatch = dynamic_cast<TCADHatch*>(object);
    if (hatch != nullptr) {
        if (!DrawingVars->HPLayer.empty())
            if (TLayer* layer = DrawingVars->FindLayer(DrawingVars->HPLayer))
                hatch->SetLayer(layer);
        hatch->LoadPattern(DrawingVars->Measurement);
    }
    const std::string typeName = UpperCaseAscii(object->GetTypeName());
    TDrawObject* added = AddToolObject(false);
    if (hatch != nullptr) {
        // The finished hatch's settings become the defaults of the next one.
        TCADDrawingVars& vars = *DrawingVars;
        vars.HPName = hatch->hatchPatternName;
        vars.HPScale = hatch->hatchScale;
        vars.HPAng = hatch->hatchAngle;
        vars.HPColor = hatch->hatchColor;
        vars.HPAssoc = hatch->Associative;
        vars.HPDouble = hatch->DoubleHatch;
        vars.HPType = hatch->PatternType;
        vars.HPBackgroundColor = hatch->hatchBgColor;
        vars.HPTransparency = hatch->hatchTransparency;
        vars.HPLayer = hatch->GetLayer() != nullptr ? hatch->GetLayer()->Name() : std::string();
    }
    ReportMessage(fmt::format("{} completed ({} points)", typeName, count), ColorDone, false);
    // A finished tunnel section line goes on to be attached to its profile.
    if (dynamic_cast<TAECC_TunnelSectionLine*>(added) != nullptr) {
        BeginPickSectionLine(added);
        return;
    }
    EndDrawingTool();
}

// ---- Rubber band ---------------------------------------------------------------------------

void TCADCanvas::DrawingToolRubberBand()
{
    TDrawObject* object = ToolObject();
    if (CanvasState != cstDrawing || object == nullptr)
        return;
    switch (FCurrentTool) {
    case dtLine:
        if (dynamic_cast<TCADLine*>(object) != nullptr)
            object->SetPoint(1, CursorWorld);
        break;
    case dtCircle:
        if (auto* circle = dynamic_cast<TCADCircle*>(object)) {
            circle->Radius = Distance3D(circle->GetPoint(0), CursorWorld);
            circle->RecalcBounds();
        }
        break;
    case dtEllipse:
        if (auto* ellipse = dynamic_cast<TCADEllipse*>(object))
            StretchEllipse(*ellipse, CursorWorld);
        break;
    case dtRectangle:
    case dtMText:
        if (dynamic_cast<TCADRectangle*>(object) != nullptr)
            object->SetPoint(1, CursorWorld);
        break;
    case dtArrow:
        if (dynamic_cast<TCADArrow*>(object) != nullptr)
            object->SetPoint(1, CursorWorld);
        break;
    case dtXLine:
        if (dynamic_cast<TCADXLine*>(object) != nullptr)
            object->SetPoint(1, CursorWorld);
        break;
    case dtMultileader:
        MLeaderRubberBand();
        break;
    case dtViewport: ViewportRubberBand(); break;
    case dtImage: ImageRubberBand(); break;
    default: break;
    }
}

} // namespace ordax
