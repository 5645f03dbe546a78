#include "entities/basic/UCADXLine.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UEntitySnapshot.h"
#include "entities/basic/UEntityStroke.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ordax {

namespace {

constexpr int32_t SubclassGroup = 100;
constexpr int32_t BasePointGroup = 10;
constexpr int32_t DirectionGroup = 11;
// Half the arm of the cross that marks the base point, in pixels.
constexpr int32_t BaseMarkArm = 4;
constexpr double Infinity = std::numeric_limits<double>::infinity();

const TEntityClassRegistration XLineClass("XLine", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADXLine>(canvas);
});

// Narrows [tmin, tmax] to the parameters at which base + t d lies between lo
// and hi on one axis; false when nothing is left.
bool ClipAxis(double base, double d, double lo, double hi, double& tmin, double& tmax)
{
    if (std::abs(d) <= GeomEpsilon)
        return base >= lo && base <= hi;
    double t1 = (lo - base) / d;
    double t2 = (hi - base) / d;
    if (t1 > t2)
        std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    return tmin < tmax;
}

} // namespace

TCADXLine::TCADXLine(TCADCanvas* canvas) : TDrawObject(canvas) { IncludeInExtents = false; }

TCADXLine::TCADXLine(TCADCanvas* canvas, const TPoint3D& basePoint, const TPoint3D& secondPoint)
    : TCADXLine(canvas)
{
    AddPoint(basePoint);
    AddPoint(secondPoint);
}

TPoint3D TCADXLine::GetBasePoint() const { return GetPoint(0); }

void TCADXLine::SetBasePoint(const TPoint3D& point)
{
    if (PointCount() < 2)
        return;
    const TPoint3D offset = SubPoints(point, Points[0]);
    Points[0] = point;
    Points[1] = AddPoints(Points[1], offset);
    RecalcBounds();
    NotifyChanged();
}

TPoint3D TCADXLine::Direction() const
{
    if (PointCount() < 2)
        return TPoint3D{1.0, 0.0, 0.0};
    const double length = Distance3D(Points[0], Points[1]);
    if (length < GeomEpsilon)
        return TPoint3D{1.0, 0.0, 0.0};
    return ScaleVector(SubPoints(Points[1], Points[0]), 1.0 / length);
}

double TCADXLine::GetDirectionX() const { return Direction().x; }
double TCADXLine::GetDirectionY() const { return Direction().y; }

double TCADXLine::GetAngle() const
{
    const TPoint3D d = Direction();
    return std::atan2(d.y, d.x) * DegreesPerRadian;
}

void TCADXLine::SetAngle(double degrees)
{
    if (PointCount() < 2)
        return;
    const double a = degrees / DegreesPerRadian;
    SetPoint(1, TPoint3D{Points[0].x + std::cos(a), Points[0].y + std::sin(a), Points[0].z});
}

bool TCADXLine::ClipToView(const TViewportParams& vp, TPoint3D& first, TPoint3D& second) const
{
    if (PointCount() < 2)
        return false;
    const TPoint3D& base = Points[0];
    const TPoint3D d = Direction();
    // Unbounded to start with: a bound taken from the view's size would cut
    // off the visible piece of a line whose base point lies far away.
    double tmin = IsRay ? 0.0 : -Infinity;
    double tmax = Infinity;
    if (!ClipAxis(base.x, d.x, vp.Left, vp.Right, tmin, tmax) ||
        !ClipAxis(base.y, d.y, vp.Bottom, vp.Top, tmin, tmax))
        return false;
    // A direction without x and y: the line is seen end on, at its base.
    if (std::isinf(tmin) || std::isinf(tmax)) {
        tmin = 0.0;
        tmax = 0.0;
    }
    first = TPoint3D{base.x + tmin * d.x, base.y + tmin * d.y, base.z};
    second = TPoint3D{base.x + tmax * d.x, base.y + tmax * d.y, base.z};
    return true;
}

void TCADXLine::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    TPoint3D first;
    TPoint3D second;
    if (!ClipToView(vp, first, second))
        return;
    rc.Brush().Style = TBrushStyle::bsClear;
    TEntityStroke(*this, vp).Segment(rc, WorldToScreen(first, vp), WorldToScreen(second, vp));
    const TPoint base = WorldToScreen(Points[0], vp);
    rc.Pen().Style = TPenStyle::psSolid;
    rc.MoveTo(base.X - BaseMarkArm, base.Y);
    rc.LineTo(base.X + BaseMarkArm, base.Y);
    rc.MoveTo(base.X, base.Y - BaseMarkArm);
    rc.LineTo(base.X, base.Y + BaseMarkArm);
}

std::unique_ptr<TDrawObject> TCADXLine::Clone() const
{
    auto copy = PointCount() >= 2 ? std::make_unique<TCADXLine>(GetCanvas(), Points[0], Points[1])
                                  : std::make_unique<TCADXLine>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->IsRay = IsRay;
    return copy;
}

std::string TCADXLine::GetTypeName() const { return IsRay ? "Ray" : "XLine"; }

void TCADXLine::WriteDXF(TDXFWriter& writer)
{
    if (PointCount() < 2)
        return;
    WriteDxfEntityStart(writer, *this, IsRay ? "RAY" : "XLINE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, IsRay ? "AcDbRay" : "AcDbXline");
    WriteDxfPoint(writer, BasePointGroup, Points[0]);
    const TPoint3D d = Direction();
    WriteDxfPoint(writer, DirectionGroup, TPoint3D{d.x, d.y, 0.0});
}

void TCADXLine::GetGripPoints(TPoint3DArray& grips) const
{
    grips = PointCount() >= 2 ? TPoint3DArray{Points[0], Points[1]} : TPoint3DArray{ZeroPoint, ZeroPoint};
}

void TCADXLine::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index == 0)
        SetBasePoint(point);
    else if (index == 1)
        SetPoint(1, point);
}

void TCADXLine::GetOutlinePoints(TPoint3DArray& points) const
{
    points = PointCount() >= 2 ? TPoint3DArray{Points[0], Points[1]} : TPoint3DArray{};
}

void TCADXLine::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamBool(stream, IsRay);
}

void TCADXLine::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& in) { IsRay = ReadStreamBool(in); });
}

} // namespace ordax
