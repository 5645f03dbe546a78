// The HEADER section: the drawing variables a file carries, read into the
// canvas, the reader's release and code page, and the UCS record.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UTextCompare.h"
#include "entities/dimension/UDimStyleProps.h"
#include "exchange/dxf/UDXFDimHeaderVariables.h"
#include "exchange/dxf/UDXFTokenizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// The first release whose files are UTF-8 whatever $DWGCODEPAGE names.
constexpr int32_t FirstUtf8Release = 3;
constexpr int32_t PointCodes = -1; // 10, 20 and 30 of one point

struct THeaderContext {
    TDXFReader2018& Reader;
    TCADCanvas& Canvas;
    TCADDrawingVars& Vars;
    int32_t Code;
    std::string_view Value;

    std::string Text() const { return std::string(TrimmedDxfValue(Value)); }
    int32_t Int(int32_t fallback) const { return DxfInt32(Value, fallback); }
    double Real(double fallback) const { return DxfReal(Value, fallback); }
    // Only a finite number changes a variable that has no default of its own.
    bool Number(double& value) const { return TryDxfReal(Value, value) && std::isfinite(value); }
    void SetIfNumber(double& target) const
    {
        double value = 0.0;
        if (Number(value))
            target = value;
    }
    void SetIfNonNegative(double& target) const
    {
        double value = 0.0;
        if (Number(value) && value >= 0.0)
            target = value;
    }
    void SetCoordinate(TPoint3D& point) const { SetDxfPointCoordinate(point, Code, Value); }
};

struct THeaderVariable {
    std::string_view Name;
    int32_t Code; // PointCodes: 10, 20 and 30, the name kept for each
    void (*Apply)(const THeaderContext& context);
};

