#include "entities/basic/UCADEllipse.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "entities/basic/UAngleTurns.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCurveDrawing.h"
#include "entities/basic/UEntitySnapshot.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * Pi;
// A sweep this close to a full turn is one.
constexpr double FullTurnGap = 1e-9;
// Screen chords of a drawn ellipse: one per two pixels of its larger radius,
// within these limits.
constexpr int32_t MinDrawSegments = 8;
constexpr int32_t MaxDrawSegments = 72;
// Chords per full turn of the outline that measures an arc's length.
constexpr int32_t LengthSegments = 360;
// Below this share of the squared radii the ellipse's image is a circle, and
// its axes stay where they were.
constexpr double RoundImageTolerance = 1e-12;

constexpr int32_t SubclassGroup = 100;
constexpr int32_t CentreGroup = 10;
constexpr int32_t MajorAxisGroup = 11;
constexpr int32_t RatioGroup = 40;
constexpr int32_t StartParamGroup = 41;
constexpr int32_t EndParamGroup = 42;

const TEntityClassRegistration EllipseClass("Ellipse", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADEllipse>(canvas);
});

// The result moved by whole turns to within half a turn of the argument.
double NearTurn(double result, double argument)
{
    return result + TwoPi * std::nearbyint((argument - result) / TwoPi);
}

} // namespace

TCADEllipse::TCADEllipse(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADEllipse::TCADEllipse(TCADCanvas* canvas, const TPoint3D& centre, double radiusX, double radiusY,
                         double rotation)
    : TDrawObject(canvas), RadiusX(radiusX), RadiusY(radiusY), Rotation(rotation)
{
    AddPoint(centre);
    RecalcBounds();
}

void TCADEllipse::SetCenter(const TPoint3D& point)
{
    if (Points.empty())
        Points.push_back(point);
    else
        Points[0] = point;
    RecalcBounds();
    NotifyChanged();
}

void TCADEllipse::SetParameterRange(double start, double end)
{
    if (std::abs(start - end) < GeomEpsilon) {
        start = 0.0;
        end = TwoPi;
    }
    if (start == StartParam && end == EndParam)
        return;
    StartParam = start;
    EndParam = end;
    RecalcBounds();
}

double TCADEllipse::GetSweep() const
{
    double sweep = EndParam - StartParam;
    if (sweep <= 0.0)
        sweep = AngleInFirstTurn(sweep);
    return sweep <= 0.0 || sweep > TwoPi ? TwoPi : sweep;
}

bool TCADEllipse::IsFullEllipse() const { return GetSweep() >= TwoPi - FullTurnGap; }

TPoint3D TCADEllipse::GetPointAtParameter(double t) const
{
    const double r = Rotation * RadiansPerDegree;
    const double u = RadiusX * std::cos(t);
    const double v = RadiusY * std::sin(t);
    const TPoint3D c = GetCenter();
    return TPoint3D{c.x + u * std::cos(r) - v * std::sin(r), c.y + u * std::sin(r) + v * std::cos(r), c.z};
}

double TCADEllipse::ParameterFromAngle(double angle) const
{
    return NearTurn(std::atan2(RadiusX * std::sin(angle), RadiusY * std::cos(angle)), angle);
}

double TCADEllipse::AngleFromParameter(double t) const
{
    return NearTurn(std::atan2(RadiusY * std::sin(t), RadiusX * std::cos(t)), t);
}

void TCADEllipse::GetMajorAxis(double& x, double& y, double& ratio) const
{
    const bool alongX = RadiusX >= RadiusY;
    const double angle = (alongX ? Rotation : Rotation + 90.0) * RadiansPerDegree;
    const double major = alongX ? RadiusX : RadiusY;
    const double minor = alongX ? RadiusY : RadiusX;
    x = major * std::cos(angle);
    y = major * std::sin(angle);
    ratio = major <= GeomEpsilon ? 1.0 : minor / major;
}

void TCADEllipse::GetDXFParameters(double& start, double& end) const
{
    start = StartParam;
    end = start + GetSweep();
    if (RadiusY > RadiusX) {
        start -= Pi / 2.0;
        end -= Pi / 2.0;
    }
    const double shift = start - AngleInFirstTurn(start);
    start -= shift;
    end -= shift;
}

double TCADEllipse::GetLength() const
{
    const double a = RadiusX;
    const double b = RadiusY;
    if (a + b < GeomEpsilon)
        return 0.0;
    if (IsFullEllipse()) {
        const double h = (a - b) * (a - b) / ((a + b) * (a + b));
        return Pi * (a + b) * (1.0 + 3.0 * h / (10.0 + std::sqrt(4.0 - 3.0 * h)));
    }
    TPoint3DArray outline;
    EllipseArcToPoints(outline, GetCenter(), a, b, Rotation, StartParam, StartParam + GetSweep(), LengthSegments);
    double length = 0.0;
    for (size_t i = 1; i < outline.size(); ++i)
        length += Distance2D(outline[i - 1], outline[i]);
    return length;
}

double TCADEllipse::GetArea() const
{
    if (IsFullEllipse())
        return Pi * RadiusX * RadiusY;
    const double sweep = GetSweep();
    return (sweep - std::sin(sweep)) * RadiusX * RadiusY / 2.0;
}

void TCADEllipse::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (Points.empty() || IsDegenerate())
        return;
    const double perPixels = std::nearbyint(std::max(RadiusX, RadiusY) * vp.ScaleX * 0.5);
    const auto count = static_cast<int32_t>(std::clamp(perPixels, double(MinDrawSegments), double(MaxDrawSegments)));
    TPoint3DArray outline;
    EllipseArcToPoints(outline, GetCenter(), RadiusX, RadiusY, Rotation, StartParam, StartParam + GetSweep(), count);
    DrawCurveOutline(*this, rc, vp, outline, false);
}

