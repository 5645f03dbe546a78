#include "commands/modify/UCmdEdit.h"

#include "canvas/UCADCanvas.h"
#include "civil/UAECC_POINT.h"
#include "civil/UAECC_SURFACE.h"
#include "civil/alignments/UAECC_ALIGNMENT.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "commands/framework/UCADSystemVars.h"
#include "commands/modify/UChamferFilletCmd.h"
#include "commands/modify/UExplodeCmd.h"
#include "commands/modify/UMirrorCmd.h"
#include "commands/modify/UMoveCopyCmd.h"
#include "commands/modify/UOffsetCmd.h"
#include "commands/modify/UPeditCmd.h"
#include "commands/modify/URotateScaleCmd.h"
#include "commands/modify/UTrimExtendCmd.h"
#include "commands/modify/UXplodeCmd.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUndo.h"
#include "core/model/UUnitFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr int32_t MaxDecimals = 8;

// One number of a displacement, "." as the decimal separator.
bool ParseCoordinate(std::string_view text, double& value)
{
    text = TrimBlanks(text);
    if (text.empty())
        return false;
    if (text.front() == '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Whether the object is of the same civil kind as `kind`, by which names
// must differ.
bool SameCivilKind(const TDrawObject& object, const TDrawObject& kind)
{
    if (dynamic_cast<const TAECC_ALIGNMENT*>(&kind))
        return dynamic_cast<const TAECC_ALIGNMENT*>(&object) != nullptr;
    return dynamic_cast<const TAECC_SURFACE*>(&object) != nullptr;
}

bool CivilNameTaken(const TCADCanvas& canvas, const TDrawObject& object, const std::string& name)
{
    for (int32_t i = 0; i < canvas.Objects->Count(); ++i) {
        const TDrawObject* other = canvas.Objects->Get(i);
        if (other != &object && SameCivilKind(*other, object) && SameTextAscii(other->GetName(), name))
            return true;
    }
    return false;
}

} // namespace

void RegisterEditCommands(TCADCommandRegistry& registry)
{
    registry.Register("MOVE", "M", "Edit", "Move selected objects", MakeCommand<TMoveCmd>);
    registry.Register("COPY", "CO,CP", "Edit", "Copy selected objects", MakeCommand<TCopyCmd>);
    registry.Register("ROTATE", "RO", "Edit", "Rotate selected objects", MakeCommand<TRotateCmd>);
    registry.Register("SCALE", "SC", "Edit", "Scale selected objects", MakeCommand<TScaleCmd>);
    registry.Register("OFFSET", "O", "Edit", "Offset an object", MakeCommand<TOffsetCmd>);
    registry.Register("MIRROR", "MI", "Edit", "Mirror selected objects", MakeCommand<TMirrorCmd>);
    registry.Register("TRIM", "TR", "Edit", "Trim object to edge", MakeCommand<TTrimCmd>);
    registry.Register("EXTEND", "EX", "Edit", "Extend object to edge", MakeCommand<TExtendCmd>);
    registry.Register("CHAMFER", "CHA", "Edit", "Chamfer two lines", MakeCommand<TChamferCmd>);
    registry.Register("FILLET", "F", "Edit", "Fillet two lines/arcs", MakeCommand<TFilletCmd>);
    registry.Register("PEDIT", "PE", "Edit", "Edit polyline", MakeCommand<TPeditCmd>);
    registry.Register("EXPLODE", "", "Edit", "Explode blocks/multilines", MakeCommand<TExplodeCmd>);
    registry.Register("XPLODE", "", "Edit",
                      "Explode with the color, layer, linetype or lineweight of the pieces chosen",
                      MakeCommand<TXplodeCmd>);
}

double GetSysVarReal(const TCommandContext& context, std::string_view name, double fallback)
{
    if (context.SystemVars == nullptr || context.SystemVars->FindVar(name) == nullptr)
        return fallback;
    return context.SystemVars->GetValue(name);
}

bool GetSysVarBool(const TCommandContext& context, std::string_view name, bool fallback)
{
    return GetSysVarReal(context, name, fallback ? 1.0 : 0.0) != 0.0;
}

void SetSysVarValue(const TCommandContext& context, std::string_view name, double value)
{
    if (context.SystemVars != nullptr)
        context.SystemVars->SetValue(name, value);
}

std::string YesNoText(bool flag) { return flag ? "Yes" : "No"; }

std::string FormatPlainNumber(double value) { return FormatTrimmedDecimals(value, MaxDecimals); }

std::string FormatPromptAngle(const TCADCanvas& canvas, double radians, bool normalise, bool absolute)
{
    const int32_t precision = std::clamp(canvas.AUprec(), 0, MaxDecimals);
    double degrees = radians * 180.0 / std::numbers::pi;
    if (!absolute && normalise && canvas.AngDir() == 1)
        degrees = -degrees;
    if (normalise || absolute) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0.0)
            degrees += 360.0;
    }
    // What would show as the last decimal's zero, or as a full turn, is 0.
    const double halfUnit = 0.5 * std::pow(10.0, -precision);
    if (std::abs(degrees) < halfUnit || ((normalise || absolute) && degrees > 360.0 - halfUnit))
        degrees = 0.0;
    if (canvas.AUnits() != 0)
        return FormatAngle(degrees * std::numbers::pi / 180.0, canvas.AUnits(), precision, 0.0, 0);
    return fmt::format("{:.{}f}", degrees, precision);
}