const THeaderVariable HeaderVariables[] = {
    {"$ACADVER", 1, [](const THeaderContext& c) { c.Reader.VersionIndex = AcadVerToVersion(c.Value); }},
    {"$DWGCODEPAGE", 3,
     [](const THeaderContext& c) {
         if (c.Reader.VersionIndex < FirstUtf8Release && c.Reader.Tokenizer)
             c.Reader.Tokenizer->SetCodePage(c.Value);
     }},
    {"$LTSCALE", 40, [](const THeaderContext& c) { c.Vars.SetLtScale(c.Real(1.0)); }},
    {"$CELTSCALE", 40, [](const THeaderContext& c) { c.Vars.SetCELTScale(c.Real(1.0)); }},
    {"$CELTYPE", 6, [](const THeaderContext& c) { c.Vars.SetCurrentLinetypeName(c.Text()); }},
    {"$PSLTSCALE", 70, [](const THeaderContext& c) { c.Reader.PsLtScale = c.Int(1); }},
    {"$MEASUREMENT", 70, [](const THeaderContext& c) { c.Vars.Measurement = c.Int(1); }},
    {"$MSLTSCALE", 70, [](const THeaderContext& c) { c.Vars.SetMSLTScale(c.Int(1)); }},
    {"$LWDISPLAY", 290, [](const THeaderContext& c) { c.Vars.LwDisplay = c.Int(0) != 0; }},
    {"$CELWEIGHT", 370,
     [](const THeaderContext& c) {
         const int32_t weight = c.Int(LineweightByLayer);
         c.Vars.SetCurrentLineWidth(weight >= 0 ? NearestStandardLineweight(weight) : weight);
     }},
    {"$DIMSCALE", 40,
     [](const THeaderContext& c) {
         c.Vars.SetDimScale(c.Real(1.0));
         c.Reader.ReadDimVariable("$DIMSCALE", c.Code, c.Value);
     }},
    {"$INSUNITS", 70, [](const THeaderContext& c) { c.Vars.InsUnits = c.Int(0); }},
    {"$CLAYER", 8,
     [](const THeaderContext& c) {
         // A layer without a name is no layer to draw on.
         if (!c.Text().empty())
             c.Canvas.SetCurrentLayer(c.Canvas.EnsureLayer(c.Text()));
     }},
    {"$TEXTSTYLE", 7, [](const THeaderContext& c) { c.Vars.CurrentTextStyleName = c.Text(); }},
    {"$CMLSTYLE", 2, [](const THeaderContext& c) { c.Canvas.SetCurrentMultilineStyle(c.Text()); }},
    {"$DIMSTYLE", 2, [](const THeaderContext& c) { c.Vars.SetCurrentDimStyleName(c.Text()); }},
    {"$PDMODE", 70, [](const THeaderContext& c) { c.Vars.SetPointStyle(PdModeToPointStyle(c.Int(0))); }},
    {"$PDSIZE", 40,
     [](const THeaderContext& c) {
         double size = 0.0;
         if (c.Number(size))
             c.Vars.SetPointSize(size);
     }},
    {"$CMLJUST", 70, [](const THeaderContext& c) { c.Vars.CMLJust = std::clamp(c.Int(0), 0, 2); }},
    {"$CMLSCALE", 40, [](const THeaderContext& c) { c.SetIfNumber(c.Vars.CMLScale); }},
    {"$TEXTSIZE", 40,
     [](const THeaderContext& c) {
         double height = 0.0;
         if (c.Number(height))
             c.Vars.SetTextHeight(height);
     }},
    {"$LUNITS", 70, [](const THeaderContext& c) { c.Vars.LUnits = c.Int(2); }},
    {"$LUPREC", 70, [](const THeaderContext& c) { c.Vars.LUprec = c.Int(4); }},
    {"$AUNITS", 70, [](const THeaderContext& c) { c.Vars.AUnits = c.Int(0); }},
    {"$AUPREC", 70, [](const THeaderContext& c) { c.Vars.AUprec = c.Int(0); }},
    {"$ANGDIR", 70, [](const THeaderContext& c) { c.Vars.AngDir = c.Int(0); }},
    {"$PLINEWID", 40, [](const THeaderContext& c) { c.SetIfNonNegative(c.Vars.PlineWid); }},
    {"$PLINEGEN", 70, [](const THeaderContext& c) { c.Vars.PlineGen = c.Int(0) != 0; }},
    {"$QTEXTMODE", 70, [](const THeaderContext& c) { c.Vars.QTextMode = c.Int(0) != 0 ? 1 : 0; }},
    {"$ELEVATION", 40, [](const THeaderContext& c) { c.SetIfNumber(c.Vars.Elevation); }},
    {"$THICKNESS", 40, [](const THeaderContext& c) { c.SetIfNumber(c.Vars.Thickness); }},
    {"$TRACEWID", 40, [](const THeaderContext& c) { c.SetIfNonNegative(c.Vars.TraceWid); }},
    {"$INSBASE", PointCodes, [](const THeaderContext& c) { c.SetCoordinate(c.Vars.InsBase); }},
    {"$ANGBASE", 50,
     [](const THeaderContext& c) {
         double radians = 0.0;
         if (c.Number(radians))
             c.Vars.AngBase = radians * 180.0 / std::numbers::pi;
     }},
    {"$ORTHOMODE", 70, [](const THeaderContext& c) { c.Vars.OrthoMode = c.Int(0) != 0; }},
    {"$SNAPMODE", 70, [](const THeaderContext& c) { c.Vars.SnapMode = c.Int(0) != 0; }},
    {"$LIMCHECK", 70, [](const THeaderContext& c) { c.Vars.LimCheck = c.Int(0); }},
    {"$UNITMODE", 70, [](const THeaderContext& c) { c.Vars.UnitMode = c.Int(0); }},
    {"$FILLETRAD", 40, [](const THeaderContext& c) { c.SetIfNumber(c.Vars.FilletRadius); }},
    {"$CHAMFERA", 40, [](const THeaderContext& c) { c.SetIfNumber(c.Vars.ChamferDist1); }},
    {"$CHAMFERB", 40, [](const THeaderContext& c) { c.SetIfNumber(c.Vars.ChamferDist2); }},
    {"$GRIDMAJOR", 70, [](const THeaderContext& c) { c.Vars.GridMajor = c.Int(5); }},
    {"$LIMMIN", PointCodes, [](const THeaderContext& c) { c.SetCoordinate(c.Vars.LimMin); }},
    {"$LIMMAX", PointCodes, [](const THeaderContext& c) { c.SetCoordinate(c.Vars.LimMax); }},
    {"$GRIDUNIT", PointCodes,
     [](const THeaderContext& c) {
         if (c.Code == 10)
             c.SetIfNumber(c.Vars.GridUnit);
     }},
};

