#include "core/model/UGeometry.h"

#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <numbers>

#include <fmt/format.h>

namespace ordax {

namespace {

constexpr double MaxDouble = std::numeric_limits<double>::max();

// Tolerance of the DXF rule for a normal that already is world Z.
constexpr double WorldNormalTolerance = 1e-9;
// Below this on both x and y the arbitrary-axis rule takes world Y as helper.
constexpr double ArbitraryAxisLimit = 1.0 / 64.0;
// The perspective orbit never looks exactly along Z (89 degrees).
constexpr double MaxOrbitElevation = 1.5533430342749532;
// Sine or cosine values this small count as 0 so that quarter-turn rolls stay exact.
constexpr double RollTrigEpsilon = 1e-12;
// Upper bound of TextToLineweight: 2.11 mm plus reading noise.
constexpr double MaxLineweightMillimetres = 2.110000001;

TPoint3D MatrixRow(const TMatrix& m, int row)
{
    return TPoint3D{m.m[row][0], m.m[row][1], m.m[row][2]};
}

// m · (p, 1): x', y', z' and the projective w, before any division.
TPoint3D TransformUndivided(const TMatrix& m, const TPoint3D& p, double& w)
{
    w = m.m[3][0] * p.x + m.m[3][1] * p.y + m.m[3][2] * p.z + m.m[3][3];
    return TPoint3D{m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3],
                    m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3],
                    m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z + m.m[2][3]};
}

TPlane PlaneFromRows(const TMatrix& m, int row, double sign)
{
    TPlane plane{m.m[3][0] + sign * m.m[row][0], m.m[3][1] + sign * m.m[row][1],
                 m.m[3][2] + sign * m.m[row][2], m.m[3][3] + sign * m.m[row][3]};
    NormalizePlane(plane);
    return plane;
}

} // namespace

// ---------------------------------------------------------------------------
// Vectors and points
// ---------------------------------------------------------------------------

