// The helpers that bind a system variable to the place its value lives, and
// the registration of all of them in their fixed order.

#include "commands/framework/USysVarRegistration.h"

#include "canvas/UCADCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ordax {

void RegisterSystemVariables(TCADSystemVars& vars)
{
    RegisterUnitAndStyleVariables(vars);
    RegisterDraftingVariables(vars);
    RegisterSelectionAndCommandVariables(vars);
    RegisterDisplayAndUcsVariables(vars);
    RegisterDimensionVariables(vars);
}

int32_t RoundToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    return int32_t(std::clamp(rounded, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

int32_t RoundClamped(double value, int32_t low, int32_t high)
{
    return std::clamp(RoundToInt32(value), low, high);
}

namespace {

// A drawing-scope numeric variable: the reader and writer get the bound
// drawing's variables; the writer runs only with a drawing bound.
void AddDrawingNumeric(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t kind,
                       double low, double high, double fallback,
                       std::function<double(const TCADDrawingVars&)> read,
                       std::function<void(TCADDrawingVars&, double)> write, bool repaint)
{
    vars.AddNumeric(
        name, description, kind, SysVarScopeDrawing, low, high,
        [read, fallback](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? read(*drawing) : fallback;
        },
        [write, repaint](TCADSystemVars& table, double value) {
            TCADDrawingVars* drawing = table.Drawing();
            if (!drawing)
                return;
            write(*drawing, value);
            if (repaint)
                table.Repaint();
        });
}

} // namespace

void AddDrawingInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                   int32_t high, double fallback, int32_t TDrawingVarValues::*field, bool clamp, bool repaint)
{
    AddDrawingNumeric(
        vars, name, description, svkInteger, low, high, fallback,
        [field](const TCADDrawingVars& drawing) { return double(drawing.*field); },
        [field, clamp, low, high](TCADDrawingVars& drawing, double value) {
            drawing.*field = clamp ? RoundClamped(value, low, high) : RoundToInt32(value);
        },
        repaint);
}

void AddDrawingReal(TCADSystemVars& vars, const std::string& name, const std::string& description, double low,
                    double high, double fallback, double TDrawingVarValues::*field)
{
    AddDrawingNumeric(
        vars, name, description, svkReal, low, high, fallback,
        [field](const TCADDrawingVars& drawing) { return drawing.*field; },
        [field](TCADDrawingVars& drawing, double value) { drawing.*field = value; }, false);
}

void AddDrawingSwitch(TCADSystemVars& vars, const std::string& name, const std::string& description,
                      bool TDrawingVarValues::*field, bool halfOn, bool repaint)
{
    AddDrawingNumeric(
        vars, name, description, svkInteger, 0, 1, 0,
        [field](const TCADDrawingVars& drawing) { return drawing.*field ? 1.0 : 0.0; },
        [field, halfOn](TCADDrawingVars& drawing, double value) {
            drawing.*field = halfOn ? value >= 0.5 : RoundToInt32(value) != 0;
        },
        repaint);
}

void AddDrawingIntProperty(TCADSystemVars& vars, const std::string& name, const std::string& description,
                           int32_t low, int32_t high, double fallback, int32_t (TCADDrawingVars::*get)() const,
                           void (TCADDrawingVars::*set)(int32_t))
{
    AddDrawingNumeric(
        vars, name, description, svkInteger, low, high, fallback,
        [get](const TCADDrawingVars& drawing) { return double((drawing.*get)()); },
        [set](TCADDrawingVars& drawing, double value) { (drawing.*set)(RoundToInt32(value)); }, false);
}

void AddDrawingRealProperty(TCADSystemVars& vars, const std::string& name, const std::string& description,
                            double low, double high, double fallback, double (TCADDrawingVars::*get)() const,
                            void (TCADDrawingVars::*set)(double))
{
    AddDrawingNumeric(
        vars, name, description, svkReal, low, high, fallback,
        [get](const TCADDrawingVars& drawing) { return (drawing.*get)(); },
        [set](TCADDrawingVars& drawing, double value) { (drawing.*set)(value); }, false);
}

void AddDrawingTextProperty(TCADSystemVars& vars, const std::string& name, const std::string& description,
                            const std::string& fallback, const std::string& (TCADDrawingVars::*get)() const,
                            void (TCADDrawingVars::*set)(const std::string&))
{
    vars.AddString(
        name, description,
        [get, fallback](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? (drawing->*get)() : fallback;
        },
        [set](TCADSystemVars& table, const std::string& value) {
            if (TCADDrawingVars* drawing = table.Drawing())
                (drawing->*set)(value);
        });
}

void AddCanvasInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                  int32_t high, double fallback, int32_t TCADCanvas::*field, bool zeroOrOne)
{
    vars.AddNumeric(
        name, description, svkInteger, SysVarScopeDrawing, low, high,
        [field, fallback](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            return canvas ? double(canvas->*field) : fallback;
        },
        [field, zeroOrOne](TCADSystemVars& table, double value) {
            if (TCADCanvas* canvas = table.Canvas())
                canvas->*field = zeroOrOne ? int32_t(RoundToInt32(value) != 0) : RoundToInt32(value);
        });
}

