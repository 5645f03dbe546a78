#include "ui/main/UCanvasProxy.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADNavigationSettings.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADUcs.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/annotation/UCADScaleList.h"
#include "entities/basic/UCADMultilineStyle.h"
#include "entities/paper/UCADLayout.h"
#include "entities/table/UCADTableStyle.h"
#include "ui/main/UPropertiesInspector.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr int32_t MaxUnitPrecision = 8;
constexpr int32_t MaxFrameSetting = 2;
constexpr int32_t MaxSortEnts = 127;

const struct TCanvasProxyTypes {
    TCanvasProxyTypes()
    {
        RegisterPublishedEnum<TViewPlane>({"vpXY", "vpXZ", "vpYZ", "vpCustom"});
        RegisterPublishedEnum<TGridStyle>({"gsLines", "gsDashed", "gsDots", "gsCrosses"});
        RegisterPublishedEnum<TPointStyle>(
            {"psDot", "psNone", "psCross", "psX", "psTick", "psDotCircle", "psCrossCircle", "psXCircle",
             "psTickCircle", "psDotSquare", "psCrossSquare", "psXSquare", "psTickSquare", "psCircleSquare",
             "psCrossCircleSquare", "psXCircleSquare", "psTickCircleSquare", "psDotTriangle", "psCrossTriangle",
             "psXTriangle", "psTickTriangle"});
        RegisterPublishedSet<TOsnapType>(
            {"ostNone", "ostEndpoint", "ostMidpoint", "ostCenter", "ostNode", "ostQuadrant", "ostIntersection",
             "ostNearest", "ostPerpendicular", "ostTangent", "ostInsertion", "ostGeometricCenter",
             "ostApparentInt", "ostExtension", "ostParallel", "ost3DVertex", "ost3DMidEdge", "ost3DFaceCenter",
             "ost3DKnot"});
    }
} CanvasProxyTypes;

constexpr const char* StyleListProperties[] = {"CurrentTextStyleName", "CurrentDimStyleName",
                                               "CurrentTableStyleName", "CurrentMultilineStyleName",
                                               "CurrentMLeaderStyleName", "CAnnoScale"};

} // namespace

