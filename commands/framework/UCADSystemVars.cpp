#include "commands/framework/UCADSystemVars.h"

#include "canvas/UAnnoScaleVarUndo.h"
#include "canvas/UCADNavigationSettings.h"
#include "entities/basic/UAttributeRequest.h"

#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADRenderContext.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ordax {

namespace {

constexpr int32_t ScopeDrawing = 0;
constexpr int32_t ScopeApplication = 1;

// Nearest integer, ties to even, held within 32 bits (NaN gives 0): setters
// also receive unchecked values through SetValue and systemvars.json.
int32_t RoundToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    return int32_t(std::clamp(rounded, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// The spacing a new drawing has; drawing-scope variables read it while no
// drawing is bound to the table.
std::string NewDrawingSpacingText()
{
    const TDraftingSettings defaults;
    return FormatXY(defaults.snapUnitX, defaults.snapUnitY);
}

} // namespace

TCADSystemVars::TCADSystemVars()
{
    RegisterVariables();
}

// Variables in their fixed order. Drawing-scope variables live in the drawing
// shown by the bound canvas.
// TODO: bind the table to the drawing canvas (BindCanvas) once the canvas
// exists; until then no drawing is ever bound, so drawing-scope getters give
// their no-drawing values and their setters have nothing to write to.
void TCADSystemVars::RegisterVariables()
{
    AddNumeric(
        "LWDEFAULT", "Default lineweight, 1/100 mm (snapped to a legal value)", svkInteger, ScopeApplication, 0,
        211, [](const TCADSystemVars&) { return double(DefaultLineweight); },
        [](TCADSystemVars&, double value) {
            DefaultLineweight = NearestStandardLineweight(std::max(RoundToInt32(value), 0));
        });
    AddString(
        "GRIDUNIT", "Grid spacing X,Y", [](const TCADSystemVars&) { return NewDrawingSpacingText(); },
        [](TCADSystemVars&, const std::string&) {});
    AddString(
        "SNAPUNIT", "Snap spacing X,Y", [](const TCADSystemVars&) { return NewDrawingSpacingText(); },
        [](TCADSystemVars&, const std::string&) {});
    AddNumeric(
        "FILLMODE", "Fill solids, wide polylines and hatches (0=off, 1=on)", svkInteger, ScopeDrawing, 0, 1,
        [](const TCADSystemVars& vars) { return double(vars.FFillMode); },
        [](TCADSystemVars& vars, double value) {
            vars.FFillMode = RoundToInt32(value) != 0 ? 1 : 0;
            DefaultFillMode = vars.FFillMode;
        });
    AddNumeric(
        "FIELDDISPLAY", "Fields shown on a gray background (0=no, 1=yes)", svkInteger, ScopeApplication, 0, 1,
        [](const TCADSystemVars&) { return FieldDisplayEnabled ? 1.0 : 0.0; },
        [](TCADSystemVars&, double value) { FieldDisplayEnabled = RoundToInt32(value) > 0; });
    AddNumeric(
        "UCSVIEW", "A named view is saved with the current UCS (0=no, 1=yes)", svkInteger, ScopeApplication, 0, 1,
        [](const TCADSystemVars&) { return UcsViewFlag ? 1.0 : 0.0; },
        [](TCADSystemVars&, double value) { UcsViewFlag = RoundToInt32(value) != 0; });
    AddNumeric(
        "UCSORTHO", "An orthographic view (Top, Front ...) sets the matching UCS (0=no, 1=yes)", svkInteger,
        ScopeApplication, 0, 1, [](const TCADSystemVars&) { return UcsOrthoFlag ? 1.0 : 0.0; },
        [](TCADSystemVars&, double value) { UcsOrthoFlag = RoundToInt32(value) != 0; });
    AddNumeric(
        "SELECTIONCYCLING", "Overlapping pick (0=off, 1=badge, 2=badge+list)", svkInteger, ScopeApplication, -2, 2,
        [](const TCADSystemVars&) { return double(DraftingPreferences.selectionCycling); },
        [](TCADSystemVars&, double value) {
            const int32_t cycling = std::clamp(RoundToInt32(value), -2, 2);
            if (cycling == DraftingPreferences.selectionCycling)
                return;
            DraftingPreferences.selectionCycling = cycling;
            NotifyDraftingPreferencesChanged();
        });
    AddNumeric(
        "ZOOMFACTOR", "Mouse-wheel zoom speed (3-100)", svkInteger, ScopeApplication, 3, 100,
        [](const TCADSystemVars&) { return double(GetZoomFactor()); },
        [](TCADSystemVars&, double value) { SetZoomFactor(RoundToInt32(value)); });
    AddNumeric(
        "ZOOMWHEEL", "Wheel direction (0=forward zooms in, 1=forward zooms out)", svkInteger, ScopeApplication, 0, 1,
        [](const TCADSystemVars&) { return double(GetZoomWheel()); },
        [](TCADSystemVars&, double value) { SetZoomWheel(RoundToInt32(value)); });
    AddNumeric(
        "MBUTTONPAN", "Wheel button (1=drag pans, double-click zooms extents; 0=neither)", svkInteger,
        ScopeApplication, 0, 1, [](const TCADSystemVars&) { return double(GetMButtonPan()); },
        [](TCADSystemVars&, double value) { SetMButtonPan(RoundToInt32(value) != 0 ? 1 : 0); });
    AddNumeric(
        "ANNOAUTOSCALE", "Add a new annotation scale to annotative objects (1-4 layer rules, 0 or negative = off)",
        svkInteger, ScopeApplication, -4, 4, [](const TCADSystemVars&) { return double(GetAnnoAutoScale()); },
        [](TCADSystemVars&, double value) { SetAnnoAutoScale(RoundToInt32(value)); });
    AddNumeric(
        "ATTREQ", "INSERT asks for attribute values (0=defaults, 1=ask)", svkInteger, ScopeApplication, 0, 1,
        [](const TCADSystemVars&) { return double(AttReq); },
        [](TCADSystemVars&, double value) { AttReq = RoundToInt32(value); });
    AddNumeric(
        "ATTDIA", "INSERT asks for attribute values in a dialog (0=prompts, 1=dialog)", svkInteger,
        ScopeApplication, 0, 1, [](const TCADSystemVars&) { return double(AttDia); },
        [](TCADSystemVars&, double value) { AttDia = RoundToInt32(value); });
}

TSysVarDef& TCADSystemVars::AppendDef(const std::string& name, const std::string& description, int32_t kind,
                                      int32_t scope, double minValue, double maxValue)
{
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
    def.SetNumber = std::move(setter);
}

void TCADSystemVars::AddString(const std::string& name, const std::string& description, TTextGetter getter,
                               TTextSetter setter)
{
    TSysVarDef& def = AppendDef(name, description, svkText, ScopeDrawing, 0.0, 0.0);
    def.GetText = std::move(getter);
    def.ReadOnly = !setter;
    def.SetText = std::move(setter);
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
    const std::string_view value = TrimBlanks(text);
    return def->Kind == svkText ? SetText(*def, value, message) : SetNumber(*def, value, message);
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
        if (std::fabs(value - rounded) > 1e-9) {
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

} // namespace ordax