std::unique_ptr<TDrawObject> TCADEllipse::Clone() const
{
    auto copy = Points.empty() ? std::make_unique<TCADEllipse>(GetCanvas())
                               : std::make_unique<TCADEllipse>(GetCanvas(), GetCenter(), RadiusX, RadiusY, Rotation);
    copy->RadiusX = RadiusX;
    copy->RadiusY = RadiusY;
    copy->Rotation = Rotation;
    copy->SetParameterRange(StartParam, EndParam);
    CopyPropertiesTo(*copy);
    copy->RecalcBounds();
    return copy;
}

void TCADEllipse::Rotate(const TPoint3D& centre, double angle)
{
    Rotation += angle * DegreesPerRadian;
    TDrawObject::Rotate(centre, angle);
}

void TCADEllipse::Scale(const TPoint3D& centre, double factor)
{
    // A negative factor reflects through the centre: half a turn.
    RadiusX *= std::abs(factor);
    RadiusY *= std::abs(factor);
    if (factor < 0.0)
        Rotation += 180.0;
    TDrawObject::Scale(centre, factor);
}

void TCADEllipse::TransformBy(const TMatrix& matrix)
{
    // The outline is centre + B·(cos t, sin t), B the matrix's XY part times
    // the own axes scaled by the radii. The eigenvectors v1, v2 of BᵀB (taken
    // at the angle phi nearest 0) give the new axes B·v1 and B·v2, which are
    // perpendicular; parameter t becomes t − phi, or phi − t when B mirrors.
    const double r = Rotation * RadiansPerDegree;
    const double c = std::cos(r), s = std::sin(r);
    const auto& m = matrix.m;
    const double b00 = (m[0][0] * c + m[0][1] * s) * RadiusX, b10 = (m[1][0] * c + m[1][1] * s) * RadiusX;
    const double b01 = (m[0][1] * c - m[0][0] * s) * RadiusY, b11 = (m[1][1] * c - m[1][0] * s) * RadiusY;
    const double p = b00 * b00 + b10 * b10, w = b01 * b01 + b11 * b11, q = b00 * b01 + b10 * b11;
    double phi = 0.0;
    if (std::abs(p - w) + std::abs(q) > RoundImageTolerance * (p + w)) {
        phi = 0.5 * std::atan2(2.0 * q, p - w);
        if (phi > Pi / 4.0)
            phi -= Pi / 2.0;
        else if (phi < -Pi / 4.0)
            phi += Pi / 2.0;
    }
    const double cp = std::cos(phi), sp = std::sin(phi);
    const double u1x = b00 * cp + b01 * sp, u1y = b10 * cp + b11 * sp;
    const double u2x = b01 * cp - b00 * sp, u2y = b11 * cp - b10 * sp;
    const bool mirrored = b00 * b11 - b01 * b10 < 0.0;
    const bool full = IsFullEllipse();
    const double sweep = GetSweep();
    RadiusX = std::hypot(u1x, u1y);
    RadiusY = std::hypot(u2x, u2y);
    if (RadiusX >= GeomEpsilon)
        Rotation = std::atan2(u1y, u1x) * DegreesPerRadian;
    else if (RadiusY >= GeomEpsilon)
        Rotation = std::atan2(u2y, u2x) * DegreesPerRadian - 90.0;
    if (!full) {
        StartParam = AngleInFirstTurn(mirrored ? phi - (StartParam + sweep) : StartParam - phi);
        EndParam = StartParam + sweep;
    }
    TDrawObject::TransformBy(matrix);
}