void TCADCanvasProxy::DefineCategories(TCADCategoryList& list)
{
    list.Add("Drawing", {"FileName", "EntityCount", "ExtentsMin", "ExtentsMax"});
    list.Add("Background", {"BackgroundColor"});
    list.Add("View", {"ViewPlane", "ZoomFactorVar", "ZoomWheelReverse"});
    list.Add("Grid", {"GridVisible", "GridSize", "GridMajor", "GridText", "GridStyle"});
    list.Add("Default Style", {"LineWidth", "PointStyle", "PointSize"});
    list.Add("Osnap", {"OsnapEnabled", "SnapColor", "OsnapAperture", "OsnapTypes"});
    list.Add("Ruler / Crosshair",
             {"RulerVisible", "RulerSize", "RulerColor", "RulerTextColor", "RulerOpacity", "CrossSize", "PickSize"});
    list.Add("Drawing Variables", {"TextHeight", "DimScale", "InsUnits", "AngBase", "AngDir", "Measurement"});
    list.Add("Units", {"LUnits", "LUprec", "AUnits", "AUprec", "UnitMode"});
    list.Add("Scales", {"LtScale", "MSLTScale", "PSLTScale", "CAnnoScale", "AnnoAllVisible"});
    list.Add("Current Entity Defaults", {"CurrentColor", "CurrentLinetype", "CurrentLineWidth", "CELTScale"});
    list.Add("Current", {"CurrentLayer", "CurrentTextStyleName", "CurrentDimStyleName", "CurrentMLeaderStyleName",
                         "CurrentTableStyleName", "CurrentMultilineStyleName", "CMLJust", "CMLScale"});
    list.Add("Limits and defaults", {"LimMinX", "LimMinY", "LimMaxX", "LimMaxY", "LimCheck", "InsBaseX", "InsBaseY",
                                     "InsBaseZ", "Elevation", "Thickness", "PlineWid", "PlineGen"});
    list.Add("Display", {"FillMode", "MirrText", "LwDisplay", "WipeoutFrame", "ImageFrame", "XClipFrame", "SortEnts"});
    list.Add("UCS", {"UcsName", "UcsOriginX", "UcsOriginY", "UcsOriginZ", "UcsAngle"});
    const std::pair<const char*, const char*> captions[] = {
        {"FileName", "File"}, {"EntityCount", "Objects"}, {"ExtentsMin", "Extents min"},
        {"ExtentsMax", "Extents max"}, {"BackgroundColor", "Color"}, {"ViewPlane", "Plane"},
        {"ZoomFactorVar", "Zoom factor (ZOOMFACTOR)"}, {"ZoomWheelReverse", "Reverse wheel zoom (ZOOMWHEEL)"},
        {"UnitMode", "Units as typed (UNITMODE)"}, {"MSLTScale", "Scale linetypes by annotation scale (MSLTSCALE)"},
        {"PSLTScale", "Paper space linetype scaling (PSLTSCALE)"}, {"CAnnoScale", "Annotation scale (CANNOSCALE)"},
        {"AnnoAllVisible", "Show all annotative objects (ANNOALLVISIBLE)"},
        {"CurrentMLeaderStyleName", "Multileader style"}, {"CurrentTableStyleName", "Table style"},
        {"CurrentMultilineStyleName", "Multiline style"}, {"CMLJust", "Multiline justification (CMLJUST)"},
        {"CMLScale", "Multiline scale (CMLSCALE)"}, {"LimCheck", "Limits checking (LIMCHECK)"},
        {"InsBaseX", "Base point X"}, {"InsBaseY", "Base point Y"}, {"InsBaseZ", "Base point Z"},
        {"PlineGen", "Linetype through vertices (PLINEGEN)"}, {"FillMode", "Fill (FILLMODE)"},
        {"MirrText", "Mirror text (MIRRTEXT)"}, {"WipeoutFrame", "Wipeout frames (WIPEOUTFRAME)"},
        {"UcsName", "Name"}, {"UcsOriginX", "Origin X"}, {"UcsOriginY", "Origin Y"}, {"UcsOriginZ", "Origin Z"},
        {"UcsAngle", "X axis angle"},
        {"GridVisible", "Visible"}, {"GridSize", "Size"}, {"GridMajor", "Major"}, {"GridText", "Text"},
        {"GridStyle", "Style"}, {"LineWidth", "Line Width"}, {"PointStyle", "Point Style"},
        {"PointSize", "Point Size"}, {"OsnapEnabled", "Enabled"}, {"SnapColor", "Color"},
        {"OsnapAperture", "Aperture"}, {"OsnapTypes", "Types"}, {"RulerVisible", "Visible"},
        {"RulerSize", "Size"}, {"RulerColor", "Color"}, {"RulerTextColor", "Text Color"},
        {"RulerOpacity", "Opacity"}, {"CrossSize", "Cross Size"}, {"PickSize", "Pick Size"},
        {"TextHeight", "Text Height"}, {"DimScale", "Dim Scale"}, {"InsUnits", "Insert Units"},
        {"AngBase", "Angle Base"}, {"AngDir", "Angle Direction"}, {"Measurement", "Measurement"},
        {"LUnits", "Length type (LUNITS)"}, {"LUprec", "Length precision (LUPREC)"},
        {"AUnits", "Angle type (AUNITS)"}, {"AUprec", "Angle precision (AUPREC)"}, {"LtScale", "LT Scale"},
        {"CurrentColor", "Color"}, {"CurrentLinetype", "Linetype"}, {"CurrentLineWidth", "Line Width"},
        {"CELTScale", "LT Scale"}, {"CurrentLayer", "Layer"}, {"CurrentTextStyleName", "Text style"},
        {"CurrentDimStyleName", "Dimension style"}, {"LimMinX", "Limits min X"}, {"LimMinY", "Limits min Y"},
        {"LimMaxX", "Limits max X"}, {"LimMaxY", "Limits max Y"}, {"Elevation", "Elevation"},
        {"Thickness", "Thickness"}, {"PlineWid", "Polyline width (PLINEWID)"},
        {"LwDisplay", "Show lineweights (LWDISPLAY)"}, {"ImageFrame", "Image frames (IMAGEFRAME)"},
        {"XClipFrame", "Clip frames (XCLIPFRAME)"}, {"SortEnts", "Draw order sorting (SORTENTS)"}};
    for (const auto& [name, caption] : captions)
        list.SetCaption(name, caption);
}

bool TCADCanvasProxy::HasStyleValueList(const std::string& name)
{
    return std::any_of(std::begin(StyleListProperties), std::end(StyleListProperties),
                       [&](const char* known) { return name == known; });
}

