#include "commands/framework/UCADSystemVars.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADNavigationSettings.h"
#include "entities/basic/UAttributeRequest.h"

#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UTextCompare.h"
#include "commands/framework/USysVarRegistration.h"
#include "core/model/UUnitFormat.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <cmath>

namespace ordax {

TCADSystemVars* ActiveSystemVars = nullptr;
int32_t FileDia = 1;
int32_t DelObj = 3;

namespace {

constexpr double IntegerTolerance = 1e-9;

// Pushes the table's selection and grip settings into a canvas, in the order
// a newly bound canvas takes them.
void PushSelectionSettings(const TSysVarStoredSettings& stored, TCADCanvas& canvas)
{
    canvas.SetPickAdd(stored.PickAdd);
    canvas.PickFirst = stored.PickFirst;
    canvas.PickBox = stored.PickBox;
    canvas.SelectionPreview = stored.SelectionPreview;
    canvas.PreviewFilter = stored.PreviewFilter;
    canvas.SelectionPreviewLimit = stored.SelectionPreviewLimit;
    canvas.SelectionArea = stored.SelectionArea;
    canvas.SelectionAreaOpacity = stored.SelectionAreaOpacity;
    canvas.GripColor = stored.GripColor;
    canvas.GripHot = stored.GripHot;
    canvas.GripHover = stored.GripHover;
    canvas.GripContour = stored.GripContour;
    canvas.SetPickAuto(stored.PickAuto);
    canvas.PickDrag = stored.PickDrag;
    // SELECTIONCYCLING is the canvases' shared setting itself: nothing to push.
}

} // namespace

int32_t& AttributeRequestSetting(bool dialog)
{
    return dialog ? AttDia : AttReq;
}

TCADSystemVars::TCADSystemVars()
{
    RegisterSystemVariables(*this);
}

TCADSystemVars::~TCADSystemVars()
{
    if (ActiveSystemVars == this)
        ActiveSystemVars = nullptr;
}

TSysVarDef& TCADSystemVars::AppendDef(const std::string& name, const std::string& description, int32_t kind,
                                      int32_t scope, double minValue, double maxValue)
{
    if (FDefs.size() == FDefs.capacity())
        FDefs.reserve(FDefs.size() + 16);
    TSysVarDef& def = FDefs.emplace_back();
    def.Name = name;
    def.Description = description;
    def.Kind = kind;
    def.Scope = scope;
    def.MinValue = minValue;
    def.MaxValue = maxValue;
    return def;
}

void TCADSystemVars::AddNumeric(const std::string& name, const std::string& description, int32_t kind,
                                int32_t scope, double minValue, double maxValue, TNumberGetter getter,
                                TNumberSetter setter)
{
    TSysVarDef& def = AppendDef(name, description, kind, scope, minValue, maxValue);
    def.GetNumber = std::move(getter);
    def.ReadOnly = !setter;
    def.NeedsDrawing = scope == SysVarScopeDrawing && !def.ReadOnly;
    def.SetNumber = std::move(setter);
}

void TCADSystemVars::AddString(const std::string& name, const std::string& description, TTextGetter getter,
                               TTextSetter setter)
{
    TSysVarDef& def = AppendDef(name, description, svkText, SysVarScopeDrawing, 0.0, 0.0);
    def.GetText = std::move(getter);
    def.ReadOnly = !setter;
    def.NeedsDrawing = !def.ReadOnly;
    def.SetText = std::move(setter);
}

void TCADSystemVars::AddSpecial(const std::string& name, const std::string& description, TPointGetter getter)
{
    TSysVarDef& def = AppendDef(name, description, svkPoint, SysVarScopeDrawing, 0.0, 0.0);
    def.GetPoint = std::move(getter);
    def.ReadOnly = true;
}

TSysVarDef TCADSystemVars::GetDef(int32_t index) const
{
    return FDefs.at(size_t(index));
}

const TSysVarDef* TCADSystemVars::FindVar(std::string_view name) const
{
    const std::string upper = UpperCaseAscii(name);
    for (const TSysVarDef& def : FDefs)
        if (def.Name == upper)
            return &def;
    return nullptr;
}

double TCADSystemVars::GetValue(std::string_view name) const
{
    const TSysVarDef* def = FindVar(name);
    return def && def->GetNumber ? def->GetNumber(*this) : 0.0;
}

void TCADSystemVars::SetValue(std::string_view name, double value)
{
    // A value that is no number would pass every range and reach the drawing.
    if (!std::isfinite(value))
        return;
    const TSysVarDef* def = FindVar(name);
    if (def && def->SetNumber)
        def->SetNumber(*this, value);
}

bool TCADSystemVars::SetVar(std::string_view name, std::string_view text, std::string& message)
{
    message.clear();
    const TSysVarDef* def = FindVar(name);
    if (!def) {
        message = "Unknown variable name.";
        return false;
    }
    if (def->ReadOnly) {
        message = ReadOnlyMessage(*def);
        return false;
    }
    // A script or an AI client acts on the answer: a value that would go
    // nowhere is a failure, not a success.
    if (def->NeedsDrawing && !Drawing()) {
        message = fmt::format("{} belongs to a drawing, and no drawing is open.", def->Name);
        return false;
    }
    const std::string_view value = TrimBlanks(text);
    if (!(def->Kind == svkText ? SetText(*def, value, message) : SetNumber(*def, value, message)))
        return false;
    Repaint();
    return true;
}

bool TCADSystemVars::SetText(const TSysVarDef& def, std::string_view text, std::string& message)
{
    std::string value(text);
    if (value == ".")
        value.clear();
    else if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (def.CheckText && !def.CheckText(*this, value, message))
        return false;
    def.SetText(*this, value);
    return true;
}

bool TCADSystemVars::SetNumber(const TSysVarDef& def, std::string_view text, std::string& message)
{
    const bool integer = def.Kind == svkInteger;
    std::string typed(text);
    const size_t comma = typed.find(',');
    if (comma != std::string::npos)
        typed[comma] = '.';
    double value = 0;
    if (!TryReadNumber(typed, value)) {
        message = integer ? "Requires an integer value." : "Requires numeric value.";
        return false;
    }
    if (integer) {
        const double rounded = std::nearbyint(value);
        if (std::fabs(value - rounded) > IntegerTolerance) {
            message = "Requires an integer value.";
            return false;
        }
        value = rounded;
    }
    if (value < def.MinValue || value > def.MaxValue) {
        message = integer ? fmt::sprintf("Requires an integer between %d and %d.", RoundToInt32(def.MinValue),
                                         RoundToInt32(def.MaxValue))
                          : fmt::sprintf("Requires a value between %.4g and %.4g.", def.MinValue, def.MaxValue);
        return false;
    }
    if (def.CheckNumber && !def.CheckNumber(*this, value, message))
        return false;
    def.SetNumber(*this, value);
    return true;
}

std::string TCADSystemVars::FormatValue(const TSysVarDef* def) const
{
    if (!def)
        return "?";
    switch (def->Kind) {
    case svkPoint: {
        if (!def->GetPoint)
            return "?";
        const TPoint3D p = def->GetPoint(*this);
        if (const TCADCanvas* canvas = Canvas())
            return canvas->FormatDistance(p.x) + "," + canvas->FormatDistance(p.y) + "," +
                   canvas->FormatDistance(p.z);
        return fmt::format("{:.4f},{:.4f},{:.4f}", p.x, p.y, p.z);
    }
    case svkText:
        return def->GetText ? "\"" + def->GetText(*this) + "\"" : "\"\"";
    default:
        if (!def->GetNumber)
            return "?";
        if (def->Kind == svkInteger)
            return fmt::format("{}", RoundToInt32(def->GetNumber(*this)));
        return fmt::sprintf("%.4g", def->GetNumber(*this));
    }
}

std::string TCADSystemVars::ReadOnlyMessage(const TSysVarDef& def) const
{
    return fmt::sprintf("%s = %s (read only)", def.Name, FormatValue(&def));
}

void TCADSystemVars::BindCanvas(TCADCanvas* canvas)
{
    FCanvas = canvas;
    if (!canvas)
        return;
    ActiveSystemVars = this;
    PushSelectionSettings(Stored, *canvas);
}

TCADCanvas* TCADSystemVars::Canvas() const
{
    TCADCanvas* canvas = FCanvas.data();
    // A canvas that has begun to go away no longer has a whole drawing.
    return canvas && !canvas->HandleDestroying ? canvas : nullptr;
}

TCADDrawingVars* TCADSystemVars::Drawing() const
{
    const TCADCanvas* canvas = Canvas();
    return canvas ? canvas->DrawingVars.get() : nullptr;
}

void TCADSystemVars::Repaint() const
{
    if (TCADCanvas* canvas = Canvas())
        canvas->InvalidateView();
}

} // namespace ordax
