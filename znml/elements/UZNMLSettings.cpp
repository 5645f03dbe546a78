#include "znml/elements/UZNMLSettings.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "core/render/UCADUcs.h"
#include "entities/paper/UCADLayout.h"
#include "znml/elements/UZNMLDraftingSettings.h"
#include "znml/elements/UZNMLNames.h"
#include "znml/elements/UZNMLValues.h"
#include "znml/tables/UZNMLUcsTable.h"

#include <algorithm>

namespace ordax {

namespace {

constexpr double SmallestGridSize = 1e-9;
constexpr double DefaultViewHalfWidth = 100.0;
constexpr int32_t MaxViewRes = 20000;
constexpr int32_t MaxFieldEval = 31;
constexpr int32_t MaxFrameCode = 2;

int32_t AsFlag(int32_t value) { return value != 0 ? 1 : 0; }

void WriteColorAttr(pugi::xml_node element, const char* name, int32_t color)
{
    WriteAttr(element, name, ColorToZNML(color));
}

int32_t ReadColorAttr(pugi::xml_node element, const char* name, const char* defaultText)
{
    return ZNMLToColor(ReadAttr(element, name, defaultText));
}

// Display, grid and object-snap settings of the canvas (up to osnapTypes).
void WriteCanvasHead(pugi::xml_node e, const TCADCanvas& canvas, const TCADDrawingVars& dv)
{
    WriteColorAttr(e, "backgroundColor", canvas.BackgroundColor());
    WriteColorAttr(e, "drawColor", canvas.CurrentColor());
    WriteIntAttr(e, "lineWidth", canvas.CurrentLineWidth());
    WriteFloatAttr(e, "ltScale", canvas.LtScale());
    WriteFloatAttr(e, "celtScale", dv.CELTScale());
    WriteBoolAttr(e, "gridVisible", canvas.GridVisible());
    WriteFloatAttr(e, "gridSize", canvas.GridSize());
    WriteFloatAttr(e, "gridUnit", canvas.GridSize());
    WriteIntAttr(e, "gridMajor", canvas.GridMajor());
    WriteBoolAttr(e, "gridText", canvas.GridText());
    WriteAttr(e, "gridStyle", ZNMLNameOf(ZNMLGridStyleNames, canvas.GridStyle()));
    WriteBoolAttr(e, "osnapEnabled", canvas.OsnapEnabled);
    WriteIntAttr(e, "osnapAperture", canvas.OsnapAperture);
    WriteAttr(e, "osnapTypes", OsnapTypesToZNML(canvas.OsnapTypes));
}

void ReadCanvasHead(pugi::xml_node e, TCADCanvas& canvas, TCADDrawingVars& dv)
{
    canvas.SetBackgroundColor(ReadColorAttr(e, "backgroundColor", "FFFFFF"));
    canvas.SetCurrentColor(ReadColorAttr(e, "drawColor", "000000"));
    canvas.SetCurrentLineWidth(LineweightFromZNML(ReadIntAttr(e, "lineWidth", 1)));
    canvas.SetLtScale(ReadFloatAttr(e, "ltScale", 1.0));
    dv.SetCELTScale(ReadFloatAttr(e, "celtScale", 1.0));
    canvas.SetGridVisible(ReadBoolAttr(e, "gridVisible", false));
    const double gridSize = ReadFloatAttr(e, "gridSize", 10.0);
    canvas.SetGridSize(std::max(ReadFloatAttr(e, "gridUnit", gridSize), SmallestGridSize));
    canvas.SetGridMajor(std::max(ReadIntAttr(e, "gridMajor", 5), 1));
    canvas.SetGridText(ReadBoolAttr(e, "gridText", false));
    canvas.SetGridStyle(static_cast<TGridStyle>(ZNMLValueOf(ZNMLGridStyleNames, ReadAttr(e, "gridStyle", "Lines"))));
    canvas.OsnapEnabled = ReadBoolAttr(e, "osnapEnabled", true);
    canvas.OsnapAperture = ReadIntAttr(e, "osnapAperture", 15);
    canvas.OsnapTypes = ZNMLToOsnapTypes(ReadAttr(e, "osnapTypes", ""));
}

// Points, rulers, cursor, view, names and units (snapColor to angDir).
void WriteViewAndUnits(pugi::xml_node e, const TCADCanvas& canvas, const TCADDrawingVars& dv)
{
    WriteColorAttr(e, "snapColor", canvas.SnapColor);
    WriteAttr(e, "pointStyle", ZNMLNameOf(ZNMLPointStyleNames, canvas.PointStyle()));
    WriteFloatAttr(e, "pointSize", canvas.PointSize());
    WriteBoolAttr(e, "rulerVisible", canvas.RulerVisible());
    WriteIntAttr(e, "rulerSize", canvas.RulerSize());
    WriteColorAttr(e, "rulerColor", canvas.RulerColor);
    WriteColorAttr(e, "rulerTextColor", canvas.RulerTextColor);
    WriteIntAttr(e, "crossSize", canvas.CrossSize);
    WriteIntAttr(e, "pickSize", canvas.PickSize);
    WriteFloatAttr(e, "zoomFactor", canvas.ZoomFactor);
    WriteAttr(e, "viewPlane", ZNMLNameOf(ZNMLViewPlaneNames, canvas.ViewPlane()));
    if (canvas.ViewTwist() != 0.0 && !canvas.MasterCanvas)
        WriteFloatAttr(e, "viewTwist", canvas.ViewTwist());
    WriteFloatAttr(e, "vpXMin", canvas.View.Left);
    WriteFloatAttr(e, "vpXMax", canvas.View.Right);
    WriteFloatAttr(e, "vpYMin", canvas.View.Bottom);
    WriteFloatAttr(e, "vpYMax", canvas.View.Top);
    WriteAttr(e, "activeLayout", canvas.ActiveLayout ? canvas.ActiveLayout->Name : std::string());
    const TLayer* layer = canvas.GetCurrentLayer();
    WriteAttr(e, "currentLayer", layer ? layer->Name() : std::string("0"));
    WriteFloatAttr(e, "textHeight", canvas.TextHeight());
    WriteFloatAttr(e, "dimScale", canvas.DimScale());
    WriteIntAttr(e, "cmlJust", dv.CMLJust);
    WriteFloatAttr(e, "cmlScale", dv.CMLScale);
    WriteIntAttr(e, "lUnits", canvas.LUnits());
    WriteIntAttr(e, "luPrec", canvas.LUprec());
    WriteIntAttr(e, "aUnits", canvas.AUnits());
    WriteIntAttr(e, "aUprec", canvas.AUprec());
    WriteFloatAttr(e, "angBase", canvas.AngBase());
    WriteIntAttr(e, "angDir", canvas.AngDir());
}

void ReadViewAndUnits(pugi::xml_node e, TCADCanvas& canvas, TCADDrawingVars& dv, TZNMLSettingsNames& names)
{
    canvas.SnapColor = ReadColorAttr(e, "snapColor", "FFFF00");
    canvas.SetPointStyle(
        static_cast<TPointStyle>(ZNMLValueOf(ZNMLPointStyleNames, ReadAttr(e, "pointStyle", "CrossCircle"))));
    canvas.SetPointSize(ReadFloatAttr(e, "pointSize", 0.15));
    canvas.SetRulerVisible(ReadBoolAttr(e, "rulerVisible", true));
    canvas.SetRulerSize(ReadIntAttr(e, "rulerSize", 28));
    canvas.RulerColor = ReadColorAttr(e, "rulerColor", "F0F0F0");
    canvas.RulerTextColor = ReadColorAttr(e, "rulerTextColor", "000000");
    canvas.CrossSize = ReadIntAttr(e, "crossSize", 50);
    canvas.PickSize = ReadIntAttr(e, "pickSize", 5);
    canvas.ZoomFactor = ReadFloatAttr(e, "zoomFactor", 1.2);
    canvas.SetViewPlane(static_cast<TViewPlane>(ZNMLValueOf(ZNMLViewPlaneNames, ReadAttr(e, "viewPlane", "XY"))));
    canvas.SetViewTwist(canvas.MasterCanvas ? 0.0 : ReadFloatAttr(e, "viewTwist", 0.0));
    if (HasAttr(e, "vpXMin"))
        canvas.SetViewWindow(ReadFloatAttr(e, "vpXMin", -DefaultViewHalfWidth),
                             ReadFloatAttr(e, "vpXMax", DefaultViewHalfWidth),
                             ReadFloatAttr(e, "vpYMin", -DefaultViewHalfWidth),
                             ReadFloatAttr(e, "vpYMax", DefaultViewHalfWidth));
    names.ActiveLayout = ReadAttr(e, "activeLayout", "");
    names.CurrentLayer = ReadAttr(e, "currentLayer", "0");
    canvas.SetTextHeight(ReadFloatAttr(e, "textHeight", 2.5));
    canvas.SetDimScale(ReadFloatAttr(e, "dimScale", 1.0));
    dv.CMLJust = ReadIntAttr(e, "cmlJust", 0);
    dv.CMLScale = ReadFloatAttr(e, "cmlScale", 1.0);
    canvas.SetLUnits(ReadIntAttr(e, "lUnits", 2));
    canvas.SetLUprec(ReadIntAttr(e, "luPrec", 4));
    canvas.SetAUnits(ReadIntAttr(e, "aUnits", 0));
    canvas.SetAUprec(ReadIntAttr(e, "aUprec", 0));
    canvas.SetAngBase(ReadFloatAttr(e, "angBase", 0.0));
    canvas.SetAngDir(ReadIntAttr(e, "angDir", 0));
}

// Polyline, regeneration, frame, fill, unit and limit variables, then the
// current properties for new objects (plineWid to lwDisplay).
void WriteDrawingVariables(pugi::xml_node e, const TCADCanvas& canvas, const TCADDrawingVars& dv)
{
    WriteFloatAttr(e, "plineWid", dv.PlineWid);
    WriteIntAttr(e, "plineGen", dv.PlineGen ? 1 : 0);
    WriteIntAttr(e, "qtextMode", dv.QTextMode);
    WriteFloatAttr(e, "elevation", dv.Elevation);
    WriteFloatAttr(e, "thickness", dv.Thickness);
    WriteFloatAttr(e, "traceWid", dv.TraceWid);
    WriteFloatAttr(e, "insBaseX", dv.InsBase.x);
    WriteFloatAttr(e, "insBaseY", dv.InsBase.y);
    WriteFloatAttr(e, "insBaseZ", dv.InsBase.z);
    WriteIntAttr(e, "viewRes", dv.ViewRes);
    WriteIntAttr(e, "regenMode", dv.RegenMode);
    WriteIntAttr(e, "fieldEval", dv.FieldEval);
    WriteIntAttr(e, "attMode", dv.AttMode);
    WriteIntAttr(e, "xClipFrame", dv.XClipFrame);
    WriteIntAttr(e, "imageFrame", dv.ImageFrame);
    WriteIntAttr(e, "imageQuality", dv.ImageQuality);
    WriteIntAttr(e, "mirrText", dv.MirrText);
    WriteIntAttr(e, "fillMode", dv.FillMode);
    WriteAttr(e, "dimLayer", dv.DimLayer);
    WriteIntAttr(e, "insUnits", canvas.InsUnits());
    WriteIntAttr(e, "measurement", canvas.Measurement());
    WriteIntAttr(e, "msltScale", canvas.MSLTScale());
    WriteAttr(e, "cannoscale", dv.CAnnoScale);
    WriteIntAttr(e, "annoAllVisible", dv.AnnoAllVisible);
    WriteIntAttr(e, "unitMode", canvas.UnitMode());
    WriteIntAttr(e, "limCheck", canvas.LimCheck());
    WriteBoolAttr(e, "orthoMode", canvas.OrthoMode());
    WriteBoolAttr(e, "snapMode", canvas.SnapMode());
    WriteFloatAttr(e, "limMinX", dv.LimMin.x);
    WriteFloatAttr(e, "limMinY", dv.LimMin.y);
    WriteFloatAttr(e, "limMaxX", dv.LimMax.x);
    WriteFloatAttr(e, "limMaxY", dv.LimMax.y);
    WriteColorAttr(e, "currentColor", canvas.CurrentColor());
    WriteAttr(e, "currentLinetype", ZNMLNameOf(ZNMLLineTypeNames, canvas.CurrentLinetype()));
    WriteAttr(e, "celtype", dv.CurrentLinetypeName());
    WriteIntAttr(e, "currentLineWidth", canvas.CurrentLineWidth());
    WriteBoolAttr(e, "lwDisplay", dv.LwDisplay);
}

void ReadDrawingVariables(pugi::xml_node e, TCADCanvas& canvas, TCADDrawingVars& dv)
{
    dv.PlineWid = ReadFloatAttr(e, "plineWid", 0.0);
    dv.PlineGen = ReadIntAttr(e, "plineGen", 0) != 0;
    dv.QTextMode = ReadIntAttr(e, "qtextMode", 0);
    dv.Elevation = ReadFloatAttr(e, "elevation", 0.0);
    dv.Thickness = ReadFloatAttr(e, "thickness", 0.0);
    dv.TraceWid = ReadFloatAttr(e, "traceWid", 0.05);
    dv.InsBase = {ReadFloatAttr(e, "insBaseX", 0.0), ReadFloatAttr(e, "insBaseY", 0.0),
                  ReadFloatAttr(e, "insBaseZ", 0.0)};
    dv.ViewRes = std::clamp(ReadIntAttr(e, "viewRes", 1000), 1, MaxViewRes);
    dv.RegenMode = AsFlag(ReadIntAttr(e, "regenMode", 1));
    dv.FieldEval = std::clamp(ReadIntAttr(e, "fieldEval", MaxFieldEval), 0, MaxFieldEval);
    dv.AttMode = ReadIntAttr(e, "attMode", 1);
    dv.XClipFrame = std::clamp(ReadIntAttr(e, "xClipFrame", 2), 0, MaxFrameCode);
    dv.ImageFrame = std::clamp(ReadIntAttr(e, "imageFrame", 0), 0, MaxFrameCode);
    dv.ImageQuality = AsFlag(ReadIntAttr(e, "imageQuality", 1));
    dv.MirrText = AsFlag(ReadIntAttr(e, "mirrText", 0));
    dv.FillMode = AsFlag(ReadIntAttr(e, "fillMode", DefaultFillMode));
    dv.DimLayer = ReadAttr(e, "dimLayer", "");
    canvas.SetInsUnits(ReadIntAttr(e, "insUnits", 4));
    canvas.SetMeasurement(ReadIntAttr(e, "measurement", 1));
    canvas.SetMSLTScale(ReadIntAttr(e, "msltScale", 1));
    dv.CAnnoScale = ReadAttr(e, "cannoscale", "1:1");
    dv.AnnoAllVisible = ReadIntAttr(e, "annoAllVisible", 1);
    canvas.SetUnitMode(ReadIntAttr(e, "unitMode", 0));
    canvas.SetLimCheck(ReadIntAttr(e, "limCheck", 0));
    canvas.SetOrthoMode(ReadBoolAttr(e, "orthoMode", false));
    canvas.SetSnapMode(ReadBoolAttr(e, "snapMode", false));
    dv.LimMin = {ReadFloatAttr(e, "limMinX", 0.0), ReadFloatAttr(e, "limMinY", 0.0), 0.0};
    dv.LimMax = {ReadFloatAttr(e, "limMaxX", 420.0), ReadFloatAttr(e, "limMaxY", 297.0), 0.0};
    canvas.SetCurrentColor(ReadColorAttr(e, "currentColor", "000000"));
    canvas.SetCurrentLinetype(
        static_cast<TLineType>(ZNMLValueOf(ZNMLLineTypeNames, ReadAttr(e, "currentLinetype", "ByLayer"))));
    const std::string linetypeName = ReadAttr(e, "celtype", "");
    if (!linetypeName.empty())
        dv.SetCurrentLinetypeName(linetypeName);
    const int32_t lineWidth = ReadIntAttr(e, "currentLineWidth", ZNMLOldLineweightUnit ? 0 : LineweightByLayer);
    canvas.SetCurrentLineWidth(lineWidth);
    dv.LwDisplay = ReadBoolAttr(e, "lwDisplay", false);
    // Older drawings stored "by layer" as 0 in the old unit.
    canvas.SetCurrentLineWidth(ZNMLOldLineweightUnit && lineWidth == 0 ? LineweightByLayer
                                                                         : LineweightFromZNML(lineWidth));
}

void WriteDimensionVariables(pugi::xml_node e, const TCADDrawingVars& dv)
{
    WriteIntAttr(e, "dimClrD", dv.DimClrD());
    WriteIntAttr(e, "dimLwd", dv.DimLwd());
    WriteFloatAttr(e, "dimDle", dv.DimDle());
    WriteFloatAttr(e, "dimDli", dv.DimDli());
    WriteBoolAttr(e, "dimSd1", dv.DimSd1);
    WriteBoolAttr(e, "dimSd2", dv.DimSd2);
    WriteIntAttr(e, "dimClrE", dv.DimClrE());
    WriteIntAttr(e, "dimLwe", dv.DimLwe());
    WriteFloatAttr(e, "dimExe", dv.DimExe());
    WriteFloatAttr(e, "dimExo", dv.DimExo());
    WriteBoolAttr(e, "dimSe1", dv.DimSe1);
    WriteBoolAttr(e, "dimSe2", dv.DimSe2);
    WriteIntAttr(e, "dimBlk", dv.DimBlk());
    WriteIntAttr(e, "dimBlk2", dv.DimBlk2());
    WriteIntAttr(e, "dimLdrBlk", dv.DimLdrBlk());
    WriteFloatAttr(e, "dimAsz", dv.DimAsz());
    WriteFloatAttr(e, "dimTsz", dv.DimTsz());
    WriteFloatAttr(e, "dimCen", dv.DimCen());
    WriteIntAttr(e, "dimArcSym", dv.DimArcSym());
    WriteAttr(e, "dimTxSty", dv.DimTxSty());
    WriteIntAttr(e, "dimClrT", dv.DimClrT());
    WriteFloatAttr(e, "dimTxt", dv.DimTxt());
    WriteIntAttr(e, "dimTad", dv.DimTad());
    WriteIntAttr(e, "dimJust", dv.DimJust());
    WriteFloatAttr(e, "dimGap", dv.DimGap());
    WriteBoolAttr(e, "dimTih", dv.DimTih);
    WriteBoolAttr(e, "dimToh", dv.DimToh);
    WriteIntAttr(e, "dimAtFit", dv.DimAtFit());
    WriteIntAttr(e, "dimTMove", dv.DimTMove());
    WriteBoolAttr(e, "dimTix", dv.DimTix);
    WriteBoolAttr(e, "dimTofl", dv.DimTofl);
    WriteBoolAttr(e, "dimSoxd", dv.DimSoxd);
    WriteIntAttr(e, "dimLUnit", dv.DimLUnit());
    WriteIntAttr(e, "dimDec", dv.DimDec());
    WriteAttr(e, "dimDSep", std::string(1, dv.DimDSep()));
    WriteFloatAttr(e, "dimRnd", dv.DimRnd());
    WriteAttr(e, "dimPrefix", dv.DimPrefix());
    WriteAttr(e, "dimSuffix", dv.DimSuffix());
    WriteFloatAttr(e, "dimLFac", dv.DimLFac());
    WriteIntAttr(e, "dimZin", dv.DimZin());
    WriteIntAttr(e, "dimAUnit", dv.DimAUnit());
    WriteIntAttr(e, "dimADec", dv.DimADec());
}

void ReadDimensionVariables(pugi::xml_node e, TCADDrawingVars& dv)
{
    dv.SetDimClrD(ReadIntAttr(e, "dimClrD", ColorByLayer));
    dv.SetDimLwd(ReadIntAttr(e, "dimLwd", 0));
    dv.SetDimDle(ReadFloatAttr(e, "dimDle", 0.0));
    dv.SetDimDli(ReadFloatAttr(e, "dimDli", 3.75));
    dv.DimSd1 = ReadBoolAttr(e, "dimSd1", false);
    dv.DimSd2 = ReadBoolAttr(e, "dimSd2", false);
    dv.SetDimClrE(ReadIntAttr(e, "dimClrE", ColorByLayer));
    dv.SetDimLwe(ReadIntAttr(e, "dimLwe", 0));
    dv.SetDimExe(ReadFloatAttr(e, "dimExe", 1.25));
    dv.SetDimExo(ReadFloatAttr(e, "dimExo", 0.625));
    dv.DimSe1 = ReadBoolAttr(e, "dimSe1", false);
    dv.DimSe2 = ReadBoolAttr(e, "dimSe2", false);
    dv.SetDimBlk(ReadIntAttr(e, "dimBlk", 0));
    dv.SetDimBlk2(ReadIntAttr(e, "dimBlk2", 0));
    dv.SetDimLdrBlk(ReadIntAttr(e, "dimLdrBlk", 0));
    dv.SetDimAsz(ReadFloatAttr(e, "dimAsz", 2.5));
    dv.SetDimTsz(ReadFloatAttr(e, "dimTsz", 0.0));
    dv.SetDimCen(ReadFloatAttr(e, "dimCen", 2.5));
    dv.SetDimArcSym(ReadIntAttr(e, "dimArcSym", 0));
    dv.SetDimTxSty(ReadAttr(e, "dimTxSty", "Standard"));
    dv.SetDimClrT(ReadIntAttr(e, "dimClrT", ColorByLayer));
    dv.SetDimTxt(ReadFloatAttr(e, "dimTxt", 2.5));
    dv.SetDimTad(ReadIntAttr(e, "dimTad", 1));
    dv.SetDimJust(ReadIntAttr(e, "dimJust", 0));
    dv.SetDimGap(ReadFloatAttr(e, "dimGap", 0.625));
    dv.DimTih = ReadBoolAttr(e, "dimTih", false);
    dv.DimToh = ReadBoolAttr(e, "dimToh", false);
    dv.SetDimAtFit(ReadIntAttr(e, "dimAtFit", 3));
    dv.SetDimTMove(ReadIntAttr(e, "dimTMove", 0));
    dv.DimTix = ReadBoolAttr(e, "dimTix", false);
    dv.DimTofl = ReadBoolAttr(e, "dimTofl", false);
    dv.DimSoxd = ReadBoolAttr(e, "dimSoxd", false);
    dv.SetDimLUnit(ReadIntAttr(e, "dimLUnit", 2));
    dv.SetDimDec(ReadIntAttr(e, "dimDec", 2));
    dv.SetDimDSep(ReadAttr(e, "dimDSep", ".").front());
    dv.SetDimRnd(ReadFloatAttr(e, "dimRnd", 0.0));
    dv.SetDimPrefix(ReadAttr(e, "dimPrefix", ""));
    dv.SetDimSuffix(ReadAttr(e, "dimSuffix", ""));
    dv.SetDimLFac(ReadFloatAttr(e, "dimLFac", 1.0));
    dv.SetDimZin(ReadIntAttr(e, "dimZin", 0));
    dv.SetDimAUnit(ReadIntAttr(e, "dimAUnit", 0));
    dv.SetDimADec(ReadIntAttr(e, "dimADec", 0));
}

void WriteHatchVariables(pugi::xml_node e, const TCADDrawingVars& dv)
{
    WriteAttr(e, "hpName", dv.HPName);
    WriteFloatAttr(e, "hpScale", dv.HPScale);
    WriteFloatAttr(e, "hpAng", dv.HPAng);
    WriteIntAttr(e, "hpColor", dv.HPColor);
    WriteBoolAttr(e, "hpAssoc", dv.HPAssoc);
    WriteIntAttr(e, "hpBackgroundColor", dv.HPBackgroundColor);
    WriteIntAttr(e, "hpTransparency", dv.HPTransparency);
    WriteIntAttr(e, "hpDrawOrder", dv.HPDrawOrder);
    WriteFloatAttr(e, "hpOriginX", dv.HPOriginX);
    WriteFloatAttr(e, "hpOriginY", dv.HPOriginY);
    WriteIntAttr(e, "hpOriginMode", dv.HPOriginMode);
    WriteBoolAttr(e, "hpDouble", dv.HPDouble);
    WriteFloatAttr(e, "hpSpace", dv.HPSpace);
    WriteIntAttr(e, "hpType", dv.HPType);
    WriteIntAttr(e, "hpBound", dv.HPBound);
    WriteIntAttr(e, "hpIslandDetection", dv.HPIslandDetection);
    WriteBoolAttr(e, "hpSeparate", dv.HPSeparate);
    WriteIntAttr(e, "hpMaxLines", dv.HPMaxLines);
    WriteAttr(e, "hpLayer", dv.HPLayer);
}

void ReadHatchVariables(pugi::xml_node e, TCADDrawingVars& dv)
{
    dv.HPName = ReadAttr(e, "hpName", "SOLID");
    dv.HPScale = ReadFloatAttr(e, "hpScale", 1.0);
    dv.HPAng = ReadFloatAttr(e, "hpAng", 0.0);
    dv.HPColor = ReadIntAttr(e, "hpColor", ColorByLayer);
    dv.HPAssoc = ReadBoolAttr(e, "hpAssoc", true);
    dv.HPBackgroundColor = ReadIntAttr(e, "hpBackgroundColor", -1);
    dv.HPTransparency = static_cast<uint8_t>(ReadIntAttr(e, "hpTransparency", 255) & 0xFF);
    dv.HPDrawOrder = ReadIntAttr(e, "hpDrawOrder", 3);
    dv.HPOriginX = ReadFloatAttr(e, "hpOriginX", 0.0);
    dv.HPOriginY = ReadFloatAttr(e, "hpOriginY", 0.0);
    dv.HPOriginMode = ReadIntAttr(e, "hpOriginMode", 0);
    dv.HPDouble = ReadBoolAttr(e, "hpDouble", false);
    dv.HPSpace = ReadFloatAttr(e, "hpSpace", 1.0);
    dv.HPType = ReadIntAttr(e, "hpType", 1);
    dv.HPBound = ReadIntAttr(e, "hpBound", 1);
    dv.HPIslandDetection = ReadIntAttr(e, "hpIslandDetection", 0);
    dv.HPSeparate = ReadBoolAttr(e, "hpSeparate", false);
    dv.HPMaxLines = ReadIntAttr(e, "hpMaxLines", 1000000);
    dv.HPLayer = ReadAttr(e, "hpLayer", "");
    dv.HPAnnotative = ReadBoolAttr(e, "hpAnnotative", false);
}

} // namespace

void WriteZNMLSettings(pugi::xml_node root, const TCADCanvas& canvas)
{
    const TCADDrawingVars& dv = *canvas.DrawingVars;
    pugi::xml_node e = root.append_child("Settings");
    WriteCanvasHead(e, canvas, dv);
    WriteZNMLDraftingSettings(e, canvas);
    WriteZNMLUcsFrameAttrs(e, canvas.GetCurrentUcs());
    WriteZNMLUcsIconAttrs(e, canvas);
    WriteViewAndUnits(e, canvas, dv);
    WriteDrawingVariables(e, canvas, dv);
    WriteDimensionVariables(e, dv);
    WriteHatchVariables(e, dv);
}

TZNMLSettingsNames ReadZNMLSettings(pugi::xml_node settings, TCADCanvas& canvas)
{
    TCADDrawingVars& dv = *canvas.DrawingVars;
    TZNMLSettingsNames names;
    ReadCanvasHead(settings, canvas, dv);
    ReadZNMLDraftingSettings(settings, canvas);
    ReadZNMLUcsFrameAttrs(settings, &canvas);
    ReadZNMLUcsIconAttrs(settings, &canvas);
    ReadViewAndUnits(settings, canvas, dv, names);
    ReadDrawingVariables(settings, canvas, dv);
    ReadDimensionVariables(settings, dv);
    ReadHatchVariables(settings, dv);
    return names;
}

} // namespace ordax
