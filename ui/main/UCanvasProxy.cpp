#include "ui/main/UCanvasProxy.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "core/model/UUnitFormat.h"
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
    list.Add("View", {"ViewPlane"});
    list.Add("Grid", {"GridVisible", "GridSize", "GridMajor", "GridText", "GridStyle"});
    list.Add("Default Style", {"LineWidth", "PointStyle", "PointSize"});
    list.Add("Osnap", {"OsnapEnabled", "SnapColor", "OsnapAperture", "OsnapTypes"});
    list.Add("Ruler / Crosshair",
             {"RulerVisible", "RulerSize", "RulerColor", "RulerTextColor", "RulerOpacity", "CrossSize", "PickSize"});
    list.Add("Drawing Variables", {"TextHeight", "DimScale", "InsUnits", "AngBase", "AngDir", "Measurement"});
    list.Add("Units", {"LUnits", "LUprec", "AUnits", "AUprec"});
    list.Add("Scales", {"LtScale"});
    list.Add("Current Entity Defaults", {"CurrentColor", "CurrentLinetype", "CurrentLineWidth", "CELTScale"});
    list.Add("Current", {"CurrentLayer", "CurrentTextStyleName", "CurrentDimStyleName"});
    list.Add("Limits and defaults",
             {"LimMinX", "LimMinY", "LimMaxX", "LimMaxY", "Elevation", "Thickness", "PlineWid"});
    list.Add("Display", {"LwDisplay", "ImageFrame", "XClipFrame", "SortEnts"});
    const std::pair<const char*, const char*> captions[] = {
        {"FileName", "File"}, {"EntityCount", "Objects"}, {"ExtentsMin", "Extents min"},
        {"ExtentsMax", "Extents max"}, {"BackgroundColor", "Color"}, {"ViewPlane", "Plane"},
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
    }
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
    const int32_t units = FInspector != nullptr ? FInspector->LinearUnits() : lumDecimal;
    const int32_t precision = FInspector != nullptr ? FInspector->LinearPrecision() : 4;
    return FormatDistance(corner.x, units, precision) + ", " + FormatDistance(corner.y, units, precision) + ", " +
           FormatDistance(corner.z, units, precision);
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
    if (name.empty() || SameText(name, "ByLayer") || SameText(name, "ByBlock")) {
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

} // namespace ordax
