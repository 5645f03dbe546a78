#include "entities/basic/UCADArc.h"

#include "core/model/UCurveSampling.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "entities/basic/UAngleTurns.h"
#include "entities/basic/UCurveDrawing.h"
#include "entities/basic/UEntitySnapshot.h"
#include "entities/basic/UPlaneNormal.h"

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// Three vertices whose doubled triangle area lies below this are collinear.
constexpr double CollinearLimit = 1e-12;
// An angle this far past either end of the sweep still lies on the arc.
constexpr double SweepSlack = 1e-12;

constexpr int32_t SubclassGroup = 100;
constexpr int32_t ThicknessGroup = 39;
constexpr int32_t CentreGroup = 10;
constexpr int32_t RadiusGroup = 40;
constexpr int32_t ExtrusionGroup = 210;
constexpr int32_t StartAngleGroup = 50;
constexpr int32_t EndAngleGroup = 51;

const TEntityClassRegistration ArcClass("Arc", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADArc>(canvas);
});

// Everything derived from the three vertices.
struct TArcShape {
    TPoint3D CentreOcs;
    TPoint3D Centre;
    double Radius = 0.0;
    // OCS angles of vertices 0, 1 and 2, before the direction rule.
    double Start = 0.0;
    double Middle = 0.0;
    double End = 0.0;
    // The middle point lies on the counter-clockwise way from start to end.
    bool CounterClockwise = true;
    // The counter-clockwise form: from SweepStart on by Sweep.
    double SweepStart = 0.0;
    double Sweep = 0.0;

    double SweepEnd() const { return CounterClockwise ? End : Start; }
    double HalfwayAngle() const { return SweepStart + Sweep / 2.0; }
    bool Covers(double angle) const { return AngleInFirstTurn(angle - SweepStart) <= Sweep + SweepSlack; }
};

bool ArcShape(const TCADArc& arc, TArcShape& shape)
{
    if (arc.PointCount() < 3)
        return false;
    shape.CentreOcs = arc.GetCenterOCS();
    shape.Centre = OcsToWcs(shape.CentreOcs, arc.Normal);
    shape.Radius = Distance3D(shape.Centre, arc.GetPoint(0));
    const auto angleOf = [&](int32_t index) {
        const TPoint3D p = WcsToOcs(arc.GetPoint(index), arc.Normal);
        return std::atan2(p.y - shape.CentreOcs.y, p.x - shape.CentreOcs.x);
    };
    shape.Start = angleOf(0);
    shape.Middle = angleOf(1);
    shape.End = angleOf(2);
    const double toMiddle = AngleInFirstTurn(shape.Middle - shape.Start);
    const double toEnd = AngleInFirstTurn(shape.End - shape.Start);
    shape.CounterClockwise = !(toMiddle > toEnd);
    shape.SweepStart = shape.CounterClockwise ? shape.Start : shape.End;
    const double sweep = AngleInFirstTurn(shape.SweepEnd() - shape.SweepStart);
    shape.Sweep = sweep > 0.0 ? sweep : TwoPi;
    return true;
}

// A measure of the arc's shape; 0 with fewer than three vertices.
template <class TMeasure>
double ShapeValue(const TCADArc& arc, TMeasure measure)
{
    TArcShape shape;
    return ArcShape(arc, shape) ? measure(shape) : 0.0;
}

// The point at an OCS angle on the circle of the arc, in world coordinates.
TPoint3D PointAtAngle(const TCADArc& arc, const TArcShape& shape, double angle)
{
    const TPoint3D& c = shape.CentreOcs;
    return OcsToWcs(TPoint3D{c.x + shape.Radius * std::cos(angle), c.y + shape.Radius * std::sin(angle), c.z},
                    arc.Normal);
}

} // namespace

TCADArc::TCADArc(TCADCanvas* canvas) : TDrawObject(canvas) {}

