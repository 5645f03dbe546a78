#include "commands/draw/UXLineCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UConstructionLines.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADUcs.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADXLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace ordax {

namespace {

// A polyline segment with a smaller bulge than this is straight.
constexpr double StraightBulge = 1e-12;

enum TXLinePromptKind : int32_t { xpkPoint, xpkValue };

struct TXLineStagePrompt {
    const char* Text; // empty: built with its current default
    TXLinePromptKind Kind;
    const char* Options;
    bool EnterEnds;
};

// Indexed by TXLineStage.
constexpr std::array<TXLineStagePrompt, 14> StagePrompts = {{
    {"Specify a point or [Hor/Ver/Ang/Bisect/Offset]:", xpkPoint, "Hor/Ver/Ang/Bisect/Offset", true},
    {"Specify through point:", xpkPoint, "", true},
    {"", xpkValue, "Reference", false},
    {"Specify second point:", xpkPoint, "", true},
    {"Select a line object:", xpkPoint, "", true},
    {"Enter angle of xline <0>:", xpkValue, "", false},
    {"Specify angle vertex point:", xpkPoint, "", true},
    {"Specify angle start point:", xpkPoint, "", true},
    {"Specify angle end point:", xpkPoint, "", true},
    {"", xpkValue, "Through", false},
    {"Specify second point:", xpkPoint, "", true},
    {"Select a line object:", xpkPoint, "", true},
    {"Specify side to offset:", xpkPoint, "", true},
    {"Specify through point:", xpkPoint, "", true},
}};

const char* const MsgInvalidPoint = "Invalid point.";
const char* const MsgNotPositive = "Value must be positive and nonzero.";
const char* const MsgNeedsAngle = "Requires valid numeric angle or second point.";

bool PlanApart(const TPoint3D& a, const TPoint3D& b) { return PlanDistance(a, b) > ConstructionPointTolerance; }

// The straight segment of the object nearest to p (a line, a construction
// line or a straight polyline segment); false for anything else.
bool LineOfObject(const TDrawObject& object, const TPoint3D& p, TPoint3D& a, TPoint3D& b)
{
    if (const auto* xline = dynamic_cast<const TCADXLine*>(&object)) {
        a = xline->GetBasePoint();
        b = TPoint3D{a.x + xline->GetDirectionX(), a.y + xline->GetDirectionY(), a.z};
        return true;
    }
    if (dynamic_cast<const TCADLine*>(&object) != nullptr && object.PointCount() == 2) {
        a = object.GetPoint(0);
        b = object.GetPoint(1);
        return true;
    }
    const auto* polyline = dynamic_cast<const TCADPolyline*>(&object);
    if (polyline == nullptr || polyline->PointCount() < 2)
        return false;
    const int32_t count = polyline->PointCount();
    const int32_t segments = polyline->Closed ? count : count - 1;
    int32_t nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int32_t i = 0; i < segments; ++i) {
        const double distance = DistanceToSegment(p, polyline->GetPoint(i), polyline->GetPoint((i + 1) % count));
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    if (!(std::abs(polyline->GetBulge(nearest)) < StraightBulge))
        return false;
    a = polyline->GetPoint(nearest);
    b = polyline->GetPoint((nearest + 1) % count);
    return true;
}

} // namespace

TXLineCmd::TXLineCmd(TCommandContext& context) : TDrawStepCommand(context, dtXLine) {}

TXLineCmd::~TXLineCmd() = default;

void TXLineCmd::Execute(const std::string&)
{
    PrintMessage("XLINE", ColorDone);
    BeginDrawingPreview();
    SetStage(xstPoint);
}

bool TXLineCmd::ClaimsKeyword(const std::string& word)
{
    return !MatchKeyword(word, StagePrompts[Stage].Options).empty();
}

void TXLineCmd::SetStage(TXLineStage stage)
{
    Stage = stage;
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EnableDeferredSnap(stage == xstPoint);
    // Object snap may use the line through the base point while the
    // direction is still open.
    if (stage == xstThrough && !FixedDirection && !canvas.DeferredLatched)
        canvas.SetConstructionObject(MakeConstructionLineAt(canvas, Base, 0.0, false).release());
    else
        canvas.SetConstructionObject(nullptr);
    canvas.InvalidateView();
    std::string prompt = StagePrompts[stage].Text;
    if (stage == xstAngle)
        prompt = "Enter angle of xline (" + canvas.FormatAngle(XLineLastAngle) + ") or [Reference]:";
    else if (stage == xstOffsetDistance)
        prompt = "Specify offset distance or [Through] <" +
                 (XLineOffsetDistance < 0.0 ? std::string("Through") : FormatDistance(XLineOffsetDistance)) + ">:";
    if (StagePrompts[stage].Kind == xpkValue)
        PromptText(prompt);
    else
        PromptPoint(prompt, false);
}

void TXLineCmd::Refuse(const char* message)
{
    PrintMessage(message, ColorError);
    SetStage(Stage);
}

