// System variables FILLMODE to UCSSELECTMODE: fill and regeneration, the
// modes of text, array and block commands, display of frames and fields,
// elevation, the insertion base, and the UCS.

#include "commands/framework/USysVarRegistration.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADNavigationSettings.h"
#include "commands/framework/UArraySettings.h"
#include "entities/basic/UAttDefModes.h"

#include "core/model/UUnitFormat.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UCADUcs.h"

#include <fmt/format.h>

#include <array>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

constexpr double Big = 1e9;
constexpr int32_t UcsIconShownBit = 1;
constexpr int32_t UcsIconAtOriginBit = 2;
constexpr std::array<int32_t, 9> UcsAxisAngles{5, 10, 15, 18, 22, 30, 45, 90, 180};
constexpr double IntegerTolerance = 1e-9;

const char* const InsBaseMessage = "Requires a point X,Y or X,Y,Z.";
const char* const SnapBaseMessage = "Requires a point X,Y.";

// A 0/1 value: on for a rounded value other than 0.
int32_t OneIfNonZero(double value)
{
    return RoundToInt32(value) != 0 ? 1 : 0;
}

// "X,Y" or "X,Y,Z", each part a number; Z is 0 when left out.
bool ReadInsBase(std::string_view text, TPoint3D& point)
{
    std::vector<double> parts;
    std::string_view rest = TrimBlanks(text);
    while (parts.size() < 4) {
        const size_t comma = rest.find(',');
        double value = 0;
        if (!TryReadNumber(TrimBlanks(rest.substr(0, comma)), value))
            return false;
        parts.push_back(value);
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    point = TPoint3D{parts[0], parts[1], parts.size() == 3 ? parts[2] : 0.0};
    return true;
}

// "X,Y" split at its first comma, both sides read as numbers.
bool ReadSnapBase(std::string_view text, double& x, double& y)
{
    const size_t comma = text.find(',');
    return comma != std::string_view::npos && TryReadNumber(TrimBlanks(text.substr(0, comma)), x) &&
           TryReadNumber(TrimBlanks(text.substr(comma + 1)), y);
}

bool IsUcsAxisAngle(double value)
{
    const double nearest = std::nearbyint(value);
    return std::fabs(value - nearest) <= IntegerTolerance &&
           std::find(UcsAxisAngles.begin(), UcsAxisAngles.end(), RoundToInt32(nearest)) != UcsAxisAngles.end();
}

// FILLMODE and REGENMODE keep a copy in the table, used while no drawing is
// bound; FILLMODE's is also what new drawings start with.
void AddFillAndRegeneration(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "FILLMODE", "Fill solids, wide polylines and hatches (0=off, 1=on)", svkInteger, SysVarScopeDrawing, 0, 1,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return double(drawing ? drawing->FillMode : table.Stored.FillMode);
        },
        [](TCADSystemVars& table, double value) {
            table.Stored.FillMode = OneIfNonZero(value);
            DefaultFillMode = table.Stored.FillMode;
            if (TCADDrawingVars* drawing = table.Drawing()) {
                drawing->FillMode = table.Stored.FillMode;
                table.Repaint();
            }
        });
    vars.LastDef().NeedsDrawing = false;
    AddGlobalSwitch(vars, "TEXTFILL", "TrueType text when plotting and exporting (0=outlines, 1=filled)", TextFill);
    AddGlobalInt(vars, "DRAGMODE", "Dragged objects shown (0=no, 1=after \"drag\" is typed, 2=auto)", 0, 2,
                 DragMode, true);
    vars.AddNumeric(
        "REGENMODE", "Automatic regeneration (0=queued for REGEN, 1=automatic; REGENAUTO)", svkInteger,
        SysVarScopeDrawing, 0, 1,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return double(drawing ? drawing->RegenMode : table.Stored.RegenMode);
        },
        [](TCADSystemVars& table, double value) {
            table.Stored.RegenMode = OneIfNonZero(value);
            TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return;
            canvas->DrawingVars->RegenMode = table.Stored.RegenMode;
            if (table.Stored.RegenMode == 1 && canvas->DrawingVars->RegenQueued)
                canvas->Regen();
        });
    vars.LastDef().NeedsDrawing = false;
}