void TCADArc::SetNormal(const TPoint3D& value)
{
    const TPoint3D n = VectorLength(value) < GeomEpsilon ? TPoint3D{0.0, 0.0, 1.0} : NormalizeVector(value);
    if (n.x == Normal.x && n.y == Normal.y && n.z == Normal.z)
        return;
    Normal = n;
    RecalcBounds();
}

TPoint3D TCADArc::GetCenterOCS() const
{
    if (PointCount() < 3)
        return ZeroPoint;
    const TPoint3D a = WcsToOcs(GetPoint(0), Normal);
    const TPoint3D b = WcsToOcs(GetPoint(1), Normal);
    const TPoint3D c = WcsToOcs(GetPoint(2), Normal);
    // Relative to a, so that far-off coordinates keep their precision.
    const double bx = b.x - a.x, by = b.y - a.y;
    const double cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    if (std::abs(d) < CollinearLimit)
        return ZeroPoint;
    const double bb = bx * bx + by * by;
    const double cc = cx * cx + cy * cy;
    return TPoint3D{a.x + (cy * bb - by * cc) / d, a.y + (bx * cc - cx * bb) / d, (a.z + b.z + c.z) / 3.0};
}

TPoint3D TCADArc::GetCenter() const
{
    if (PointCount() < 3)
        return ZeroPoint;
    return OcsToWcs(GetCenterOCS(), Normal);
}

double TCADArc::GetRadius() const
{
    return ShapeValue(*this, [](const TArcShape& shape) { return shape.Radius; });
}

double TCADArc::GetStartAngle() const
{
    return ShapeValue(*this, [](const TArcShape& shape) { return shape.Start; });
}

double TCADArc::GetEndAngle() const
{
    return ShapeValue(*this, [](const TArcShape& shape) { return shape.End; });
}

double TCADArc::GetSweep() const
{
    return ShapeValue(*this, [](const TArcShape& shape) { return shape.Sweep; });
}

double TCADArc::GetArcLength() const
{
    return ShapeValue(*this, [](const TArcShape& shape) { return shape.Radius * shape.Sweep; });
}

double TCADArc::GetSectorArea() const
{
    return ShapeValue(*this, [](const TArcShape& shape) { return shape.Radius * shape.Radius / 2.0 * shape.Sweep; });
}

void TCADArc::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    TArcShape shape;
    if (!ArcShape(*this, shape))
        return;
    if (vp.Use3DCamera || !IsWorldNormal(Normal)) {
        TPoint3DArray outline;
        GetOutlinePoints(outline);
        DrawCurveOutline(*this, rc, vp, outline, false);
        return;
    }
    DrawPlanArc(*this, rc, vp, shape.Centre, shape.Radius, shape.SweepStart, shape.SweepStart + shape.Sweep);
}

bool TCADArc::GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const
{
    normal = Normal;
    profile.clear();
    if (PointCount() >= 2)
        profile = {Points.front(), Points.back()};
    return true;
}

std::unique_ptr<TDrawObject> TCADArc::Clone() const
{
    auto copy = std::make_unique<TCADArc>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->Normal = Normal;
    for (const TPoint3D& p : Points)
        copy->AddPoint(p);
    copy->RecalcBounds();
    return copy;
}

void TCADArc::Rotate(const TPoint3D& centre, double angle)
{
    Normal = TransformPlaneNormal(RotationZMatrix(angle), Normal);
    TDrawObject::Rotate(centre, angle);
}

void TCADArc::TransformBy(const TMatrix& matrix)
{
    Normal = TransformPlaneNormal(matrix, Normal);
    TDrawObject::TransformBy(matrix);
}

std::string TCADArc::GetTypeName() const { return "Arc"; }

