// System variables DIMCLRD to DIMLAYER: the dimension values of the bound
// drawing, which new dimensions take.

#include "commands/framework/USysVarRegistration.h"

#include "core/model/UUnitFormat.h"

#include <cstdint>
#include <limits>

namespace ordax {

namespace {

constexpr double Big = 1e9;
constexpr double SmallestSize = 0.0001;
constexpr int32_t ColorRange = std::numeric_limits<int32_t>::max();
constexpr double ColorByLayerValue = 16777216;

void AddColor(TCADSystemVars& vars, const std::string& name, const std::string& description,
              int32_t (TCADDrawingVars::*get)() const, void (TCADDrawingVars::*set)(int32_t))
{
    AddDrawingIntProperty(vars, name, description, -ColorRange, ColorRange, ColorByLayerValue, get, set);
}

void AddLineweight(TCADSystemVars& vars, const std::string& name, const std::string& description,
                   int32_t (TCADDrawingVars::*get)() const, void (TCADDrawingVars::*set)(int32_t))
{
    AddDrawingIntProperty(vars, name, description, -3, 211, 0, get, set);
}

// Dimension switches are on for a value of 0.5 or more.
void AddSwitch(TCADSystemVars& vars, const std::string& name, const std::string& description,
               bool TDrawingVarValues::*field)
{
    AddDrawingSwitch(vars, name, description, field, true);
}

void AddDecimalSeparator(TCADSystemVars& vars)
{
    vars.AddNumeric(
        "DIMDSEP", "Decimal separator (char ord)", svkInteger, SysVarScopeDrawing, 0, 255,
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return drawing ? double(static_cast<unsigned char>(drawing->DimDSep())) : 46.0;
        },
        [](TCADSystemVars& table, double value) {
            if (TCADDrawingVars* drawing = table.Drawing())
                drawing->SetDimDSep(static_cast<char>(static_cast<unsigned char>(RoundClamped(value, 0, 255))));
        });
}

void AddDimensionLayer(TCADSystemVars& vars)
{
    vars.AddString(
        "DIMLAYER", "Layer of new dimensions (\".\" = use current)",
        [](const TCADSystemVars& table) {
            const TCADDrawingVars* drawing = table.Drawing();
            return !drawing || drawing->DimLayer.empty() ? std::string(".") : drawing->DimLayer;
        },
        [](TCADSystemVars& table, const std::string& text) {
            TCADDrawingVars* drawing = table.Drawing();
            if (!drawing)
                return;
            const std::string_view name = TrimBlanks(text);
            // "." and "Use current" put new dimensions on the current layer.
            drawing->DimLayer = name == "." || SameTextAscii(name, "Use current") ? std::string() : std::string(name);
        });
}

} // namespace