void AddTextAndBlockModes(TCADSystemVars& vars)
{
    using S = TSysVarStoredSettings;
    AddStoredInt(vars, "TEXTALIGNMODE",
                 "TEXTALIGN alignment (0 TL,1 TC,2 TR,3 ML,4 MC,5 MR,6 BL,7 BC,8 BR,9 Left,10 Center,11 Right)", 0,
                 11, &S::TextAlignMode, true);
    AddStoredInt(vars, "TEXTALIGNSPACING",
                 "TEXTALIGN spacing (0=distribute, 1=set spacing, 2=current vertical, 3=current horizontal)", 0, 3,
                 &S::TextAlignSpacing, true);
    AddStoredInt(vars, "SELECTSIMILARMODE",
                 "SELECTSIMILAR matches (1 color, 2 layer, 4 linetype, 8 ltscale, 16 lineweight, 32 plot style, 64 "
                 "object style, 128 name)",
                 0, 255, &S::SelectSimilarMode, true);
    AddStoredInt(vars, "SETBYLAYERMODE",
                 "SETBYLAYER changes (1 color, 2 linetype, 4 lineweight, 8 material, 16 plot style, 32 ByBlock too, "
                 "64 blocks too, 128 transparency)",
                 0, 255, &S::SetByLayerMode, true);
    AddGlobalInt(vars, "ATTREQ", "INSERT asks for attribute values (0=defaults, 1=ask)", 0, 1,
                 AttributeRequestSetting(false), true);
    AddGlobalSwitch(vars, "ARRAYASSOCIATIVITY",
                    "ARRAYRECT/POLAR/PATH make associative arrays by default (1) or copies (0)", ArrayAssociativity);
    vars.AddNumeric(
        "ARRAYTYPE", "ARRAY's default type (0=rectangular, 1=path, 2=polar)", svkInteger, SysVarScopeApplication, 0, 2,
        [](const TCADSystemVars&) {
            return ArrayDefaultMode == amPath ? 1.0 : ArrayDefaultMode == amPolar ? 2.0 : 0.0;
        },
        [](TCADSystemVars&, double value) {
            const int32_t type = RoundToInt32(value);
            ArrayDefaultMode = type == 1 ? amPath : type == 2 ? amPolar : amRect;
        });
    vars.AddNumeric(
        "ARRAYEDITSTATE", "An array's source is being edited (1; read only)", svkInteger, SysVarScopeApplication, 0, 1,
        [](const TCADSystemVars&) { return double(ArrayEditState); }, nullptr);
    AddGlobalInt(vars, "ATTDIA", "INSERT asks for attribute values in a dialog (0=prompts, 1=dialog)", 0, 1,
                 AttributeRequestSetting(true), true);
    AddGlobalInt(vars, "AFLAGS",
                 "ATTDEF modes (1 invisible, 2 constant, 4 verify, 8 preset, 16 lock position, 32 multiple lines)", 0,
                 63, AFlags, true);
}

void AddDisplayModes(TCADSystemVars& vars)
{
    using DV = TDrawingVarValues;
    AddDrawingInt(vars, "ATTMODE", "Attribute display (0=off, 1=normal, 2=all on)", 0, 2, 1, &DV::AttMode, true, true);
    AddDrawingInt(vars, "XCLIPFRAME",
                  "Clip frame of clipped blocks (0=hidden, 1=shown and plotted, 2=shown, not plotted)",
                  0, 2, 2, &DV::XClipFrame, true, true);
    AddDrawingInt(vars, "IMAGEFRAME", "Image frames (0=hidden, 1=shown and plotted, 2=shown, not plotted)", 0, 2, 1,
                  &DV::ImageFrame, true, true);
    vars.AddNumeric(
        "MIRRTEXT", "MIRROR reflects text (0=keeps it readable, 1=mirrors it)", svkInteger, SysVarScopeDrawing, 0, 1,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? double(drawing->MirrText) : 0.0;
        },
        [](TCADSystemVars& table, double value) {
            if (TCADDrawingVars* drawing = table.Drawing())
                drawing->MirrText = OneIfNonZero(value);
        });
}

void AddReferenceEditing(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "XFADECTL", "Fading of the objects outside the REFEDIT working set (0-90)", svkInteger,
        SysVarScopeApplication, 0, 90, [](const TCADSystemVars& table) { return double(table.Stored.XFadeCtl); },
        [](TCADSystemVars& table, double value) {
            table.Stored.XFadeCtl = RoundClamped(value, 0, 90);
            TCADCanvas* canvas = table.Canvas();
            if (canvas && !canvas->RefEditName.empty()) {
                canvas->RefEditFade = table.Stored.XFadeCtl;
                table.Repaint();
            }
        });
    vars.AddString(
        "REFEDITNAME", "Name of the reference being edited in place (read only)",
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            return canvas ? canvas->RefEditName : std::string();
        },
        nullptr);
}