std::string TCADEllipse::GetTypeName() const { return "Ellipse"; }

void TCADEllipse::WriteDXF(TDXFWriter& writer)
{
    if (Points.empty() || IsDegenerate())
        return;
    WriteDxfEntityStart(writer, *this, "ELLIPSE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbEllipse");
    WriteDxfPoint(writer, CentreGroup, GetCenter());
    double x, y, ratio;
    GetMajorAxis(x, y, ratio);
    WriteDxfPoint(writer, MajorAxisGroup, TPoint3D{x, y, 0.0});
    writer.WriteDouble(RatioGroup, ratio);
    double start, end;
    GetDXFParameters(start, end);
    writer.WriteDouble(StartParamGroup, start);
    writer.WriteDouble(EndParamGroup, end);
    WriteDXFFillAsHatch(writer, *this);
}

void TCADEllipse::GetGripPoints(TPoint3DArray& grips) const
{
    grips.clear();
    if (Points.empty())
        return;
    grips = {GetCenter(), GetPointAtParameter(0.0), GetPointAtParameter(Pi / 2.0), GetPointAtParameter(Pi),
             GetPointAtParameter(3.0 * Pi / 2.0)};
}

void TCADEllipse::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    const TPoint3D c = GetCenter();
    const double r = Rotation * RadiansPerDegree;
    const double dx = point.x - c.x, dy = point.y - c.y;
    if (index == 0) {
        if (Points.empty())
            Points.push_back(point);
        else
            Points[0] = point;
    } else if (index == 1 || index == 3) {
        const double along = std::abs(dx * std::cos(r) + dy * std::sin(r));
        if (along > GeomEpsilon)
            RadiusX = along;
    } else if (index == 2 || index == 4) {
        const double along = std::abs(-dx * std::sin(r) + dy * std::cos(r));
        if (along > GeomEpsilon)
            RadiusY = along;
    }
    RecalcBounds();
    NotifyChanged();
}

void TCADEllipse::GetOutlinePoints(TPoint3DArray& points) const
{
    points.clear();
    if (!Points.empty())
        EllipseArcToPoints(points, GetCenter(), RadiusX, RadiusY, Rotation, StartParam, StartParam + GetSweep(), 0);
}

void TCADEllipse::RecalcBounds()
{
    TDrawObject::RecalcBounds();
    ResetBox(Bounds);
    if (Points.empty())
        return;
    if (IsDegenerate()) {
        ExpandBox(Bounds, GetCenter());
        return;
    }
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    for (const TPoint3D& p : outline)
        ExpandBox(Bounds, p);
}

void TCADEllipse::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    for (const double value : {RadiusX, RadiusY, Rotation, StartParam, EndParam})
        WriteStreamDouble(stream, value);
}

void TCADEllipse::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    RadiusX *= std::abs(scaleFactor);
    RadiusY *= std::abs(scaleFactor);
    Rotation += angle * DegreesPerRadian + (scaleFactor < 0.0 ? 180.0 : 0.0);
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

bool TCADEllipse::IsPickableInside() const { return true; }

void TCADEllipse::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& own) {
        double values[5];
        for (double& value : values)
            value = ReadStreamDouble(own);
        RadiusX = values[0];
        RadiusY = values[1];
        Rotation = values[2];
        StartParam = values[3];
        EndParam = values[4];
    });
    RecalcBounds();
}

bool TCADEllipse::IsDegenerate() const { return RadiusX < GeomEpsilon || RadiusY < GeomEpsilon; }

bool TCADEllipse::IsChainClosed() const { return true; }

} // namespace ordax
