#include "core/model/UCADNamedViews.h"

#include "core/model/UDXFWriter.h"

#include <QString>

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// Below this horizontal share a direction counts as looking straight up or down.
constexpr double VerticalTolerance = 1e-9;
// Lens length written when a view has none.
constexpr double DefaultLensLength = 50.0;

// View and configuration names follow the user's language, not only ASCII.
bool SameNameLocale(const std::string& a, const std::string& b)
{
    return QString::compare(QString::fromUtf8(a), QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

template <typename TItem>
int32_t IndexOfName(const std::vector<TItem>& items, const std::string& name)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (SameNameLocale(items[i].name, name))
            return static_cast<int32_t>(i);
    return -1;
}

template <typename TItem>
void DeleteAt(std::vector<TItem>& items, int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < items.size())
        items.erase(items.begin() + index);
}

template <typename TItem>
int32_t ReplaceOrAppend(std::vector<TItem>& items, const TItem& item)
{
    int32_t index = IndexOfName(items, item.name);
    if (index < 0) {
        items.push_back(item);
        return static_cast<int32_t>(items.size()) - 1;
    }
    items[static_cast<size_t>(index)] = item;
    return index;
}

} // namespace

void TCADNamedViewList::GetView(TCADNamedView& view, int32_t index) const
{
    view = FViews.at(static_cast<size_t>(index));
}

int32_t TCADNamedViewList::IndexOf(const std::string& name) const
{
    return IndexOfName(FViews, name);
}

TCADNamedView* TCADNamedViewList::Find(const std::string& name)
{
    const int32_t index = IndexOf(name);
    return index < 0 ? nullptr : &FViews[static_cast<size_t>(index)];
}

int32_t TCADNamedViewList::SetView(const TCADNamedView& view)
{
    return ReplaceOrAppend(FViews, view);
}

int32_t TCADNamedViewList::SetViewBasic(const std::string& name, double centerX, double centerY,
                                        double width, double height, double twist, bool paperSpace)
{
    TCADNamedView view;
    view.name = name;
    view.centerX = centerX;
    view.centerY = centerY;
    view.width = width;
    view.height = height;
    view.twist = twist;
    view.paperSpace = paperSpace;
    return SetView(view);
}

bool TCADNamedViewList::SetCategory(const std::string& name, const std::string& category)
{
    TCADNamedView* view = Find(name);
    if (!view)
        return false;
    view->category = category;
    return true;
}

bool TCADNamedViewList::SetUcs(const std::string& name, const TPoint3D& origin, const TPoint3D& xAxis,
                               const TPoint3D& yAxis, double elevation, int32_t orthoType)
{
    TCADNamedView* view = Find(name);
    if (!view)
        return false;
    view->hasUcs = true;
    view->ucsOrigin = origin;
    view->ucsXAxis = xAxis;
    view->ucsYAxis = yAxis;
    view->ucsElevation = elevation;
    view->ucsOrthoType = orthoType;
    return true;
}

bool TCADNamedViewList::SetCameraFromDXF(const std::string& name, const TPoint3D& direction,
                                         const TPoint3D& target, double centerX, double centerY,
                                         double lensLength, bool perspective)
{
    TCADNamedView* view = Find(name);
    if (!view)
        return false;
    view->lensLength = lensLength;
    view->perspective = perspective;

    const double length = VectorLength(direction);
    if (length < GeomEpsilon)
        return true;
    const TPoint3D d = ScaleVector(direction, 1.0 / length);
    const double h = std::sqrt(d.x * d.x + d.y * d.y);
    // A plan view looking straight down is the plain 2D view: no camera.
    if (h < VerticalTolerance && d.z > 0)
        return true;

    view->hasCamera = true;
    AzimuthElevationFromDirection(d, view->camAzimuth, view->camElevation);

    // The DXF centre is measured in the view plane from the target, along the
    // screen axes turned by the view twist.
    const TPoint3D right = h < VerticalTolerance ? TPoint3D{1.0, 0.0, 0.0} : TPoint3D{-d.y / h, d.x / h, 0.0};
    const TPoint3D up = CrossProduct(d, right);
    const double s = std::sin(view->twist);
    const double c = std::cos(view->twist);
    const TPoint3D twistedRight = SubPoints(ScaleVector(right, c), ScaleVector(up, s));
    const TPoint3D twistedUp = AddPoints(ScaleVector(right, s), ScaleVector(up, c));
    view->camTarget = AddPoints(target, AddPoints(ScaleVector(twistedRight, centerX), ScaleVector(twistedUp, centerY)));
    view->centerX = view->camTarget.x;
    view->centerY = view->camTarget.y;
    return true;
}

