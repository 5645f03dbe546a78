#pragma once

// The drawing's own proxy, shown as "Drawing Properties" when nothing is
// selected: view settings of the drawing canvas and drawing variables. It
// keeps no copies: every read goes to the bound canvas or its variables,
// every write goes there and then tells the inspector. Without a bound
// drawing every property reads its default and writes are ignored.

#include "core/model/UGeometry.h"
#include "ui/main/UPropertyCategories.h"
#include "ui/main/UPropertyProxy.h"
#include "ui/main/UPublishedProperties.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADLayout;
class TCADObjectInspector;

using TOsnapTypeSet = TPublishedSet<TOsnapType>;

class TCADCanvasProxy : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::string FileName READ FileName)
    Q_PROPERTY(int32_t EntityCount READ EntityCount)
    Q_PROPERTY(std::string ExtentsMin READ ExtentsMin)
    Q_PROPERTY(std::string ExtentsMax READ ExtentsMax)
    Q_PROPERTY(int32_t BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_PROPERTY(ordax::TViewPlane ViewPlane READ ViewPlane WRITE SetViewPlane)
    Q_PROPERTY(int32_t ZoomFactorVar READ ZoomFactorVar WRITE SetZoomFactorVar)
    Q_PROPERTY(bool ZoomWheelReverse READ ZoomWheelReverse WRITE SetZoomWheelReverse)
    Q_PROPERTY(bool GridVisible READ GridVisible WRITE SetGridVisible)
    Q_PROPERTY(double GridSize READ GridSize WRITE SetGridSize)
    Q_PROPERTY(int32_t GridMajor READ GridMajor WRITE SetGridMajor)
    Q_PROPERTY(bool GridText READ GridText WRITE SetGridText)
    Q_PROPERTY(ordax::TGridStyle GridStyle READ GridStyle WRITE SetGridStyle)
    Q_PROPERTY(int32_t LineWidth READ LineWidth WRITE SetLineWidth)
    Q_PROPERTY(ordax::TPointStyle PointStyle READ PointStyle WRITE SetPointStyle)
    Q_PROPERTY(double PointSize READ PointSize WRITE SetPointSize)
    Q_PROPERTY(bool OsnapEnabled READ OsnapEnabled WRITE SetOsnapEnabled)
    Q_PROPERTY(int32_t SnapColor READ SnapColor WRITE SetSnapColor)
    Q_PROPERTY(int32_t OsnapAperture READ OsnapAperture WRITE SetOsnapAperture)
    Q_PROPERTY(ordax::TOsnapTypeSet OsnapTypes READ OsnapTypes WRITE SetOsnapTypes)
    Q_PROPERTY(bool RulerVisible READ RulerVisible WRITE SetRulerVisible)
    Q_PROPERTY(int32_t RulerSize READ RulerSize WRITE SetRulerSize)
    Q_PROPERTY(int32_t RulerColor READ RulerColor WRITE SetRulerColor)
    Q_PROPERTY(int32_t RulerTextColor READ RulerTextColor WRITE SetRulerTextColor)
    Q_PROPERTY(uint8_t RulerOpacity READ RulerOpacity WRITE SetRulerOpacity)
    Q_PROPERTY(int32_t CrossSize READ CrossSize WRITE SetCrossSize)
    Q_PROPERTY(int32_t PickSize READ PickSize WRITE SetPickSize)
    Q_PROPERTY(double TextHeight READ TextHeight WRITE SetTextHeight)
    Q_PROPERTY(double DimScale READ DimScale WRITE SetDimScale)
    Q_PROPERTY(int32_t InsUnits READ InsUnits WRITE SetInsUnits)
    Q_PROPERTY(double AngBase READ AngBase WRITE SetAngBase)
    Q_PROPERTY(int32_t AngDir READ AngDir WRITE SetAngDir)
    Q_PROPERTY(int32_t Measurement READ Measurement WRITE SetMeasurement)
    Q_PROPERTY(ordax::TInspLinearUnits LUnits READ LUnits WRITE SetLUnits)
    Q_PROPERTY(int32_t LUprec READ LUprec WRITE SetLUprec)
    Q_PROPERTY(ordax::TInspAngularUnits AUnits READ AUnits WRITE SetAUnits)
    Q_PROPERTY(int32_t AUprec READ AUprec WRITE SetAUprec)
    Q_PROPERTY(bool UnitMode READ UnitMode WRITE SetUnitMode)
    Q_PROPERTY(double LtScale READ LtScale WRITE SetLtScale)
    Q_PROPERTY(bool MSLTScale READ MSLTScale WRITE SetMSLTScale)
    Q_PROPERTY(bool PSLTScale READ PSLTScale WRITE SetPSLTScale)
    Q_PROPERTY(std::string CAnnoScale READ CAnnoScale WRITE SetCAnnoScale)
    Q_PROPERTY(bool AnnoAllVisible READ AnnoAllVisible WRITE SetAnnoAllVisible)
    Q_PROPERTY(int32_t CurrentColor READ CurrentColor WRITE SetCurrentColor)
    Q_PROPERTY(std::string CurrentLinetype READ CurrentLinetype WRITE SetCurrentLinetype)
    Q_PROPERTY(int32_t CurrentLineWidth READ LineWidth WRITE SetLineWidth)
    Q_PROPERTY(double CELTScale READ CELTScale WRITE SetCELTScale)
    Q_PROPERTY(std::string CurrentLayer READ CurrentLayer WRITE SetCurrentLayer)
    Q_PROPERTY(std::string CurrentTextStyleName READ CurrentTextStyleName WRITE SetCurrentTextStyleName)
    Q_PROPERTY(std::string CurrentDimStyleName READ CurrentDimStyleName WRITE SetCurrentDimStyleName)
    Q_PROPERTY(std::string CurrentMLeaderStyleName READ CurrentMLeaderStyleName WRITE SetCurrentMLeaderStyleName)
    Q_PROPERTY(std::string CurrentTableStyleName READ CurrentTableStyleName WRITE SetCurrentTableStyleName)
    Q_PROPERTY(std::string CurrentMultilineStyleName READ CurrentMultilineStyleName WRITE SetCurrentMultilineStyleName)
    Q_PROPERTY(ordax::TInspMLineJust CMLJust READ CMLJust WRITE SetCMLJust)
    Q_PROPERTY(double CMLScale READ CMLScale WRITE SetCMLScale)
    Q_PROPERTY(double LimMinX READ LimMinX WRITE SetLimMinX)
    Q_PROPERTY(double LimMinY READ LimMinY WRITE SetLimMinY)
    Q_PROPERTY(double LimMaxX READ LimMaxX WRITE SetLimMaxX)
    Q_PROPERTY(double LimMaxY READ LimMaxY WRITE SetLimMaxY)
    Q_PROPERTY(bool LimCheck READ LimCheck WRITE SetLimCheck)
    Q_PROPERTY(double InsBaseX READ InsBaseX WRITE SetInsBaseX)
    Q_PROPERTY(double InsBaseY READ InsBaseY WRITE SetInsBaseY)
    Q_PROPERTY(double InsBaseZ READ InsBaseZ WRITE SetInsBaseZ)
    Q_PROPERTY(double Elevation READ Elevation WRITE SetElevation)
    Q_PROPERTY(double Thickness READ Thickness WRITE SetThickness)
    Q_PROPERTY(double PlineWid READ PlineWid WRITE SetPlineWid)
    Q_PROPERTY(bool PlineGen READ PlineGen WRITE SetPlineGen)
    Q_PROPERTY(bool FillMode READ FillMode WRITE SetFillMode)
    Q_PROPERTY(bool MirrText READ MirrText WRITE SetMirrText)
    Q_PROPERTY(bool LwDisplay READ LwDisplay WRITE SetLwDisplay)
    Q_PROPERTY(bool WipeoutFrame READ WipeoutFrame WRITE SetWipeoutFrame)
    Q_PROPERTY(int32_t ImageFrame READ ImageFrame WRITE SetImageFrame)
    Q_PROPERTY(int32_t XClipFrame READ XClipFrame WRITE SetXClipFrame)
    Q_PROPERTY(int32_t SortEnts READ SortEnts WRITE SetSortEnts)
    Q_PROPERTY(std::string UcsName READ UcsName)
    Q_PROPERTY(std::string UcsOriginX READ UcsOriginX)
    Q_PROPERTY(std::string UcsOriginY READ UcsOriginY)
    Q_PROPERTY(std::string UcsOriginZ READ UcsOriginZ)
    Q_PROPERTY(std::string UcsAngle READ UcsAngle)
    Q_PROPERTY(double ZoomFactor READ ZoomFactor WRITE SetZoomFactor)
    Q_PROPERTY(std::string ZoomDisplay READ ZoomDisplay)

public:
    explicit TCADCanvasProxy(TCADObjectInspector* inspector) : FInspector(inspector) {}

    TCADCanvas* Canvas() const { return FCanvas; }
    void SetCanvas(TCADCanvas* canvas);
    // The zoom factor as "0.##" and "x"; empty without a drawing.
    void UpdateZoomDisplay();
    static void DefineCategories(TCADCategoryList& list);
    // True for the properties whose rows list style names.
    static bool HasStyleValueList(const std::string& name);
    void FillStyleValueList(const std::string& name, std::vector<std::string>& items) const;

    // The drawing's file (its model's for a layout), as the host names it.
    std::string FileName() const;
    int32_t EntityCount() const;
    std::string ExtentsMin() const { return ExtentsCorner(false); }
    std::string ExtentsMax() const { return ExtentsCorner(true); }
    TColor BackgroundColor() const;
    void SetBackgroundColor(TColor value);
    TViewPlane ViewPlane() const;
    void SetViewPlane(TViewPlane value);
    int32_t ZoomFactorVar() const;
    void SetZoomFactorVar(int32_t value);
    bool ZoomWheelReverse() const;
    void SetZoomWheelReverse(bool value);
    bool GridVisible() const;
    void SetGridVisible(bool value);
    double GridSize() const;
    void SetGridSize(double value);
    int32_t GridMajor() const;
    void SetGridMajor(int32_t value);
    bool GridText() const;
    void SetGridText(bool value);
    TGridStyle GridStyle() const;
    void SetGridStyle(TGridStyle value);
    int32_t LineWidth() const;
    void SetLineWidth(int32_t value);
    TPointStyle PointStyle() const;
    void SetPointStyle(TPointStyle value);
    double PointSize() const;
    void SetPointSize(double value);
    bool OsnapEnabled() const;
    void SetOsnapEnabled(bool value);
    TColor SnapColor() const;
    void SetSnapColor(TColor value);
    int32_t OsnapAperture() const;
    void SetOsnapAperture(int32_t value);
    TOsnapTypeSet OsnapTypes() const;
    void SetOsnapTypes(TOsnapTypeSet value);
    bool RulerVisible() const;
    void SetRulerVisible(bool value);
    int32_t RulerSize() const;
    void SetRulerSize(int32_t value);
    TColor RulerColor() const;
    void SetRulerColor(TColor value);
    TColor RulerTextColor() const;
    void SetRulerTextColor(TColor value);
    uint8_t RulerOpacity() const;
    void SetRulerOpacity(uint8_t value);
    int32_t CrossSize() const;
    void SetCrossSize(int32_t value);
    int32_t PickSize() const;
    void SetPickSize(int32_t value);
    double TextHeight() const;
    void SetTextHeight(double value);
    double DimScale() const;
    void SetDimScale(double value);
    int32_t InsUnits() const;
    void SetInsUnits(int32_t value);
    double AngBase() const;
    void SetAngBase(double value);
    int32_t AngDir() const;
    void SetAngDir(int32_t value);
    int32_t Measurement() const;
    void SetMeasurement(int32_t value);
    TInspLinearUnits LUnits() const;
    void SetLUnits(TInspLinearUnits value);
    int32_t LUprec() const;
    void SetLUprec(int32_t value);
    TInspAngularUnits AUnits() const;
    void SetAUnits(TInspAngularUnits value);
    int32_t AUprec() const;
    void SetAUprec(int32_t value);
    bool UnitMode() const;
    void SetUnitMode(bool value);
    double LtScale() const;
    void SetLtScale(double value);
    bool MSLTScale() const;
    void SetMSLTScale(bool value);
    bool PSLTScale() const;
    void SetPSLTScale(bool value);
    std::string CAnnoScale() const;
    void SetCAnnoScale(const std::string& value);
    bool AnnoAllVisible() const;
    void SetAnnoAllVisible(bool value);
    TColor CurrentColor() const;
    void SetCurrentColor(TColor value);
    std::string CurrentLinetype() const;
    void SetCurrentLinetype(const std::string& value);
    double CELTScale() const;
    void SetCELTScale(double value);
    std::string CurrentLayer() const;
    void SetCurrentLayer(const std::string& value);
    std::string CurrentTextStyleName() const;
    void SetCurrentTextStyleName(const std::string& value);
    std::string CurrentDimStyleName() const;
    void SetCurrentDimStyleName(const std::string& value);
    std::string CurrentMLeaderStyleName() const;
    void SetCurrentMLeaderStyleName(const std::string& value);
    std::string CurrentTableStyleName() const;
    void SetCurrentTableStyleName(const std::string& value);
    std::string CurrentMultilineStyleName() const;
    void SetCurrentMultilineStyleName(const std::string& value);
    TInspMLineJust CMLJust() const;
    void SetCMLJust(TInspMLineJust value);
    double CMLScale() const;
    void SetCMLScale(double value);
    bool LimCheck() const;
    void SetLimCheck(bool value);
    double InsBaseX() const { return InsBaseCoordinate(0); }
    void SetInsBaseX(double value) { SetInsBaseCoordinate(0, value); }
    double InsBaseY() const { return InsBaseCoordinate(1); }
    void SetInsBaseY(double value) { SetInsBaseCoordinate(1, value); }
    double InsBaseZ() const { return InsBaseCoordinate(2); }
    void SetInsBaseZ(double value) { SetInsBaseCoordinate(2, value); }
    double LimMinX() const { return LimitCoordinate(false, 0); }
    void SetLimMinX(double value) { SetLimitCoordinate(false, 0, value); }
    double LimMinY() const { return LimitCoordinate(false, 1); }
    void SetLimMinY(double value) { SetLimitCoordinate(false, 1, value); }
    double LimMaxX() const { return LimitCoordinate(true, 0); }
    void SetLimMaxX(double value) { SetLimitCoordinate(true, 0, value); }
    double LimMaxY() const { return LimitCoordinate(true, 1); }
    void SetLimMaxY(double value) { SetLimitCoordinate(true, 1, value); }
    double Elevation() const;
    void SetElevation(double value);
    double Thickness() const;
    void SetThickness(double value);
    double PlineWid() const;
    void SetPlineWid(double value);
    bool PlineGen() const;
    void SetPlineGen(bool value);
    bool FillMode() const;
    void SetFillMode(bool value);
    bool MirrText() const;
    void SetMirrText(bool value);
    bool LwDisplay() const;
    void SetLwDisplay(bool value);
    bool WipeoutFrame() const;
    void SetWipeoutFrame(bool value);
    int32_t ImageFrame() const;
    void SetImageFrame(int32_t value);
    int32_t XClipFrame() const;
    void SetXClipFrame(int32_t value);
    int32_t SortEnts() const;
    void SetSortEnts(int32_t value);
    // "World" for an unnamed frame equal to the world's, else "Unnamed".
    std::string UcsName() const;
    std::string UcsOriginX() const { return UcsOriginText(0); }
    std::string UcsOriginY() const { return UcsOriginText(1); }
    std::string UcsOriginZ() const { return UcsOriginText(2); }
    std::string UcsAngle() const;
    double ZoomFactor() const;
    void SetZoomFactor(double value);
    const std::string& ZoomDisplay() const { return FZoomDisplay; }

private:
    TCADObjectInspector* FInspector;
    TCADCanvas* FCanvas = nullptr;
    std::string FZoomDisplay;

    void Changed();
    void RepaintAndChanged();
    std::string ExtentsCorner(bool maximum) const;
    double LimitCoordinate(bool maximum, int32_t axis) const;
    void SetLimitCoordinate(bool maximum, int32_t axis, double value);
    double InsBaseCoordinate(int32_t axis) const;
    void SetInsBaseCoordinate(int32_t axis, double value);
    std::string UcsOriginText(int32_t axis) const;
    std::string DistanceText(double value) const;
    // The paper-space layout the canvas shows, null for a model canvas.
    TCADLayout* ShownLayout() const;
};

} // namespace ordax