double VectorLength(const TPoint3D& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

TPoint3D NormalizeVector(const TPoint3D& v)
{
    const double len = VectorLength(v);
    if (len < GeomEpsilon)
        return ZeroPoint;
    return TPoint3D{v.x / len, v.y / len, v.z / len};
}

double Distance3D(const TPoint3D& a, const TPoint3D& b)
{
    return std::sqrt(DistanceSquared3D(a, b));
}

double DistanceSquared3D(const TPoint3D& a, const TPoint3D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

double Distance2D(const TPoint3D& a, const TPoint3D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool SameValueEps(double a, double b)
{
    return std::abs(a - b) < GeomEpsilon;
}

double WrapAngle(double angle, double period)
{
    double r = std::fmod(angle, period); // not a number for an infinite angle
    if (r < 0.0)
        r += period;
    return r < period || std::isnan(r) ? r : 0.0;
}

// ---------------------------------------------------------------------------
// Boxes
// ---------------------------------------------------------------------------

void ResetBox(TBoundingBox& box)
{
    box.Min = TPoint3D{MaxDouble, MaxDouble, MaxDouble};
    box.Max = TPoint3D{-MaxDouble, -MaxDouble, -MaxDouble};
}

bool IsBoxEmpty(const TBoundingBox& box)
{
    return box.Max.x < box.Min.x || box.Max.y < box.Min.y || box.Max.z < box.Min.z;
}

void ExpandBox(TBoundingBox& box, const TPoint3D& p)
{
    if (IsBoxEmpty(box)) {
        box.Min = p;
        box.Max = p;
        return;
    }
    box.Min = TPoint3D{std::min(box.Min.x, p.x), std::min(box.Min.y, p.y), std::min(box.Min.z, p.z)};
    box.Max = TPoint3D{std::max(box.Max.x, p.x), std::max(box.Max.y, p.y), std::max(box.Max.z, p.z)};
}

bool BoxContainsPoint2D(const TBoundingBox& box, const TPoint3D& p)
{
    return p.x >= box.Min.x && p.x <= box.Max.x && p.y >= box.Min.y && p.y <= box.Max.y;
}

bool BoxContainsPoint(const TBoundingBox& box, const TPoint3D& p)
{
    return BoxContainsPoint2D(box, p) && p.z >= box.Min.z && p.z <= box.Max.z;
}

bool BoxesIntersect2D(const TBoundingBox& a, const TBoundingBox& b)
{
    return a.Max.x >= b.Min.x && a.Min.x <= b.Max.x && a.Max.y >= b.Min.y && a.Min.y <= b.Max.y;
}

bool BoxesIntersect(const TBoundingBox& a, const TBoundingBox& b)
{
    return BoxesIntersect2D(a, b) && a.Max.z >= b.Min.z && a.Min.z <= b.Max.z;
}

// ---------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------

TMatrix TranslationMatrix(const TPoint3D& t)
{
    TMatrix r = IdentityMatrix;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

TMatrix RotationZMatrix(double angle)
{
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    TMatrix r = IdentityMatrix;
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

TMatrix ScaleMatrix(const TPoint3D& s)
{
    TMatrix r = IdentityMatrix;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

TMatrix UniformScaleMatrix(double k)
{
    return ScaleMatrix(TPoint3D{k, k, k});
}

TMatrix MatrixMultiply(const TMatrix& a, const TMatrix& b)
{
    TMatrix c;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            c.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    return c;
}

TPoint3D TransformPointW(const TMatrix& m, const TPoint3D& p, double& w)
{
    const TPoint3D r = TransformUndivided(m, p, w);
    if (std::abs(w) > GeomEpsilon)
        return TPoint3D{r.x / w, r.y / w, r.z / w};
    return r;
}

TPoint3D TransformPoint(const TMatrix& m, const TPoint3D& p)
{
    double w = 1.0;
    const TPoint3D r = TransformUndivided(m, p, w);
    // Affine matrices (w = 1) skip the division, so their results stay exact.
    if (std::abs(w - 1.0) < GeomEpsilon || std::abs(w) <= GeomEpsilon)
        return r;
    return TPoint3D{r.x / w, r.y / w, r.z / w};
}

TMatrix InvertMatrix(const TMatrix& src)
{
    const auto& a = src.m;
    // 2x2 sub-determinants of the upper two rows (s) and the lower two rows (c).
    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (std::abs(det) < GeomEpsilon)
        return IdentityMatrix;
    const double k = 1.0 / det;

    TMatrix r;
    auto& b = r.m;
    b[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k;
    b[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k;
    b[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k;
    b[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k;
    b[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k;
    b[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k;
    b[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k;
    b[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k;
    b[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k;
    b[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k;
    b[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k;
    b[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k;
    b[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k;
    b[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k;
    b[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k;
    b[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k;
    return r;
}

TMatrix PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar)
{
    const double f = 1.0 / std::tan(fovyDegrees * std::numbers::pi / 360.0);
    TMatrix r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    r.m[2][2] = (zFar + zNear) / (zNear - zFar);
    r.m[2][3] = 2.0 * zFar * zNear / (zNear - zFar);
    r.m[3][2] = -1.0;
    return r;
}

TMatrix OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar)
{
    TMatrix r;
    r.m[0][0] = 2.0 / (right - left);
    r.m[0][3] = -(right + left) / (right - left);
    r.m[1][1] = 2.0 / (top - bottom);
    r.m[1][3] = -(top + bottom) / (top - bottom);
    r.m[2][2] = -2.0 / (zFar - zNear);
    r.m[2][3] = -(zFar + zNear) / (zFar - zNear);
    r.m[3][3] = 1.0;
    return r;
}

TMatrix LookAtMatrix(const TPoint3D& eye, const TPoint3D& target, const TPoint3D& up)
{
    const TPoint3D f = NormalizeVector(SubPoints(target, eye));
    const TPoint3D s = NormalizeVector(CrossProduct(f, up));
    const TPoint3D u = CrossProduct(s, f);
    TMatrix r = IdentityMatrix;
    const TPoint3D rows[3] = {s, u, ScaleVector(f, -1.0)};
    for (int i = 0; i < 3; ++i) {
        r.m[i][0] = rows[i].x;
        r.m[i][1] = rows[i].y;
        r.m[i][2] = rows[i].z;
        r.m[i][3] = -DotProduct(rows[i], eye);
    }
    return r;
}

void NormalizePlane(TPlane& plane)
{
    const double len = std::sqrt(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c);
    if (len <= GeomEpsilon)
        return;
    plane.a /= len;
    plane.b /= len;
    plane.c /= len;
    plane.d /= len;
}

void ExtractFrustumPlanes(const TMatrix& m, std::span<TPlane> planes)
{
    if (planes.size() < 6)
        return;
    for (int row = 0; row < 3; ++row) {
        planes[2 * row] = PlaneFromRows(m, row, 1.0);
        planes[2 * row + 1] = PlaneFromRows(m, row, -1.0);
    }
}

bool BoxInFrustum(std::span<const TPlane> planes, const TBoundingBox& box)
{
    for (const TPlane& pl : planes) {
        const double x = pl.a >= 0.0 ? box.Max.x : box.Min.x;
        const double y = pl.b >= 0.0 ? box.Max.y : box.Min.y;
        const double z = pl.c >= 0.0 ? box.Max.z : box.Min.z;
        if (pl.a * x + pl.b * y + pl.c * z + pl.d < 0.0)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Object coordinate system
// ---------------------------------------------------------------------------

bool IsWorldNormal(const TPoint3D& n)
{
    return std::abs(n.x) < WorldNormalTolerance && std::abs(n.y) < WorldNormalTolerance && n.z > 0.0;
}

void ArbitraryAxes(const TPoint3D& n, TPoint3D& ax, TPoint3D& ay, TPoint3D& az)
{
    const TPoint3D nn = NormalizeVector(n);
    if (std::abs(nn.x) < GeomEpsilon && std::abs(nn.y) < GeomEpsilon && std::abs(nn.z) < GeomEpsilon) {
        ax = TPoint3D{1.0, 0.0, 0.0};
        ay = TPoint3D{0.0, 1.0, 0.0};
        az = TPoint3D{0.0, 0.0, 1.0};
        return;
    }
    const TPoint3D helper = (std::abs(nn.x) < ArbitraryAxisLimit && std::abs(nn.y) < ArbitraryAxisLimit)
                                ? TPoint3D{0.0, 1.0, 0.0}
                                : TPoint3D{0.0, 0.0, 1.0};
    ax = NormalizeVector(CrossProduct(helper, nn));
    ay = NormalizeVector(CrossProduct(nn, ax));
    az = nn;
}

TPoint3D OcsToWcs(const TPoint3D& p, const TPoint3D& n)
{
    if (IsWorldNormal(n))
        return p;
    TPoint3D ax, ay, az;
    ArbitraryAxes(n, ax, ay, az);
    return AddPoints(AddPoints(ScaleVector(ax, p.x), ScaleVector(ay, p.y)), ScaleVector(az, p.z));
}

TPoint3D WcsToOcs(const TPoint3D& p, const TPoint3D& n)
{
    if (IsWorldNormal(n))
        return p;
    TPoint3D ax, ay, az;
    ArbitraryAxes(n, ax, ay, az);
    return TPoint3D{DotProduct(p, ax), DotProduct(p, ay), DotProduct(p, az)};
}

// ---------------------------------------------------------------------------
// Camera
// ---------------------------------------------------------------------------

void UpdateCameraMatrix(TCADCamera& camera)
{
    if (camera.Mode == cmFly) {
        camera.ViewMatrix =
            LookAtMatrix(camera.Eye, AddPoints(camera.Eye, camera.Direction), camera.Up);
        return;
    }
    const double a = camera.Azimuth * RadiansPerDegree;
    const double e = camera.Elevation * RadiansPerDegree;
    const double sa = std::sin(a), ca = std::cos(a);
    const double se = std::sin(e), ce = std::cos(e);
    camera.ViewMatrix = TMatrix{{{ca, sa, 0.0, 0.0},
                                 {-sa * se, ca * se, ce, 0.0},
                                 {sa * ce, -ca * ce, se, 0.0},
                                 {0.0, 0.0, 0.0, 1.0}}};
    ApplyViewRoll(camera.ViewMatrix, camera.Roll);
}

void OrbitViewMatrix(TMatrix& m, const TCADCamera& camera, double distance)
{
    if (distance < 1e-6)
        distance = 1.0;
    const double a = camera.Azimuth * RadiansPerDegree;
    const double e = std::clamp(camera.Elevation * RadiansPerDegree, -MaxOrbitElevation, MaxOrbitElevation);
    const TPoint3D offset{std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
    const TPoint3D eye = AddPoints(camera.Target, ScaleVector(offset, distance));
    m = LookAtMatrix(eye, camera.Target, TPoint3D{0.0, 0.0, 1.0});
    ApplyViewRoll(m, camera.Roll);
}

void ApplyViewRoll(TMatrix& m, double rollDegrees)
{
    if (rollDegrees == 0.0)
        return;
    double s = std::sin(rollDegrees * RadiansPerDegree);
    double c = std::cos(rollDegrees * RadiansPerDegree);
    if (std::abs(s) < RollTrigEpsilon)
        s = 0.0;
    if (std::abs(c) < RollTrigEpsilon)
        c = 0.0;
    for (int j = 0; j < 4; ++j) {
        const double r0 = m.m[0][j];
        const double r1 = m.m[1][j];
        m.m[0][j] = s * r1 + c * r0;
        m.m[1][j] = c * r1 - s * r0;
    }
}

// ---------------------------------------------------------------------------
// View and screen
// ---------------------------------------------------------------------------

int32_t RoundToPixel(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = std::nearbyint(v);
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

TPoint2D WorldToScreenF(const TPoint3D& p, const TViewportParams& vp, TViewPlane plane)
{
    if (vp.Use3DCamera) {
        const TPoint3D d = SubPoints(p, vp.Camera.Target);
        const TMatrix& v = vp.Camera.ViewMatrix;
        return TPoint2D{(DotProduct(MatrixRow(v, 0), d) + (vp.CenterX - vp.Left)) * vp.ScaleX,
                        ((vp.Top - vp.CenterY) - DotProduct(MatrixRow(v, 1), d)) * vp.ScaleY};
    }
    double u, v;
    switch (plane) {
    case vpXZ:
        u = p.x;
        v = p.z;
        break;
    case vpYZ:
        u = p.z;
        v = p.y;
        break;
    default:
        u = p.x;
        v = p.y;
        break;
    }
    if (vp.ViewTwist == 0.0)
        return TPoint2D{(u - vp.Left) * vp.ScaleX, (vp.Top - v) * vp.ScaleY};
    const double s = std::sin(vp.ViewTwist);
    const double c = std::cos(vp.ViewTwist);
    const double du = u - vp.CenterX;
    const double dv = v - vp.CenterY;
    const double ru = du * c - dv * s;
    const double rv = du * s + dv * c;
    return TPoint2D{(ru + (vp.CenterX - vp.Left)) * vp.ScaleX, ((vp.Top - vp.CenterY) - rv) * vp.ScaleY};
}

TPoint WorldToScreenPlane(const TPoint3D& p, const TViewportParams& vp, TViewPlane plane)
{
    const TPoint2D s = WorldToScreenF(p, vp, plane);
    return TPoint{RoundToPixel(s.x), RoundToPixel(s.y)};
}

TPoint WorldToScreen(const TPoint3D& p, const TViewportParams& vp)
{
    return WorldToScreenPlane(p, vp, vpXY);
}

TScreenPointDepth WorldToScreenDepth(const TPoint3D& p, const TViewportParams& vp)
{
    const TPoint s = WorldToScreen(p, vp);
    TScreenPointDepth r{s.X, s.Y, 0.0f};
    if (!vp.Use3DCamera)
        return r;
    const double d = DotProduct(MatrixRow(vp.Camera.ViewMatrix, 2), SubPoints(p, vp.Camera.Target));
    const double range = vp.FarDepth - vp.NearDepth;
    const float depth = std::abs(range) > 1e-12 ? static_cast<float>((d - vp.NearDepth) / range) : 0.5f;
    r.Depth = std::clamp(depth, 0.0f, 1.0f);
    return r;
}

TPoint2D ScreenDirection(const TPoint3D& a, const TPoint3D& b, const TViewportParams& vp)
{
    const TPoint2D sa = WorldToScreenF(a, vp, vpXY);
    const TPoint2D sb = WorldToScreenF(b, vp, vpXY);
    const double dx = sb.x - sa.x;
    const double dy = sb.y - sa.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len <= 1e-12)
        return TPoint2D{1.0, 0.0};
    return TPoint2D{dx / len, dy / len};
}

TPoint3D ScreenToWorldF(const TPoint2D& pt, const TViewportParams& vp, TViewPlane plane, double third)
{
    if (vp.Use3DCamera) {
        const double u = pt.x / vp.ScaleX - (vp.CenterX - vp.Left);
        const double v = (vp.Top - vp.CenterY) - pt.y / vp.ScaleY;
        const TMatrix& m = vp.Camera.ViewMatrix;
        TPoint3D r = AddPoints(vp.Camera.Target,
                               AddPoints(ScaleVector(MatrixRow(m, 0), u), ScaleVector(MatrixRow(m, 1), v)));
        r.z = 0.0;
        return r;
    }
    double u, v;
    if (vp.ViewTwist != 0.0) {
        const double s = std::sin(vp.ViewTwist);
        const double c = std::cos(vp.ViewTwist);
        const double ru = pt.x / vp.ScaleX - (vp.CenterX - vp.Left);
        const double rv = (vp.Top - vp.CenterY) - pt.y / vp.ScaleY;
        u = rv * s + ru * c + vp.CenterX;
        v = rv * c - ru * s + vp.CenterY;
    } else {
        u = pt.x / vp.ScaleX + vp.Left;
        v = vp.Top - pt.y / vp.ScaleY;
    }
    switch (plane) {
    case vpXZ:
        return TPoint3D{u, third, v};
    case vpYZ:
        return TPoint3D{third, v, u};
    default:
        return TPoint3D{u, v, third};
    }
}

TPoint3D ScreenToWorld(const TPoint& pt, const TViewportParams& vp, TViewPlane plane, double third)
{
    return ScreenToWorldF(TPoint2D{static_cast<double>(pt.X), static_cast<double>(pt.Y)}, vp, plane, third);
}

void FitViewToRect(TViewportParams& vp, int32_t widthPx, int32_t heightPx)
{
    double w = vp.Right - vp.Left;
    double h = vp.Top - vp.Bottom;
    if (w == 0.0)
        w = 0.001;
    if (h == 0.0)
        h = 0.001;
    const double width = widthPx == 0 ? 400.0 : widthPx;
    const double height = heightPx == 0 ? 300.0 : heightPx;
    const double s = std::min(width / w, height / h);
    vp.ScaleX = s;
    vp.ScaleY = s;
    vp.CenterX = (vp.Left + vp.Right) / 2.0;
    vp.CenterY = (vp.Bottom + vp.Top) / 2.0;
    vp.Left = vp.CenterX - width / s / 2.0;
    vp.Right = vp.CenterX + width / s / 2.0;
    vp.Bottom = vp.CenterY - height / s / 2.0;
    vp.Top = vp.CenterY + height / s / 2.0;
    if (vp.LtScale <= 0.0)
        vp.LtScale = 1.0;
}

bool IsSafeStepRange(double lo, double hi, double step, int32_t maxCount)
{
    if (!std::isfinite(step) || !std::isfinite(lo) || !std::isfinite(hi))
        return false;
    if (step <= 0.0)
        return false;
    if (hi < lo)
        return true;
    if (lo + step == lo || hi + step == hi)
        return false;
    return (hi - lo) / step <= maxCount;
}

bool PointInPolygon(const TPoint& pt, std::span<const TPoint> pts)
{
    if (pts.empty())
        return false;
    bool inside = false;
    const double px = pt.X;
    const double py = pt.Y;
    size_t j = pts.size() - 1;
    for (size_t i = 0; i < pts.size(); ++i) {
        const double xi = pts[i].X, yi = pts[i].Y;
        const double xj = pts[j].X, yj = pts[j].Y;
        if ((yi > py) != (yj > py) && px < xi + (xj - xi) * (py - yi) / (yj - yi))
            inside = !inside;
        j = i;
    }
    return inside;
}

void ResetOsnapResult(TOsnapResult& r)
{
    r = TOsnapResult{ostNone, ZeroPoint, TPoint{0, 0}, false};
}

TDashView GetBuiltinDashPattern(TLineType lineType)
{
    static constexpr double solid[] = {0.0};
    static constexpr double dashed[] = {0.5, -0.25};
    static constexpr double dotted[] = {0.0, -0.25};
    static constexpr double dashDot[] = {0.5, -0.25, 0.0, -0.25};
    static constexpr double dashDotDot[] = {0.5, -0.25, 0.0, -0.25, 0.0, -0.25};
    static constexpr double center[] = {1.25, -0.25, 0.25, -0.25};
    static constexpr double phantom[] = {1.25, -0.25, 0.25, -0.25, 0.25, -0.25};
    static constexpr double hidden[] = {0.25, -0.125};
    const auto view = [](const auto& lengths) {
        return TDashView{lengths, static_cast<int32_t>(std::size(lengths))};
    };
    switch (lineType) {
    case ltDashed:
        return view(dashed);
    case ltDotted:
        return view(dotted);
    case ltDashDot:
        return view(dashDot);
    case ltDashDotDot:
        return view(dashDotDot);
    case ltCenter:
        return view(center);
    case ltPhantom:
        return view(phantom);
    case ltHidden:
        return view(hidden);
    default:
        return view(solid);
    }
}

bool IsSolidDashView(const TDashView& dashes)
{
    return dashes.Count <= 0 || dashes.Data == nullptr || (dashes.Count == 1 && dashes.Data[0] == 0.0);
}

// ---------------------------------------------------------------------------
// Number text
// ---------------------------------------------------------------------------

std::string FormatFloatInvariant(double value, int32_t digits)
{
    // fmt ignores the locale unless asked, so "." is the separator everywhere.
    return fmt::format("{:.{}f}", value, std::max(digits, 0));
}

std::string FormatFixed6(double value)
{
    return FormatFloatInvariant(value, 6);
}

// ---------------------------------------------------------------------------
// Lineweights
// ---------------------------------------------------------------------------

int32_t DefaultLineweight = 25;

namespace {

int32_t LineweightOrDefault(int32_t lineweight)
{
    return lineweight < 0 ? DefaultLineweight : lineweight;
}

} // namespace

int32_t NearestStandardLineweight(int32_t lineweight)
{
    if (lineweight < 0)
        return lineweight;
    int32_t best = StandardLineweights.front();
    int64_t bestDiff = std::numeric_limits<int64_t>::max();
    for (const int32_t candidate : StandardLineweights) {
        const int64_t diff = std::abs(int64_t(lineweight) - candidate);
        if (diff < bestDiff) {
            best = candidate;
            bestDiff = diff;
        }
    }
    return best;
}

double LineweightToMillimetres(int32_t lineweight)
{
    if (lineweight < 0)
        return 0.0;
    return static_cast<float>(lineweight) / 100.0f;
}

std::string LineweightToText(int32_t lineweight)
{
    switch (lineweight) {
    case LineweightByLayer:
        return "ByLayer";
    case LineweightByBlock:
        return "ByBlock";
    default:
        if (lineweight < 0)
            return "Default";
        return FormatFloatInvariant(static_cast<float>(lineweight) / 100.0f, 2) + " mm";
    }
}

bool TextToLineweight(std::string_view text, int32_t& lineweight)
{
    text = TrimBlanks(text);
    static constexpr std::pair<std::string_view, int32_t> specials[] = {
        {"ByLayer", LineweightByLayer}, {"ByBlock", LineweightByBlock}, {"Default", LineweightDefault}};
    for (const auto& [name, value] : specials) {
        if (SameTextAscii(text, name)) {
            lineweight = value;
            return true;
        }
    }
    if (text.size() >= 2 && SameTextAscii(text.substr(text.size() - 2), "mm"))
        text = TrimBlanks(text.substr(0, text.size() - 2));
    std::string number(text);
    if (const auto comma = number.find(','); comma != std::string::npos)
        number[comma] = InvariantFormat.DecimalSeparator;
    double millimetres = 0.0;
    if (!TryReadNumber(number, millimetres) || millimetres < 0.0 ||
        millimetres > MaxLineweightMillimetres)
        return false;
    lineweight = NearestStandardLineweight(static_cast<int32_t>(std::nearbyint(millimetres * 100.0)));
    return true;
}

int32_t LineweightToPixels(int32_t lineweight, bool displayOn)
{
    if (!displayOn)
        return 1;
    const int64_t px = (int64_t(LineweightOrDefault(lineweight)) + 24) / 25;
    return px < 1 ? 1 : static_cast<int32_t>(px);
}

int32_t LineweightToPixelsScaled(int32_t lineweight, double pixelsPerMm)
{
    const int32_t w = LineweightOrDefault(lineweight);
    if (!(pixelsPerMm > 0.0))
        return 1;
    const int32_t px = RoundToPixel(static_cast<float>(w) / 100.0f * pixelsPerMm);
    return px <= 0 ? 1 : px;
}

int32_t PixelsToLineweight(int32_t px)
{
    if (px <= 0)
        return px;
    const int64_t target = int64_t(px) * 25;
    int32_t best = StandardLineweights.back();
    int64_t bestDiff = std::numeric_limits<int64_t>::max();
    for (const int32_t candidate : StandardLineweights) {
        if (LineweightToPixels(candidate, true) != px)
            continue;
        const int64_t diff = std::abs(candidate - target);
        if (diff < bestDiff) {
            best = candidate;
            bestDiff = diff;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// Point display styles
// ---------------------------------------------------------------------------

namespace {

constexpr int32_t PdCircle = 32;
constexpr int32_t PdSquare = 64;
constexpr int32_t PdTriangle = 128;
constexpr int32_t PdMaxMode = 228; // symbol 4 with every flag

// PDMODE of each TPointStyle, in declared order.
constexpr int32_t PdModeOfStyle[] = {
    0, 1, 2, 3, 4,            // dot, none, cross, x, tick
    32, 34, 35, 36,           // with circle
    64, 66, 67, 68,           // with square
    96, 98, 99, 100,          // with circle and square
    128, 130, 131, 132};      // with triangle
static_assert(std::size(PdModeOfStyle) == psTickTriangle + 1);

} // namespace

TPointStyle PdModeToPointStyle(int32_t pdMode)
{
    if (pdMode < 0 || pdMode > PdMaxMode)
        return psDot;
    const int32_t flags = pdMode & (PdCircle | PdSquare | PdTriangle);
    int32_t base = pdMode & ~(PdCircle | PdSquare | PdTriangle);
    if (base > 4)
        return psDot;
    // An empty centre inside a frame still draws the centre dot.
    if (base == 1 && flags != 0)
        base = 0;
    if (flags == 0)
        return static_cast<TPointStyle>(base);
    // Styles with a frame skip the "none" symbol: dot, cross, x, tick.
    const int32_t symbol = base == 0 ? 0 : base - 1;
    if (flags & PdTriangle)
        return static_cast<TPointStyle>(psDotTriangle + symbol);
    if (flags == PdCircle)
        return static_cast<TPointStyle>(psDotCircle + symbol);
    if (flags == PdSquare)
        return static_cast<TPointStyle>(psDotSquare + symbol);
    return static_cast<TPointStyle>(psCircleSquare + symbol);
}

int32_t PointStyleToPdMode(TPointStyle style)
{
    if (style < psDot || style > psTickTriangle)
        return PdModeOfStyle[psDot];
    return PdModeOfStyle[style];
}

TPointStyle PointStyleWithoutTriangle(TPointStyle style)
{
    switch (style) {
    case psDotTriangle:
        return psDot;
    case psCrossTriangle:
        return psCross;
    case psXTriangle:
        return psX;
    case psTickTriangle:
        return psTick;
    default:
        return style;
    }
}

// ---------------------------------------------------------------------------
// Object-snap modes against OSMODE
// ---------------------------------------------------------------------------

namespace {

struct TOsmodeBit {
    int32_t Bit;
    TOsnapType Type;
};

constexpr TOsmodeBit OsmodeBits[] = {
    {1, ostEndpoint},     {2, ostMidpoint},         {4, ostCenter},         {8, ostNode},
    {16, ostQuadrant},    {32, ostIntersection},    {64, ostInsertion},     {128, ostPerpendicular},
    {256, ostTangent},    {512, ostNearest},        {1024, ostGeometricCenter}, {2048, ostApparentInt},
    {4096, ostExtension}, {8192, ostParallel}};

} // namespace

int32_t OsnapTypesToMask(TOsnapTypes types)
{
    int32_t mask = 0;
    for (const auto& [bit, type] : OsmodeBits)
        if (HasOsnap(types, type))
            mask |= bit;
    return mask;
}

TOsnapTypes MaskToOsnapTypes(int32_t mask)
{
    TOsnapTypes types = 0;
    for (const auto& [bit, type] : OsmodeBits)
        if (mask & bit)
            types |= OsnapBit(type);
    return types;
}

// ---------------------------------------------------------------------------
// Bulge arcs and curve sampling
// ---------------------------------------------------------------------------

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// Arcs are sampled with one chord per this many drawing units of arc.
constexpr double ArcChordLength = 0.02;
constexpr int32_t MinArcSegments = 4;
constexpr int32_t MaxArcSegments = 10000;
constexpr double MinSampledRadius = 1e-12;
// Bulges below this sample as a straight segment.
constexpr double StraightBulge = 1e-9;
constexpr int32_t DefaultEllipseSegments = 72;
// Angles this many turns away are unwound in one step instead of turn by turn.
constexpr double MaxTurnsStepped = 64.0;

// Adds whole turns to value while it lies below limit (or at it, with
// orEqual). Far-off or non-finite input is brought into range in one step,
// so that no input makes the caller loop for ever.
double AddTurnsWhileBelow(double value, double limit, bool orEqual)
{
    const auto below = [&](double v) { return orEqual ? v <= limit : v < limit; };
    if (!below(value))
        return value;
    if (limit - value > MaxTurnsStepped * TwoPi || !std::isfinite(limit - value)) {
        double r = std::fmod(value - limit, TwoPi);
        if (r < 0.0)
            r += TwoPi;
        value = limit + r;
        if (!below(value))
            return value;
    }
    while (below(value))
        value += TwoPi;
    return value;
}

// The automatic segment count of ArcToPoints for an arc of this length.
int32_t ArcSegmentsForLength(double arcLength)
{
    const double n = std::ceil(arcLength / ArcChordLength);
    if (!(n >= MinArcSegments))
        return MinArcSegments;
    return n > MaxArcSegments ? MaxArcSegments : static_cast<int32_t>(n);
}

// The arc sampler of ArcToPoints and ArcToPointsOcs: points centre +
// r cos a · ax + r sin a · ay.
void SampleArc(TPoint3DArray& points, const TPoint3D& centre, double radius, double a0, double a1,
               bool counterClockwise, int32_t segments, const TPoint3D& ax, const TPoint3D& ay)
{
    points.clear();
    const double r = std::abs(radius);
    if (r < MinSampledRadius) {
        points.push_back(centre);
        return;
    }
    if (counterClockwise)
        a1 = AddTurnsWhileBelow(a1, a0, false);
    else
        a1 = -AddTurnsWhileBelow(-a1, -a0, false);
    const double sweep = a1 - a0;
    const int32_t n = segments > 0 ? segments : ArcSegmentsForLength(r * std::abs(sweep));
    points.reserve(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        const double a = a0 + i * sweep / n;
        const double c = r * std::cos(a);
        const double s = r * std::sin(a);
        points.push_back(TPoint3D{centre.x + c * ax.x + s * ay.x, centre.y + c * ax.y + s * ay.y,
                                  centre.z + c * ax.z + s * ay.z});
    }
}

} // namespace

void BulgeToArc(const TPoint3D& p1, const TPoint3D& p2, double bulge, TPoint3D& centre, double& radius,
                double& startAngle, double& endAngle)
{
    centre = ZeroPoint;
    radius = 0.0;
    startAngle = 0.0;
    endAngle = 0.0;
    if (std::abs(bulge) < GeomEpsilon)
        return;
    const double chord = Distance3D(p1, p2);
    if (chord < GeomEpsilon) {
        centre = p1;
        return;
    }
    radius = chord / (2.0 * std::sin(2.0 * std::atan(bulge)));
    const double sagitta = std::abs(bulge) * chord / 2.0;
    double offset = std::abs(radius) - sagitta;
    if (bulge < 0.0)
        offset = -offset;
    double nx = -(p2.y - p1.y);
    double ny = p2.x - p1.x;
    const double nLength = std::hypot(nx, ny);
    if (nLength > GeomEpsilon) {
        nx /= nLength;
        ny /= nLength;
    }
    centre = TPoint3D{(p1.x + p2.x) / 2.0 + offset * nx, (p1.y + p2.y) / 2.0 + offset * ny,
                      (p1.z + p2.z) / 2.0};
    startAngle = std::atan2(p1.y - centre.y, p1.x - centre.x);
    endAngle = std::atan2(p2.y - centre.y, p2.x - centre.x);
    if (bulge > 0.0 && endAngle <= startAngle)
        endAngle += TwoPi;
    else if (bulge < 0.0 && startAngle <= endAngle)
        startAngle += TwoPi;
}

double BulgeRadius(const TPoint3D& p1, const TPoint3D& p2, double bulge)
{
    if (std::abs(bulge) < GeomEpsilon)
        return 0.0;
    return Distance3D(p1, p2) / (2.0 * std::sin(2.0 * std::atan(bulge)));
}

void ArcToPoints(TPoint3DArray& points, const TPoint3D& centre, double radius, double startAngle,
                 double endAngle, bool counterClockwise, int32_t segments)
{
    SampleArc(points, centre, radius, startAngle, endAngle, counterClockwise, segments,
              TPoint3D{1.0, 0.0, 0.0}, TPoint3D{0.0, 1.0, 0.0});
}

void ArcToPointsOcs(TPoint3DArray& points, const TPoint3D& centre, double radius, double startAngle,
                    double endAngle, bool counterClockwise, int32_t segments, const TPoint3D& normal)
{
    if (IsWorldNormal(normal)) {
        ArcToPoints(points, centre, radius, startAngle, endAngle, counterClockwise, segments);
        return;
    }
    TPoint3D ax, ay, az;
    ArbitraryAxes(normal, ax, ay, az);
    SampleArc(points, centre, radius, startAngle, endAngle, counterClockwise, segments, ax, ay);
}

void BulgeSegmentToPoints(TPoint3DArray& points, const TPoint3D& p1, const TPoint3D& p2, double bulge,
                          int32_t segments)
{
    if (std::abs(bulge) < StraightBulge) {
        points.assign({p1, p2});
        return;
    }
    TPoint3D centre;
    double radius, startAngle, endAngle;
    BulgeToArc(p1, p2, bulge, centre, radius, startAngle, endAngle);
    ArcToPoints(points, centre, radius, startAngle, endAngle, bulge > 0.0, segments);
}

void EllipseArcToPoints(TPoint3DArray& points, const TPoint3D& centre, double radiusX, double radiusY,
                        double rotationDegrees, double startParam, double endParam, int32_t count)
{
    int32_t n = count > 0 ? count : DefaultEllipseSegments;
    double sweep = AddTurnsWhileBelow(endParam - startParam, 0.0, true);
    const bool full = !(sweep < TwoPi);
    if (full) {
        sweep = TwoPi;
    } else {
        n = static_cast<int32_t>(std::nearbyint(n * sweep / TwoPi));
        if (n <= 1)
            n = 2;
    }
    const double rho = rotationDegrees * RadiansPerDegree;
    const double cosRho = std::cos(rho);
    const double sinRho = std::sin(rho);
    points.clear();
    points.reserve(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        const double t = startParam + i * sweep / n;
        const double u = radiusX * std::cos(t);
        const double v = radiusY * std::sin(t);
        points.push_back(TPoint3D{centre.x + u * cosRho - v * sinRho, centre.y + u * sinRho + v * cosRho,
                                  centre.z});
    }
    // The closing point is the first one exactly, not its rounded twin.
    if (full)
        points.back() = points.front();
}

void EllipseToPoints(TPoint3DArray& points, const TPoint3D& centre, double radiusX, double radiusY,
                     double rotationDegrees, int32_t count)
{
    EllipseArcToPoints(points, centre, radiusX, radiusY, rotationDegrees, 0.0, TwoPi, count);
}

void AlignTransform(const TPoint3D& source1, const TPoint3D& target1, const TPoint3D& source2,
                    const TPoint3D& target2, bool rotate, bool scale, TPoint3D& translation,
                    double& angle, double& scaleFactor)
{
    translation = SubPoints(target1, source1);
    angle = 0.0;
    scaleFactor = 1.0;
    if (!rotate)
        return;
    angle = std::atan2(target2.y - target1.y, target2.x - target1.x) -
            std::atan2(source2.y - source1.y, source2.x - source1.x);
    const double sourceDistance = Distance2D(source1, source2);
    if (scale && sourceDistance > GeomEpsilon)
        scaleFactor = Distance2D(target1, target2) / sourceDistance;
}

// ---------------------------------------------------------------------------
// 2D intersections and nearest points on infinite lines
// ---------------------------------------------------------------------------

bool LineLineIntersection2D(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3,
                            const TPoint3D& p4, TPoint3D& point, double& t, double& u)
{
    point = ZeroPoint;
    t = 0.0;
    u = 0.0;
    const TPoint3D d1 = SubPoints(p2, p1);
    const TPoint3D d2 = SubPoints(p4, p3);
    // The z of a cross product is the 2D cross product of x and y.
    const double den = CrossProduct(d1, d2).z;
    if (std::abs(den) < GeomEpsilon)
        return false;
    const TPoint3D w = SubPoints(p3, p1);
    t = CrossProduct(w, d2).z / den;
    u = CrossProduct(w, d1).z / den;
    point = TPoint3D{p1.x + t * d1.x, p1.y + t * d1.y, 0.0};
    return true;
}

int32_t LineCircleIntersection2D(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& centre,
                                 double radius, TPoint3D& point1, TPoint3D& point2, double& t1,
                                 double& t2)
{
    point1 = ZeroPoint;
    point2 = ZeroPoint;
    t1 = 0.0;
    t2 = 0.0;
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double fx = p1.x - centre.x, fy = p1.y - centre.y;
    const double a = dx * dx + dy * dy;
    if (a < GeomEpsilon)
        return 0;
    const double b = 2.0 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - radius * radius;
    const double disc = b * b - 4.0 * a * c;
    if (disc < -GeomEpsilon)
        return 0;
    const auto at = [&](double t) { return TPoint3D{p1.x + t * dx, p1.y + t * dy, 0.0}; };
    if (disc >= GeomEpsilon) {
        const double root = std::sqrt(disc);
        t1 = (-b - root) / (2.0 * a);
        t2 = (-b + root) / (2.0 * a);
        point1 = at(t1);
        point2 = at(t2);
        return 2;
    }
    t1 = -b / (2.0 * a);
    point1 = at(t1);
    return 1;
}

int32_t CircleCircleIntersection2D(const TPoint3D& centre1, double radius1, const TPoint3D& centre2,
                                   double radius2, TPoint3D& point1, TPoint3D& point2)
{
    point1 = ZeroPoint;
    point2 = ZeroPoint;
    const double d = Distance2D(centre1, centre2);
    if (d < GeomEpsilon || d > radius1 + radius2 + GeomEpsilon ||
        d < std::abs(radius1 - radius2) - GeomEpsilon)
        return 0;
    const double a = (d * d + radius1 * radius1 - radius2 * radius2) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, radius1 * radius1 - a * a));
    const double ex = (centre2.x - centre1.x) / d;
    const double ey = (centre2.y - centre1.y) / d;
    const double baseX = centre1.x + a * ex;
    const double baseY = centre1.y + a * ey;
    if (h >= GeomEpsilon) {
        point1 = TPoint3D{baseX + h * ey, baseY - h * ex, 0.0};
        point2 = TPoint3D{baseX - h * ey, baseY + h * ex, 0.0};
        return 2;
    }
    point1 = TPoint3D{baseX, baseY, 0.0};
    return 1;
}

TPoint3D ClosestPointOnSegment(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b, double& t)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSq = dx * dx + dy * dy;
    if (lengthSq < GeomEpsilon) {
        t = 0.0;
        return a;
    }
    t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSq, 0.0, 1.0);
    return TPoint3D{a.x + t * dx, a.y + t * dy, 0.0};
}

TPoint3D ClosestPointOnSegmentXY(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b)
{
    double t;
    return ClosestPointOnSegment(p, a, b, t);
}

int32_t PointSegmentDistanceSqPx(const TPoint& p, const TPoint& a, const TPoint& b)
{
    // Below this squared length the segment counts as its start pixel.
    constexpr double DegenerateLengthSq = 1e-4;
    const double dx = static_cast<double>(b.X) - a.X;
    const double dy = static_cast<double>(b.Y) - a.Y;
    const double lengthSq = dx * dx + dy * dy;
    double nearX = a.X, nearY = a.Y;
    if (lengthSq >= DegenerateLengthSq) {
        const double t = std::clamp(((p.X - nearX) * dx + (p.Y - nearY) * dy) / lengthSq, 0.0, 1.0);
        nearX += t * dx;
        nearY += t * dy;
    }
    const double ex = p.X - nearX, ey = p.Y - nearY;
    return RoundToPixel(ex * ex + ey * ey);
}

} // namespace ordax
