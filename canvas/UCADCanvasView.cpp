// The view parameter block every object draws with, the usable drawing area
// beside the rulers, the depth range and camera target of the 3D view, the
// current annotation scale as views read it, and the canvas's value texts.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ordax {

namespace {

constexpr double TargetZeroTolerance = 1e-6;
constexpr double TargetReachXY = 10.0; // in drawing sizes
constexpr double TargetReachZ = 2.0;
constexpr double FitMarginRatio = 0.05;
constexpr double MinFitMargin = 0.001;
constexpr const char* UnitScaleName = "1:1";

double TargetMagnitude(const TPoint3D& p)
{
    return std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z);
}

TPoint3D BoxCentre(const TBoundingBox& box)
{
    return TPoint3D{(box.Min.x + box.Max.x) / 2.0, (box.Min.y + box.Max.y) / 2.0, (box.Min.z + box.Max.z) / 2.0};
}

} // namespace

int32_t TCADCanvas::UsableWidth() const
{
    return std::max(1, width() - (RulerVisible() ? RulerSize() : 0));
}

int32_t TCADCanvas::UsableHeight() const
{
    return std::max(1, height() - (RulerVisible() ? RulerSize() : 0));
}

void TCADCanvas::FitViewToClient()
{
    FitViewToRect(View, UsableWidth(), UsableHeight());
}

void TCADCanvas::GetViewParams(TViewportParams& params) const
{
    params = View;
    if (RulerVisible() && View.ScaleX > 0.0)
        params.Left = View.Left - RulerSize() / View.ScaleX;

    const TCADDrawingVars& vars = *DrawingVars;
    const TCADDrawingVars& shared = *EffectiveDrawingVars();
    const TCivilSettings* civil =
        MasterCanvas != nullptr ? MasterCanvas->CivilSettings.get() : CivilSettings.get();

    params.LtScale = vars.LtScale();
    params.LinetypeList = &vars.RootLinetypes();
    params.PointStyleLibrary = PointStyleLibrary.get();
    params.PointStyle = vars.PointStyle();
    params.PointSize = vars.PointSize();
    params.WipeoutFrame = vars.WipeoutFrame;
    params.QTextMode = shared.QTextMode != 0;
    params.HideCivilLabels = civil != nullptr && !civil->labelsVisible;
    params.TextStyleLibrary = EffectiveTextStyles();
    params.MultilineStyleLibrary = MultilineStyleLibrary.get();
    params.DimStyleLibrary = EffectiveDimStyles();
    params.TableStyleLibrary = TableStyleLibrary.get();
    params.MLeaderStyleLibrary = EffectiveMLeaderStyles();
    params.SurfaceStyleLibrary = SurfaceStyleLibrary.get();
    params.AlignmentStyleLibrary = AlignmentStyleLibrary.get();
    params.AlignmentLabelStyleLibrary = AlignmentStyleLibrary.get();
    params.CivilLabelStyleLibrary = CivilLabelStyleLibrary.get();
    params.SurveyDatabase = SurveyDatabase.get();
    params.TunnelSectionLineStyleLibrary = TunnelSectionLineStyleLibrary.get();
    params.PCSectionSheetStyleLibrary = PCSectionSheetStyleLibrary.get();
    params.CorridorSectionStyleLibrary = CorridorSectionStyleLibrary.get();
    params.ParcelStyleLibrary = ParcelStyleLibrary.get();
    params.Use3DCamera = Is3DView;
    params.Camera = Camera;
    params.Measurement = vars.Measurement;
    params.Plotting = false;
    params.PlotAnnoScale = 0.0;
    params.CivilDrawingScale = CivilSettings ? CivilSettings->drawingScale : 1000.0;
    params.ViewTwist = FViewTwist;
    params.StationIncrement = CivilSettings ? CivilSettings->stationIncrement : 1000;
    params.StationPrecision = CivilSettings ? CivilSettings->stationPrecision : 3;
    if (Is3DView) {
        GetDepthRange(params.NearDepth, params.FarDepth);
    } else {
        params.NearDepth = -1.0;
        params.FarDepth = 1.0;
    }
    params.ZRangeMin = ViewDepthValid ? ViewDepthMin : 0.0;
    params.ZRangeMax = ViewDepthValid ? ViewDepthMax : 0.0;
    params.BackgroundColor = FBackgroundColor;
    FillAnnotationParams(params, nullptr);
}

