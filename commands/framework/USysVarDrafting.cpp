// System variables GRIDMODE to QPLOCATION: grid, snap, polar tracking,
// object snap and dynamic input of the bound drawing and its canvas.

#include "commands/framework/USysVarRegistration.h"

#include "canvas/UCADCanvas.h"

#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include <numbers>
#include <vector>

namespace ordax {

namespace {

constexpr double Big = 1e9;
constexpr int32_t PolarTrackingBit = 8;  // of AUTOSNAP
constexpr int32_t DottedModelGridBit = 1; // of GRIDSTYLE
constexpr int32_t OsmodeWithoutDrawing = 4133;

const char* const SpacingMessage = "Requires a spacing X or X,Y with both values greater than 0.";

// "X" or "X,Y" with both values above 0; a single number gives both.
bool ReadSpacing(std::string_view text, double& x, double& y)
{
    return ParseXY(text, x, y) && x > 0 && y > 0;
}

bool CheckSpacing(const TCADSystemVars&, const std::string& text, std::string& message)
{
    double x = 0, y = 0;
    if (ReadSpacing(text, x, y))
        return true;
    message = SpacingMessage;
    return false;
}

// The angles of a POLARADDANG text, typed in the drawing's angle units and
// separated by ";", as degrees; `unreadable` names the first part that is no
// angle (empty parts are skipped).
std::vector<std::string> ReadPolarAngles(std::string_view text, int32_t angleUnits, std::string& unreadable)
{
    std::vector<std::string> degrees;
    unreadable.clear();
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        std::string part(TrimBlanks(text.substr(start, end - start)));
        start = end + 1;
        if (part.empty())
            continue;
        std::replace(part.begin(), part.end(), ',', '.');
        double radians = 0;
        if (TryParseAngle(part, angleUnits, 0, radians))
            degrees.push_back(FormatTrimmedDecimals(radians * 180.0 / std::numbers::pi, 10));
        else if (unreadable.empty())
            unreadable = part;
    }
    return degrees;
}

void AddGridVariables(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "GRIDMODE", "Grid display (0=off, 1=on)", svkInteger, SysVarScopeDrawing, 0, 1,
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            return canvas && canvas->GridVisible() ? 1.0 : 0.0;
        },
        [](TCADSystemVars& table, double value) {
            if (TCADCanvas* canvas = table.Canvas())
                canvas->SetGridVisible(RoundToInt32(value) != 0);
        });
    vars.AddString(
        "GRIDUNIT", "Grid spacing X,Y",
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return FormatXY(10, 10);
            return FormatXY(canvas->GridSize(), canvas->DrawingVars->GetDraftingSettings().gridUnitY);
        },
        [](TCADSystemVars& table, const std::string& text) {
            TCADCanvas* canvas = table.Canvas();
            double x = 0, y = 0;
            if (!canvas || !ReadSpacing(text, x, y))
                return;
            canvas->SetGridSize(x);
            ChangeDraftingSettings(table, [y](TDraftingSettings& settings) { settings.gridUnitY = y; });
        });
    vars.LastDef().CheckText = CheckSpacing;
    vars.AddNumeric(
        "GRIDMAJOR", "Major grid line every N lines", svkInteger, SysVarScopeDrawing, 1, 100,
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            return canvas ? double(canvas->GridMajor()) : 5.0;
        },
        [](TCADSystemVars& table, double value) {
            if (TCADCanvas* canvas = table.Canvas())
                canvas->SetGridMajor(RoundToInt32(value));
        });
    vars.AddNumeric(
        "GRIDSTYLE", "Dotted grid in (1=model, 2=block editor, 4=layouts)", svkInteger, SysVarScopeDrawing, 0, 7,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? double(drawing->GetDraftingSettings().gridStyleBits) : 0.0;
        },
        [](TCADSystemVars& table, double value) {
            TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return;
            const int32_t bits = RoundToInt32(value);
            ChangeDraftingSettings(table, [bits](TDraftingSettings& settings) { settings.gridStyleBits = bits; });
            if (bits & DottedModelGridBit)
                canvas->SetGridStyle(gsDots);
            else if (canvas->GridStyle() == gsDots)
                canvas->SetGridStyle(gsLines);
        });
}