void TCADCanvasProxy::FillStyleValueList(const std::string& name, std::vector<std::string>& items) const
{
    if (FCanvas == nullptr)
        return;
    if (name == "CurrentTextStyleName") {
        const TCADTextStyleLibrary* styles = FCanvas->EffectiveTextStyles();
        for (int32_t i = 0; styles != nullptr && i < styles->Count(); ++i)
            items.push_back(styles->GetStyle(i)->name);
    } else if (name == "CurrentDimStyleName") {
        const TCADDimStyleLibrary* styles = FCanvas->EffectiveDimStyles();
        for (int32_t i = 0; styles != nullptr && i < styles->Count(); ++i)
            items.push_back(styles->GetStyle(i)->name);
    } else if (name == "CurrentTableStyleName") {
        const TTableStyleLibrary* styles = FCanvas->TableStyleLibrary.get();
        for (int32_t i = 0; styles != nullptr && i < styles->Count(); ++i)
            items.push_back(styles->GetStyle(i)->name);
    } else if (name == "CurrentMultilineStyleName") {
        const TMultilineStyleLibrary* styles = FCanvas->MultilineStyleLibrary.get();
        for (int32_t i = 0; styles != nullptr && i < styles->Count(); ++i)
            items.push_back(styles->GetStyle(i)->name);
    } else if (name == "CurrentMLeaderStyleName") {
        const TMLeaderStyleLibrary* styles = FCanvas->EffectiveMLeaderStyles();
        for (int32_t i = 0; styles != nullptr && i < styles->Count(); ++i)
            items.push_back(styles->GetStyle(i)->name);
    } else if (name == "CAnnoScale" && FCanvas->ScaleList != nullptr) {
        for (int32_t i = 0; i < FCanvas->ScaleList->Count(); ++i)
            items.push_back(FCanvas->ScaleList->GetItem(i).Name);
    }
}

void TCADCanvasProxy::SetCanvas(TCADCanvas* canvas)
{
    FCanvas = canvas;
    if (canvas != nullptr)
        UpdateZoomDisplay();
}

void TCADCanvasProxy::UpdateZoomDisplay()
{
    FZoomDisplay = FCanvas != nullptr ? FormatTrimmedDecimals(FCanvas->ZoomFactor, 2) + "x" : std::string();
}

double TCADCanvasProxy::ZoomFactor() const { return FCanvas ? FCanvas->ZoomFactor : 1.0; }

void TCADCanvasProxy::SetZoomFactor(double value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->ZoomFactor = value;
    UpdateZoomDisplay();
    Changed();
}

std::string TCADCanvasProxy::FileName() const
{
    return FCanvas != nullptr ? FCanvas->DocumentFileName() : std::string();
}

void TCADCanvasProxy::Changed()
{
    if (FInspector != nullptr)
        FInspector->CanvasProxyChanged();
}

void TCADCanvasProxy::RepaintAndChanged()
{
    FCanvas->update();
    Changed();
}

// ---- Drawing ------------------------------------------------------------------------------------

int32_t TCADCanvasProxy::EntityCount() const
{
    return FCanvas != nullptr ? FCanvas->Objects->Count() : 0;
}

std::string TCADCanvasProxy::ExtentsCorner(bool maximum) const
{
    TBoundingBox box;
    if (FCanvas == nullptr || FCanvas->Objects->Count() == 0 || !FCanvas->GetDrawingExtents(box))
        return {};
    const TPoint3D& corner = maximum ? box.Max : box.Min;
    return DistanceText(corner.x) + ", " + DistanceText(corner.y) + ", " + DistanceText(corner.z);
}

// The drawing's distance text, "0.###" without an inspector.
std::string TCADCanvasProxy::DistanceText(double value) const
{
    if (FInspector == nullptr)
        return FormatTrimmedDecimals(value, 3);
    return FormatDistance(value, FInspector->LinearUnits(), FInspector->LinearPrecision());
}

// ---- Canvas settings --------------------------------------------------------------------------
// Each write does nothing without a drawing; the canvas's own setters keep
// their ranges.