void AddNewObjectValues(TCADSystemVars& vars)
{
    using DV = TDrawingVarValues;
    AddDrawingInt(vars, "QTEXTMODE", "Quick text: text shown as its box (0=off, 1=on)", 0, 1, 0, &DV::QTextMode, true);
    AddDrawingReal(vars, "ELEVATION", "Elevation of new objects (ELEV)", -Big, Big, 0, &DV::Elevation);
    AddDrawingReal(vars, "THICKNESS", "Thickness (extrusion along Z) of new 2D objects (ELEV)", -Big, Big, 0,
                   &DV::Thickness);
    vars.AddNumeric(
        "TRACEWID", "Width of the next TRACE (TRACE)", svkReal, SysVarScopeDrawing, 0, Big,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? drawing->TraceWid : 0.05;
        },
        [](TCADSystemVars& table, double value) {
            if (TCADDrawingVars* drawing = table.Drawing())
                drawing->TraceWid = std::max(value, 0.0);
        });
    vars.AddString(
        "INSBASE", "Insertion base point X,Y,Z of this drawing as a block ($INSBASE; BASE)",
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            const TPoint3D p = drawing ? drawing->InsBase : TPoint3D{};
            return FormatTrimmedDecimals(p.x, 8) + "," + FormatTrimmedDecimals(p.y, 8) + "," +
                   FormatTrimmedDecimals(p.z, 8);
        },
        [](TCADSystemVars& table, const std::string& text) {
            TCADDrawingVars* drawing = table.Drawing();
            TPoint3D point;
            if (drawing && ReadInsBase(text, point))
                drawing->InsBase = point;
        });
    vars.LastDef().CheckText = [](const TCADSystemVars&, const std::string& text, std::string& message) {
        TPoint3D point;
        if (ReadInsBase(text, point))
            return true;
        message = InsBaseMessage;
        return false;
    };
}

void AddFileAndFieldSettings(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "FILEDIA", "File dialogs (0=file names typed at the command line, 1=dialogs)", svkInteger,
        SysVarScopeApplication, 0, 1, [](const TCADSystemVars&) { return double(FileDia); },
        [](TCADSystemVars&, double value) { FileDia = RoundToInt32(value) > 0 ? 1 : 0; });
    AddGlobalInt(vars, "DELOBJ", "Delete the objects a new object is made from (0=keep, other values=delete)", -3, 3,
                 DelObj, true);
    AddDrawingInt(vars, "FIELDEVAL",
                  "Fields updated on: sum of 1 open, 2 save, 4 plot, 8 eTransmit (no such command), 16 regen "
                  "(UPDATEFIELD always)",
                  0, 31, 31, &TDrawingVarValues::FieldEval, true);
    vars.AddNumeric(
        "FIELDDISPLAY", "Fields shown on a gray background (0=no, 1=yes)", svkInteger, SysVarScopeApplication, 0, 1,
        [](const TCADSystemVars&) { return FieldDisplayEnabled ? 1.0 : 0.0; },
        [](TCADSystemVars& table, double value) {
            FieldDisplayEnabled = RoundToInt32(value) > 0;
            table.Repaint();
        });
}

// The current UCS of the bound canvas; the world frame without one.
TUcsFrame CurrentUcs(const TCADSystemVars& table)
{
    const TCADCanvas* canvas = table.Canvas();
    return canvas ? canvas->GetCurrentUcs() : TUcsFrame{};
}

void AddUcsQueries(TCADSystemVars& vars)
{
    vars.AddSpecial("UCSORG", "Origin of the current UCS (WCS, read only)",
                    [](const TCADSystemVars& table) { return CurrentUcs(table).Origin; });
    vars.AddSpecial("UCSXDIR", "X direction of the current UCS (WCS, read only)",
                    [](const TCADSystemVars& table) { return CurrentUcs(table).XAxis; });
    vars.AddSpecial("UCSYDIR", "Y direction of the current UCS (WCS, read only)",
                    [](const TCADSystemVars& table) { return CurrentUcs(table).YAxis; });
    vars.AddString("UCSNAME", "Name of the current UCS (\"\" when unnamed; read only)",
                   [](const TCADSystemVars& table) { return CurrentUcs(table).Name; }, nullptr);
    vars.AddNumeric(
        "WORLDUCS", "The UCS is the WCS (1) or not (0; read only)", svkInteger, SysVarScopeDrawing, 0, 1,
        [](const TCADSystemVars& table) { return IsWorldUcsFrame(CurrentUcs(table)) ? 1.0 : 0.0; }, nullptr);
}