void AddSnapVariables(TCADSystemVars& vars)
{
    vars.AddString(
        "SNAPUNIT", "Snap spacing X,Y",
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            if (!drawing)
                return FormatXY(10, 10);
            const TDraftingSettings settings = drawing->GetDraftingSettings();
            return FormatXY(settings.snapUnitX, settings.snapUnitY);
        },
        [](TCADSystemVars& table, const std::string& text) {
            double x = 0, y = 0;
            if (ReadSpacing(text, x, y))
                ChangeDraftingSettings(table, [x, y](TDraftingSettings& settings) {
                    settings.snapUnitX = x;
                    settings.snapUnitY = y;
                });
        });
    vars.LastDef().CheckText = CheckSpacing;
    AddDraftingInt(vars, "SNAPTYPE", "Snap type (0=grid, 1=PolarSnap)", 0, 1, &TDraftingSettings::snapType);
    AddDraftingInt(vars, "SNAPSTYL", "Snap style (0=rectangular, 1=isometric)", 0, 1, &TDraftingSettings::snapStyl);
    AddDraftingInt(vars, "SNAPISOPAIR", "Isometric plane (0=left, 1=top, 2=right)", 0, 2,
                   &TDraftingSettings::snapIsoPair);
    AddDraftingReal(vars, "POLARDIST", "PolarSnap distance (0=snap X spacing)", 0, Big, &TDraftingSettings::polarDist);
}

void AddPolarVariables(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "AUTOSNAP", "AutoSnap (1=marker, 2=tooltip, 4=magnet, 8=polar, 16=otrack, 32=track tips)", svkInteger,
        SysVarScopeDrawing, 0, 63,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? double(drawing->GetDraftingSettings().autoSnap) : 0.0;
        },
        [](TCADSystemVars& table, double value) {
            TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return;
            const int32_t bits = RoundToInt32(value);
            // Polar tracking and ortho exclude each other.
            if ((bits & PolarTrackingBit) && !(canvas->DrawingVars->GetDraftingSettings().autoSnap & PolarTrackingBit))
                canvas->SetOrthoMode(false);
            ChangeDraftingSettings(table, [bits](TDraftingSettings& settings) { settings.autoSnap = bits; });
        });
    vars.AddNumeric(
        "POLARANG", "Polar tracking increment angle (degrees)", svkReal, SysVarScopeDrawing, 0, 360,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? drawing->GetDraftingSettings().polarAng : 90.0;
        },
        [](TCADSystemVars& table, double value) {
            ChangeDraftingSettings(
                table, [value](TDraftingSettings& settings) { settings.polarAng = ValidPolarIncrement(value); });
        });
    AddDraftingInt(vars, "POLARMODE",
                   "Polar and otrack mode (1=relative, 2=otrack all angles, 4=additional angles, 8=Shift to acquire)",
                   0, 15, &TDraftingSettings::polarMode);
    vars.AddString(
        "POLARADDANG", "Additional polar angles, separated by ;",
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? FormatAngleListInUnits(drawing->GetDraftingSettings().polarAddAng, drawing->AUnits)
                           : std::string();
        },
        [](TCADSystemVars& table, const std::string& text) {
            const TCADDrawingVars* drawing = table.Drawing();
            if (!drawing)
                return;
            std::string unreadable;
            const std::vector<std::string> angles = ReadPolarAngles(text, drawing->AUnits, unreadable);
            const std::string stored = fmt::format("{}", fmt::join(angles, ";"));
            ChangeDraftingSettings(table, [&stored](TDraftingSettings& settings) { settings.polarAddAng = stored; });
        });
    vars.LastDef().CheckText = [](const TCADSystemVars& table, const std::string& text, std::string& message) {
        const TCADDrawingVars* drawing = table.Drawing();
        std::string unreadable;
        if (drawing)
            ReadPolarAngles(text, drawing->AUnits, unreadable);
        if (unreadable.empty())
            return true;
        message = fmt::format("\"{}\" is not an angle in the drawing's angle units.", unreadable);
        return false;
    };
}