bool TCADNamedViewList::SetRenderMode(const std::string& name, int32_t renderMode)
{
    TCADNamedView* view = Find(name);
    if (!view)
        return false;
    const int32_t visualStyle = RenderModeToVisualStyle(renderMode);
    view->hasVisualStyle = visualStyle != -1;
    if (view->hasVisualStyle)
        view->visualStyle = visualStyle;
    return true;
}

void TCADNamedViewList::Delete(int32_t index)
{
    DeleteAt(FViews, index);
}

void TCADVPortConfigList::GetConfig(TCADVPortConfig& config, int32_t index) const
{
    config = FConfigs.at(static_cast<size_t>(index));
}

int32_t TCADVPortConfigList::IndexOf(const std::string& name) const
{
    return IndexOfName(FConfigs, name);
}

int32_t TCADVPortConfigList::SetConfig(const TCADVPortConfig& config)
{
    return ReplaceOrAppend(FConfigs, config);
}

void TCADVPortConfigList::Delete(int32_t index)
{
    DeleteAt(FConfigs, index);
}

TPoint3D DirectionFromAzimuthElevation(double azimuth, double elevation)
{
    const double a = azimuth / DegreesPerRadian;
    const double e = elevation / DegreesPerRadian;
    return TPoint3D{std::sin(a) * std::cos(e), -std::cos(a) * std::cos(e), std::sin(e)};
}

void AzimuthElevationFromDirection(const TPoint3D& direction, double& azimuth, double& elevation)
{
    const double h = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (h < GeomEpsilon && std::abs(direction.z) < GeomEpsilon) {
        azimuth = 0.0;
        elevation = 90.0;
        return;
    }
    elevation = std::atan2(direction.z, h) * DegreesPerRadian;
    azimuth = 0.0;
    if (h >= GeomEpsilon) {
        azimuth = std::atan2(direction.x, -direction.y) * DegreesPerRadian;
        if (azimuth < 0)
            azimuth += 360.0;
    }
}

int32_t VisualStyleToRenderMode(int32_t visualStyle)
{
    static constexpr int32_t RenderModes[] = {1, 2, 3, 4, 6, 6, 4};
    if (visualStyle < 0 || visualStyle >= static_cast<int32_t>(std::size(RenderModes)))
        return 0;
    return RenderModes[visualStyle];
}

int32_t RenderModeToVisualStyle(int32_t renderMode)
{
    static constexpr int32_t VisualStyles[] = {-1, 0, 1, 2, 3, 4, 4};
    if (renderMode < 0 || renderMode >= static_cast<int32_t>(std::size(VisualStyles)))
        return -1;
    return VisualStyles[renderMode];
}

void ViewToDXF(const TCADNamedView& view, TPoint3D& direction, TPoint3D& target, double& centerX,
               double& centerY, int32_t& renderMode)
{
    if (view.hasCamera) {
        direction = DirectionFromAzimuthElevation(view.camAzimuth, view.camElevation);
        target = view.camTarget;
        centerX = 0.0;
        centerY = 0.0;
    } else {
        direction = TPoint3D{0.0, 0.0, 1.0};
        target = ZeroPoint;
        centerX = view.centerX;
        centerY = view.centerY;
    }
    renderMode = view.hasVisualStyle ? VisualStyleToRenderMode(view.visualStyle) : 0;
}

void WriteViewDXF(TDXFWriter& writer, const TCADNamedView& view, bool omitRenderMode)
{
    TPoint3D direction;
    TPoint3D target;
    double centerX = 0.0;
    double centerY = 0.0;
    int32_t renderMode = 0;
    ViewToDXF(view, direction, target, centerX, centerY, renderMode);

    writer.WriteDouble(10, centerX);
    writer.WriteDouble(20, centerY);
    writer.WriteDouble(41, view.width);
    writer.WriteDouble(11, direction.x);
    writer.WriteDouble(21, direction.y);
    writer.WriteDouble(31, direction.z);
    writer.WriteDouble(12, target.x);
    writer.WriteDouble(22, target.y);
    writer.WriteDouble(32, target.z);
    writer.WriteDouble(42, view.lensLength > 0 ? view.lensLength : DefaultLensLength);
    writer.WriteDouble(43, 0.0);
    writer.WriteDouble(44, 0.0);
    writer.WriteDouble(50, view.twist * DegreesPerRadian);
    writer.WriteInteger(71, view.perspective ? 1 : 0);
    if (!omitRenderMode)
        writer.WriteInteger(281, renderMode);
}

} // namespace ordax