std::string FormatPromptPoint(const TCADCanvas& canvas, const TPoint3D& p)
{
    return canvas.FormatDistance(p.x) + ", " + canvas.FormatDistance(p.y) + ", " + canvas.FormatDistance(p.z);
}

std::string FormatPromptLinear(const TCADCanvas& canvas, double value)
{
    return fmt::format("{:.{}f}", value, std::clamp(canvas.LUprec(), 0, MaxDecimals));
}

bool ParseDisplacementText(std::string_view text, TPoint3D& p)
{
    p = TPoint3D{};
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '@')
        text.remove_prefix(1);
    double values[3] = {0.0, 0.0, 0.0};
    size_t count = 0;
    for (size_t start = 0;; ++count) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (count == 3 || !ParseCoordinate(text.substr(start, comma - start), values[count]))
            return false;
        if (comma == text.size()) {
            ++count;
            break;
        }
        start = comma + 1;
    }
    if (count < 2)
        return false;
    p = TPoint3D{values[0], values[1], values[2]};
    return true;
}

bool IsModeKeyword(std::string_view text)
{
    const std::string word = UpperCaseAscii(TrimBlanks(text));
    return word == "O" || (word.size() >= 2 && std::string_view("MODE").starts_with(word));
}

void MakeCivilNameUnique(TCADCanvas& canvas, TDrawObject& object)
{
    if (!dynamic_cast<TAECC_ALIGNMENT*>(&object) && !dynamic_cast<TAECC_SURFACE*>(&object))
        return;
    const std::string base = object.GetName();
    if (!CivilNameTaken(canvas, object, base))
        return;
    for (int32_t n = 1;; ++n) {
        const std::string candidate = fmt::format("{} ({})", base, n);
        if (!CivilNameTaken(canvas, object, candidate)) {
            object.SetName(candidate);
            return;
        }
    }
}

void PlaceCopy(TDrawObject& copy, const std::function<void(TDrawObject&)>& place)
{
    auto* point = dynamic_cast<TAECC_POINT*>(&copy);
    const bool locked = point != nullptr && point->LockPoint;
    if (locked)
        point->LockPoint = false;
    place(copy);
    if (locked)
        point->LockPoint = true;
}

int32_t AddTransformedCopies(TCADCanvas& canvas, TCompositeCommand& composite,
                             const std::vector<TDrawObject*>& objects, TCopyTransform kind,
                             const TPoint3D& vectorOrCentre, double value)
{
    int32_t made = 0;
    for (const TDrawObject* source : objects) {
        std::unique_ptr<TDrawObject> copy = source->Clone();
        if (!copy)
            continue;
        copy->SetHandle({});
        PlaceCopy(*copy, [&](TDrawObject& placed) {
            switch (kind) {
            case ctMove:
                placed.Move(vectorOrCentre);
                break;
            case ctRotate:
                placed.Rotate(vectorOrCentre, value);
                break;
            case ctScale:
                placed.Scale(vectorOrCentre, value);
                break;
            }
        });
        MakeCivilNameUnique(canvas, *copy);
        AddObjectInto(canvas, composite, std::move(copy));
        ++made;
    }
    return made;
}

TDrawObject* AddObjectInto(TCADCanvas& canvas, TCompositeCommand& composite, std::unique_ptr<TDrawObject> object)
{
    const int64_t before = canvas.UndoManager->LastPushSerial();
    TDrawObject* added = canvas.AddObject(std::move(object));
    for (std::unique_ptr<TCommand>& record : canvas.UndoManager->TakeSince(before))
        composite.Add(std::move(record));
    return added;
}

int64_t RecordOrDiscard(TCADCanvas& canvas, std::unique_ptr<TCompositeCommand> composite, int32_t count)
{
    if (count == 0)
        return 0;
    // Inside an open undo group the copies' add records went to the group,
    // which records them when it closes; an empty step of our own would
    // only be an undo that does nothing.
    const int64_t serial = composite->Count() > 0 ? canvas.UndoManager->AddExecuted(std::move(composite)) : 0;
    canvas.NotifyModified();
    canvas.InvalidateView();
    return serial;
}

bool EraseOneObject(TCADCanvas& canvas, TDrawObject* object)
{
    const int64_t before = canvas.UndoManager->LastPushSerial();
    canvas.ClearSelection();
    canvas.SelectObject(object);
    canvas.EraseSelected();
    return canvas.UndoManager->LastPushSerial() != before;
}

} // namespace ordax