void AddObjectSnapVariables(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "OSMODE", "Running object snaps (bitcode; 16384=suppressed)", svkInteger, SysVarScopeDrawing, 0, 32767,
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            return double(canvas ? OsnapModesToMask(canvas->OsnapTypes, canvas->OsnapEnabled) : OsmodeWithoutDrawing);
        },
        [](TCADSystemVars& table, double value) {
            TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return;
            int32_t extra = 0;
            OsnapMaskToModes(RoundToInt32(value), canvas->OsnapTypes, canvas->OsnapEnabled, extra);
            ChangeDraftingSettings(table, [](TDraftingSettings& settings) { settings.osModeExtra = 0; });
            table.Repaint();
        });
    AddDraftingInt(vars, "3DOSMODE", "Running 3D object snaps (bitcode; 1=suppressed)", 0, 32767,
                   &TDraftingSettings::os3DMode);
    AddCanvasInt(vars, "APERTURE", "Object snap target size, pixels", 1, 50, 10, &TCADCanvas::OsnapAperture, false);
}

void AddDynamicInputVariables(TCADSystemVars& vars)
{
    using DS = TDraftingSettings;
    AddDraftingInt(vars, "DYNMODE", "Dynamic Input (1=pointer, 2=dimension, 3=both; negative=off)", -3, 3,
                   &DS::dynMode);
    AddDraftingInt(vars, "DYNPROMPT", "Prompts in Dynamic Input tooltips (0/1)", 0, 1, &DS::dynPrompt);
    AddDraftingInt(vars, "DYNINFOTIPS", "Tips under the Dynamic Input prompt (0/1)", 0, 1, &DS::dynInfoTips);
    AddDraftingInt(vars, "DYNPICOORDS", "Pointer input coordinates (0=relative, 1=absolute)", 0, 1,
                   &DS::dynPiCoords);
    AddDraftingInt(vars, "DYNPIFORMAT", "Pointer input format (0=polar, 1=Cartesian)", 0, 1, &DS::dynPiFormat);
    AddDraftingInt(vars, "DYNPIVIS", "Pointer input shown (0=on typing, 1=at a point prompt, 2=always)", 0, 2,
                   &DS::dynPiVis);
    AddDraftingInt(vars, "DYNDIVIS",
                   "Dimension fields while grip stretching (0=length change, 1=and the result, 2=DYNDIGRIP)", 0, 2,
                   &DS::dynDiVis);
    AddDraftingInt(vars, "DYNDIGRIP",
                   "Fields for DYNDIVIS 2 (1 result, 2 length change, 4 angle, 8 angle change, 16 arc radius)", 0,
                   31, &DS::dynDiGrip);
    AddDraftingInt(vars, "DYNTOOLTIPS",
                   "Which tooltips take the appearance settings (0/1; stored: Ordax has no tooltip appearance "
                   "settings)",
                   0, 1, &DS::dynToolTips);
    AddDraftingInt(vars, "QPMODE", "Quick Properties (0=off, 1=all, 2=specified; negative=off)", -2, 2, &DS::qpMode);
    AddDraftingInt(vars, "QPLOCATION", "Quick Properties location (0=cursor, 1=static)", 0, 1, &DS::qpLocation);
}

} // namespace

void RegisterDraftingVariables(TCADSystemVars& vars)
{
    AddGridVariables(vars);
    AddDraftingInt(vars, "GRIDDISPLAY", "Grid behaviour (1=beyond limits, 2=adaptive, 4=subdivide, 8=follow DUCS)",
                   0, 15, &TDraftingSettings::gridDisplay);
    AddSnapVariables(vars);
    AddPolarVariables(vars);
    AddObjectSnapVariables(vars);
    AddDynamicInputVariables(vars);
}

} // namespace ordax