TColor TCADCanvasProxy::BackgroundColor() const { return FCanvas ? FCanvas->BackgroundColor() : 0xFFFFFF; }
void TCADCanvasProxy::SetBackgroundColor(TColor value) { if (FCanvas) { FCanvas->SetBackgroundColor(value); Changed(); } }
TViewPlane TCADCanvasProxy::ViewPlane() const { return FCanvas ? FCanvas->ViewPlane() : vpXY; }
void TCADCanvasProxy::SetViewPlane(TViewPlane value) { if (FCanvas) { FCanvas->SetViewPlane(value); Changed(); } }
bool TCADCanvasProxy::GridVisible() const { return FCanvas && FCanvas->GridVisible(); }
void TCADCanvasProxy::SetGridVisible(bool value) { if (FCanvas) { FCanvas->SetGridVisible(value); Changed(); } }
double TCADCanvasProxy::GridSize() const { return FCanvas ? FCanvas->GridSize() : 1.0; }
void TCADCanvasProxy::SetGridSize(double value) { if (FCanvas) { FCanvas->SetGridSize(value); Changed(); } }
int32_t TCADCanvasProxy::GridMajor() const { return FCanvas ? FCanvas->GridMajor() : 5; }
void TCADCanvasProxy::SetGridMajor(int32_t value) { if (FCanvas) { FCanvas->SetGridMajor(value); Changed(); } }
bool TCADCanvasProxy::GridText() const { return FCanvas && FCanvas->GridText(); }
void TCADCanvasProxy::SetGridText(bool value) { if (FCanvas) { FCanvas->SetGridText(value); Changed(); } }
TGridStyle TCADCanvasProxy::GridStyle() const { return FCanvas ? FCanvas->GridStyle() : gsLines; }
void TCADCanvasProxy::SetGridStyle(TGridStyle value) { if (FCanvas) { FCanvas->SetGridStyle(value); Changed(); } }
int32_t TCADCanvasProxy::LineWidth() const { return FCanvas ? FCanvas->LineWidth() : 1; }
void TCADCanvasProxy::SetLineWidth(int32_t value) { if (FCanvas) { FCanvas->SetLineWidth(value); Changed(); } }
TPointStyle TCADCanvasProxy::PointStyle() const { return FCanvas ? FCanvas->PointStyle() : psCrossCircle; }
void TCADCanvasProxy::SetPointStyle(TPointStyle value) { if (FCanvas) { FCanvas->SetPointStyle(value); Changed(); } }
double TCADCanvasProxy::PointSize() const { return FCanvas ? FCanvas->PointSize() : 4.0; }
void TCADCanvasProxy::SetPointSize(double value) { if (FCanvas) { FCanvas->SetPointSize(value); Changed(); } }
bool TCADCanvasProxy::OsnapEnabled() const { return FCanvas && FCanvas->OsnapEnabled; }
void TCADCanvasProxy::SetOsnapEnabled(bool value) { if (FCanvas) { FCanvas->OsnapEnabled = value; Changed(); } }
TColor TCADCanvasProxy::SnapColor() const { return FCanvas ? FCanvas->SnapColor : 0x00FFFF; }
void TCADCanvasProxy::SetSnapColor(TColor value) { if (FCanvas) { FCanvas->SnapColor = value; Changed(); } }
int32_t TCADCanvasProxy::OsnapAperture() const { return FCanvas ? FCanvas->OsnapAperture : 15; }
void TCADCanvasProxy::SetOsnapAperture(int32_t value) { if (FCanvas) { FCanvas->OsnapAperture = value; Changed(); } }
TOsnapTypeSet TCADCanvasProxy::OsnapTypes() const { return {FCanvas ? FCanvas->OsnapTypes : 0u}; }
void TCADCanvasProxy::SetOsnapTypes(TOsnapTypeSet value) { if (FCanvas) { FCanvas->OsnapTypes = value.Bits; Changed(); } }
bool TCADCanvasProxy::RulerVisible() const { return FCanvas && FCanvas->RulerVisible(); }
void TCADCanvasProxy::SetRulerVisible(bool value) { if (FCanvas) { FCanvas->SetRulerVisible(value); Changed(); } }
int32_t TCADCanvasProxy::RulerSize() const { return FCanvas ? FCanvas->RulerSize() : 28; }
void TCADCanvasProxy::SetRulerSize(int32_t value) { if (FCanvas) { FCanvas->SetRulerSize(value); Changed(); } }
TColor TCADCanvasProxy::RulerColor() const { return FCanvas ? FCanvas->RulerColor : static_cast<TColor>(0x8000000F); }
void TCADCanvasProxy::SetRulerColor(TColor value) { if (FCanvas) { FCanvas->RulerColor = value; Changed(); } }
TColor TCADCanvasProxy::RulerTextColor() const { return FCanvas ? FCanvas->RulerTextColor : 0; }
void TCADCanvasProxy::SetRulerTextColor(TColor value) { if (FCanvas) { FCanvas->RulerTextColor = value; Changed(); } }
uint8_t TCADCanvasProxy::RulerOpacity() const { return FCanvas ? FCanvas->RulerOpacity() : 200; }
void TCADCanvasProxy::SetRulerOpacity(uint8_t value) { if (FCanvas) { FCanvas->SetRulerOpacity(value); Changed(); } }
int32_t TCADCanvasProxy::CrossSize() const { return FCanvas ? FCanvas->CrossSize : 50; }
void TCADCanvasProxy::SetCrossSize(int32_t value) { if (FCanvas) { FCanvas->CrossSize = value; Changed(); } }
int32_t TCADCanvasProxy::PickSize() const { return FCanvas ? FCanvas->PickSize : 5; }
void TCADCanvasProxy::SetPickSize(int32_t value) { if (FCanvas) { FCanvas->PickSize = value; Changed(); } }
double TCADCanvasProxy::TextHeight() const { return FCanvas ? FCanvas->TextHeight() : 2.5; }
void TCADCanvasProxy::SetTextHeight(double value) { if (FCanvas) { FCanvas->SetTextHeight(value); Changed(); } }
double TCADCanvasProxy::DimScale() const { return FCanvas ? FCanvas->DimScale() : 1.0; }
void TCADCanvasProxy::SetDimScale(double value) { if (FCanvas) { FCanvas->SetDimScale(value); Changed(); } }
int32_t TCADCanvasProxy::InsUnits() const { return FCanvas ? FCanvas->InsUnits() : 4; }
void TCADCanvasProxy::SetInsUnits(int32_t value) { if (FCanvas) { FCanvas->SetInsUnits(value); Changed(); } }
double TCADCanvasProxy::AngBase() const { return FCanvas ? FCanvas->AngBase() : 0.0; }
void TCADCanvasProxy::SetAngBase(double value) { if (FCanvas) { FCanvas->SetAngBase(value); Changed(); } }
int32_t TCADCanvasProxy::AngDir() const { return FCanvas ? FCanvas->AngDir() : 0; }
void TCADCanvasProxy::SetAngDir(int32_t value) { if (FCanvas) { FCanvas->SetAngDir(value); Changed(); } }
int32_t TCADCanvasProxy::Measurement() const { return FCanvas ? FCanvas->Measurement() : 1; }
void TCADCanvasProxy::SetMeasurement(int32_t value) { if (FCanvas) { FCanvas->SetMeasurement(value); Changed(); } }
double TCADCanvasProxy::LtScale() const { return FCanvas ? FCanvas->LtScale() : 1.0; }
void TCADCanvasProxy::SetLtScale(double value) { if (FCanvas) { FCanvas->SetLtScale(value); Changed(); } }
TColor TCADCanvasProxy::CurrentColor() const { return FCanvas ? FCanvas->CurrentColor() : 0x1000000; }
void TCADCanvasProxy::SetCurrentColor(TColor value) { if (FCanvas) { FCanvas->SetCurrentColor(value); Changed(); } }
double TCADCanvasProxy::CELTScale() const { return FCanvas ? FCanvas->CELTScale() : 1.0; }
void TCADCanvasProxy::SetCELTScale(double value) { if (FCanvas) { FCanvas->SetCELTScale(value); Changed(); } }

