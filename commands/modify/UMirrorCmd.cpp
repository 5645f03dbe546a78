#include "commands/modify/UMirrorCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/modify/UCmdEdit.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDrawObject.h"
#include "core/model/UUnitFormat.h"
#include "core/render/USelectionManager.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <typeinfo>
#include <utility>

namespace ordax {

namespace {

// Degrees in (-180, 180].
double NormalisedDegrees(double degrees)
{
    const double r = std::remainder(degrees, 360.0);
    return r <= -180.0 ? r + 360.0 : r;
}

// A single-line text reflected: its direction, and then either its glyphs
// (mirrorText) or, to keep it readable, its alignment.
void MirrorSingleLineText(TCADText& text, double lineDegrees, bool mirrorText)
{
    bool opposite = false;
    text.rotation = MirroredTextRotation(text.rotation, 2.0 * lineDegrees - text.rotation, opposite);
    if (mirrorText) {
        text.textGenFlags ^= opposite ? TextGenBackwards : TextGenUpsideDown;
    } else if (opposite) {
        if (text.hAlign == thaLeft)
            text.hAlign = thaRight;
        else if (text.hAlign == thaRight)
            text.hAlign = thaLeft;
    } else {
        if (text.vAlign == tvaTop)
            text.vAlign = tvaBottom;
        else if (text.vAlign == tvaBottom)
            text.vAlign = tvaTop;
    }
}

// Multi-line text stays readable: its attachment mirrors within its row of
// the 3 x 3 grid (left and right swap) or within its column (top and bottom
// swap).
void MirrorMultiLineText(TCADMText& text, double lineDegrees)
{
    bool opposite = false;
    text.rotation = MirroredTextRotation(text.rotation, 2.0 * lineDegrees - text.rotation, opposite);
    const int32_t row = text.attachment / 3;
    const int32_t column = text.attachment % 3;
    text.attachment = static_cast<TMTextAttachment>(opposite ? row * 3 + 2 - column : (2 - row) * 3 + column);
}

void MirrorMultileader(TCADMultileader& leader, double lineDegrees)
{
    bool opposite = false;
    leader.TextRotation = MirroredTextRotation(leader.TextRotation, 2.0 * lineDegrees - leader.TextRotation, opposite);
    leader.SetLandingAngle(2.0 * lineDegrees - leader.LandingAngle + (opposite ? 180.0 : 0.0));
}

} // namespace

// ---------------------------------------------------------------------------
// Mirroring
// ---------------------------------------------------------------------------

TMirrorMap::TMirrorMap(const TPoint3D& first, const TPoint3D& second)
    : FFirst(first), FDx(second.x - first.x), FDy(second.y - first.y), FLengthSquared(FDx * FDx + FDy * FDy)
{
}

bool TMirrorMap::Degenerate() const
{
    // Written so that a NaN anywhere also gives no line.
    return !(FLengthSquared >= 1e-20 && std::isfinite(FLengthSquared) && std::isfinite(FFirst.x) &&
             std::isfinite(FFirst.y));
}

TPoint3D TMirrorMap::Map(const TPoint3D& p) const
{
    const double t = ((p.x - FFirst.x) * FDx + (p.y - FFirst.y) * FDy) / FLengthSquared;
    const double footX = FFirst.x + t * FDx;
    const double footY = FFirst.y + t * FDy;
    return TPoint3D{2.0 * footX - p.x, 2.0 * footY - p.y, p.z};
}

void MirrorObject(TDrawObject& object, const TPoint3D& first, const TPoint3D& second, bool mirrorText)
{
    const TMirrorMap map(first, second);
    if (map.Degenerate())
        return;
    const double lineAngle = std::atan2(second.y - first.y, second.x - first.x);
    const double lineDegrees = lineAngle * 180.0 / std::numbers::pi;
    object.TransformPoints([&map](const TPoint3D& p) { return map.Map(p); }, 1.0, 0.0);

    // A reflection is a turn by twice the line's angle combined with a
    // reflection across the object's own X axis: each kind takes the latter
    // in its own terms.
    if (typeid(object) == typeid(TCADPolyline)) {
        auto& polyline = static_cast<TCADPolyline&>(object);
        for (double& bulge : polyline.Bulges)
            bulge = -bulge;
        polyline.MirrorTangents(lineAngle);
    } else if (auto* text = dynamic_cast<TCADText*>(&object)) {
        MirrorSingleLineText(*text, lineDegrees, mirrorText);
    } else if (auto* mtext = dynamic_cast<TCADMText*>(&object)) {
        MirrorMultiLineText(*mtext, lineDegrees);
    } else if (auto* ellipse = dynamic_cast<TCADEllipse*>(&object)) {
        ellipse->Rotation = NormalisedDegrees(2.0 * lineDegrees - ellipse->Rotation);
        if (!ellipse->IsFullEllipse())
            ellipse->SetParameterRange(-ellipse->EndParam, -ellipse->StartParam);
    } else if (auto* insert = dynamic_cast<TCADInsert*>(&object)) {
        insert->rotation = NormalisedDegrees(2.0 * lineDegrees - insert->rotation);
        insert->scaleY = -insert->scaleY;
        insert->ClearCache();
    } else if (auto* leader = dynamic_cast<TCADMultileader*>(&object)) {
        MirrorMultileader(*leader, lineDegrees);
    }

    if (object.hatchVisible) {
        const double oldAngle = object.hatchAngle;
        object.hatchAngle = NormalisedDegrees(2.0 * lineDegrees - oldAngle);
        if (auto* hatch = dynamic_cast<TCADHatch*>(&object))
            hatch->ApplyPatternTransformChange(hatch->hatchScale, oldAngle);
    }
    object.RecalcBounds();
    object.AfterPointsEdited();
}

int32_t MirrorObjects(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects, const TPoint3D& first,
                      const TPoint3D& second, bool eraseSource, bool mirrorText)
{
    if (TMirrorMap(first, second).Degenerate())
        return 0;
    canvas.ClearSelection();
    // Every copy is made before anything is recorded, so that objects that
    // give none leave no trace, and only the objects mirrored are erased.
    std::vector<std::pair<TDrawObject*, std::unique_ptr<TDrawObject>>> copies;
    for (TDrawObject* source : objects) {
        std::unique_ptr<TDrawObject> copy = source != nullptr ? source->Clone() : nullptr;
        if (!copy)
            continue;
        copy->SetHandle({});
        PlaceCopy(*copy, [&](TDrawObject& placed) { MirrorObject(placed, first, second, mirrorText); });
        copies.emplace_back(source, std::move(copy));
    }
    if (copies.empty())
        return 0;

    // The drawing's undo group gathers the add and delete records as they
    // are made; when the caller has a group open, the records join that
    // one, and no record already on the undo list is ever taken.
    const bool ownGroup = !canvas.UndoGroupOpen();
    if (ownGroup)
        canvas.BeginUndoGroup("Mirror");
    TCanvasRefList added;
    for (auto& [source, copy] : copies) {
        if (!eraseSource)
            MakeCivilNameUnique(canvas, *copy);
        added.push_back(canvas.AddObject(std::move(copy)));
    }
    if (eraseSource) {
        // One removal for all sources: one pass over the drawing however
        // large the set.
        TCanvasRefList sources;
        sources.reserve(copies.size());
        for (const auto& entry : copies)
            sources.push_back(entry.first);
        canvas.RemoveObjectsAsOneStep(sources);
    }
    if (ownGroup)
        canvas.EndUndoGroup();

    // One selection notice and one repaint, however many copies.
    for (size_t i = 0; i + 1 < added.size(); ++i)
        canvas.Selection->Add(added[i]);
    canvas.SelectObject(added.back());
    canvas.NotifyModified();
    canvas.InvalidateView();
    return static_cast<int32_t>(added.size());
}

// ---------------------------------------------------------------------------
// MIRROR
// ---------------------------------------------------------------------------

void TMirrorCmd::Execute(const std::string&)
{
    if (!Context->Canvas->SelectedObjects().empty()) {
        AskFirstPoint();
        return;
    }
    Step = 0;
    InputMode = cimObjects;
    SetPrompt("Select objects:");
}

void TMirrorCmd::AskFirstPoint()
{
    Step = 1;
    PromptPoint("Specify first point of mirror line:", false);
}

void TMirrorCmd::AskSecondPoint()
{
    Step = 2;
    PromptPoint("Specify second point of mirror line:", false);
}

void TMirrorCmd::AskErase()
{
    Step = 3;
    InputMode = cimText;
    SetPrompt("Erase source objects? [Yes/No] <No>:");
}

void TMirrorCmd::OnInput(const std::string& text)
{
    if (Step == 0) {
        if (Context->Canvas->SelectedObjects().empty())
            Finish();
        else
            AskFirstPoint();
        return;
    }
    // Only points answer the two point questions.
    if (Step != 3)
        return;
    if (TrimBlanks(text).empty()) {
        Apply(false);
        return;
    }
    const std::string option = MatchKeyword(text, "Yes/No");
    if (option.empty()) {
        PrintMessage("Invalid option keyword.", ColorError);
        AskErase();
        return;
    }
    Apply(option == "Yes");
}

void TMirrorCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t, int32_t)
{
    if (button == cmbRight) {
        if (Step == 3)
            OnInput(std::string());
        else
            Cancel();
        return;
    }
    if (Step == 1) {
        FirstPoint = p;
        AskSecondPoint();
    } else if (Step == 2) {
        if (TMirrorMap(FirstPoint, p).Degenerate()) {
            PrintMessage("The two points of the mirror line are the same.", ColorError);
            AskSecondPoint();
            return;
        }
        SecondPoint = p;
        AskErase();
    }
}

void TMirrorCmd::Cancel()
{
    PrintMessage("*Cancel*", ColorError);
    Finish();
}

void TMirrorCmd::Apply(bool eraseSource)
{
    TCADCanvas& canvas = *Context->Canvas;
    if (eraseSource)
        SkipLockedObjects();
    const TCanvasRefList objects = canvas.SelectedObjects();
    const bool mirrorText = canvas.DrawingVars != nullptr && canvas.DrawingVars->MirrText != 0;
    MirrorObjects(canvas, objects, FirstPoint, SecondPoint, eraseSource, mirrorText);
    Finish();
}

} // namespace ordax
