#include "entities/basic/UCADCircle.h"

#include "core/model/UCurveSampling.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCurveDrawing.h"
#include "entities/basic/UEntitySnapshot.h"
#include "entities/basic/UPlaneNormal.h"

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// The outline stops this short of a full turn, so that its last point is not
// its first.
constexpr double OutlineGap = 1e-9;

constexpr int32_t SubclassGroup = 100;
constexpr int32_t ThicknessGroup = 39;
constexpr int32_t CentreGroup = 10;
constexpr int32_t RadiusGroup = 40;
constexpr int32_t ExtrusionGroup = 210;

const TEntityClassRegistration CircleClass("Circle", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADCircle>(canvas);
});

} // namespace

TCADCircle::TCADCircle(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADCircle::TCADCircle(TCADCanvas* canvas, const TPoint3D& centre, double radius)
    : TDrawObject(canvas), Radius(radius)
{
    AddPoint(centre);
    RecalcBounds();
}

void TCADCircle::SetCenter(const TPoint3D& point)
{
    if (Points.empty()) {
        AddPoint(point);
        RecalcBounds();
        NotifyChanged();
    } else {
        SetPoint(0, point);
    }
}

double TCADCircle::GetCircumference() const { return TwoPi * Radius; }

double TCADCircle::GetArea() const { return std::numbers::pi * Radius * Radius; }

void TCADCircle::SetNormal(double x, double y, double z)
{
    if (x == Normal.x && y == Normal.y && z == Normal.z)
        return;
    Normal = TPoint3D{x, y, z};
    RecalcBounds();
}

void TCADCircle::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (Points.empty())
        return;
    if (vp.Use3DCamera || !IsWorldNormal(Normal)) {
        TPoint3DArray outline;
        GetOutlinePoints(outline);
        DrawCurveOutline(*this, rc, vp, outline, true);
        return;
    }
    DrawPlanArc(*this, rc, vp, GetCenter(), Radius, 0.0, TwoPi);
}

bool TCADCircle::GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const
{
    normal = Normal;
    profile.clear();
    if (Points.empty())
        return true;
    const TPoint3D c = WcsToOcs(GetCenter(), Normal);
    for (const TPoint3D& offset : {TPoint3D{Radius, 0, 0}, TPoint3D{0, Radius, 0}, TPoint3D{-Radius, 0, 0},
                                   TPoint3D{0, -Radius, 0}})
        profile.push_back(OcsToWcs(AddPoints(c, offset), Normal));
    return true;
}

std::unique_ptr<TDrawObject> TCADCircle::Clone() const
{
    auto copy = Points.empty() ? std::make_unique<TCADCircle>(GetCanvas())
                               : std::make_unique<TCADCircle>(GetCanvas(), GetCenter(), Radius);
    copy->Radius = Radius;
    copy->Normal = Normal;
    CopyPropertiesTo(*copy);
    copy->RecalcBounds();
    return copy;
}

void TCADCircle::Rotate(const TPoint3D& centre, double angle)
{
    Normal = TransformPlaneNormal(RotationZMatrix(angle), Normal);
    TDrawObject::Rotate(centre, angle);
}

void TCADCircle::Scale(const TPoint3D& centre, double factor)
{
    Radius *= std::abs(factor);
    TDrawObject::Scale(centre, factor);
}

void TCADCircle::TransformBy(const TMatrix& matrix)
{
    Radius *= PlaneLengthFactor(matrix, Normal);
    Normal = TransformPlaneNormal(matrix, Normal);
    TDrawObject::TransformBy(matrix);
}

std::string TCADCircle::GetTypeName() const { return "Circle"; }

void TCADCircle::WriteDXF(TDXFWriter& writer)
{
    if (Points.empty())
        return;
    WriteDxfEntityStart(writer, *this, "CIRCLE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbCircle");
    if (thickness != 0.0)
        writer.WriteDouble(ThicknessGroup, thickness);
    WriteDxfPoint(writer, CentreGroup, WcsToOcs(GetCenter(), Normal));
    writer.WriteDouble(RadiusGroup, Radius);
    if (!IsWorldNormal(Normal))
        WriteDxfPoint(writer, ExtrusionGroup, Normal);
    WriteDXFFillAsHatch(writer, *this);
}

void TCADCircle::GetGripPoints(TPoint3DArray& grips) const
{
    grips.clear();
    if (Points.empty())
        return;
    const TPoint3D c = GetCenter();
    grips = {c, TPoint3D{c.x + Radius, c.y, 0.0}, TPoint3D{c.x, c.y + Radius, 0.0}, TPoint3D{c.x - Radius, c.y, 0.0},
             TPoint3D{c.x, c.y - Radius, 0.0}};
}

void TCADCircle::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index != 0)
        Radius = Distance3D(GetCenter(), point);
    else if (Points.empty())
        Points.push_back(point);
    else
        Points[0] = point;
    RecalcBounds();
    NotifyChanged();
}

void TCADCircle::GetOutlinePoints(TPoint3DArray& points) const
{
    points.clear();
    if (!Points.empty())
        ArcToPointsOcs(points, GetCenter(), Radius, 0.0, TwoPi - OutlineGap, true, 0, Normal);
}

void TCADCircle::RecalcBounds()
{
    TDrawObject::RecalcBounds();
    if (Points.empty())
        return;
    const TPoint3D c = GetCenter();
    const double r = std::abs(Radius);
    TPoint3D half{r, r, 0.0};
    if (!IsWorldNormal(Normal)) {
        // Along world axis i the circle reaches r·|(X_i, Y_i)| from its centre.
        TPoint3D ax, ay, az;
        ArbitraryAxes(Normal, ax, ay, az);
        half = TPoint3D{r * std::hypot(ax.x, ay.x), r * std::hypot(ax.y, ay.y), r * std::hypot(ax.z, ay.z)};
    }
    ExpandBox(Bounds, SubPoints(c, half));
    ExpandBox(Bounds, AddPoints(c, half));
}

void TCADCircle::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamDouble(stream, Radius);
    WriteStreamPoint(stream, Normal);
}

void TCADCircle::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    Radius *= std::abs(scaleFactor);
    Normal = MapPlaneNormal(mapping, GetCenter(), Normal);
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

bool TCADCircle::IsPickableInside() const { return true; }

void TCADCircle::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& own) {
        const double radius = ReadStreamDouble(own);
        const TPoint3D normal = ReadStreamPoint(own);
        Radius = radius;
        Normal = normal;
    });
    RecalcBounds();
}

bool TCADCircle::AppendCurveSegments(TCurveSegs& segs) const
{
    const TPoint3D c = GetCenter();
    const TPoint3D east{c.x + Radius, c.y, c.z};
    const TPoint3D west{c.x - Radius, c.y, c.z};
    AppendCurveSegment(segs, east, west, 1.0);
    AppendCurveSegment(segs, west, east, 1.0);
    return true;
}

bool TCADCircle::IsChainClosed() const { return true; }

} // namespace ordax