const THeaderVariable* FindHeaderVariable(std::string_view name)
{
    for (const THeaderVariable& variable : HeaderVariables)
        if (variable.Name == name)
            return &variable;
    return nullptr;
}

bool InCodes(int32_t code, int32_t low, int32_t high) { return code >= low && code <= high; }

} // namespace

void TDXFReader2018::ReadDimVariable(std::string_view name, int32_t code, std::string_view value)
{
    TDimHeaderVariable variable;
    if (!FindDimHeaderVariable(name, variable))
        return;
    bool codeFits = false;
    switch (variable.Kind) {
    case dhkReal:
        codeFits = InCodes(code, 40, 59) || InCodes(code, 140, 149);
        break;
    case dhkInteger:
    case dhkFlag:
    case dhkLineweight:
    case dhkColor:
        codeFits = InCodes(code, 60, 79);
        break;
    case dhkText:
    case dhkHandle:
        codeFits = InCodes(code, 1, 9) || InCodes(code, 320, 344);
        break;
    }
    if (codeFits)
        ApplyDimSetting(*HeaderDimStyle, variable, value);
}

void ApplyDimSetting(TCADDimStyle& style, const TDimHeaderVariable& variable, std::string_view value)
{
    switch (variable.Kind) {
    case dhkReal:
        SetDimStyleReal(style, variable.Property, DxfReal(value, 0.0));
        return;
    case dhkInteger:
    case dhkFlag:
    case dhkLineweight:
        SetDimStyleInt(style, variable.Property, DxfInteger(value, 0));
        return;
    case dhkColor:
        SetDimStyleColor(style, variable.Property, AciIndexToColor(DxfInt32(value, 0)));
        return;
    case dhkText:
    case dhkHandle:
        break;
    }
    const std::string text(TrimmedDxfValue(value));
    std::string before;
    std::string after;
    if (variable.Property == "Prefix") {
        SplitDimPrefixSuffix(text, before, after);
        SetDimStyleString(style, "Prefix", before);
        SetDimStyleString(style, "Suffix", after);
    } else if (variable.Property == "AltSuffix") {
        SplitDimPostText(text, before, after);
        SetDimStyleString(style, "AltPrefix", before);
        SetDimStyleString(style, "AltSuffix", after);
    } else {
        SetDimStyleString(style, variable.Property, text);
    }
}

void TDXFReader2018::ReadHeaderSection(TCADCanvas& canvas)
{
    TCADDrawingVars& vars = *canvas.DrawingVars;
    std::string variable;
    int32_t code = 0;
    std::string_view value;
    while (NextPair(code, value)) {
        if (code == 0 && UpperCaseAscii(TrimmedDxfValue(value)) == "ENDSEC")
            return;
        if (code == 9) {
            variable = UpperCaseAscii(TrimmedDxfValue(value));
            continue;
        }
        if (variable.empty())
            continue;
        const THeaderContext context{*this, canvas, vars, code, value};
        if (const THeaderVariable* known = FindHeaderVariable(variable)) {
            if (known->Code == PointCodes) {
                known->Apply(context);
                continue; // the name is kept for the point's other groups
            }
            if (code == known->Code)
                known->Apply(context);
            variable.clear();
        } else if (ReadDxfUcsHeaderVar(UcsRead, variable, code, value)) {
            // the name is kept for the rest of the UCS variable's groups
        } else if (variable.starts_with("$DIM")) {
            ReadDimVariable(variable, code, value);
            variable.clear();
        }
    }
}

} // namespace ordax
