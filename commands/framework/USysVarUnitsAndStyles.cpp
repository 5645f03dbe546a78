// System variables LUNITS to MSLTSCALE: units, linetype and lineweight of
// new objects, point display, annotation scale and legend style.

#include "commands/framework/USysVarRegistration.h"

#include "canvas/UAnnoScaleVarUndo.h"
#include "canvas/UCADCanvas.h"
#include "entities/annotation/UCADScaleList.h"
#include "core/model/UCADDimStyle.h"
#include "entities/legend/UCADLegendStyle.h"
#include "entities/paper/UCADLayout.h"

#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <fmt/format.h>

#include <algorithm>

namespace ordax {

namespace {

constexpr double Big = 1e9;
constexpr double SmallestScale = 0.0001;

// The canvas whose drawing holds the annotation scales: a layout canvas
// shares its master's.
const TCADCanvas* ScaleOwner(const TCADCanvas& canvas)
{
    return canvas.MasterCanvas ? canvas.MasterCanvas : &canvas;
}

void AddLinetypeScale(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "LTSCALE", "Global linetype scale", svkReal, SysVarScopeDrawing, SmallestScale, Big,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? drawing->LtScale() : 0.0;
        },
        [](TCADSystemVars& table, double value) {
            TCADDrawingVars* drawing = table.Drawing();
            if (!drawing)
                return;
            drawing->SetLtScale(value);
            // With automatic regeneration off the change waits for REGEN.
            if (drawing->RegenMode != 0)
                table.Repaint();
            else
                drawing->RegenQueued = true;
        });
}

void AddLineweightVariables(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "LWDEFAULT", "Default lineweight, 1/100 mm (snapped to a legal value)", svkInteger, SysVarScopeApplication, 0,
        211, [](const TCADSystemVars&) { return double(DefaultLineweight); },
        [](TCADSystemVars& table, double value) {
            DefaultLineweight = NearestStandardLineweight(std::max(RoundToInt32(value), 0));
            table.Repaint();
        });
    vars.AddNumeric(
        "CELWEIGHT", "Lineweight of new objects, 1/100 mm (-1=ByLayer, -2=ByBlock, -3=Default)", svkInteger,
        SysVarScopeDrawing, -3, 211,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? double(drawing->CurrentLineWidth()) : -1.0;
        },
        [](TCADSystemVars& table, double value) {
            if (TCADDrawingVars* drawing = table.Drawing())
                drawing->SetCurrentLineWidth(NearestStandardLineweight(RoundToInt32(value)));
        });
}

void AddCurrentLinetype(TCADSystemVars& vars)
{
    vars.AddString(
        "CELTYPE", "Linetype of new objects (ByLayer, ByBlock or a loaded linetype)",
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? drawing->CurrentLinetypeName() : std::string("ByLayer");
        },
        [](TCADSystemVars& table, const std::string& value) {
            if (TCADDrawingVars* drawing = table.Drawing())
                drawing->TrySetCurrentLinetype(value);
        });
    vars.LastDef().CheckText = [](const TCADSystemVars& table, const std::string& text, std::string& message) {
        const TCADDrawingVars* drawing = table.Drawing();
        const std::string_view name = TrimBlanks(text);
        if (!drawing || name.empty() || SameTextAscii(name, "ByLayer") || SameTextAscii(name, "ByBlock") ||
            drawing->FindLinetype(name))
            return true;
        message = fmt::format("Linetype {} not found. Use the LINETYPE command to load it.", name);
        return false;
    };
}

void AddPointDisplay(TCADSystemVars& vars)
{
    AddDrawingRealProperty(vars, "PDSIZE", "Point display size", -Big, Big, 0, &TCADDrawingVars::PointSize,
                           &TCADDrawingVars::SetPointSize);
    vars.AddNumeric(
        "PDMODE", "Point display mode (base 0-4 +32 circle +64 square +128 triangle)", svkInteger,
        SysVarScopeDrawing, 0, 132,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? double(PointStyleToPdMode(drawing->PointStyle())) : 0.0;
        },
        [](TCADSystemVars& table, double value) {
            if (TCADDrawingVars* drawing = table.Drawing())
                drawing->SetPointStyle(PdModeToPointStyle(RoundToInt32(value)));
        });
}