void TCADArc::WriteDXF(TDXFWriter& writer)
{
    TArcShape shape;
    if (!ArcShape(*this, shape))
        return;
    WriteDxfEntityStart(writer, *this, "ARC");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbCircle");
    if (thickness != 0.0)
        writer.WriteDouble(ThicknessGroup, thickness);
    WriteDxfPoint(writer, CentreGroup, shape.CentreOcs);
    writer.WriteDouble(RadiusGroup, shape.Radius);
    if (!IsWorldNormal(Normal))
        WriteDxfPoint(writer, ExtrusionGroup, Normal);
    writer.WriteString(SubclassGroup, "AcDbArc");
    writer.WriteDouble(StartAngleGroup, shape.SweepStart * DegreesPerRadian);
    writer.WriteDouble(EndAngleGroup, shape.SweepEnd() * DegreesPerRadian);
}

void TCADArc::GetGripPoints(TPoint3DArray& grips) const
{
    grips.clear();
    TArcShape shape;
    if (!ArcShape(*this, shape))
        return;
    if (IsWorldNormal(Normal)) {
        // The ends and the halfway point sit in the XY plane.
        const auto flat = [&](double a) {
            return TPoint3D{shape.Centre.x + shape.Radius * std::cos(a), shape.Centre.y + shape.Radius * std::sin(a),
                            0.0};
        };
        grips = {shape.Centre, flat(shape.Start), flat(shape.HalfwayAngle()), flat(shape.End)};
        return;
    }
    grips = {shape.Centre, Points[0], PointAtAngle(*this, shape, shape.HalfwayAngle()), Points[2]};
}

void TCADArc::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index == 0) {
        const TPoint3D delta = SubPoints(point, GetCenter());
        for (TPoint3D& p : Points)
            p = AddPoints(p, delta);
    } else if (index >= 1 && index <= 3 && index <= PointCount()) {
        Points[index - 1] = point;
    }
    RecalcBounds();
    NotifyChanged();
}

void TCADArc::GetOutlinePoints(TPoint3DArray& points) const
{
    points.clear();
    TArcShape shape;
    if (ArcShape(*this, shape))
        ArcToPointsOcs(points, shape.Centre, shape.Radius, shape.Start, shape.End, shape.CounterClockwise, 0,
                       Normal);
}

void TCADArc::RecalcBounds()
{
    TDrawObject::RecalcBounds();
    TArcShape shape;
    if (!ArcShape(*this, shape))
        return;
    TPoint3D ax, ay, az;
    ArbitraryAxes(Normal, ax, ay, az);
    // Along world axis i the circle turns back at the angle of (ay_i, ax_i)
    // and half a turn further.
    const double xs[3] = {ax.x, ax.y, ax.z};
    const double ys[3] = {ay.x, ay.y, ay.z};
    for (int32_t i = 0; i < 3; ++i) {
        if (std::hypot(xs[i], ys[i]) < GeomEpsilon)
            continue;
        const double extreme = std::atan2(ys[i], xs[i]);
        for (const double a : {extreme, extreme + std::numbers::pi})
            if (shape.Covers(a))
                ExpandBox(Bounds, PointAtAngle(*this, shape, a));
    }
}

void TCADArc::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamPoint(stream, Normal);
}

void TCADArc::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    Normal = MapPlaneNormal(mapping, GetPoint(0), Normal);
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

void TCADArc::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& own) { Normal = ReadStreamPoint(own); });
    RecalcBounds();
}

bool TCADArc::AppendCurveSegments(TCurveSegs& segs) const
{
    if (PointCount() < 3)
        return false;
    AppendCurveSegment(segs, GetPoint(0), GetPoint(2), ArcEntityBulge(this));
    return true;
}

double ArcEntityBulge(const TCADArc* arc)
{
    if (arc == nullptr || arc->PointCount() < 3)
        return 0.0;
    bool ccw;
    const double sweep =
        ArcSweepThroughPoint(arc->GetPoint(0), arc->GetPoint(1), arc->GetPoint(2), arc->GetCenter(), ccw);
    const double bulge = std::tan(sweep / 4.0);
    return ccw ? bulge : -bulge;
}

} // namespace ordax