void ChangeDraftingSettings(const TCADSystemVars& vars, const std::function<void(TDraftingSettings&)>& change)
{
    TCADDrawingVars* drawing = vars.Drawing();
    if (!drawing)
        return;
    TDraftingSettings settings = drawing->GetDraftingSettings();
    change(settings);
    drawing->SetDraftingSettings(settings);
}

void AddDraftingInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                    int32_t high, int32_t TDraftingSettings::*field)
{
    AddDrawingNumeric(
        vars, name, description, svkInteger, low, high, 0,
        [field](const TCADDrawingVars& drawing) { return double(drawing.GetDraftingSettings().*field); },
        [field](TCADDrawingVars& drawing, double value) {
            TDraftingSettings settings = drawing.GetDraftingSettings();
            settings.*field = RoundToInt32(value);
            drawing.SetDraftingSettings(settings);
        },
        false);
}

void AddDraftingReal(TCADSystemVars& vars, const std::string& name, const std::string& description, double low,
                     double high, double TDraftingSettings::*field)
{
    AddDrawingNumeric(
        vars, name, description, svkReal, low, high, 0,
        [field](const TCADDrawingVars& drawing) { return drawing.GetDraftingSettings().*field; },
        [field](TCADDrawingVars& drawing, double value) {
            TDraftingSettings settings = drawing.GetDraftingSettings();
            settings.*field = value;
            drawing.SetDraftingSettings(settings);
        },
        false);
}

void AddStoredInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                  int32_t high, int32_t TSysVarStoredSettings::*field, bool clamp)
{
    vars.AddNumeric(
        name, description, svkInteger, SysVarScopeApplication, low, high,
        [field](const TCADSystemVars& table) { return double(table.Stored.*field); },
        [field, clamp, low, high](TCADSystemVars& table, double value) {
            table.Stored.*field = clamp ? RoundClamped(value, low, high) : RoundToInt32(value);
        });
}

void AddGlobalInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                  int32_t high, int32_t& target, bool clamp)
{
    vars.AddNumeric(
        name, description, svkInteger, SysVarScopeApplication, low, high,
        [&target](const TCADSystemVars&) { return double(target); },
        [&target, clamp, low, high](TCADSystemVars&, double value) {
            target = clamp ? RoundClamped(value, low, high) : RoundToInt32(value);
        });
}

void AddGlobalSwitch(TCADSystemVars& vars, const std::string& name, const std::string& description, bool& target)
{
    vars.AddNumeric(
        name, description, svkInteger, SysVarScopeApplication, 0, 1,
        [&target](const TCADSystemVars&) { return target ? 1.0 : 0.0; },
        [&target](TCADSystemVars&, double value) { target = RoundToInt32(value) != 0; });
}

} // namespace ordax