void AddAnnotationScale(TCADSystemVars& vars)
{
    vars.AddString(
        "CANNOSCALE", "Current annotation scale (a name in the scale list)",
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            return canvas ? canvas->GetAnnotationScaleName() : std::string("1:1");
        },
        [](TCADSystemVars& table, const std::string& value) {
            std::string ignored; // the check has refused a name the list lacks
            if (TCADCanvas* canvas = table.Canvas())
                canvas->SetAnnotationScale(std::string(TrimBlanks(value)), ignored);
        });
    vars.LastDef().CheckText = [](const TCADSystemVars& table, const std::string& text, std::string& message) {
        const TCADCanvas* canvas = table.Canvas();
        const std::string name(TrimBlanks(text));
        if (!canvas || ScaleOwner(*canvas)->ScaleList->IndexOfName(name) >= 0)
            return true;
        message = fmt::format("Scale \"{}\" does not exist in the scale list.", name);
        return false;
    };
}

void AddLegendStyle(TCADSystemVars& vars)
{
    vars.AddString(
        "CLEGENDSTYLE", "Current legend style (new legends take it)",
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            TLegendStyleLibrary* styles = canvas ? canvas->EffectiveLegendStyles() : nullptr;
            return styles ? styles->GetCurrentName() : std::string("Standard");
        },
        [](TCADSystemVars& table, const std::string& value) {
            const TCADCanvas* canvas = table.Canvas();
            if (TLegendStyleLibrary* styles = canvas ? canvas->EffectiveLegendStyles() : nullptr)
                styles->SetCurrent(std::string(TrimBlanks(value)));
        });
    vars.LastDef().CheckText = [](const TCADSystemVars& table, const std::string& text, std::string& message) {
        const TCADCanvas* canvas = table.Canvas();
        const TLegendStyleLibrary* styles = canvas ? canvas->EffectiveLegendStyles() : nullptr;
        const std::string name(TrimBlanks(text));
        if (!styles || styles->FindByName(name))
            return true;
        message = fmt::format("No legend style named \"{}\".", name);
        return false;
    };
}

// Paper-space values belong to the layout the canvas shows; model space has
// its own or none.
void AddSpaceVariables(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "PSLTSCALE", "Paper-space linetype scale (0=model, 1=paper)", svkInteger, SysVarScopeDrawing, 0, 1,
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            return canvas && canvas->ActiveLayout ? double(canvas->ActiveLayout->PsltScale) : 1.0;
        },
        [](TCADSystemVars& table, double value) {
            const TCADCanvas* canvas = table.Canvas();
            if (canvas && canvas->ActiveLayout)
                canvas->ActiveLayout->SetPsltScale(RoundToInt32(value));
        });
}

void AddAnnotationVisibility(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "CANNOSCALEVALUE", "Value of the current annotation scale, paper/drawing (read only)", svkReal,
        SysVarScopeDrawing, 0, Big,
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            return canvas ? canvas->GetAnnotationScaleMultiplier() : 1.0;
        },
        nullptr);
    vars.AddNumeric(
        "ANNOALLVISIBLE", "Annotative objects that do not support the annotation scale (0=hidden, 1=shown); per space",
        svkInteger, SysVarScopeDrawing, 0, 1,
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return 1.0;
            return double(canvas->ActiveLayout ? canvas->ActiveLayout->AnnoAllVisible
                                               : canvas->DrawingVars->AnnoAllVisible);
        },
        [](TCADSystemVars& table, double value) {
            TCADCanvas* canvas = table.Canvas();
            if (!canvas)
                return;
            (canvas->ActiveLayout ? canvas->ActiveLayout->AnnoAllVisible : canvas->DrawingVars->AnnoAllVisible) =
                RoundToInt32(value);
            table.Repaint();
        });
    vars.AddNumeric(
        "ANNOAUTOSCALE", "Add a new annotation scale to annotative objects (1-4 layer rules, 0 or negative = off)",
        svkInteger, SysVarScopeApplication, -4, 4, [](const TCADSystemVars&) { return double(GetAnnoAutoScale()); },
        [](TCADSystemVars&, double value) { SetAnnoAutoScale(RoundToInt32(value)); });
    AddGlobalInt(vars, "SELECTIONANNODISPLAY",
                 "Show alternate scale representations of a selected annotative object (0/1)", 0, 1,
                 SelectionAnnoDisplay, false);
    vars.AddNumeric(
        "DIMANNO", "The current dimension style is annotative (read only)", svkInteger, SysVarScopeDrawing, 0, 1,
        [](const TCADSystemVars& table) {
            const TCADCanvas* canvas = table.Canvas();
            const TCADDimStyleLibrary* styles = canvas ? canvas->EffectiveDimStyles() : nullptr;
            const TCADDimStyle* style =
                styles ? styles->FindByName(canvas->DrawingVars->CurrentDimStyleName()) : nullptr;
            return style && style->annotative ? 1.0 : 0.0;
        },
        nullptr);
    AddDrawingSwitch(vars, "HPANNOTATIVE", "New hatches are annotative (0/1; not saved)",
                     &TDrawingVarValues::HPAnnotative, false);
    AddDrawingIntProperty(vars, "MSLTSCALE", "Model-space linetype scale (0=off, 1=annotation)", 0, 1, 1,
                          &TCADDrawingVars::MSLTScale, &TCADDrawingVars::SetMSLTScale);
}

} // namespace