void TXLineCmd::OnPoint(const TPoint3D& p, bool typed, TShiftState, int32_t screenX, int32_t screenY)
{
    if (PreviewLost())
        return;
    if (Stage == xstPoint && !typed)
        Context->Canvas->LatchDeferredSnap();
    PointAnswer(p, screenX, screenY);
}

void TXLineCmd::OnInput(const std::string& text)
{
    if (PreviewLost())
        return;
    const std::string_view typed = TrimBlanks(text);
    if (typed.empty()) {
        EnterAnswer();
        return;
    }
    const std::string option = MatchKeyword(typed, StagePrompts[Stage].Options);
    if (!option.empty())
        ApplyKeyword(option);
    else
        TextAnswer(std::string(typed));
}

void TXLineCmd::ApplyKeyword(const std::string& option)
{
    if (option == "Hor" || option == "Ver") {
        const TUcsFrame ucs = Context->Canvas->GetCurrentUcs();
        FixedDirection = true;
        FixedAngle = std::atan2(ucs.XAxis.y, ucs.XAxis.x) + (option == "Ver" ? std::numbers::pi / 2.0 : 0.0);
        SetStage(xstThrough);
    } else if (option == "Ang") {
        RelativeAngle = false;
        SetStage(xstAngle);
    } else if (option == "Reference") {
        RelativeAngle = true;
        SetStage(xstReferenceLine);
    } else if (option == "Bisect") {
        SetStage(xstBisectVertex);
    } else if (option == "Offset") {
        SetStage(xstOffsetDistance);
    } else if (option == "Through") {
        XLineOffsetDistance = -1.0;
        SetStage(xstOffsetLine);
    }
}

void TXLineCmd::EnterAnswer()
{
    if (Stage == xstAngle)
        SetAngle(XLineLastAngle);
    else if (Stage == xstReferenceAngle)
        SetAngle(0.0);
    else if (Stage == xstOffsetDistance)
        SetStage(xstOffsetLine);
    else
        EndDrawing();
}

void TXLineCmd::TextAnswer(const std::string& text)
{
    std::string typed = text;
    std::replace(typed.begin(), typed.end(), ',', '.');
    double value = 0.0;
    switch (Stage) {
    case xstPoint: Refuse("Point or option keyword required."); return;
    case xstAngle:
        if (ParseAngleInput(*Context->Canvas, typed, value))
            SetAngle(value);
        else
            Refuse(MsgNeedsAngle);
        return;
    case xstReferenceAngle:
        if (ParseIncludedAngle(*Context->Canvas, typed, value))
            SetAngle(value);
        else
            Refuse(MsgNeedsAngle);
        return;
    case xstOffsetDistance:
        if (!TryParseNumber(typed, value)) {
            Refuse("Requires numeric distance, second point, or option keyword.");
        } else if (!(value > 0.0)) {
            Refuse(MsgNotPositive);
        } else {
            XLineOffsetDistance = value;
            SetStage(xstOffsetLine);
        }
        return;
    default: Refuse(MsgInvalidPoint); return;
    }
}

void TXLineCmd::SetAngle(double angle)
{
    if (RelativeAngle) {
        FixedAngle = LineAngle + angle;
    } else {
        FixedAngle = angle;
        XLineLastAngle = angle;
    }
    FixedDirection = true;
    SetStage(xstThrough);
}

void TXLineCmd::PointAnswer(const TPoint3D& p, int32_t screenX, int32_t screenY)
{
    TCADCanvas& canvas = *Context->Canvas;
    switch (Stage) {
    case xstPoint:
        Base = p;
        FixedDirection = false;
        SetStage(xstThrough);
        return;
    case xstThrough: PlaceThrough(p); return;
    case xstAngle:
    case xstReferenceAngle:
    case xstOffsetDistance:
        First = p;
        SetStage(Stage == xstOffsetDistance ? xstOffsetSecond : xstAngleSecond);
        return;
    case xstAngleSecond:
        if (PlanApart(First, p))
            SetAngle(AngleOf(First, p));
        else
            Refuse(MsgInvalidPoint);
        return;
    case xstReferenceLine: SetStage(PickLine(p, screenX, screenY) ? xstReferenceAngle : xstReferenceLine); return;
    case xstBisectVertex:
        Base = p;
        SetStage(xstBisectStart);
        return;
    case xstBisectStart:
        if (!PlanApart(Base, p)) {
            Refuse(MsgInvalidPoint);
            return;
        }
        BisectStart = p;
        SetStage(xstBisectEnd);
        return;
    case xstBisectEnd: {
        double angle = 0.0;
        if (!BisectorAngle(p, angle)) {
            Refuse(MsgInvalidPoint);
            return;
        }
        AddConstructionLine(canvas, MakeConstructionLineAt(canvas, Base, angle, false));
        SetStage(xstBisectEnd);
        return;
    }
    case xstOffsetSecond:
        if (!PlanApart(First, p)) {
            Refuse(MsgNotPositive);
            return;
        }
        XLineOffsetDistance = PlanDistance(First, p);
        SetStage(xstOffsetLine);
        return;
    case xstOffsetLine:
        if (!PickLine(p, screenX, screenY))
            SetStage(xstOffsetLine);
        else
            SetStage(XLineOffsetDistance < 0.0 ? xstOffsetThrough : xstOffsetSide);
        return;
    case xstOffsetSide: PlaceOffset(p); return;
    case xstOffsetThrough:
        AddConstructionLine(canvas, MakeConstructionLineAt(canvas, p, LineAngle, false));
        SetStage(xstOffsetLine);
        return;
    }
}