// ---- Drawing variables --------------------------------------------------------------------------

// LUNITS 1 .. 5 shows as the enumeration's 0 .. 4; stored values out of range
// show the nearest end.
TInspLinearUnits TCADCanvasProxy::LUnits() const
{
    return FCanvas ? static_cast<TInspLinearUnits>(std::clamp(FCanvas->DrawingVars->LUnits - 1, 0, 4)) : iluDecimal;
}

void TCADCanvasProxy::SetLUnits(TInspLinearUnits value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->LUnits = value + 1;
    Changed();
}

int32_t TCADCanvasProxy::LUprec() const { return FCanvas ? FCanvas->DrawingVars->LUprec : 4; }

void TCADCanvasProxy::SetLUprec(int32_t value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->LUprec = std::clamp(value, 0, MaxUnitPrecision);
    Changed();
}

TInspAngularUnits TCADCanvasProxy::AUnits() const
{
    return FCanvas ? static_cast<TInspAngularUnits>(std::clamp(FCanvas->DrawingVars->AUnits, 0, 4))
                   : iauDecimalDegrees;
}

void TCADCanvasProxy::SetAUnits(TInspAngularUnits value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->AUnits = value;
    Changed();
}

int32_t TCADCanvasProxy::AUprec() const { return FCanvas ? FCanvas->DrawingVars->AUprec : 4; }

void TCADCanvasProxy::SetAUprec(int32_t value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->AUprec = std::clamp(value, 0, MaxUnitPrecision);
    Changed();
}

std::string TCADCanvasProxy::CurrentLinetype() const
{
    return FCanvas ? FCanvas->DrawingVars->CurrentLinetypeName() : std::string("ByLayer");
}

