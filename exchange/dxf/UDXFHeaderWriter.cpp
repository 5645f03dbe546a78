#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "entities/paper/UCADLayout.h"
#include "exchange/dxf/UDXFPlotSettings.h"
#include "exchange/dxf/UDXFUcs.h"
#include "platform/TextEncoding.h"

#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>
#include <span>

namespace ordax {

namespace {

constexpr int32_t DrawingRelease = 6;

// A header variable whose value is fixed: a number under a numeric code or
// a text.
struct TFixedVariable {
    std::string_view Name;
    int32_t Code;
    double Number;
    std::string_view Text = {};
};

void WriteNumber(TDXFWriter& w, int32_t code, double value)
{
    if (DxfValueKind(code) == dvkDouble)
        w.WriteDouble(code, value);
    else
        w.WriteInteger(code, static_cast<int32_t>(value));
}

void WriteFixedVariables(TDXFWriter& w, std::span<const TFixedVariable> variables)
{
    for (const TFixedVariable& variable : variables) {
        w.WriteString(9, std::string(variable.Name));
        if (DxfValueKind(variable.Code) == dvkText)
            w.WriteString(variable.Code, std::string(variable.Text));
        else
            WriteNumber(w, variable.Code, variable.Number);
    }
}

void WriteHeaderNumber(TDXFWriter& w, std::string_view name, int32_t code, double value)
{
    w.WriteString(9, std::string(name));
    WriteNumber(w, code, value);
}

void WriteHeaderText(TDXFWriter& w, std::string_view name, int32_t code, const std::string& text)
{
    w.WriteString(9, std::string(name));
    w.WriteString(code, text);
}

void WriteHeaderPoint(TDXFWriter& w, std::string_view name, const TPoint3D& point, bool withZ)
{
    w.WriteString(9, std::string(name));
    w.WriteDouble(10, point.x);
    w.WriteDouble(20, point.y);
    if (withZ)
        w.WriteDouble(30, point.z);
}

// Paper-space extents of an empty paper space: minimum above maximum.
void WriteHeaderPaperExtents(TDXFWriter& w, std::string_view name, bool isMax)
{
    w.WriteString(9, std::string(name));
    const std::string value = isMax ? "-1E+20" : "1E+20";
    for (const int32_t code : {10, 20, 30})
        w.WriteString(code, value);
}

bool IsFinitePoint(const TPoint3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// "ANSI_" and the number of the system's code page ("cp1252" gives 1252).
std::string DwgCodePageName()
{
    constexpr std::string_view FallbackPage = "1252";
    const std::string page = SystemAnsiCodePage();
    const auto digit = std::find_if(page.begin(), page.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool allDigits = digit != page.end() && std::all_of(digit, page.end(), [](char c) { return c >= '0' && c <= '9'; });
    return "ANSI_" + (allDigits ? std::string(digit, page.end()) : std::string(FallbackPage));
}

std::string MultilineStyleDxfName(const std::string& name)
{
    std::string result = name;
    std::replace(result.begin(), result.end(), ' ', '_');
    return result.empty() ? std::string("Standard") : result;
}

// Days since noon of 1 January 4713 BC; the Unix epoch is day 2440587.5.
double JulianDate(double unixSeconds)
{
    constexpr double SecondsPerDay = 86400.0;
    constexpr double UnixEpochJulian = 2440587.5;
    return unixSeconds / SecondsPerDay + UnixEpochJulian;
}

constexpr TFixedVariable DisplayAndDimensionDefaults[] = {
    {"$REGENMODE", 70, 1},  {"$FILLMODE", 70, 1},   {"$QTEXTMODE", 70, 0}, {"$MIRRTEXT", 70, 0},
    {"$ATTMODE", 70, 1},    {"$TRACEWID", 40, 0.05}, {"$CECOLOR", 62, 256}, {"$DISPSILH", 70, 0},
    {"$DIMTP", 40, 0.0},    {"$DIMTM", 40, 0.0},    {"$DIMTOL", 70, 0},    {"$DIMLIM", 70, 0},
    {"$DIMASO", 70, 1},     {"$DIMSHO", 70, 1},     {"$DIMPOST", 1, 0},    {"$DIMAPOST", 1, 0},
    {"$DIMALT", 70, 0},     {"$DIMALTD", 70, 2},    {"$DIMALTF", 40, 25.4}, {"$DIMTVP", 40, 0.0},
    {"$DIMSAH", 70, 0},     {"$DIMBLK1", 1, 0},
};

constexpr TFixedVariable DimensionTailDefaults[] = {
    {"$DIMTFAC", 40, 1.0},   {"$DIMTOLJ", 70, 1},     {"$DIMTZIN", 70, 0},   {"$DIMALTZ", 70, 0},
    {"$DIMALTTZ", 70, 0},    {"$DIMUPT", 70, 0},      {"$DIMTDEC", 70, 4},   {"$DIMALTU", 70, 2},
    {"$DIMALTTD", 70, 2},    {"$DIMTXSTY", 7, 0, "Standard"}, {"$DIMALTRND", 40, 0.0}, {"$DIMAZIN", 70, 0},
    {"$DIMFRAC", 70, 0},     {"$DIMLDRBLK", 1, 0},    {"$DIMFXL", 40, 1.0},  {"$DIMFXLON", 70, 0},
    {"$DIMJOGANG", 40, std::numbers::pi / 4}, {"$DIMTFILL", 70, 0}, {"$DIMTFILLCLR", 70, 0},
    {"$DIMARCSYM", 70, 0},   {"$DIMLTYPE", 6, 0},     {"$DIMLTEX1", 6, 0},   {"$DIMLTEX2", 6, 0},
    {"$DIMTXTDIRECTION", 70, 0}, {"$SKETCHINC", 40, 0.1}, {"$MENU", 1, 0, "."},
};

constexpr TFixedVariable SurfaceDefaults[] = {
    {"$SPLFRAME", 70, 0}, {"$SPLINETYPE", 70, 6}, {"$SPLINESEGS", 70, 8}, {"$SURFTAB1", 70, 6},
    {"$SURFTAB2", 70, 6}, {"$SURFTYPE", 70, 6},   {"$SURFU", 70, 6},      {"$SURFV", 70, 6},
};

constexpr TFixedVariable UserAndViewDefaults[] = {
    {"$USERI1", 70, 0},    {"$USERI2", 70, 0},    {"$USERI3", 70, 0},     {"$USERI4", 70, 0},
    {"$USERI5", 70, 0},    {"$USERR1", 40, 0.0},  {"$USERR2", 40, 0.0},   {"$USERR3", 40, 0.0},
    {"$USERR4", 40, 0.0},  {"$USERR5", 40, 0.0},  {"$WORLDVIEW", 70, 1},  {"$SHADEDGE", 70, 3},
    {"$SHADEDIF", 70, 70}, {"$TILEMODE", 70, 1},  {"$MAXACTVP", 70, 64},
};

constexpr TFixedVariable PlotAndStyleDefaults[] = {
    {"$HYPERLINKBASE", 1, 0}, {"$STYLESHEET", 1, 0}, {"$XEDIT", 290, 1}, {"$CEPSNTYPE", 380, 0},
    {"$PSTYLEMODE", 290, 1},
};

constexpr TFixedVariable ModernDefaults[] = {
    {"$VERSIONGUID", 2, 0, "{FAEB1C32-E019-11D5-929B-00C0DF256EC4}"},
    {"$EXTNAMES", 290, 1},
    {"$PSVPSCALE", 40, 0.0},
    {"$OLESTARTUP", 290, 0},
    {"$SORTENTS", 280, 127},
    {"$INDEXCTL", 280, 0},
    {"$HIDETEXT", 280, 1},
    {"$XCLIPFRAME", 280, 2},
    {"$HALOGAP", 280, 0},
    {"$OBSCOLOR", 70, 257},
    {"$OBSLTYPE", 280, 0},
    {"$INTERSECTIONDISPLAY", 280, 0},
    {"$INTERSECTIONCOLOR", 70, 257},
    {"$DIMASSOC", 280, 2},
    {"$PROJECTNAME", 1, 0},
    {"$CAMERADISPLAY", 290, 0},
    {"$LENSLENGTH", 40, 50.0},
    {"$CAMERAHEIGHT", 40, 0.0},
    {"$STEPSPERSEC", 40, 2.0},
    {"$STEPSIZE", 40, 6.0},
    {"$3DDWFPREC", 40, 2.0},
    {"$PSOLWIDTH", 40, 0.25},
    {"$PSOLHEIGHT", 40, 4.0},
    {"$LOFTANG1", 40, std::numbers::pi / 2},
    {"$LOFTANG2", 40, std::numbers::pi / 2},
    {"$LOFTMAG1", 40, 0.0},
    {"$LOFTMAG2", 40, 0.0},
    {"$LOFTPARAM", 70, 7},
    {"$LOFTNORMALS", 280, 1},
    {"$LATITUDE", 40, 37.795},
    {"$LONGITUDE", 40, -122.394},
    {"$NORTHDIRECTION", 40, 0.0},
    {"$TIMEZONE", 70, -8000},
    {"$LIGHTGLYPHDISPLAY", 280, 1},
    {"$TILEMODELIGHTSYNCH", 280, 1},
    {"$SOLIDHIST", 280, 0},
    {"$SHOWHIST", 280, 1},
    {"$DWFFRAME", 280, 2},
    {"$DGNFRAME", 280, 2},
    {"$REALWORLDSCALE", 290, 1},
    {"$INTERFERECOLOR", 62, 256},
    {"$CSHADOW", 280, 0},
    {"$SHADOWPLANELOCATION", 40, 0.0},
};

} // namespace

bool TDXFExporter2018::DrawingExtents(TBoundingBox& extents) const
{
    bool found = false;
    const auto include = [&](const TBoundingBox& box) {
        if (!IsFinitePoint(box.Min) || !IsFinitePoint(box.Max) || IsBoxEmpty(box))
            return;
        if (!found) {
            extents = box;
            found = true;
            return;
        }
        extents.Min = {std::min(extents.Min.x, box.Min.x), std::min(extents.Min.y, box.Min.y),
                       std::min(extents.Min.z, box.Min.z)};
        extents.Max = {std::max(extents.Max.x, box.Max.x), std::max(extents.Max.y, box.Max.y),
                       std::max(extents.Max.z, box.Max.z)};
    };
    if (ModelObjects == nullptr)
        return false;
    for (int32_t i = 0; i < ModelObjects->Count(); ++i) {
        const TDrawObject* object = ModelObjects->Get(i);
        // A box made from a point that is no number may look finite.
        if (object != nullptr && object->IncludeInExtents
            && std::all_of(object->Points.begin(), object->Points.end(), IsFinitePoint))
            include(object->Bounds);
    }
    return found;
}

void TDXFExporter2018::WriteHeaderSection()
{
    TDXFWriter& w = *Writer;
    const TCADDrawingVars* vars = DrawingVars;
    const TPoint3D limMin = vars != nullptr ? vars->LimMin : TPoint3D{0.0, 0.0, 0.0};
    const TPoint3D limMax = vars != nullptr ? vars->LimMax : TPoint3D{420.0, 297.0, 0.0};
    // A reader zooms to $EXTMIN/$EXTMAX, so they hold what the drawing
    // covers; only a drawing without any bounded entity falls back to its
    // limits.
    TBoundingBox extents{{limMin.x, limMin.y, 0.0}, {limMax.x, limMax.y, 0.0}};
    DrawingExtents(extents);

    w.WriteString(0, "SECTION");
    w.WriteString(2, "HEADER");
    WriteHeaderText(w, "$ACADVER", 1, VersionToAcadVer(VersionIndex));
    if (const TAcadMaintVer maintVer = AcadMaintVerGroup(VersionIndex); maintVer.Code != 0)
        WriteHeaderNumber(w, "$ACADMAINTVER", maintVer.Code, maintVer.Value);
    WriteHeaderText(w, "$DWGCODEPAGE", 3, DwgCodePageName());
    if (VersionIndex >= 2)
        WriteHeaderText(w, "$LASTSAVEDBY", 1, "Ordax");
    if (VersionIndex >= 5)
        WriteHeaderNumber(w, "$REQUIREDVERSIONS", 160, 0);
    WriteHeaderPoint(w, "$INSBASE", vars != nullptr ? vars->InsBase : TPoint3D{0.0, 0.0, 0.0}, true);
    WriteHeaderPoint(w, "$EXTMIN", extents.Min, true);
    WriteHeaderPoint(w, "$EXTMAX", extents.Max, true);
    WriteHeaderPoint(w, "$LIMMIN", limMin, false);
    WriteHeaderPoint(w, "$LIMMAX", limMax, false);
    WriteHeaderNumber(w, "$ORTHOMODE", 70, vars != nullptr && vars->OrthoMode ? 1 : 0);
    WriteHeaderNumber(w, "$LTSCALE", 40, vars != nullptr ? vars->LtScale() : 1.0);
    WriteHeaderNumber(w, "$CELTSCALE", 40, vars != nullptr ? vars->CELTScale() : 1.0);
    WriteHeaderNumber(w, "$PSLTSCALE", 70, Layouts != nullptr && !Layouts->empty() ? Layouts->front()->PsltScale : 1);
    WriteHeaderNumber(w, "$INSUNITS", 70, vars != nullptr ? vars->InsUnits : 4);
    WriteHeaderNumber(w, "$ANGBASE", 50, vars != nullptr ? vars->AngBase * std::numbers::pi / 180.0 : 0.0);
    WriteHeaderNumber(w, "$ANGDIR", 70, vars != nullptr ? vars->AngDir : 0);
    WriteHeaderNumber(w, "$MEASUREMENT", 70, vars != nullptr ? vars->Measurement : 1);
    WriteHeaderNumber(w, "$LUPREC", 70, vars != nullptr ? vars->LUprec : 4);
    WriteHeaderNumber(w, "$LUNITS", 70, vars != nullptr ? vars->LUnits : 2);
    WriteHeaderNumber(w, "$AUNITS", 70, vars != nullptr ? vars->AUnits : 0);
    WriteHeaderNumber(w, "$AUPREC", 70, vars != nullptr ? vars->AUprec : 0);
    constexpr int32_t DefaultPdMode = 34;
    WriteHeaderNumber(w, "$PDMODE", 70,
                      vars != nullptr ? PointStyleToPdMode(PointStyleWithoutTriangle(vars->PointStyle())) : DefaultPdMode);
    WriteHeaderNumber(w, "$PDSIZE", 40, vars != nullptr ? vars->PointSize() : 0.15);
    WriteHeaderNumber(w, "$TEXTSIZE", 40, vars != nullptr ? vars->TextHeight() : 2.5);
    const std::string textStyle = vars != nullptr ? vars->CurrentTextStyleName : std::string();
    WriteHeaderText(w, "$TEXTSTYLE", 7, textStyle.empty() ? std::string("Standard") : textStyle);
    const TLayer* layer = vars != nullptr ? vars->CurrentLayer() : nullptr;
    WriteHeaderText(w, "$CLAYER", 8, layer != nullptr && !layer->Name().empty() ? layer->Name() : std::string("0"));
    if (VersionIndex < DrawingRelease)
        WriteHeaderNumber(w, "$SNAPMODE", 70, vars != nullptr && vars->SnapMode ? 1 : 0);
    WriteHeaderNumber(w, "$LIMCHECK", 70, vars != nullptr ? vars->LimCheck : 0);
    WriteHeaderNumber(w, "$UNITMODE", 70, vars != nullptr ? vars->UnitMode : 0);
    WriteHeaderNumber(w, "$FILLETRAD", 40, vars != nullptr ? vars->FilletRadius : 0.0);
    WriteHeaderNumber(w, "$CHAMFERA", 40, vars != nullptr ? vars->ChamferDist1 : 0.0);
    WriteHeaderNumber(w, "$CHAMFERB", 40, vars != nullptr ? vars->ChamferDist2 : 0.0);
    WriteHeaderText(w, "$CELTYPE", 6, vars != nullptr ? vars->CurrentLinetypeName() : std::string("ByLayer"));
    if (vars != nullptr)
        WriteDimensionHeaderVariables();
    if (VersionIndex >= DrawingRelease)
        WriteHeaderExtras();
    w.BeginHandseed();
    if (VersionIndex >= DrawingRelease && !ByLayerMaterialHandle.empty())
        WriteHeaderText(w, "$CMATERIAL", 347, ByLayerMaterialHandle);
    w.WriteString(0, "ENDSEC");
}

void TDXFExporter2018::WriteDimensionHeaderVariables()
{
    TDXFWriter& w = *Writer;
    const TCADDrawingVars& v = *DrawingVars;
    const std::pair<std::string_view, double> reals[] = {
        {"$DIMSCALE", v.DimScale()}, {"$DIMASZ", v.DimAsz()}, {"$DIMEXO", v.DimExo()}, {"$DIMDLE", v.DimDle()},
        {"$DIMEXE", v.DimExe()},     {"$DIMTXT", v.DimTxt()}, {"$DIMTSZ", v.DimTsz()}, {"$DIMCEN", v.DimCen()},
        {"$DIMGAP", v.DimGap()},     {"$DIMRND", v.DimRnd()}, {"$DIMLFAC", v.DimLFac()},
    };
    for (const auto& [name, value] : reals)
        WriteHeaderNumber(w, name, 40, value);
    const std::pair<std::string_view, int32_t> integers[] = {
        {"$DIMCLRD", ColorToAci(v.DimClrD())},
        {"$DIMCLRE", ColorToAci(v.DimClrE())},
        {"$DIMCLRT", ColorToAci(v.DimClrT())},
        {"$DIMLWD", v.DimLwd()},
        {"$DIMLWE", v.DimLwe()},
        {"$DIMTAD", v.DimTad()},
        {"$DIMJUST", v.DimJust()},
        {"$DIMATFIT", v.DimAtFit()},
        {"$DIMTMOVE", v.DimTMove()},
        {"$DIMSD1", v.DimSd1 ? 1 : 0},
        {"$DIMSD2", v.DimSd2 ? 1 : 0},
        {"$DIMSE1", v.DimSe1 ? 1 : 0},
        {"$DIMSE2", v.DimSe2 ? 1 : 0},
        {"$DIMTIH", v.DimTih ? 1 : 0},
        {"$DIMTOH", v.DimToh ? 1 : 0},
        {"$DIMTIX", v.DimTix ? 1 : 0},
        {"$DIMSOXD", v.DimSoxd ? 1 : 0},
        {"$DIMTOFL", v.DimTofl ? 1 : 0},
        {"$DIMLUNIT", v.DimLUnit()},
        {"$DIMDEC", v.DimDec()},
        {"$DIMDSEP", static_cast<unsigned char>(v.DimDSep())},
        {"$DIMZIN", v.DimZin()},
        {"$DIMAUNIT", v.DimAUnit()},
        {"$DIMADEC", v.DimADec()},
    };
    for (const auto& [name, value] : integers)
        WriteHeaderNumber(w, name, 70, value);
    WriteHeaderNumber(w, "$DIMDLI", 40, v.DimDli());
    std::string block;
    ArrowKindToBlockName(block, v.DimBlk());
    WriteHeaderText(w, "$DIMBLK", 1, block);
    ArrowKindToBlockName(block, v.DimBlk2());
    WriteHeaderText(w, "$DIMBLK2", 1, block);
    WriteHeaderText(w, "$DIMSTYLE", 2, v.CurrentDimStyleName());
}

void TDXFExporter2018::WriteHeaderExtras()
{
    TDXFWriter& w = *Writer;
    const TCADDrawingVars* vars = DrawingVars;
    WriteFixedVariables(w, DisplayAndDimensionDefaults);
    if (vars == nullptr)
        WriteHeaderText(w, "$DIMSTYLE", 2, "Standard");
    WriteFixedVariables(w, DimensionTailDefaults);
    WriteHeaderNumber(w, "$ELEVATION", 40, vars != nullptr ? vars->Elevation : 0.0);
    WriteHeaderNumber(w, "$PELEVATION", 40, 0.0);
    WriteHeaderNumber(w, "$THICKNESS", 40, vars != nullptr ? vars->Thickness : 0.0);
    WriteHeaderNumber(w, "$CHAMFERC", 40, 0.0);
    WriteHeaderNumber(w, "$CHAMFERD", 40, 0.0);
    WriteHeaderNumber(w, "$SKPOLY", 70, 0);

    // One clock reading for all four dates.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const double universal = JulianDate(static_cast<double>(now));
    const double localDate = JulianDate(static_cast<double>(now) + static_cast<double>(local.tm_gmtoff));
    WriteHeaderNumber(w, "$TDCREATE", 40, localDate);
    WriteHeaderNumber(w, "$TDUCREATE", 40, universal);
    WriteHeaderNumber(w, "$TDUPDATE", 40, localDate);
    WriteHeaderNumber(w, "$TDUUPDATE", 40, universal);
    WriteHeaderNumber(w, "$TDINDWG", 40, 0.0);
    WriteHeaderNumber(w, "$TDUSRTIMER", 40, 0.0);
    WriteHeaderNumber(w, "$USRTIMER", 70, 1);
    WriteHeaderNumber(w, "$PLINEWID", 40, vars != nullptr ? vars->PlineWid : 0.0);
    WriteFixedVariables(w, SurfaceDefaults);

    TUcsFrame paperFrame;
    GetLayoutUcsFrame(paperFrame, Layouts, {});
    WriteUcsHeaderVars(w, UcsTable, CurrentUcs, paperFrame, false);

    WriteFixedVariables(w, UserAndViewDefaults);
    WriteHeaderPoint(w, "$PINSBASE", {0.0, 0.0, 0.0}, true);
    WriteHeaderNumber(w, "$PLIMCHECK", 70, 0);
    WriteHeaderPaperExtents(w, "$PEXTMIN", false);
    WriteHeaderPaperExtents(w, "$PEXTMAX", true);
    WriteHeaderPoint(w, "$PLIMMIN", {0.0, 0.0, 0.0}, false);
    WriteHeaderPoint(w, "$PLIMMAX", {12.0, 9.0, 0.0}, false);
    WriteHeaderNumber(w, "$VISRETAIN", 70, 1);
    WriteHeaderNumber(w, "$PLINEGEN", 70, vars != nullptr && vars->PlineGen ? 1 : 0);
    WriteHeaderNumber(w, "$TREEDEPTH", 70, 3020);
    WriteHeaderText(w, "$CMLSTYLE", 2,
                    vars != nullptr ? MultilineStyleDxfName(vars->CurrentMultilineStyleName) : std::string("Standard"));
    WriteHeaderNumber(w, "$CMLJUST", 70, vars != nullptr ? vars->CMLJust : 0);
    WriteHeaderNumber(w, "$CMLSCALE", 40, vars != nullptr ? vars->CMLScale : 1.0);
    WriteHeaderNumber(w, "$PROXYGRAPHICS", 70, 1);
    const int32_t lineWidth = vars != nullptr ? vars->CurrentLineWidth() : -1;
    WriteHeaderNumber(w, "$CELWEIGHT", 370, lineWidth < 0 ? lineWidth : NearestStandardLineweight(lineWidth));
    WriteHeaderNumber(w, "$ENDCAPS", 280, 0);
    WriteHeaderNumber(w, "$JOINSTYLE", 280, 0);
    WriteHeaderNumber(w, "$LWDISPLAY", 290, vars != nullptr && vars->LwDisplay ? 1 : 0);
    WriteFixedVariables(w, PlotAndStyleDefaults);
    WriteHeaderText(w, "$FINGERPRINTGUID", 2,
                    QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString());
    WriteFixedVariables(w, ModernDefaults);
}

} // namespace ordax
