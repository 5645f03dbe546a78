#include "entities/dimension/UCADDimension.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UEntityRegistry.h"
#include "entities/basic/UCADMText.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double PointTolerance = 1e-12;
constexpr double RadiansToDegrees = 57.29577951308232;
constexpr double LegacyArcRadiusFactor = 0.7;

const TEntityClassRegistration DimensionClass("Dimension", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADDimension>(canvas);
});

bool IsLinearFamily(int32_t kind)
{
    return (kind >= dkLinearHorizontal && kind <= dkAligned) || kind == dkBaseline || kind == dkContinue;
}

TPoint3D Midpoint2D(const TPoint3D& a, const TPoint3D& b, double z)
{
    return TPoint3D{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, z};
}

TPoint3D PolarFrom(const TPoint3D& origin, double radius, double angle)
{
    return TPoint3D{origin.x + radius * std::cos(angle), origin.y + radius * std::sin(angle), origin.z};
}

// The farthest projection of a line's defining points on the ray, or the
// radius when the line lies behind the vertex.
TPoint3D RayExtensionPoint(const TPoint3D& vertex, const TPoint3D& a, const TPoint3D& b, double angle, double radius)
{
    const double ux = std::cos(angle);
    const double uy = std::sin(angle);
    double projection =
        std::max((a.x - vertex.x) * ux + (a.y - vertex.y) * uy, (b.x - vertex.x) * ux + (b.y - vertex.y) * uy);
    if (projection <= PointTolerance)
        projection = radius;
    return PolarFrom(vertex, projection, angle);
}

} // namespace

// ---- Plane helpers -----------------------------------------------------------------------------

double DimDistance2D(const TPoint3D& a, const TPoint3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double Angle2D(const TPoint3D& a, const TPoint3D& b) { return std::atan2(b.y - a.y, b.x - a.x); }

double NormalizeAngle(double x) { return WrapAngle(x, TwoPi); }

bool IntersectLines2D(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4, TPoint3D& point)
{
    const double l1 = DimDistance2D(p1, p2);
    const double l2 = DimDistance2D(p3, p4);
    if (l1 <= PointTolerance || l2 <= PointTolerance)
        return false;
    const double cross = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
    if (std::fabs(cross) <= 1e-9 * l1 * l2)
        return false;
    const double t = ((p4.y - p3.y) * (p3.x - p1.x) - (p4.x - p3.x) * (p3.y - p1.y)) / cross;
    point = TPoint3D{p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y), p1.z};
    return true;
}

// ---- Life cycle --------------------------------------------------------------------------------

TCADDimension::TCADDimension(TCADCanvas* canvas) : TDrawObject(canvas) { InitDimLayoutInput(LayoutInput); }

TCADDimension::~TCADDimension() = default;

void TCADDimension::CopyFieldsTo(TCADDimension& target) const
{
    target.dimType = dimType;
    target.dimStyleName = dimStyleName;
    target.textOverride = textOverride;
    target.rotationAngle = rotationAngle;
    target.Measurement = Measurement;
    target.ordIsX = ordIsX;
    target.oblique = oblique;
    target.horizDir = horizDir;
    target.textRot = textRot;
    target.attachment = attachment;
    target.lineSpace = lineSpace;
    target.lineFactor = lineFactor;
    target.sourceBlock = sourceBlock;
    target.sourceHandle = sourceHandle;
    target.srcSnap = srcSnap;
    target.srcXf = srcXf;
    target.ang2Line = ang2Line;
    target.userText = userText;
    target.leaderLen = leaderLen;
    target.arcStart = arcStart;
    target.arcEnd = arcEnd;
    target.arcPartial = arcPartial;
    target.arcLeader = arcLeader;
    target.annoCtx = annoCtx;
    target.annoScale = annoScale;
    target.createdDimScale = createdDimScale;
    target.Overrides.Assign(&Overrides);
}

std::unique_ptr<TDrawObject> TCADDimension::Clone() const
{
    auto copy = std::make_unique<TCADDimension>(GetCanvas());
    CopyPropertiesTo(*copy);
    for (const TPoint3D& p : Points)
        copy->AddPoint(p);
    CopyFieldsTo(*copy);
    copy->Modified = false;
    return copy;
}