void AddUcsSettings(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "UCSAXISANG", "Default angle of UCS X/Y/Z (5, 10, 15, 18, 22, 30, 45, 90, 180)", svkInteger,
        SysVarScopeApplication, 5, 180, [](const TCADSystemVars& table) { return double(table.Stored.UcsAxisAng); },
        [](TCADSystemVars& table, double value) {
            if (IsUcsAxisAngle(value))
                table.Stored.UcsAxisAng = RoundToInt32(value);
        });
    vars.LastDef().CheckNumber = [](const TCADSystemVars&, double value, std::string& message) {
        if (IsUcsAxisAngle(value))
            return true;
        message = "Requires 5, 10, 15, 18, 22, 30, 45, 90 or 180.";
        return false;
    };
    AddCanvasInt(vars, "UCSFOLLOW", "A UCS change shows the plan view (0=no, 1=yes)", 0, 1, 0,
                 &TCADCanvas::UcsFollow, true);
    AddCanvasInt(vars, "UCSVP", "The viewport keeps its own UCS (0=follows, 1=its own; stored: one UCS per space)",
                 0, 1, 1, &TCADCanvas::UcsPerViewport, true);
    vars.AddString(
        "UCSBASE", "Base UCS of the orthographic UCSs",
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            return canvas ? canvas->UcsBaseName : std::string();
        },
        [](TCADSystemVars& table, const std::string& text) {
            if (TCADCanvas* canvas = table.Canvas())
                canvas->UcsBaseName = text;
        });
    vars.AddNumeric(
        "UCSICON", "UCS icon (1=on, 2=at the UCS origin)", svkInteger, SysVarScopeDrawing, 0, 3,
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return 3.0;
            return double((canvas->UCSIconVisible() ? UcsIconShownBit : 0) |
                          (canvas->UCSIconAtOrigin() ? UcsIconAtOriginBit : 0));
        },
        [](TCADSystemVars& table, double value) {
            TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return;
            const int32_t bits = RoundToInt32(value) & (UcsIconShownBit | UcsIconAtOriginBit);
            const bool shown = bits & UcsIconShownBit;
            const bool atOrigin = bits & UcsIconAtOriginBit;
            if (shown == canvas->UCSIconVisible() && atOrigin == canvas->UCSIconAtOrigin())
                return;
            canvas->SetUCSIconVisible(shown);
            canvas->SetUCSIconAtOrigin(atOrigin);
            table.Repaint();
        });
    AddGlobalSwitch(vars, "UCSORTHO", "An orthographic view (Top, Front ...) sets the matching UCS (0=no, 1=yes)",
                    UcsOrthoFlag);
    AddGlobalSwitch(vars, "UCSVIEW", "A named view is saved with the current UCS (0=no, 1=yes)", UcsViewFlag);
}

void AddSnapFrame(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "SNAPANG", "Snap and grid rotation relative to the UCS (degrees)", svkReal, SysVarScopeDrawing, -360, 360,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? drawing->GetDraftingSettings().snapAng * 180.0 / std::numbers::pi : 0.0;
        },
        [](TCADSystemVars& table, double value) {
            if (!table.Drawing())
                return;
            ChangeDraftingSettings(
                table, [value](TDraftingSettings& settings) { settings.snapAng = value * std::numbers::pi / 180.0; });
            table.Repaint();
        });
    vars.AddString(
        "SNAPBASE", "Snap and grid origin in the UCS (x,y)",
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            if (!drawing)
                return std::string("0,0");
            const TDraftingSettings settings = drawing->GetDraftingSettings();
            return fmt::format("{:.4f},{:.4f}", settings.snapBaseX, settings.snapBaseY);
        },
        [](TCADSystemVars& table, const std::string& text) {
            double x = 0, y = 0;
            if (!table.Drawing() || !ReadSnapBase(text, x, y))
                return;
            ChangeDraftingSettings(table, [x, y](TDraftingSettings& settings) {
                settings.snapBaseX = x;
                settings.snapBaseY = y;
            });
            table.Repaint();
        });
    vars.LastDef().CheckText = [](const TCADSystemVars&, const std::string& text, std::string& message) {
        double x = 0, y = 0;
        if (ReadSnapBase(text, x, y))
            return true;
        message = SnapBaseMessage;
        return false;
    };
}

} // namespace

void RegisterDisplayAndUcsVariables(TCADSystemVars& vars)
{
    AddFillAndRegeneration(vars);
    AddTextAndBlockModes(vars);
    AddDisplayModes(vars);
    AddReferenceEditing(vars);
    AddNewObjectValues(vars);
    AddFileAndFieldSettings(vars);
    AddUcsQueries(vars);
    AddUcsSettings(vars);
    AddSnapFrame(vars);
    vars.AddNumeric(
        "UCSSELECTMODE", "The UCS icon can be selected and has grips (0=no, 1=yes)", svkInteger,
        SysVarScopeApplication, 0, 1, [](const TCADSystemVars&) { return double(UcsSelectMode); },
        [](TCADSystemVars&, double value) { UcsSelectMode = OneIfNonZero(value); });
}

} // namespace ordax
