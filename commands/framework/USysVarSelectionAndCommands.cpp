// System variables PICKADD to LOGFILEPATH: selection and grip preferences,
// wheel navigation, the modes of the editing commands, the default hatch and
// the command log.

#include "commands/framework/USysVarRegistration.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADNavigationSettings.h"
#include "commands/framework/UCommandLogSettings.h"
#include "commands/framework/ULastHatchSettings.h"

#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

namespace ordax {

namespace {

constexpr double Big = 1e9;

using TCanvasPush = void (*)(TCADCanvas& canvas, int32_t value);

// A selection or grip preference: kept by the table, and given to the bound
// canvas too (BindCanvas gives all of them to each newly bound canvas).
void AddSelectionSetting(TCADSystemVars& vars, const std::string& name, const std::string& description,
                         int32_t low, int32_t high, int32_t TSysVarStoredSettings::*field, TCanvasPush push,
                         bool repaint = false)
{
    vars.AddNumeric(
        name, description, svkInteger, SysVarScopeApplication, low, high,
        [field](const TCADSystemVars& table) { return double(table.Stored.*field); },
        [field, push, repaint](TCADSystemVars& table, double value) {
            table.Stored.*field = RoundToInt32(value);
            TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return;
            push(*canvas, table.Stored.*field);
            if (repaint)
                table.Repaint();
        });
}

void AddSelectionVariables(TCADSystemVars& vars)
{
    using S = TSysVarStoredSettings;
    AddSelectionSetting(vars, "PICKADD",
                        "Selection mode (0=replace, 1=add, 2=add and SELECT keeps it, 3=replace, Shift on nothing "
                        "keeps)",
                        0, 3, &S::PickAdd, [](TCADCanvas& c, int32_t v) { c.SetPickAdd(v); });
    AddSelectionSetting(vars, "PICKBOX", "Pick reach in pixels (Ordax default 10)", 0, 50, &S::PickBox,
                        [](TCADCanvas& c, int32_t v) { c.PickBox = v; });
    AddGlobalInt(vars, "PICKSTYLE", "Group selection: 0=off, 1=groups, 2=associative hatch, 3=both", 0, 3, PickStyle,
                 false);
    AddSelectionSetting(vars, "PICKFIRST", "Noun-verb selection (0=commands ignore a preselection, 1=on)", 0, 1,
                        &S::PickFirst, [](TCADCanvas& c, int32_t v) { c.PickFirst = v; });
    AddSelectionSetting(vars, "SELECTIONPREVIEW", "Rollover highlight (bit 1 idle, bit 2 at select prompts)", 0, 3,
                        &S::SelectionPreview, [](TCADCanvas& c, int32_t v) { c.SelectionPreview = v; });
    AddSelectionSetting(vars, "PREVIEWFILTER",
                        "Rollover skips: 1 locked layers, 2 xrefs, 4 tables, 8 mtext, 16 hatches, 32 groups", 0, 63,
                        &S::PreviewFilter, [](TCADCanvas& c, int32_t v) { c.PreviewFilter = v; });
    AddSelectionSetting(vars, "SELECTIONPREVIEWLIMIT", "Most objects highlighted by a window or crossing preview", 0,
                        32767, &S::SelectionPreviewLimit,
                        [](TCADCanvas& c, int32_t v) { c.SelectionPreviewLimit = v; });
    AddSelectionSetting(vars, "SELECTIONAREA", "Window / crossing area is tinted (0 off, 1 on)", 0, 1,
                        &S::SelectionArea, [](TCADCanvas& c, int32_t v) { c.SelectionArea = v; });
    AddSelectionSetting(vars, "SELECTIONAREAOPACITY", "Opacity of the window / crossing tint (0-100)", 0, 100,
                        &S::SelectionAreaOpacity, [](TCADCanvas& c, int32_t v) { c.SelectionAreaOpacity = v; });
    AddDrawingInt(vars, "SORTENTS", "Draw-order sorting (bit 1: object selection)", 0, 127, 127,
                  &TDrawingVarValues::SortEnts);
    AddSelectionSetting(vars, "GRIPCOLOR", "Colour of unselected grips (ACI 1-255)", 1, 255, &S::GripColor,
                        [](TCADCanvas& c, int32_t v) { c.GripColor = v; }, true);
    AddSelectionSetting(vars, "GRIPHOT", "Colour of the selected grip (ACI 1-255)", 1, 255, &S::GripHot,
                        [](TCADCanvas& c, int32_t v) { c.GripHot = v; }, true);
    AddSelectionSetting(vars, "GRIPHOVER", "Fill of the grip under the cursor (ACI 1-255)", 1, 255, &S::GripHover,
                        [](TCADCanvas& c, int32_t v) { c.GripHover = v; }, true);
    AddSelectionSetting(vars, "GRIPCONTOUR", "Colour of the grip outline (ACI 1-255)", 1, 255, &S::GripContour,
                        [](TCADCanvas& c, int32_t v) { c.GripContour = v; }, true);
    AddSelectionSetting(vars, "PICKAUTO", "Implied windowing: 1 window on a miss, 4 lasso on a drag (bitcode)", 0, 7,
                        &S::PickAuto, [](TCADCanvas& c, int32_t v) { c.SetPickAuto(v); });
    AddSelectionSetting(vars, "PICKDRAG", "Selection window: 0 click-click, 1 drag (lasso), 2 both", 0, 2,
                        &S::PickDrag, [](TCADCanvas& c, int32_t v) { c.PickDrag = v; });
    // Every canvas reads the one shared value (kept in settings.json), so the
    // table keeps no copy of its own.
    vars.AddNumeric(
        "SELECTIONCYCLING", "Overlapping pick (0=off, 1=badge, 2=badge+list)", svkInteger, SysVarScopeApplication, -2,
        2, [](const TCADSystemVars&) { return double(DraftingPreferences.selectionCycling); },
        [](TCADSystemVars&, double value) {
            const int32_t cycling = RoundClamped(value, -2, 2);
            if (cycling == DraftingPreferences.selectionCycling)
                return;
            DraftingPreferences.selectionCycling = cycling;
            NotifyDraftingPreferencesChanged();
        });
}

void AddNavigationVariables(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "ZOOMFACTOR", "Mouse-wheel zoom speed (3-100)", svkInteger, SysVarScopeApplication, 3, 100,
        [](const TCADSystemVars&) { return double(GetZoomFactor()); },
        [](TCADSystemVars&, double value) { SetZoomFactor(RoundClamped(value, 3, 100)); });
    vars.AddNumeric(
        "ZOOMWHEEL", "Wheel direction (0=forward zooms in, 1=forward zooms out)", svkInteger, SysVarScopeApplication,
        0, 1, [](const TCADSystemVars&) { return double(GetZoomWheel()); },
        [](TCADSystemVars&, double value) { SetZoomWheel(RoundClamped(value, 0, 1)); });
    vars.AddNumeric(
        "MBUTTONPAN", "Wheel button (1=drag pans, double-click zooms extents; 0=neither)", svkInteger,
        SysVarScopeApplication, 0, 1, [](const TCADSystemVars&) { return double(GetMButtonPan()); },
        [](TCADSystemVars&, double value) { SetMButtonPan(RoundToInt32(value) != 0 ? 1 : 0); });
}

// HPNAME, HPSCALE and HPANG: the program's default hatch, copied into the
// bound drawing's own hatch defaults.
void AddHatchDefaults(TCADSystemVars& vars)
{
    vars.AddString(
        "HPNAME", "Default hatch pattern name", [](const TCADSystemVars&) { return LastHatchSettings.PatternName; },
        [](TCADSystemVars& table, const std::string& text) {
            const std::string name = UpperCaseAscii(TrimBlanks(text));
            if (name.empty())
                return;
            LastHatchSettings.PatternName = name;
            if (TCADDrawingVars* drawing = table.Drawing())
                drawing->HPName = name;
        });
    vars.LastDef().NeedsDrawing = false;
    vars.AddNumeric(
        "HPSCALE", "Default hatch pattern scale", svkReal, SysVarScopeApplication, 1e-9, Big,
        [](const TCADSystemVars&) { return LastHatchSettings.Scale; },
        [](TCADSystemVars& table, double value) {
            LastHatchSettings.Scale = value;
            if (TCADDrawingVars* drawing = table.Drawing())
                drawing->HPScale = value;
        });
    vars.AddNumeric(
        "HPANG", "Default hatch pattern angle (degrees)", svkReal, SysVarScopeApplication, -360, 360,
        [](const TCADSystemVars&) { return LastHatchSettings.Angle; },
        [](TCADSystemVars& table, double value) {
            LastHatchSettings.Angle = value;
            if (TCADDrawingVars* drawing = table.Drawing())
                drawing->HPAng = value;
        });
}

void AddCommandModes(TCADSystemVars& vars)
{
    using S = TSysVarStoredSettings;
    AddStoredInt(vars, "POLYSIDES", "Default polygon sides", 3, 1024, &S::PolySides, false);
    vars.AddNumeric(
        "OFFSETDIST", "Default offset distance (negative = Through)", svkReal, SysVarScopeApplication, -Big, Big,
        [](const TCADSystemVars& table) { return table.Stored.OffsetDist; },
        [](TCADSystemVars& table, double value) { table.Stored.OffsetDist = value; });
    AddHatchDefaults(vars);
    AddStoredInt(vars, "TRIMMODE", "FILLET/CHAMFER trim the edges (0=no, 1=yes)", 0, 1, &S::TrimMode, true);
    AddStoredInt(vars, "TRIMEXTENDMODE", "TRIM/EXTEND mode (0=Standard, 1=Quick)", 0, 1, &S::TrimExtendMode, true);
    AddStoredInt(vars, "PROJMODE", "TRIM/EXTEND projection (0=none, 1=UCS, 2=view)", 0, 2, &S::ProjMode, true);
    AddStoredInt(vars, "EDGEMODE", "TRIM/EXTEND edges (0=as selected, 1=extended)", 0, 1, &S::EdgeMode, true);
    AddStoredInt(vars, "OFFSETERASE", "OFFSET erases the source (0=no, 1=yes)", 0, 1, &S::OffsetErase, true);
    AddStoredInt(vars, "COPYMODE", "COPY repeats (0=multiple, 1=single)", 0, 1, &S::CopyMode, true);
    AddStoredInt(vars, "CHAMMODE", "CHAMFER input (0=two distances, 1=length and angle)", 0, 1, &S::ChamMode, true);
}

void AddCommandLog(TCADSystemVars& vars)
{
    AddGlobalInt(vars, "LOGFILEMODE", "Command history log file (0=off, 1=on)", 0, 1, CommandLogEnabled, false);
    vars.AddString(
        "LOGFILEPATH", "Folder of the command history log file",
        [](const TCADSystemVars&) { return EffectiveCommandLogFolder(); },
        [](TCADSystemVars&, const std::string& text) { CommandLogFolder = std::string(TrimBlanks(text)); });
    vars.LastDef().Scope = SysVarScopeApplication;
    vars.LastDef().NeedsDrawing = false;
}

} // namespace

void RegisterSelectionAndCommandVariables(TCADSystemVars& vars)
{
    AddSelectionVariables(vars);
    AddStoredInt(vars, "AUDITCTL", "AUDIT writes an ADT report file (0=no, 1=yes)", 0, 1,
                 &TSysVarStoredSettings::AuditCtl, false);
    AddNavigationVariables(vars);
    AddCommandModes(vars);
    AddCommandLog(vars);
}

} // namespace ordax