// Taken when empty, ByLayer, ByBlock, or a linetype of the drawing (spelled
// as the drawing spells it).
void TCADCanvasProxy::SetCurrentLinetype(const std::string& value)
{
    if (FCanvas == nullptr)
        return;
    const std::string name(TrimBlanks(value));
    if (name.empty() || SameTextAscii(name, "ByLayer") || SameTextAscii(name, "ByBlock")) {
        FCanvas->DrawingVars->SetCurrentLinetypeName(name);
    } else if (const TLinetypeEntry* entry = FCanvas->DrawingVars->FindLinetype(name)) {
        FCanvas->DrawingVars->SetCurrentLinetypeName(entry->name);
    } else {
        return;
    }
    Changed();
}

std::string TCADCanvasProxy::CurrentLayer() const
{
    const TLayer* layer = FCanvas != nullptr ? FCanvas->GetCurrentLayer() : nullptr;
    return layer != nullptr ? layer->Name() : std::string("0");
}

// Only a layer of the drawing that is not frozen becomes current.
void TCADCanvasProxy::SetCurrentLayer(const std::string& value)
{
    TLayer* layer = FCanvas != nullptr ? FCanvas->FindLayer(value) : nullptr;
    if (layer == nullptr || layer->frozen)
        return;
    FCanvas->SetCurrentLayer(layer);
    Changed();
}

std::string TCADCanvasProxy::CurrentTextStyleName() const
{
    return FCanvas ? FCanvas->DrawingVars->CurrentTextStyleName : std::string();
}

void TCADCanvasProxy::SetCurrentTextStyleName(const std::string& value)
{
    if (FCanvas == nullptr || value.empty())
        return;
    FCanvas->DrawingVars->CurrentTextStyleName = value;
    Changed();
}

std::string TCADCanvasProxy::CurrentDimStyleName() const
{
    return FCanvas ? FCanvas->DrawingVars->CurrentDimStyleName() : std::string();
}

void TCADCanvasProxy::SetCurrentDimStyleName(const std::string& value)
{
    if (FCanvas == nullptr || value.empty())
        return;
    FCanvas->DrawingVars->SetCurrentDimStyleName(value);
    Changed();
}

double TCADCanvasProxy::LimitCoordinate(bool maximum, int32_t axis) const
{
    if (FCanvas == nullptr)
        return 0.0;
    const TPoint3D& corner = maximum ? FCanvas->DrawingVars->LimMax : FCanvas->DrawingVars->LimMin;
    return axis == 0 ? corner.x : corner.y;
}

void TCADCanvasProxy::SetLimitCoordinate(bool maximum, int32_t axis, double value)
{
    if (FCanvas == nullptr)
        return;
    TPoint3D& corner = maximum ? FCanvas->DrawingVars->LimMax : FCanvas->DrawingVars->LimMin;
    (axis == 0 ? corner.x : corner.y) = value;
    Changed();
}

double TCADCanvasProxy::Elevation() const { return FCanvas ? FCanvas->DrawingVars->Elevation : 0.0; }
void TCADCanvasProxy::SetElevation(double value) { if (FCanvas) { FCanvas->DrawingVars->Elevation = value; Changed(); } }
double TCADCanvasProxy::Thickness() const { return FCanvas ? FCanvas->DrawingVars->Thickness : 0.0; }
void TCADCanvasProxy::SetThickness(double value) { if (FCanvas) { FCanvas->DrawingVars->Thickness = value; Changed(); } }
double TCADCanvasProxy::PlineWid() const { return FCanvas ? FCanvas->DrawingVars->PlineWid : 0.0; }

void TCADCanvasProxy::SetPlineWid(double value)
{
    if (FCanvas == nullptr || std::isnan(value) || value < 0.0)
        return;
    FCanvas->DrawingVars->PlineWid = value;
    Changed();
}

bool TCADCanvasProxy::LwDisplay() const { return FCanvas && FCanvas->DrawingVars->LwDisplay; }

void TCADCanvasProxy::SetLwDisplay(bool value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->LwDisplay = value;
    RepaintAndChanged();
}

int32_t TCADCanvasProxy::ImageFrame() const { return FCanvas ? FCanvas->DrawingVars->ImageFrame : 1; }

void TCADCanvasProxy::SetImageFrame(int32_t value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->ImageFrame = std::clamp(value, 0, MaxFrameSetting);
    RepaintAndChanged();
}

int32_t TCADCanvasProxy::XClipFrame() const { return FCanvas ? FCanvas->DrawingVars->XClipFrame : 0; }

void TCADCanvasProxy::SetXClipFrame(int32_t value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->XClipFrame = std::clamp(value, 0, MaxFrameSetting);
    RepaintAndChanged();
}