void TXLineCmd::PlaceThrough(const TPoint3D& p)
{
    TCADCanvas& canvas = *Context->Canvas;
    if (FixedDirection) {
        AddConstructionLine(canvas, MakeConstructionLineAt(canvas, p, FixedAngle, false));
        SetStage(xstThrough);
        return;
    }
    if (canvas.DeferredLatched) {
        TPoint3D resolved;
        if (!canvas.ResolveDeferredSnap(p, resolved)) {
            Refuse(MsgNoDeferredSnap);
            return;
        }
        Base = resolved;
        canvas.ClearDeferredSnap();
        if (Distance3D(Base, p) > ConstructionPointTolerance)
            AddConstructionLine(canvas, MakeConstructionLine(canvas, Base, p, false));
        SetStage(xstThrough);
        return;
    }
    if (!(Distance3D(Base, p) > ConstructionPointTolerance)) {
        Refuse(MsgInvalidPoint);
        return;
    }
    AddConstructionLine(canvas, MakeConstructionLine(canvas, Base, p, false));
    SetStage(xstThrough);
}

void TXLineCmd::PlaceOffset(const TPoint3D& p)
{
    const double side = (p.y - LinePoint.y) * std::cos(LineAngle) - (p.x - LinePoint.x) * std::sin(LineAngle);
    if (!(std::abs(side) >= ConstructionPointTolerance)) {
        Refuse(MsgInvalidPoint);
        return;
    }
    TCADCanvas& canvas = *Context->Canvas;
    const double offset = side > 0.0 ? XLineOffsetDistance : -XLineOffsetDistance;
    const TPoint3D through = PolarPoint(LinePoint, LineAngle + std::numbers::pi / 2.0, offset);
    AddConstructionLine(canvas, MakeConstructionLineAt(canvas, through, LineAngle, false));
    SetStage(xstOffsetLine);
}

bool TXLineCmd::PickLine(const TPoint3D& p, int32_t screenX, int32_t screenY)
{
    TCADCanvas& canvas = *Context->Canvas;
    const TDrawObject* object = canvas.FindObjectAtScreen(TPoint{screenX, screenY}, canvas.PickTolerance());
    if (object == nullptr) {
        PrintMessage("No object found.", ColorError);
        return false;
    }
    TPoint3D a, b;
    if (!LineOfObject(*object, p, a, b) || !(PlanDistance(a, b) >= ConstructionPointTolerance)) {
        PrintMessage("Selected object is not a line.", ColorError);
        return false;
    }
    LinePoint = a;
    LineAngle = AngleOf(a, b);
    return true;
}

bool TXLineCmd::BisectorAngle(const TPoint3D& p, double& angle) const
{
    if (!PlanApart(Base, p))
        return false;
    const double a1 = AngleOf(Base, BisectStart);
    const double a2 = AngleOf(Base, p);
    const double g = std::sin(a1) + std::sin(a2);
    const double h = std::cos(a1) + std::cos(a2);
    // Opposite directions: the bisector stands square to both.
    angle = std::hypot(g, h) >= ConstructionPointTolerance ? std::atan2(g, h) : a1 + std::numbers::pi / 2.0;
    return true;
}

TDrawObject* TXLineCmd::BuildPreview(const TPoint3D& cursor)
{
    TCADCanvas& canvas = *Context->Canvas;
    double angle = 0.0;
    switch (Stage) {
    case xstThrough:
        if (FixedDirection) {
            Preview = MakeConstructionLineAt(canvas, cursor, FixedAngle, false);
        } else {
            TPoint3D base = Base;
            if (canvas.DeferredLatched && !canvas.ResolveDeferredSnap(cursor, base))
                return nullptr;
            if (!(PlanDistance(base, cursor) >= ConstructionPointTolerance))
                return nullptr;
            Preview = MakeConstructionLine(canvas, base, cursor, false);
        }
        break;
    case xstBisectEnd:
        if (!BisectorAngle(cursor, angle))
            return nullptr;
        Preview = MakeConstructionLineAt(canvas, Base, angle, false);
        break;
    case xstOffsetThrough: Preview = MakeConstructionLineAt(canvas, cursor, LineAngle, false); break;
    default: return nullptr;
    }
    return Preview.get();
}

} // namespace ordax