std::string TCADDimension::GetTypeName() const { return "Dimension"; }

std::string TCADDimension::GetDisplayTypeName() const
{
    switch (dimType) {
    case dkLinearHorizontal: return "Linear (Horizontal)";
    case dkLinearVertical: return "Linear (Vertical)";
    case dkLinearRotated: return "Linear (Rotated)";
    case dkAligned: return "Aligned";
    case dkAngular: return ang2Line ? "Angular (2 lines)" : "Angular (3 points)";
    case dkRadius: return "Radius";
    case dkDiameter: return "Diameter";
    case dkOrdinate: return "Ordinate";
    case dkArcLength: return "Arc Length";
    case dkBaseline: return "Baseline";
    case dkContinue: return "Continue";
    case dkJoggedRadius: return "Jogged Radius";
    default: return "Dimension";
    }
}

// ---- Property setters --------------------------------------------------------------------------

namespace {

// Stores a changed value; reals differ when either is NaN.
template <class T> bool StoreChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void TCADDimension::SetDimStyleName(const std::string& value)
{
    if (StoreChanged(dimStyleName, value))
        Modified = true;
}

void TCADDimension::SetTextOverride(const std::string& value)
{
    if (StoreChanged(textOverride, value)) {
        Modified = true;
        RecalcBounds();
    }
}

void TCADDimension::SetRotationAngle(double value)
{
    if (StoreChanged(rotationAngle, value)) {
        Modified = true;
        RecalcBounds();
    }
}

void TCADDimension::SetDimType(int32_t value)
{
    if (StoreChanged(dimType, value))
        Modified = true;
}

void TCADDimension::SetOrdinateIsX(bool value)
{
    if (StoreChanged(ordIsX, value)) {
        Modified = true;
        RecalcBounds();
    }
}

void TCADDimension::SetObliqueAngle(double value)
{
    if (StoreChanged(oblique, value)) {
        Modified = true;
        RecalcBounds();
    }
}

void TCADDimension::SetHorizontalDirection(double value)
{
    if (!std::isfinite(value))
        throw Exception("The horizontal direction of a dimension must be a finite angle.");
    if (StoreChanged(horizDir, value))
        Modified = true;
}

void TCADDimension::SetTextRotation(double value)
{
    if (StoreChanged(textRot, value)) {
        Modified = true;
        RecalcBounds();
    }
}

void TCADDimension::SetTextAttachment(int32_t value)
{
    if (StoreChanged(attachment, value))
        Modified = true;
}

void TCADDimension::SetLineSpaceStyle(int32_t value)
{
    if (StoreChanged(lineSpace, value))
        Modified = true;
}

void TCADDimension::SetLineSpaceFactor(double value)
{
    if (StoreChanged(lineFactor, value))
        Modified = true;
}

void TCADDimension::SetTwoLineAngular(bool value)
{
    if (StoreChanged(ang2Line, value)) {
        Modified = true;
        RecalcBounds();
    }
}

void TCADDimension::SetUserPositionedText(bool value)
{
    if (StoreChanged(userText, value)) {
        Modified = true;
        RecalcBounds();
    }
}

// ---- Defining points ---------------------------------------------------------------------------

int32_t TCADDimension::DefPointIndex(int32_t roleCode) const
{
    if (roleCode == 10)
        return 0;
    if (roleCode == 11)
        return 1;
    switch (dimType) {
    case dkLinearHorizontal:
    case dkLinearVertical:
    case dkLinearRotated:
    case dkAligned:
    case dkOrdinate:
    case dkBaseline:
    case dkContinue: return roleCode == 13 ? 2 : roleCode == 14 ? 3 : -1;
    case dkAngular:
        if (roleCode >= 13 && roleCode <= 15)
            return roleCode - 11;
        return roleCode == 16 && ang2Line ? 5 : -1;
    case dkRadius:
    case dkDiameter: return roleCode == 15 ? 2 : -1;
    case dkArcLength: return roleCode >= 13 && roleCode <= 17 ? roleCode - 11 : -1;
    case dkJoggedRadius: return roleCode == 15 ? 2 : roleCode == 13 ? 3 : roleCode == 14 ? 4 : -1;
    default: return -1;
    }
}

int32_t TCADDimension::RequiredPointCount() const
{
    switch (dimType) {
    case dkAngular: return ang2Line ? 6 : 5;
    case dkRadius:
    case dkDiameter: return 3;
    case dkArcLength: return 7;
    case dkJoggedRadius: return 5;
    default: return 4;
    }
}

TPoint3D TCADDimension::GetDefPoint(int32_t roleCode) const
{
    const int32_t index = DefPointIndex(roleCode);
    if (index >= 0 && index < PointCount())
        return Points[static_cast<size_t>(index)];
    if (dimType == dkArcLength && (roleCode == 16 || roleCode == 17))
        return GetDefPoint(roleCode - 3);
    return PointCount() > 0 ? Points[0] : ZeroPoint;
}

void TCADDimension::SetDefPoint(int32_t roleCode, const TPoint3D& point)
{
    const int32_t index = DefPointIndex(roleCode);
    if (index < 0)
        return;
    while (PointCount() <= index)
        AddPoint(GetDefPoint(10));
    SetPoint(index, point);
}

void TCADDimension::ResetDefPoints()
{
    ClearPoints();
    for (int32_t i = 0; i < RequiredPointCount(); ++i)
        AddPoint(ZeroPoint);
}

bool TCADDimension::GetLinearPoints(TPoint3D& origin1, TPoint3D& origin2, TPoint3D& dimLinePoint) const
{
    origin1 = GetDefPoint(13);
    origin2 = GetDefPoint(14);
    dimLinePoint = GetDefPoint(10);
    return IsLinearFamily(dimType) && PointCount() >= 4;
}

double TCADDimension::GetDimLineAngle() const
{
    switch (dimType) {
    case dkLinearHorizontal: return 0.0;
    case dkLinearVertical: return std::numbers::pi / 2.0;
    case dkLinearRotated: return rotationAngle * std::numbers::pi / 180.0;
    default: return Angle2D(GetDefPoint(13), GetDefPoint(14));
    }
}

TPoint3D TCADDimension::GetCenterPoint() const
{
    if (dimType == dkDiameter) {
        const TPoint3D a = GetDefPoint(10);
        const TPoint3D b = GetDefPoint(15);
        return TPoint3D{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
    }
    return GetDefPoint(10);
}

bool TCADDimension::GetAngularGeometry(TAngularGeometry& g) const
{
    if (dimType == dkAngular && ang2Line) {
        if (PointCount() < 6)
            return false;
        const TPoint3D p13 = GetDefPoint(13);
        const TPoint3D p14 = GetDefPoint(14);
        const TPoint3D p15 = GetDefPoint(15);
        const TPoint3D p10 = GetDefPoint(10);
        TPoint3D v;
        if (!IntersectLines2D(p13, p14, p15, p10, v))
            return false;
        const TPoint3D location = GetDefPoint(16);
        const double d1 = Angle2D(p13, p14);
        const double d2 = Angle2D(p15, p10);
        const double rays[4] = {NormalizeAngle(d1), NormalizeAngle(d1 + std::numbers::pi), NormalizeAngle(d2),
                                NormalizeAngle(d2 + std::numbers::pi)};
        const double target = DimDistance2D(v, location) > PointTolerance ? Angle2D(v, location)
                                                                          : NormalizeAngle(d2 - d1) / 2.0 + d1;
        int32_t startRay = 0;
        for (int32_t i = 1; i < 4; ++i)
            if (NormalizeAngle(target - rays[i]) < NormalizeAngle(target - rays[startRay]))
                startRay = i;
        int32_t endRay = -1;
        for (int32_t j = 0; j < 4; ++j) {
            const double d = NormalizeAngle(rays[j] - target);
            if (d > PointTolerance && (endRay < 0 || d < NormalizeAngle(rays[endRay] - target)))
                endRay = j;
        }
        if (endRay < 0)
            return false;
        g.Vertex = v;
        g.StartAngle = rays[startRay];
        g.Sweep = NormalizeAngle(rays[endRay] - rays[startRay]);
        g.ArcPoint = location;
        g.Radius = DimDistance2D(v, location);
        if (g.Radius <= PointTolerance)
            g.Radius = DimDistance2D(v, p13);
        const auto extension = [&](int32_t ray) {
            return ray / 2 == 0 ? RayExtensionPoint(v, p13, p14, rays[ray], g.Radius)
                                : RayExtensionPoint(v, p15, p10, rays[ray], g.Radius);
        };
        g.StartPoint = extension(startRay);
        g.EndPoint = extension(endRay);
        return g.Sweep > PointTolerance;
    }
    if (dimType != dkAngular && dimType != dkArcLength)
        return false;
    if (PointCount() < 5)
        return false;
    const TPoint3D v = GetDefPoint(15);
    const TPoint3D p1 = GetDefPoint(13);
    const TPoint3D p2 = GetDefPoint(14);
    const TPoint3D location = GetDefPoint(10);
    if (DimDistance2D(v, p1) <= PointTolerance || DimDistance2D(v, p2) <= PointTolerance)
        return false;
    const double a1 = Angle2D(v, p1);
    const double a2 = Angle2D(v, p2);
    const double s = NormalizeAngle(a2 - a1);
    g.Vertex = v;
    g.ArcPoint = location;
    const double t = DimDistance2D(v, location) > PointTolerance ? NormalizeAngle(Angle2D(v, location) - a1) : -1.0;
    if ((t >= 0.0 && t <= s) || (t == -1.0 && s <= std::numbers::pi)) {
        g.StartAngle = a1;
        g.Sweep = s;
        g.StartPoint = p1;
        g.EndPoint = p2;
    } else {
        g.StartAngle = a2;
        g.Sweep = TwoPi - s;
        g.StartPoint = p2;
        g.EndPoint = p1;
    }
    g.Radius = DimDistance2D(v, location);
    if (g.Radius <= PointTolerance)
        g.Radius = DimDistance2D(v, p1);
    return g.Sweep > PointTolerance;
}

TPoint3D TCADDimension::GetAngularVertex() const
{
    TAngularGeometry g;
    if (GetAngularGeometry(g))
        return g.Vertex;
    return ang2Line ? GetDefPoint(13) : GetDefPoint(15);
}

void TCADDimension::SetArcLocation(const TPoint3D& point)
{
    TAngularGeometry g;
    if (!GetAngularGeometry(g))
        return;
    const double r = DimDistance2D(g.Vertex, point);
    if (r <= PointTolerance)
        return;
    TPoint3D location = point;
    if (NormalizeAngle(Angle2D(g.Vertex, point) - g.StartAngle) > g.Sweep)
        location = PolarFrom(g.Vertex, r, g.StartAngle + g.Sweep / 2.0);
    SetDefPoint(dimType == dkAngular && ang2Line ? 16 : 10, location);
}

// ---- Set-up routines -----------------------------------------------------------------------------

void TCADDimension::SetupLinear(const TPoint3D& origin1, const TPoint3D& origin2, const TPoint3D& location)
{
    ResetDefPoints();
    SetDefPoint(13, origin1);
    SetDefPoint(14, origin2);
    const double a = GetDimLineAngle();
    const double nx = -std::sin(a);
    const double ny = std::cos(a);
    const double d1 = (location.x - origin1.x) * nx + (location.y - origin1.y) * ny;
    const double d2 = (location.x - origin2.x) * nx + (location.y - origin2.y) * ny;
    const TPoint3D foot1{origin1.x + d1 * nx, origin1.y + d1 * ny, origin1.z};
    const TPoint3D foot2{origin2.x + d2 * nx, origin2.y + d2 * ny, origin2.z};
    SetDefPoint(10, foot2);
    SetDefPoint(11, Midpoint2D(foot1, foot2, foot2.z));
}

void TCADDimension::SetupRadial(const TPoint3D& centre, const TPoint3D& curvePoint, const TPoint3D& textPoint)
{
    ResetDefPoints();
    SetDefPoint(15, curvePoint);
    SetDefPoint(10, dimType == dkDiameter
                        ? TPoint3D{2.0 * centre.x - curvePoint.x, 2.0 * centre.y - curvePoint.y, curvePoint.z}
                        : centre);
    SetDefPoint(11, textPoint);
}

void TCADDimension::SetupJoggedRadius(const TPoint3D& centre, const TPoint3D& chordPoint, const TPoint3D& shownCentre,
                                      const TPoint3D& jogPoint)
{
    ResetDefPoints();
    SetDefPoint(10, centre);
    SetDefPoint(15, chordPoint);
    SetDefPoint(13, shownCentre);
    SetDefPoint(14, jogPoint);
    SetDefPoint(11, chordPoint);
}

void TCADDimension::SetupAngular3Point(const TPoint3D& vertex, const TPoint3D& p1, const TPoint3D& p2,
                                       const TPoint3D& location)
{
    ang2Line = false;
    ResetDefPoints();
    SetDefPoint(13, p1);
    SetDefPoint(14, p2);
    SetDefPoint(15, vertex);
    SetDefPoint(10, location);
    SetDefPoint(11, location);
}

void TCADDimension::SetupAngular2Line(const TPoint3D& a1, const TPoint3D& a2, const TPoint3D& b1, const TPoint3D& b2,
                                      const TPoint3D& location)
{
    ang2Line = true;
    ResetDefPoints();
    SetDefPoint(13, a1);
    SetDefPoint(14, a2);
    SetDefPoint(15, b1);
    SetDefPoint(10, b2);
    SetDefPoint(16, location);
    SetDefPoint(11, location);
}

void TCADDimension::SetupOrdinate(const TPoint3D& origin, const TPoint3D& feature, const TPoint3D& leaderEnd)
{
    ResetDefPoints();
    SetDefPoint(10, origin);
    SetDefPoint(13, feature);
    SetDefPoint(14, leaderEnd);
    SetDefPoint(11, leaderEnd);
}

void TCADDimension::SetupArcLength(const TPoint3D& centre, const TPoint3D& p1, const TPoint3D& p2,
                                   const TPoint3D& location)
{
    ResetDefPoints();
    SetDefPoint(13, p1);
    SetDefPoint(14, p2);
    SetDefPoint(15, centre);
    SetDefPoint(10, location);
    SetDefPoint(11, location);
    SetDefPoint(16, p1);
    SetDefPoint(17, p2);
    arcPartial = false;
    arcLeader = false;
    TAngularGeometry g;
    if (GetAngularGeometry(g)) {
        arcStart = NormalizeAngle(g.StartAngle);
        arcEnd = NormalizeAngle(g.StartAngle + g.Sweep);
    }
}

void TCADDimension::NormalizeLegacyPoints(bool keepRadialPoints)
{
    const int32_t n = PointCount();
    if (n == 0)
        return;
    const TPoint3DArray picked = Points;
    const auto pick = [&](int32_t k) { return picked[static_cast<size_t>(std::min(k, n - 1))]; };
    const bool wasModified = Modified;
    if (IsLinearFamily(dimType) && n <= 3) {
        SetupLinear(pick(0), pick(1), pick(2));
    } else if ((dimType == dkRadius || dimType == dkDiameter) && (n < 3 || !keepRadialPoints)) {
        SetupRadial(pick(0), pick(1), pick(2));
    } else if (dimType == dkJoggedRadius && n <= 3) {
        SetupJoggedRadius(pick(0), pick(1), pick(0), pick(2));
    } else if (dimType == dkOrdinate && n <= 3) {
        SetupOrdinate(ZeroPoint, pick(0), pick(1));
        SetDefPoint(10, TPoint3D{0.0, 0.0, pick(0).z});
    } else if (dimType == dkAngular && n <= 4) {
        const TPoint3D v = pick(0);
        const double a1 = Angle2D(v, pick(1));
        const double a2 = Angle2D(v, pick(2));
        const double s = NormalizeAngle(a2 - a1);
        double start = a1;
        double sweep = s;
        double bisector = a1 + s / 2.0;
        if (s > std::numbers::pi) {
            bisector = a2 + (TwoPi - s) / 2.0;
            start = a2;
            sweep = TwoPi - s;
        }
        const double r = n >= 4 ? DimDistance2D(v, pick(3)) : LegacyArcRadiusFactor * DimDistance2D(v, pick(1));
        TPoint3D location = PolarFrom(v, r, bisector);
        if (n >= 4 && r > PointTolerance && NormalizeAngle(Angle2D(v, pick(3)) - start) <= sweep)
            location = pick(3);
        SetupAngular3Point(v, pick(1), pick(2), location);
    } else if (dimType == dkAngular && n == 6) {
        ang2Line = true;
    } else if (dimType == dkArcLength && n <= 3) {
        const TPoint3D v = pick(0);
        const double a1 = Angle2D(v, pick(1));
        const double s = NormalizeAngle(Angle2D(v, pick(2)) - a1);
        const double bisector = s <= std::numbers::pi ? a1 + s / 2.0 : a1 - (TwoPi - s) / 2.0;
        const double r = LegacyArcRadiusFactor * DimDistance2D(v, pick(1));
        SetupArcLength(v, pick(1), pick(2), PolarFrom(v, r, bisector));
    }
    Modified = wasModified;
}

// ---- Style and measurement -------------------------------------------------------------------------

const TCADDimStyle* TCADDimension::GetEffectiveStyle(const TCADDimStyleLibrary* library,
                                                     std::unique_ptr<TCADDimStyle>& temporary) const
{
    const TCADDimStyle* named = library != nullptr ? library->FindByName(dimStyleName) : nullptr;
    if (named != nullptr && !HasOverrides())
        return named;
    temporary = std::make_unique<TCADDimStyle>("Standard");
    if (named != nullptr)
        *temporary = *named;
    Overrides.ApplyToStyle(temporary.get());
    return temporary.get();
}

void TCADDimension::GetOverrides(TDimOverrides& overrides) const { DimOverridesFromMap(Overrides, overrides); }

void TCADDimension::SetOverrides(const TDimOverrides& overrides)
{
    DimOverridesToMap(overrides, Overrides);
    InvalidateLayout();
}

double TCADDimension::GetMeasurement() const
{
    if (PointCount() < 2)
        return 0.0;
    switch (dimType) {
    case dkLinearHorizontal:
    case dkLinearVertical:
    case dkLinearRotated:
    case dkAligned:
    case dkBaseline:
    case dkContinue: {
        TPoint3D o1;
        TPoint3D o2;
        TPoint3D location;
        if (!GetLinearPoints(o1, o2, location))
            return 0.0;
        const double a = GetDimLineAngle();
        return std::fabs(std::cos(a) * (o2.x - o1.x) + std::sin(a) * (o2.y - o1.y));
    }
    case dkAngular: {
        TAngularGeometry g;
        return GetAngularGeometry(g) ? g.Sweep * RadiansToDegrees : 0.0;
    }
    case dkRadius:
    case dkDiameter:
    case dkJoggedRadius: return DimDistance2D(GetDefPoint(15), GetDefPoint(10));
    case dkOrdinate: {
        const double theta = WrapAngle(horizDir, 360.0) * RadiansPerDegree;
        const TPoint3D feature = GetDefPoint(13);
        const TPoint3D origin = GetDefPoint(10);
        const double dx = feature.x - origin.x;
        const double dy = feature.y - origin.y;
        return ordIsX ? std::fabs(dx * std::cos(theta) - dy * std::sin(theta))
                      : std::fabs(dx * std::sin(theta) + dy * std::cos(theta));
    }
    case dkArcLength: {
        TAngularGeometry g;
        return GetAngularGeometry(g) ? DimDistance2D(GetDefPoint(15), GetDefPoint(13)) * g.Sweep : 0.0;
    }
    default: return 0.0;
    }
}

std::string TCADDimension::GetMeasurementText(const TCADDimStyle& style)
{
    Measurement = GetMeasurement();
    const std::string value =
        dimType == dkAngular ? style.FormatAngle(Measurement) : style.FormatMeasurement(Measurement);
    if (textOverride.empty())
        return value;
    std::string text = textOverride;
    for (size_t at = text.find("<>"); at != std::string::npos; at = text.find("<>", at + value.size()))
        text.replace(at, 2, value);
    return text;
}

TPoint3D TCADDimension::GetTextPosition()
{
    if (dimType == dkOrdinate && !userText) {
        TDimLayout layout;
        if (GetLayout(layout) && layout.HasTextBox)
            return layout.TextBoxCentre;
    }
    return GetDefPoint(11);
}

} // namespace ordax