int32_t TCADCanvasProxy::SortEnts() const { return FCanvas ? FCanvas->DrawingVars->SortEnts : 127; }

void TCADCanvasProxy::SetSortEnts(int32_t value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->SortEnts = std::clamp(value, 0, MaxSortEnts);
    Changed();
}

// ---- Further settings ---------------------------------------------------------------------------

// Shared by every drawing: read and written with or without one.
int32_t TCADCanvasProxy::ZoomFactorVar() const { return GetZoomFactor(); }

void TCADCanvasProxy::SetZoomFactorVar(int32_t value)
{
    ordax::SetZoomFactor(value);
    Changed();
}

bool TCADCanvasProxy::ZoomWheelReverse() const { return GetZoomWheel() == 1; }

void TCADCanvasProxy::SetZoomWheelReverse(bool value)
{
    SetZoomWheel(value ? 1 : 0);
    Changed();
}

bool TCADCanvasProxy::UnitMode() const { return FCanvas && FCanvas->UnitMode() != 0; }
void TCADCanvasProxy::SetUnitMode(bool value) { if (FCanvas) { FCanvas->SetUnitMode(value ? 1 : 0); Changed(); } }
bool TCADCanvasProxy::MSLTScale() const { return FCanvas && FCanvas->DrawingVars->MSLTScale() != 0; }

void TCADCanvasProxy::SetMSLTScale(bool value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->SetMSLTScale(value ? 1 : 0);
    RepaintAndChanged();
}

TCADLayout* TCADCanvasProxy::ShownLayout() const
{
    if (FCanvas == nullptr || FCanvas->MasterCanvas == nullptr)
        return nullptr;
    for (const auto& layout : FCanvas->MasterCanvas->Layouts)
        if (layout->PaperCanvas == FCanvas)
            return layout.get();
    return nullptr;
}

bool TCADCanvasProxy::PSLTScale() const
{
    const TCADLayout* layout = ShownLayout();
    return layout == nullptr || layout->PsltScale != 0;
}

void TCADCanvasProxy::SetPSLTScale(bool value)
{
    TCADLayout* layout = ShownLayout();
    if (layout == nullptr)
        return;
    layout->SetPsltScale(value ? 1 : 0);
    RepaintAndChanged();
}

std::string TCADCanvasProxy::CAnnoScale() const
{
    return FCanvas ? FCanvas->GetAnnotationScaleName() : std::string("1:1");
}

// A name the scale list lacks changes nothing and says nothing.
void TCADCanvasProxy::SetCAnnoScale(const std::string& value)
{
    std::string reason;
    if (FCanvas != nullptr && FCanvas->SetAnnotationScale(std::string(TrimBlanks(value)), reason))
        RepaintAndChanged();
}

bool TCADCanvasProxy::AnnoAllVisible() const
{
    if (const TCADLayout* layout = ShownLayout())
        return layout->AnnoAllVisible != 0;
    return FCanvas == nullptr || FCanvas->DrawingVars->AnnoAllVisible != 0;
}

void TCADCanvasProxy::SetAnnoAllVisible(bool value)
{
    if (FCanvas == nullptr)
        return;
    if (TCADLayout* layout = ShownLayout())
        layout->AnnoAllVisible = value ? 1 : 0;
    else
        FCanvas->DrawingVars->AnnoAllVisible = value ? 1 : 0;
    RepaintAndChanged();
}

// The model canvas's on a layout canvas.
std::string TCADCanvasProxy::CurrentMLeaderStyleName() const
{
    if (FCanvas == nullptr)
        return {};
    const TCADCanvas* model = FCanvas->MasterCanvas != nullptr ? FCanvas->MasterCanvas : FCanvas;
    return model->DrawingVars->CurrentMLeaderStyleName;
}

void TCADCanvasProxy::SetCurrentMLeaderStyleName(const std::string& value)
{
    if (FCanvas == nullptr || value.empty())
        return;
    TCADCanvas* model = FCanvas->MasterCanvas != nullptr ? FCanvas->MasterCanvas : FCanvas;
    model->DrawingVars->CurrentMLeaderStyleName = value;
    Changed();
}

std::string TCADCanvasProxy::CurrentTableStyleName() const
{
    return FCanvas ? FCanvas->DrawingVars->CurrentTableStyleName : std::string();
}

void TCADCanvasProxy::SetCurrentTableStyleName(const std::string& value)
{
    if (FCanvas == nullptr || value.empty())
        return;
    FCanvas->DrawingVars->CurrentTableStyleName = value;
    Changed();
}