void TCADCanvas::FillAnnotationParams(TViewportParams& params, const TCADViewport* viewport) const
{
    params.AnnoLtFactor = 0.0;
    params.AnnoAllVisible = true;
    params.IsLayoutSheet = false;
    if (viewport != nullptr) {
        params.AnnoScaleName = ViewportScaleName(viewport);
        if (ActiveLayout != nullptr)
            params.AnnoAllVisible = ActiveLayout->AnnoAllVisible != 0;
        return;
    }
    if (MasterCanvas != nullptr || ActiveLayout != nullptr) {
        params.AnnoScaleName.clear();
        params.IsLayoutSheet = true;
        return;
    }
    // The whole name: objects look their representations up by it, and a
    // shortened name would match none of them.
    const std::string name = GetAnnotationScaleName();
    params.AnnoAllVisible = DrawingVars->AnnoAllVisible != 0;
    if (DrawingVars->MSLTScale() == 1) {
        const double factor = GetScaleFactor(name);
        if (factor > 0.0)
            params.AnnoLtFactor = factor;
    }
    params.AnnoScaleName = name;
}

std::string TCADCanvas::GetAnnotationScaleName() const
{
    const std::string& name = EffectiveDrawingVars()->CAnnoScale;
    return ScaleList->IndexOfName(name) >= 0 ? name : std::string(UnitScaleName);
}

double TCADCanvas::GetScaleFactor(const std::string& name) const
{
    const int32_t index = ScaleList->IndexOfName(name);
    if (index >= 0)
        return ScaleList->GetFactor(index);
    return SameTextAscii(name, UnitScaleName) ? 1.0 : 0.0;
}

void TCADCanvas::GetDepthRange(double& nearDepth, double& farDepth) const
{
    DocumentIndex->GetDepthRange(Camera.Distance, nearDepth, farDepth);
}

void TCADCanvas::CentreCameraTarget(bool force)
{
    TBoundingBox box;
    const TPoint3D target = Camera.Target;
    if (!GetDrawingExtents(box)) {
        if (!force && TargetMagnitude(target) >= TargetZeroTolerance)
            return;
        Camera.Target = TPoint3D{(View.Left + View.Right) / 2.0, (View.Bottom + View.Top) / 2.0, 0.0};
        UpdateCameraMatrix(Camera);
        return;
    }
    const double size =
        std::max({box.Max.x - box.Min.x, box.Max.y - box.Min.y, box.Max.z - box.Min.z, 1.0});
    const TPoint3D centre = BoxCentre(box);
    const bool keep = TargetMagnitude(target) >= TargetZeroTolerance &&
                      std::fabs(target.x - centre.x) <= TargetReachXY * size &&
                      std::fabs(target.y - centre.y) <= TargetReachXY * size &&
                      std::fabs(target.z - centre.z) <= TargetReachZ * size;
    if (!force && keep)
        return;
    Camera.Target = centre;
    UpdateCameraMatrix(Camera);
}

void TCADCanvas::FitView3D()
{
    TBoundingBox box;
    if (!GetDrawingExtents(box))
        return;
    const TPoint3D centre = BoxCentre(box);
    Camera.Target = centre;
    UpdateCameraMatrix(Camera);

    const std::array<double, 2> xs{box.Min.x, box.Max.x};
    const std::array<double, 2> ys{box.Min.y, box.Max.y};
    const std::array<double, 2> zs{box.Min.z, box.Max.z};
    double minU = 0.0, maxU = 0.0, minV = 0.0, maxV = 0.0;
    bool first = true;
    const auto& m = Camera.ViewMatrix.m;
    for (double x : xs)
        for (double y : ys)
            for (double z : zs) {
                const double dx = x - centre.x, dy = y - centre.y, dz = z - centre.z;
                const double u = m[0][0] * dx + m[0][1] * dy + m[0][2] * dz;
                const double v = m[1][0] * dx + m[1][1] * dy + m[1][2] * dz;
                minU = first ? u : std::min(minU, u);
                maxU = first ? u : std::max(maxU, u);
                minV = first ? v : std::min(minV, v);
                maxV = first ? v : std::max(maxV, v);
                first = false;
            }
    const double halfWidth = (maxU - minU) / 2.0;
    const double halfHeight = (maxV - minV) / 2.0;
    const double margin = std::max(FitMarginRatio * std::max(halfWidth, halfHeight), MinFitMargin);
    View.Left = View.CenterX - halfWidth - margin;
    View.Right = View.CenterX + halfWidth + margin;
    View.Bottom = View.CenterY - halfHeight - margin;
    View.Top = View.CenterY + halfHeight + margin;
    FitViewToClient();
    ViewportChanged();
}

// ---- Value texts under the drawing's unit settings --------------------------------

std::string TCADCanvas::FormatDistance(double value) const
{
    return ordax::FormatDistance(value, DrawingVars->LUnits, DrawingVars->LUprec);
}

std::string TCADCanvas::FormatAngle(double radians) const
{
    return ordax::FormatAngle(radians, DrawingVars->AUnits, DrawingVars->AUprec, DrawingVars->AngBase * RadiansPerDegree,
                              DrawingVars->AngDir);
}

std::string TCADCanvas::FormatPoint(double x, double y) const
{
    return FormatDistancePair(x, y, DrawingVars->LUnits, DrawingVars->LUprec);
}

} // namespace ordax