void RegisterUnitAndStyleVariables(TCADSystemVars& vars)
{
    using DV = TDrawingVarValues;
    AddDrawingInt(vars, "LUNITS", "Linear unit format (1-5)", 1, 5, 0, &DV::LUnits);
    AddDrawingInt(vars, "LUPREC", "Linear unit precision (0-8)", 0, 8, 0, &DV::LUprec);
    AddDrawingInt(vars, "AUNITS", "Angle unit format (0-4)", 0, 4, 0, &DV::AUnits);
    AddDrawingInt(vars, "AUPREC", "Angle unit precision (0-8)", 0, 8, 0, &DV::AUprec);
    AddDrawingReal(vars, "ANGBASE", "Base angle in degrees", -360, 360, 0, &DV::AngBase);
    AddDrawingInt(vars, "ANGDIR", "Angle direction (0=CCW, 1=CW)", 0, 1, 0, &DV::AngDir);
    AddDrawingReal(vars, "PLINEWID", "Default polyline width", 0, Big, 0, &DV::PlineWid);
    AddDrawingSwitch(vars, "PLINEGEN", "Linetype through polyline vertices", &DV::PlineGen, false);
    AddDrawingInt(vars, "INSUNITS", "Insertion units (0-20)", 0, 20, 0, &DV::InsUnits);
    AddDrawingInt(vars, "MEASUREMENT", "Measurement (0=Imperial, 1=Metric)", 0, 1, 0, &DV::Measurement);
    AddDrawingInt(vars, "UNITMODE", "Unit display mode (0-1)", 0, 1, 0, &DV::UnitMode);
    AddDrawingInt(vars, "LIMCHECK", "Limits checking (0=off, 1=on)", 0, 1, 0, &DV::LimCheck);
    AddLinetypeScale(vars);
    AddDrawingRealProperty(vars, "CELTSCALE", "Current entity linetype scale", SmallestScale, Big, 1,
                           &TCADDrawingVars::CELTScale, &TCADDrawingVars::SetCELTScale);
    AddDrawingRealProperty(vars, "TEXTSIZE", "Default text height", SmallestScale, Big, 0,
                           &TCADDrawingVars::TextHeight, &TCADDrawingVars::SetTextHeight);
    AddDrawingInt(vars, "CMLJUST", "MLINE justification (0=top, 1=zero, 2=bottom)", 0, 2, 0, &DV::CMLJust);
    AddDrawingReal(vars, "CMLSCALE", "MLINE width factor (0 = one line, negative flips)", -Big, Big, 1,
                   &DV::CMLScale);
    AddDrawingRealProperty(vars, "DIMSCALE", "Dimension overall scale factor", 0, Big, 1,
                           &TCADDrawingVars::DimScale, &TCADDrawingVars::SetDimScale);
    AddDrawingReal(vars, "FILLETRAD", "Fillet radius", 0, Big, 0, &DV::FilletRadius);
    AddDrawingReal(vars, "CHAMFERA", "First chamfer distance", 0, Big, 0, &DV::ChamferDist1);
    AddDrawingReal(vars, "CHAMFERB", "Second chamfer distance", 0, Big, 0, &DV::ChamferDist2);
    AddDrawingReal(vars, "CHAMFERC", "Chamfer length (CHAMMODE 1)", 0, Big, 0, &DV::ChamferLength);
    AddDrawingReal(vars, "CHAMFERD", "Chamfer angle in degrees (CHAMMODE 1)", 0, 360, 0, &DV::ChamferAngle);
    // The drawing's variables only: the canvas keeps its own ortho and snap.
    AddDrawingSwitch(vars, "ORTHOMODE", "Ortho mode (0=off, 1=on)", &DV::OrthoMode, true);
    AddDrawingSwitch(vars, "SNAPMODE", "Snap mode (0=off, 1=on)", &DV::SnapMode, true);
    AddPointDisplay(vars);
    AddDrawingSwitch(vars, "WIPEOUTFRAME", "Wipeout frame display (0=off, 1=on)", &DV::WipeoutFrame, false);
    AddDrawingSwitch(vars, "LWDISPLAY", "Lineweight display (0=off, 1=on)", &DV::LwDisplay, false, true);
    AddLineweightVariables(vars);
    AddCurrentLinetype(vars);
    AddSpaceVariables(vars);
    AddAnnotationScale(vars);
    AddLegendStyle(vars);
    AddAnnotationVisibility(vars);
}

} // namespace ordax