std::string TCADCanvasProxy::CurrentMultilineStyleName() const
{
    return FCanvas ? FCanvas->DrawingVars->CurrentMultilineStyleName : std::string();
}

void TCADCanvasProxy::SetCurrentMultilineStyleName(const std::string& value)
{
    if (FCanvas == nullptr || value.empty())
        return;
    FCanvas->DrawingVars->CurrentMultilineStyleName = value;
    Changed();
}

TInspMLineJust TCADCanvasProxy::CMLJust() const
{
    return FCanvas ? static_cast<TInspMLineJust>(std::clamp(FCanvas->DrawingVars->CMLJust, 0, 2)) : imjTop;
}

void TCADCanvasProxy::SetCMLJust(TInspMLineJust value) { if (FCanvas) { FCanvas->DrawingVars->CMLJust = value; Changed(); } }
double TCADCanvasProxy::CMLScale() const { return FCanvas ? FCanvas->DrawingVars->CMLScale : 1.0; }
void TCADCanvasProxy::SetCMLScale(double value) { if (FCanvas) { FCanvas->DrawingVars->CMLScale = value; Changed(); } }
bool TCADCanvasProxy::LimCheck() const { return FCanvas && FCanvas->LimCheck() != 0; }
void TCADCanvasProxy::SetLimCheck(bool value) { if (FCanvas) { FCanvas->SetLimCheck(value ? 1 : 0); Changed(); } }

double TCADCanvasProxy::InsBaseCoordinate(int32_t axis) const
{
    if (FCanvas == nullptr)
        return 0.0;
    const TPoint3D& base = FCanvas->DrawingVars->InsBase;
    return axis == 0 ? base.x : axis == 1 ? base.y : base.z;
}

void TCADCanvasProxy::SetInsBaseCoordinate(int32_t axis, double value)
{
    if (FCanvas == nullptr)
        return;
    TPoint3D& base = FCanvas->DrawingVars->InsBase;
    (axis == 0 ? base.x : axis == 1 ? base.y : base.z) = value;
    Changed();
}

bool TCADCanvasProxy::PlineGen() const { return FCanvas && FCanvas->DrawingVars->PlineGen; }
void TCADCanvasProxy::SetPlineGen(bool value) { if (FCanvas) { FCanvas->DrawingVars->PlineGen = value; Changed(); } }
bool TCADCanvasProxy::FillMode() const { return FCanvas == nullptr || FCanvas->DrawingVars->FillMode != 0; }

// The switch also decides how the next new drawing fills.
void TCADCanvasProxy::SetFillMode(bool value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->FillMode = value ? 1 : 0;
    DefaultFillMode = value ? 1 : 0;
    RepaintAndChanged();
}

bool TCADCanvasProxy::MirrText() const { return FCanvas && FCanvas->DrawingVars->MirrText != 0; }
void TCADCanvasProxy::SetMirrText(bool value) { if (FCanvas) { FCanvas->DrawingVars->MirrText = value ? 1 : 0; Changed(); } }
bool TCADCanvasProxy::WipeoutFrame() const { return FCanvas && FCanvas->DrawingVars->WipeoutFrame; }

void TCADCanvasProxy::SetWipeoutFrame(bool value)
{
    if (FCanvas == nullptr)
        return;
    FCanvas->DrawingVars->WipeoutFrame = value;
    RepaintAndChanged();
}

// ---- UCS (read only) ------------------------------------------------------------------------------

std::string TCADCanvasProxy::UcsName() const
{
    if (FCanvas == nullptr)
        return {};
    const TUcsFrame frame = FCanvas->GetCurrentUcs();
    if (!frame.Name.empty())
        return frame.Name;
    return IsWorldUcsFrame(frame) ? "World" : "Unnamed";
}

std::string TCADCanvasProxy::UcsOriginText(int32_t axis) const
{
    if (FCanvas == nullptr)
        return {};
    const TPoint3D origin = FCanvas->GetCurrentUcs().Origin;
    return DistanceText(axis == 0 ? origin.x : axis == 1 ? origin.y : origin.z);
}

std::string TCADCanvasProxy::UcsAngle() const
{
    if (FCanvas == nullptr)
        return {};
    const TUcsFrame frame = FCanvas->GetCurrentUcs();
    const double radians = std::atan2(frame.XAxis.y, frame.XAxis.x);
    if (FInspector == nullptr)
        return FormatTrimmedDecimals(radians * DegreesPerRadian, 3);
    return FormatAngle(radians, FInspector->AngularUnits(), FInspector->AngularPrecision(), 0.0, 0);
}

} // namespace ordax