void RegisterDimensionVariables(TCADSystemVars& vars)
{
    using D = TCADDrawingVars;
    using DV = TDrawingVarValues;
    AddColor(vars, "DIMCLRD", "Dim line color", &D::DimClrD, &D::SetDimClrD);
    AddLineweight(vars, "DIMLWD", "Dim line weight", &D::DimLwd, &D::SetDimLwd);
    AddDrawingRealProperty(vars, "DIMDLE", "Dim line extend past ext", 0, Big, 0, &D::DimDle, &D::SetDimDle);
    AddDrawingRealProperty(vars, "DIMDLI", "Baseline spacing", 0, Big, 3.75, &D::DimDli, &D::SetDimDli);
    AddSwitch(vars, "DIMSD1", "Suppress dim line 1", &DV::DimSd1);
    AddSwitch(vars, "DIMSD2", "Suppress dim line 2", &DV::DimSd2);
    AddColor(vars, "DIMCLRE", "Extension line color", &D::DimClrE, &D::SetDimClrE);
    AddLineweight(vars, "DIMLWE", "Extension line weight", &D::DimLwe, &D::SetDimLwe);
    AddDrawingRealProperty(vars, "DIMEXE", "Ext line extend past dim", 0, Big, 1.25, &D::DimExe, &D::SetDimExe);
    AddDrawingRealProperty(vars, "DIMEXO", "Ext line offset from origin", 0, Big, 0.625, &D::DimExo, &D::SetDimExo);
    AddSwitch(vars, "DIMSE1", "Suppress ext line 1", &DV::DimSe1);
    AddSwitch(vars, "DIMSE2", "Suppress ext line 2", &DV::DimSe2);
    AddDrawingIntProperty(vars, "DIMBLK", "Arrow block 1", 0, 9, 0, &D::DimBlk, &D::SetDimBlk);
    AddDrawingIntProperty(vars, "DIMBLK2", "Arrow block 2", 0, 9, 0, &D::DimBlk2, &D::SetDimBlk2);
    AddDrawingIntProperty(vars, "DIMLDRBLK", "Leader arrow block", 0, 9, 0, &D::DimLdrBlk, &D::SetDimLdrBlk);
    AddDrawingRealProperty(vars, "DIMASZ", "Arrow size", SmallestSize, Big, 2.5, &D::DimAsz, &D::SetDimAsz);
    AddDrawingRealProperty(vars, "DIMTSZ", "Tick size", 0, Big, 0, &D::DimTsz, &D::SetDimTsz);
    AddDrawingRealProperty(vars, "DIMCEN", "Center mark size", -Big, Big, 2.5, &D::DimCen, &D::SetDimCen);
    AddDrawingIntProperty(vars, "DIMARCSYM", "Arc length symbol (0-2)", 0, 2, 0, &D::DimArcSym, &D::SetDimArcSym);
    AddColor(vars, "DIMCLRT", "Dim text color", &D::DimClrT, &D::SetDimClrT);
    AddDrawingRealProperty(vars, "DIMTXT", "Dim text height", SmallestSize, Big, 2.5, &D::DimTxt, &D::SetDimTxt);
    AddDrawingIntProperty(vars, "DIMTAD", "Text vertical placement", 0, 4, 1, &D::DimTad, &D::SetDimTad);
    AddDrawingIntProperty(vars, "DIMJUST", "Text horizontal placement", 0, 4, 0, &D::DimJust, &D::SetDimJust);
    AddDrawingRealProperty(vars, "DIMGAP", "Text gap / box offset", -Big, Big, 0.625, &D::DimGap, &D::SetDimGap);
    AddSwitch(vars, "DIMTIH", "Text inside horizontal", &DV::DimTih);
    AddSwitch(vars, "DIMTOH", "Text outside horizontal", &DV::DimToh);
    AddDrawingIntProperty(vars, "DIMATFIT", "Fit option (0-3)", 0, 3, 3, &D::DimAtFit, &D::SetDimAtFit);
    AddDrawingIntProperty(vars, "DIMTMOVE", "Text movement (0-2)", 0, 2, 0, &D::DimTMove, &D::SetDimTMove);
    AddSwitch(vars, "DIMTIX", "Force text inside", &DV::DimTix);
    AddSwitch(vars, "DIMTOFL", "Force dim line inside", &DV::DimTofl);
    AddSwitch(vars, "DIMSOXD", "Suppress outside arrows", &DV::DimSoxd);
    AddDrawingIntProperty(vars, "DIMLUNIT", "Dim unit format (0-4)", 0, 4, 2, &D::DimLUnit, &D::SetDimLUnit);
    AddDrawingIntProperty(vars, "DIMDEC", "Dim precision (0-8)", 0, 8, 2, &D::DimDec, &D::SetDimDec);
    AddDecimalSeparator(vars);
    AddDrawingRealProperty(vars, "DIMRND", "Rounding value", 0, Big, 0, &D::DimRnd, &D::SetDimRnd);
    AddDrawingRealProperty(vars, "DIMLFAC", "Linear scale factor", SmallestSize, Big, 1, &D::DimLFac, &D::SetDimLFac);
    AddDrawingIntProperty(vars, "DIMZIN", "Zero suppression (0-15)", 0, 15, 0, &D::DimZin, &D::SetDimZin);
    AddDrawingIntProperty(vars, "DIMAUNIT", "Dim angular format (0-3)", 0, 3, 0, &D::DimAUnit, &D::SetDimAUnit);
    AddDrawingIntProperty(vars, "DIMADEC", "Dim angular precision", -1, 8, 0, &D::DimADec, &D::SetDimADec);
    AddDrawingTextProperty(vars, "DIMSTYLE", "Current dimension style name", "Standard", &D::CurrentDimStyleName,
                           &D::SetCurrentDimStyleName);
    AddDrawingTextProperty(vars, "DIMTXSTY", "Dim text style name", "Standard", &D::DimTxSty, &D::SetDimTxSty);
    AddDimensionLayer(vars);
}

} // namespace ordax
