#include "core/render/UCADViewCube.h"

#include "core/text/UGLGlyphAtlas.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {

namespace {

constexpr int32_t CornerMargin = 16;
constexpr int32_t HomeMinSide = 14;
constexpr int32_t ViewEdgeGap = 2;
// A press turns into a drag beyond this many pixels from where it began.
constexpr int32_t DragThreshold = 4;
// Facing above which a face is seen head-on.
constexpr double HeadOnFacing = 0.9995;
// Below this |sin(elevation)| the ring is seen edge-on: neither drawn nor hit.
constexpr double RingMinSinElevation = 0.15;
constexpr double LetterHitRadiusSq = 100.0;
constexpr int32_t NewtonSteps = 6;
constexpr double NewtonMinDeterminant = 1e-9;
constexpr double CornerElevation = 35.264;

struct TRegionView {
    double Azimuth;
    double Elevation;
};

// Views of regions 3..32.
constexpr TRegionView RegionViews[] = {
    {0, 0},    {180, 0},   {270, 0},   {90, 0},    {0, 90},    {0, -90},   // faces
    {45, 0},   {135, 0},   {225, 0},   {315, 0},                           // vertical edges
    {0, 45},   {90, 45},   {180, 45},  {270, 45},                          // top edges
    {0, -45},  {90, -45},  {180, -45}, {270, -45},                         // bottom edges
    {45, CornerElevation}, {135, CornerElevation}, {225, CornerElevation}, {315, CornerElevation},
    {45, -CornerElevation}, {135, -CornerElevation}, {225, -CornerElevation}, {315, -CornerElevation},
    {180, 0},  {90, 0},    {0, 0},     {270, 0}};                          // compass letters
constexpr int32_t FirstViewRegion = 3;
constexpr int32_t LastViewRegion = 32;

constexpr int32_t CornerRegions[8] = {28, 25, 27, 26, 24, 21, 23, 22};

struct TCubeFace {
    const char* Label;
    int32_t Corners[4];
    TPoint3D Normal;
    int32_t Region;
    TPoint3D LabelX;
    TPoint3D LabelUp;
};

constexpr TCubeFace CubeFaces[6] = {
    {"FRONT", {0, 1, 5, 4}, {0, -1, 0}, 3, {1, 0, 0}, {0, 0, 1}},
    {"BACK", {2, 3, 7, 6}, {0, 1, 0}, 4, {-1, 0, 0}, {0, 0, 1}},
    {"LEFT", {0, 2, 6, 4}, {-1, 0, 0}, 5, {0, -1, 0}, {0, 0, 1}},
    {"RIGHT", {1, 3, 7, 5}, {1, 0, 0}, 6, {0, 1, 0}, {0, 0, 1}},
    {"TOP", {4, 5, 7, 6}, {0, 0, 1}, 7, {1, 0, 0}, {0, 1, 0}},
    {"BOTTOM", {0, 1, 3, 2}, {0, 0, -1}, 8, {1, 0, 0}, {0, -1, 0}}};
constexpr int32_t FaceTop = 4;
constexpr int32_t FaceBottom = 5;

// The compass ring on the plane below the cube and its letters N, E, S, W
// (angles from +X towards +Y).
constexpr int32_t RingSegments = 48;
constexpr double RingZ = -1.05;
constexpr double RingInner = 1.5;
constexpr double RingOuter = 1.92;
constexpr double LetterRadius = 1.71;
constexpr double CompassLetterAngles[4] = {90.0, 0.0, 270.0, 180.0};
constexpr const char* CompassLetters[4] = {"N", "E", "S", "W"};
// Half the width of a roll arrow's shaft, per pixel of Size.
constexpr double RollArrowHalfWidth = 0.025;

bool ContainsCorner(const TCubeFace& face, int32_t corner)
{
    return std::find(std::begin(face.Corners), std::end(face.Corners), corner) != std::end(face.Corners);
}

double Cross(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside or on an edge, whatever the triangle's winding.
bool InTriangle(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& p)
{
    const double d1 = Cross(a, b, p);
    const double d2 = Cross(b, c, p);
    const double d3 = Cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

TPoint2D ToPoint2D(const TPoint& p) { return TPoint2D{double(p.X), double(p.Y)}; }

TPoint RoundPoint(double x, double y) { return TPoint{RoundToPixel(x), RoundToPixel(y)}; }

// Screen angle of a point about a centre, degrees, clockwise on the screen.
double ScreenAngleAt(int32_t x, int32_t y, int32_t centreX, int32_t centreY)
{
    return std::atan2(double(y - centreY), double(x - centreX)) * DegreesPerRadian;
}

} // namespace

int32_t CubeEdgeRegion(int32_t cornerA, int32_t cornerB)
{
    struct TEdge {
        int32_t A;
        int32_t B;
        int32_t Region;
    };
    static constexpr TEdge Edges[] = {{0, 1, 17}, {0, 2, 20}, {1, 3, 18}, {2, 3, 19},
                                      {0, 4, 12}, {1, 5, 9},  {4, 5, 13}, {2, 6, 11},
                                      {4, 6, 16}, {3, 7, 10}, {5, 7, 14}, {6, 7, 15}};
    const int32_t low = std::min(cornerA, cornerB);
    const int32_t high = std::max(cornerA, cornerB);
    for (const TEdge& edge : Edges)
        if (edge.A == low && edge.B == high)
            return edge.Region;
    return 0;
}

int32_t CubeCellRegion(int32_t face, int32_t column, int32_t row)
{
    if (face < 0 || face > 5 || column < 0 || column > 2 || row < 0 || row > 2)
        return 0;
    const int32_t* c = CubeFaces[face].Corners;
    // Cells by row (from corner 0 towards corner 3), then column.
    const int32_t cells[3][3] = {
        {CornerRegions[c[0]], CubeEdgeRegion(c[0], c[1]), CornerRegions[c[1]]},
        {CubeEdgeRegion(c[3], c[0]), CubeFaces[face].Region, CubeEdgeRegion(c[1], c[2])},
        {CornerRegions[c[3]], CubeEdgeRegion(c[2], c[3]), CornerRegions[c[2]]}};
    return cells[row][column];
}

double NormalizeAngle360(double angle)
{
    double wrapped = std::fmod(angle, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    if (std::abs(wrapped - 360.0) < 1e-9)
        wrapped = 0.0;
    return wrapped;
}

TViewCube::TViewCube() = default;

// ---------------------------------------------------------------------------
// Projection and layout
// ---------------------------------------------------------------------------

TPoint2D TViewCube::ProjectOffset(double x, double y, double z) const
{
    const double a = FAzimuth * RadiansPerDegree;
    const double e = FElevation * RadiansPerDegree;
    const double t = FTwist * RadiansPerDegree;
    const double sx = std::cos(a) * x + std::sin(a) * y;
    const double sy = -std::sin(a) * std::sin(e) * x + std::cos(a) * std::sin(e) * y + std::cos(e) * z;
    return TPoint2D{(std::cos(t) * sx + std::sin(t) * sy) * FScale,
                    (std::sin(t) * sx - std::cos(t) * sy) * FScale};
}

TPoint TViewCube::ProjectPoint(double x, double y, double z) const
{
    const TPoint2D offset = ProjectOffset(x, y, z);
    return TPoint{FCentreX + RoundToPixel(offset.x), FCentreY + RoundToPixel(offset.y)};
}

double TViewCube::FaceFacing(const TPoint3D& n) const
{
    const double a = FAzimuth * RadiansPerDegree;
    const double e = FElevation * RadiansPerDegree;
    return std::cos(e) * std::sin(a) * n.x - std::cos(e) * std::cos(a) * n.y + std::sin(e) * n.z;
}

void TViewCube::UpdateLayout(double azimuth, double elevation, int32_t viewWidth, int32_t viewHeight,
                             double twist)
{
    const int32_t half = Size / 2;
    const int32_t left = half + CornerMargin;
    const int32_t right = viewWidth - CornerMargin - half;
    const int32_t top = half + CornerMargin;
    const int32_t bottom = viewHeight - CornerMargin - half;
    FCentreX = Corner == vcBottomLeft || Corner == vcTopLeft ? left : right;
    FCentreY = Corner == vcTopLeft || Corner == vcTopRight ? top : bottom;
    FAzimuth = azimuth;
    FElevation = elevation;
    FTwist = twist;
    FScale = Size * 0.25;

    const int32_t side = std::max(Size / 7, HomeMinSide);
    FHomeLeft = std::max(FCentreX - half, ViewEdgeGap);
    FHomeTop = std::max(FCentreY - half, ViewEdgeGap);
    if (FHomeLeft + side > viewWidth - ViewEdgeGap)
        FHomeLeft = viewWidth - ViewEdgeGap - side;
    if (FHomeTop + side > viewHeight - ViewEdgeGap)
        FHomeTop = viewHeight - ViewEdgeGap - side;
    FHomeRight = FHomeLeft + side;
    FHomeBottom = FHomeTop + side;

    for (int32_t k = 0; k < 8; ++k)
        FCornerPoints[k] = ProjectPoint(k & 1 ? 1.0 : -1.0, k & 2 ? 1.0 : -1.0, k & 4 ? 1.0 : -1.0);

    const double a = azimuth * RadiansPerDegree;
    const auto nearSide = [&](double angleDegrees) {
        return elevation >= 0.0 && std::sin(a - angleDegrees * RadiansPerDegree) > 0.0;
    };
    for (int32_t j = 0; j < RingSegments; ++j) {
        const double phi = j * 360.0 / RingSegments * RadiansPerDegree;
        FInnerRing[j] = ProjectPoint(RingInner * std::cos(phi), RingInner * std::sin(phi), RingZ);
        FOuterRing[j] = ProjectPoint(RingOuter * std::cos(phi), RingOuter * std::sin(phi), RingZ);
        FSegmentNear[j] = nearSide((j + 0.5) * 360.0 / RingSegments);
    }
    for (int32_t i = 0; i < 4; ++i) {
        const double angle = CompassLetterAngles[i] * RadiansPerDegree;
        FLetterPoints[i] = ProjectPoint(LetterRadius * std::cos(angle), LetterRadius * std::sin(angle), RingZ);
        FLetterNear[i] = nearSide(CompassLetterAngles[i]);
    }
    UpdateFaceControls();
}

void TViewCube::UpdateFaceControls()
{
    FFaceArrowsValid = false;
    FRollArrowsShown = false;
    FPlanRoll = false;
    int32_t headOn = -1;
    for (int32_t f = 0; f < 6 && headOn < 0; ++f)
        if (FaceFacing(CubeFaces[f].Normal) > HeadOnFacing)
            headOn = f;
    if (headOn < 0)
        return;
    FRollArrowsShown = true;
    FRollCentreX = FCentreX + 0.44 * Size;
    FRollCentreY = FCentreY - 0.44 * Size;
    FRollRadius = 0.1 * Size;
    if ((headOn == FaceTop || headOn == FaceBottom) && std::abs(FTwist) < 1e-9) {
        FPlanRoll = true;
        const double g = headOn == FaceTop ? 90.0 : -90.0;
        FRollTargets = {NormalizeAngle360(FAzimuth - g), NormalizeAngle360(FAzimuth + g)};
    }

    const double p = 0.08 * FScale;
    const double q = 0.22 * FScale;
    const double r = 0.3 * FScale;
    const TCubeFace& face = CubeFaces[headOn];
    for (int32_t j = 0; j < 4; ++j) {
        const int32_t c0 = face.Corners[j];
        const int32_t c1 = face.Corners[(j + 1) % 4];
        const double mx = (FCornerPoints[c0].X + FCornerPoints[c1].X) / 2.0;
        const double my = (FCornerPoints[c0].Y + FCornerPoints[c1].Y) / 2.0;
        const double dx = mx - FCentreX;
        const double dy = my - FCentreY;
        const double length = std::hypot(dx, dy);
        if (length < 1.0)
            return;
        const double ux = dx / length;
        const double uy = dy / length;
        const double bx = mx + (p + q) * ux;
        const double by = my + (p + q) * uy;
        FFaceArrows[j] = {RoundPoint(mx + p * ux, my + p * uy), RoundPoint(bx - uy * r, by + ux * r),
                          RoundPoint(bx + uy * r, by - ux * r)};
        int32_t neighbour = -1;
        for (int32_t f = 0; f < 6 && neighbour < 0; ++f)
            if (f != headOn && ContainsCorner(CubeFaces[f], c0) && ContainsCorner(CubeFaces[f], c1))
                neighbour = f;
        if (neighbour < 0)
            return;
        const TRegionView view = neighbour == FaceTop      ? TRegionView{FAzimuth, 90.0}
                                 : neighbour == FaceBottom ? TRegionView{FAzimuth, -90.0}
                                                           : RegionViews[CubeFaces[neighbour].Region - FirstViewRegion];
        FFaceArrowAzimuths[j] = view.Azimuth;
        FFaceArrowElevations[j] = view.Elevation;
    }
    FFaceArrowsValid = true;
}

// ---------------------------------------------------------------------------
// Hit test
// ---------------------------------------------------------------------------

bool TViewCube::InFaceQuad(int32_t face, const TPoint2D& point) const
{
    const int32_t* c = CubeFaces[face].Corners;
    const TPoint2D p0 = ToPoint2D(FCornerPoints[c[0]]);
    const TPoint2D p2 = ToPoint2D(FCornerPoints[c[2]]);
    return InTriangle(p0, ToPoint2D(FCornerPoints[c[1]]), p2, point)
        || InTriangle(p0, p2, ToPoint2D(FCornerPoints[c[3]]), point);
}

bool TViewCube::HiddenByCube(const TPoint& point) const
{
    for (int32_t f = 0; f < 6; ++f)
        if (FaceFacing(CubeFaces[f].Normal) > 0.0 && InFaceQuad(f, ToPoint2D(point)))
            return true;
    return false;
}

bool TViewCube::FaceCellAt(int32_t face, int32_t x, int32_t y, int32_t& region) const
{
    const int32_t* c = CubeFaces[face].Corners;
    const TPoint2D p0 = ToPoint2D(FCornerPoints[c[0]]);
    const TPoint2D p1 = ToPoint2D(FCornerPoints[c[1]]);
    const TPoint2D p2 = ToPoint2D(FCornerPoints[c[2]]);
    const TPoint2D p3 = ToPoint2D(FCornerPoints[c[3]]);
    const TPoint2D target{double(x), double(y)};
    if (!InFaceQuad(face, target))
        return false;
    // Bilinear coordinates of the point in the quad, by Newton's method.
    double s = 0.5, t = 0.5;
    for (int32_t step = 0; step < NewtonSteps; ++step) {
        const double fx = (1 - s) * (1 - t) * p0.x + s * (1 - t) * p1.x + s * t * p2.x + (1 - s) * t * p3.x - target.x;
        const double fy = (1 - s) * (1 - t) * p0.y + s * (1 - t) * p1.y + s * t * p2.y + (1 - s) * t * p3.y - target.y;
        const double dsx = (1 - t) * (p1.x - p0.x) + t * (p2.x - p3.x);
        const double dsy = (1 - t) * (p1.y - p0.y) + t * (p2.y - p3.y);
        const double dtx = (1 - s) * (p3.x - p0.x) + s * (p2.x - p1.x);
        const double dty = (1 - s) * (p3.y - p0.y) + s * (p2.y - p1.y);
        const double det = dsx * dty - dsy * dtx;
        if (std::abs(det) < NewtonMinDeterminant)
            return false;
        s -= (fx * dty - fy * dtx) / det;
        t -= (dsx * fy - dsy * fx) / det;
    }
    const int32_t column = std::clamp(int32_t(std::trunc(3.0 * s)), 0, 2);
    const int32_t row = std::clamp(int32_t(std::trunc(3.0 * t)), 0, 2);
    region = CubeCellRegion(face, column, row);
    return true;
}

int32_t TViewCube::HitTest(int32_t x, int32_t y) const
{
    if (!Visible)
        return 0;
    if (x >= FHomeLeft && x < FHomeRight && y >= FHomeTop && y < FHomeBottom)
        return 1;
    const TPoint2D point{double(x), double(y)};
    if (FFaceArrowsValid)
        for (int32_t j = 0; j < 4; ++j)
            if (InTriangle(ToPoint2D(FFaceArrows[j][0]), ToPoint2D(FFaceArrows[j][1]),
                           ToPoint2D(FFaceArrows[j][2]), point))
                return 34 + j;
    if (FRollArrowsShown) {
        const double distance = std::hypot(x - FRollCentreX, y - FRollCentreY);
        if (std::abs(distance - FRollRadius) <= 2.0 * (RollArrowHalfWidth * Size) + 2.0) {
            double angle = std::atan2(FRollCentreY - y, x - FRollCentreX) * DegreesPerRadian;
            if (angle < -90.0)
                angle += 360.0;
            if (angle >= 95.0 && angle <= 185.0)
                return 38;
            if (angle >= -5.0 && angle <= 85.0)
                return 39;
        }
    }
    const double sinE = std::sin(FElevation * RadiansPerDegree);
    const bool ringSeen = std::abs(sinE) >= RingMinSinElevation;
    // A letter on the far half behind the cube is not drawn there, so the
    // cube takes the click.
    if (ringSeen)
        for (int32_t i = 0; i < 4; ++i) {
            const double dx = x - FLetterPoints[i].X;
            const double dy = y - FLetterPoints[i].Y;
            if (dx * dx + dy * dy <= LetterHitRadiusSq && (FLetterNear[i] || !HiddenByCube(FLetterPoints[i])))
                return 29 + i;
        }
    for (int32_t f = 0; f < 6; ++f) {
        int32_t region = 0;
        if (FaceFacing(CubeFaces[f].Normal) > 0.0 && FaceCellAt(f, x, y, region))
            return region;
    }
    if (FScale > 0.0 && ringSeen) {
        const double t = FTwist * RadiansPerDegree;
        const double l = (x - FCentreX) / FScale;
        const double k = (FCentreY - y) / FScale;
        const double sx = std::cos(t) * l - std::sin(t) * k;
        const double v = (std::sin(t) * l + std::cos(t) * k - RingZ * std::cos(FElevation * RadiansPerDegree)) / sinE;
        const double radius = std::hypot(sx, v);
        if (radius >= 1.4 && radius <= 2.02)
            return 33;
    }
    const int64_t dx = x - FCentreX;
    const int64_t dy = y - FCentreY;
    if (dx * dx + dy * dy <= int64_t(Size) * Size / 4)
        return 2;
    return 0;
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

bool TViewCube::MouseDown(int32_t x, int32_t y)
{
    if (!Visible)
        return false;
    const int32_t region = HitTest(x, y);
    if (region == 0)
        return false;
    FPressedRegion = region;
    FPressX = FLastMouseX = x;
    FPressY = FLastMouseY = y;
    FDragging = false;
    return true;
}

bool TViewCube::MouseMove(int32_t x, int32_t y)
{
    if (FPressedRegion != 0) {
        if (std::abs(x - FPressX) <= DragThreshold && std::abs(y - FPressY) <= DragThreshold)
            return true;
        FDragging = true;
        if (OnOrbit) {
            if (FPressedRegion == 33) {
                double delta = ScreenAngleAt(x, y, FCentreX, FCentreY)
                    - ScreenAngleAt(FLastMouseX, FLastMouseY, FCentreX, FCentreY);
                if (delta > 180.0)
                    delta -= 360.0;
                else if (delta < -180.0)
                    delta += 360.0;
                OnOrbit(FElevation < 0.0 ? -delta : delta, 0.0);
            } else {
                const double dx = x - FLastMouseX;
                const double dy = y - FLastMouseY;
                const double t = FTwist * RadiansPerDegree;
                OnOrbit(-0.5 * (dx * std::cos(t) + dy * std::sin(t)),
                        0.5 * (dy * std::cos(t) - dx * std::sin(t)));
            }
        }
        FLastMouseX = x;
        FLastMouseY = y;
        return true;
    }
    const int32_t previous = FHoverRegion;
    FHoverRegion = HitTest(x, y);
    FHovered = FHoverRegion != 0;
    return FHoverRegion != 0 || previous != 0;
}

bool TViewCube::MouseUp(int32_t /*x*/, int32_t /*y*/)
{
    const bool pressed = FPressedRegion != 0;
    if (Visible && pressed && !FDragging)
        Click();
    FPressedRegion = 0;
    FDragging = false;
    return pressed;
}

void TViewCube::Click()
{
    if (FPressedRegion == 1) {
        if (OnHome)
            OnHome(*this);
        return;
    }
    if ((FPressedRegion == 38 || FPressedRegion == 39) && FRollArrowsShown && !FPlanRoll) {
        if (OnRoll)
            OnRoll(FPressedRegion == 38 ? -90.0 : 90.0);
        return;
    }
    double azimuth = 0.0, elevation = 0.0;
    if (TargetView(FPressedRegion, azimuth, elevation) && OnSetView)
        OnSetView(azimuth, elevation);
}

bool TViewCube::TargetView(int32_t region, double& azimuth, double& elevation) const
{
    if (region >= FirstViewRegion && region <= LastViewRegion) {
        azimuth = RegionViews[region - FirstViewRegion].Azimuth;
        elevation = RegionViews[region - FirstViewRegion].Elevation;
        return true;
    }
    if (region >= 34 && region <= 37 && FFaceArrowsValid) {
        azimuth = FFaceArrowAzimuths[region - 34];
        elevation = FFaceArrowElevations[region - 34];
        return true;
    }
    if ((region == 38 || region == 39) && FPlanRoll) {
        azimuth = FRollTargets[region - 38];
        elevation = FElevation > 0.0 ? 90.0 : -90.0;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

namespace {

constexpr TColor CubeTextColor = 52 | (56 << 8) | (64 << 16);
constexpr TFontStyles BoldStyle = FontStyleBit(TFontStyle::fsBold);
const std::string LabelFont = "Sans";
constexpr uint8_t FaceStencilBit = 0x80;
constexpr uint8_t RingStencilBit = 0x40;

struct TRgba {
    double R, G, B, A;
};

} // namespace

// Paints a laid-out cube with fixed-function OpenGL. The stencil keeps the
// cube and the compass ring in front of each other where they overlap: bit
// 0x80 marks the visible faces (the far ring half and far letters stay
// behind them) and bit 0x40 the near ring half (which the faces stay behind).
class TViewCubePainter {
public:
    TViewCubePainter(const TViewCube& cube, QOpenGLFunctions_3_3_Compatibility& gl, TGLGlyphAtlas* atlas,
                     int32_t viewWidth, int32_t viewHeight)
        : FCube(cube), FGL(gl), FAtlas(atlas), FWidth(viewWidth), FHeight(viewHeight),
          FAlpha(cube.FHovered || cube.FPressedRegion != 0 ? 1.0 : 0.65),
          FRingSeen(std::abs(std::sin(cube.FElevation * RadiansPerDegree)) >= RingMinSinElevation),
          FLabelsReady(atlas && atlas->TextureReady())
    {
    }

    void Paint()
    {
        BeginOverlay();
        PrepareStencil();
        FGL.glStencilFunc(GL_EQUAL, 0, FaceStencilBit);
        DrawRingHalf(false);
        FGL.glStencilFunc(GL_EQUAL, 0, RingStencilBit);
        DrawFaces();
        FGL.glStencilFunc(GL_ALWAYS, 0, 0);
        DrawRingHalf(true);
        FGL.glStencilFunc(GL_EQUAL, 0, FaceStencilBit);
        DrawLetters(false);
        FGL.glStencilFunc(GL_ALWAYS, 0, 0);
        DrawLetters(true);
        DrawFaceArrows();
        DrawRollArrows();
        DrawHomeButton();
        EndOverlay();
    }

private:
    bool Hovered(int32_t region) const { return FCube.FHoverRegion == region; }
    void Color(const TRgba& c) { FGL.glColor4d(c.R, c.G, c.B, c.A); }
    void Vertex(const TPoint& p) { FGL.glVertex2i(p.X, p.Y); }
    void Vertex(const TPoint2D& p) { FGL.glVertex2d(p.x, p.y); }

    template <typename TPointList>
    void Shape(GLenum mode, const TPointList& points)
    {
        FGL.glBegin(mode);
        for (const auto& p : points)
            Vertex(p);
        FGL.glEnd();
    }

    std::array<TPoint, 4> FaceQuad(int32_t face) const
    {
        const int32_t* c = CubeFaces[face].Corners;
        return {FCube.FCornerPoints[c[0]], FCube.FCornerPoints[c[1]], FCube.FCornerPoints[c[2]],
                FCube.FCornerPoints[c[3]]};
    }

    bool FaceVisible(int32_t face) const { return FCube.FaceFacing(CubeFaces[face].Normal) > 0.0; }

    void BeginOverlay()
    {
        FGL.glMatrixMode(GL_PROJECTION);
        FGL.glPushMatrix();
        FGL.glLoadIdentity();
        FGL.glOrtho(0.0, FWidth, FHeight, 0.0, -1.0, 1.0);
        FGL.glMatrixMode(GL_MODELVIEW);
        FGL.glPushMatrix();
        FGL.glLoadIdentity();
        FGL.glDisable(GL_DEPTH_TEST);
        FGL.glDisable(GL_CULL_FACE);
        FGL.glDisable(GL_TEXTURE_2D);
        FGL.glEnable(GL_BLEND);
        FGL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        FGL.glEnable(GL_STENCIL_TEST);
    }

    // Zeroes both stencil bits inside the square around the cube.
    void ClearStencilSquare()
    {
        FGL.glStencilFunc(GL_ALWAYS, 0, 0xFF);
        FGL.glStencilMask(FaceStencilBit | RingStencilBit);
        const int32_t reach = FCube.Size / 2 + 2;
        const TPoint c{FCube.FCentreX, FCube.FCentreY};
        Shape(GL_QUADS, std::array<TPoint, 4>{TPoint{c.X - reach, c.Y - reach}, TPoint{c.X + reach, c.Y - reach},
                                              TPoint{c.X + reach, c.Y + reach}, TPoint{c.X - reach, c.Y + reach}});
    }

    void PrepareStencil()
    {
        FGL.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        FGL.glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        ClearStencilSquare();
        FGL.glStencilFunc(GL_ALWAYS, FaceStencilBit, 0xFF);
        FGL.glStencilMask(FaceStencilBit);
        for (int32_t f = 0; f < 6; ++f)
            if (FaceVisible(f))
                Shape(GL_QUADS, FaceQuad(f));
        if (FRingSeen) {
            FGL.glStencilFunc(GL_ALWAYS, RingStencilBit, 0xFF);
            FGL.glStencilMask(RingStencilBit);
            RingBand(true);
        }
        FGL.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        FGL.glStencilMask(0);
    }

    void EndOverlay()
    {
        FGL.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        FGL.glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        ClearStencilSquare();
        FGL.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        FGL.glStencilMask(0xFF);
        FGL.glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        FGL.glDisable(GL_STENCIL_TEST);
        FGL.glMatrixMode(GL_PROJECTION);
        FGL.glPopMatrix();
        FGL.glMatrixMode(GL_MODELVIEW);
        FGL.glPopMatrix();
    }

    // The band segments of one ring half as quads.
    void RingBand(bool nearHalf)
    {
        FGL.glBegin(GL_QUADS);
        for (int32_t j = 0; j < RingSegments; ++j) {
            if (FCube.FSegmentNear[j] != nearHalf)
                continue;
            const int32_t next = (j + 1) % RingSegments;
            Vertex(FCube.FInnerRing[j]);
            Vertex(FCube.FOuterRing[j]);
            Vertex(FCube.FOuterRing[next]);
            Vertex(FCube.FInnerRing[next]);
        }
        FGL.glEnd();
    }

    void DrawRingHalf(bool nearHalf)
    {
        if (!FRingSeen)
            return;
        Color(Hovered(33) ? TRgba{0.45, 0.66, 0.95, FAlpha} : TRgba{0.74, 0.76, 0.80, FAlpha});
        RingBand(nearHalf);
        Color(TRgba{0.42, 0.44, 0.48, FAlpha});
        FGL.glBegin(GL_LINES);
        for (int32_t j = 0; j < RingSegments; ++j) {
            if (FCube.FSegmentNear[j] != nearHalf)
                continue;
            const int32_t next = (j + 1) % RingSegments;
            Vertex(FCube.FInnerRing[j]);
            Vertex(FCube.FInnerRing[next]);
            Vertex(FCube.FOuterRing[j]);
            Vertex(FCube.FOuterRing[next]);
        }
        FGL.glEnd();
    }

    // The point of a face quad at bilinear coordinates (s, t).
    TPoint2D FacePoint(int32_t face, double s, double t) const
    {
        const std::array<TPoint, 4> q = FaceQuad(face);
        return TPoint2D{(1 - s) * (1 - t) * q[0].X + s * (1 - t) * q[1].X + s * t * q[2].X + (1 - s) * t * q[3].X,
                        (1 - s) * (1 - t) * q[0].Y + s * (1 - t) * q[1].Y + s * t * q[2].Y + (1 - s) * t * q[3].Y};
    }

    void DrawFaces()
    {
        for (int32_t f = 0; f < 6; ++f) {
            if (!FaceVisible(f))
                continue;
            const double level = 0.78 + 0.17 * FCube.FaceFacing(CubeFaces[f].Normal);
            Color(TRgba{level, level, level + 0.02, FAlpha});
            Shape(GL_QUADS, FaceQuad(f));
        }
        const int32_t hover = FCube.FHoverRegion;
        if (hover >= 3 && hover <= 28) {
            Color(TRgba{0.40, 0.64, 0.96, 0.55});
            for (int32_t f = 0; f < 6; ++f)
                for (int32_t row = 0; FaceVisible(f) && row < 3; ++row)
                    for (int32_t column = 0; column < 3; ++column)
                        if (CubeCellRegion(f, column, row) == hover)
                            Shape(GL_QUADS, std::array<TPoint2D, 4>{
                                                FacePoint(f, column / 3.0, row / 3.0),
                                                FacePoint(f, (column + 1) / 3.0, row / 3.0),
                                                FacePoint(f, (column + 1) / 3.0, (row + 1) / 3.0),
                                                FacePoint(f, column / 3.0, (row + 1) / 3.0)});
        }
        Color(TRgba{0.40, 0.42, 0.46, FAlpha});
        for (int32_t f = 0; f < 6; ++f)
            if (FaceVisible(f))
                Shape(GL_LINE_LOOP, FaceQuad(f));
        for (int32_t f = 0; f < 6 && FLabelsReady; ++f)
            if (FCube.FaceFacing(CubeFaces[f].Normal) >= 0.3)
                DrawFaceLabel(f);
    }

    // The face's name laid onto the face: 1.64 cube units wide at most and
    // 0.42 tall, along the face's label directions.
    void DrawFaceLabel(int32_t f)
    {
        const TCubeFace& face = CubeFaces[f];
        const int32_t height = -std::max(RoundToPixel(0.42 * FCube.FScale), 9);
        const TTextExtent extent = FAtlas->MeasureText(LabelFont, height, BoldStyle, face.Label);
        if (extent.Width < 1 || extent.Height < 1)
            return;
        const double k = std::min(1.64 / extent.Width, 0.42 / extent.Height);
        const TPoint2D centre = FCube.ProjectOffset(face.Normal.x, face.Normal.y, face.Normal.z);
        const TPoint2D right = FCube.ProjectOffset(face.LabelX.x, face.LabelX.y, face.LabelX.z);
        const TPoint2D up = FCube.ProjectOffset(face.LabelUp.x, face.LabelUp.y, face.LabelUp.z);
        const double halfWidth = extent.Width / 2.0;
        const double halfHeight = extent.Height / 2.0;
        TAffineMatrix2D matrix;
        matrix.M11 = k * right.x;
        matrix.M12 = -k * up.x;
        matrix.M21 = k * right.y;
        matrix.M22 = -k * up.y;
        matrix.TX = FCube.FCentreX + centre.x - k * halfWidth * right.x + k * halfHeight * up.x;
        matrix.TY = FCube.FCentreY + centre.y - k * halfWidth * right.y + k * halfHeight * up.y;
        FAtlas->DrawTextTransformed(face.Label, LabelFont, height, BoldStyle, CubeTextColor, matrix);
        FGL.glDisable(GL_TEXTURE_2D);
    }

    void Disc(const TPoint& centre, double radius, int32_t segments)
    {
        FGL.glBegin(GL_TRIANGLE_FAN);
        Vertex(centre);
        for (int32_t i = 0; i <= segments; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / segments;
            FGL.glVertex2d(centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle));
        }
        FGL.glEnd();
    }

    void DrawLetters(bool nearHalf)
    {
        if (!FRingSeen || !FLabelsReady)
            return;
        const int32_t height = -std::max(RoundToPixel(0.36 * FCube.FScale), 8);
        for (int32_t i = 0; i < 4; ++i) {
            if (FCube.FLetterNear[i] != nearHalf)
                continue;
            const TPoint p = FCube.FLetterPoints[i];
            if (Hovered(29 + i)) {
                Color(TRgba{0.45, 0.66, 0.95, 0.9});
                Disc(p, std::max(RoundToPixel(0.32 * FCube.FScale), 7), 16);
            }
            const TTextExtent extent = FAtlas->MeasureText(LabelFont, height, BoldStyle, CompassLetters[i]);
            FAtlas->DrawText(p.X - extent.Width / 2, p.Y - extent.Height / 2, CompassLetters[i], LabelFont,
                             height, BoldStyle, CubeTextColor, 0);
        }
    }

    void ArrowFillColor(int32_t region)
    {
        Color(Hovered(region) ? TRgba{0.45, 0.66, 0.95, 1.0} : TRgba{0.86, 0.87, 0.90, FAlpha});
    }
    void ArrowOutlineColor() { Color(TRgba{0.38, 0.40, 0.44, FAlpha}); }

    void DrawFaceArrows()
    {
        if (!FCube.FFaceArrowsValid)
            return;
        for (int32_t j = 0; j < 4; ++j) {
            ArrowFillColor(34 + j);
            Shape(GL_TRIANGLES, FCube.FFaceArrows[j]);
            ArrowOutlineColor();
            Shape(GL_LINE_LOOP, FCube.FFaceArrows[j]);
        }
    }

    TPoint2D RollPoint(double angleDegrees, double radius) const
    {
        const double a = angleDegrees * RadiansPerDegree;
        return TPoint2D{FCube.FRollCentreX + std::cos(a) * radius, FCube.FRollCentreY - std::sin(a) * radius};
    }

    // A curved arrow on the roll circle from one angle to another.
    void DrawRollArrow(int32_t region, double startAngle, double endAngle)
    {
        constexpr int32_t ShaftSteps = 9;
        const double w = RollArrowHalfWidth * FCube.Size;
        const double radius = FCube.FRollRadius;
        const double tipBase = endAngle + (endAngle > startAngle ? -28.0 : 28.0);
        std::vector<TPoint2D> strip, outline, inner;
        for (int32_t i = 0; i <= ShaftSteps; ++i) {
            const double angle = startAngle + (tipBase - startAngle) * i / ShaftSteps;
            strip.push_back(RollPoint(angle, radius + w));
            strip.push_back(RollPoint(angle, radius - w));
            outline.push_back(RollPoint(angle, radius + w));
            inner.push_back(RollPoint(angle, radius - w));
        }
        const std::vector<TPoint2D> head{RollPoint(tipBase, radius + 2 * w), RollPoint(endAngle, radius),
                                         RollPoint(tipBase, radius - 2 * w)};
        outline.insert(outline.end(), head.begin(), head.end());
        outline.insert(outline.end(), inner.rbegin(), inner.rend());
        ArrowFillColor(region);
        Shape(GL_TRIANGLE_STRIP, strip);
        Shape(GL_TRIANGLES, head);
        ArrowOutlineColor();
        Shape(GL_LINE_LOOP, outline);
    }

    void DrawRollArrows()
    {
        if (!FCube.FRollArrowsShown)
            return;
        DrawRollArrow(38, 110.0, 170.0);
        DrawRollArrow(39, 70.0, 10.0);
    }

    void DrawHomeButton()
    {
        const int32_t left = FCube.FHomeLeft, top = FCube.FHomeTop;
        const int32_t right = FCube.FHomeRight, bottom = FCube.FHomeBottom;
        if (right <= left || bottom <= top)
            return;
        if (Hovered(1)) {
            Color(TRgba{0.45, 0.66, 0.95, 0.55});
            Shape(GL_QUADS, std::array<TPoint, 4>{TPoint{left, top}, TPoint{right, top}, TPoint{right, bottom},
                                                  TPoint{left, bottom}});
        }
        const int32_t x0 = left + 2, x1 = right - 2, y0 = top + 2, y1 = bottom - 2;
        const int32_t eave = y0 + 2 * (y1 - y0) / 5;
        const int32_t ridge = (left + right) / 2;
        const std::array<TPoint, 5> house{TPoint{x0, y1}, TPoint{x1, y1}, TPoint{x1, eave}, TPoint{ridge, y0},
                                          TPoint{x0, eave}};
        Color(TRgba{0.86, 0.87, 0.90, FAlpha});
        Shape(GL_POLYGON, house);
        Color(TRgba{0.30, 0.32, 0.36, 1.0});
        Shape(GL_LINE_LOOP, house);
    }

    const TViewCube& FCube;
    QOpenGLFunctions_3_3_Compatibility& FGL;
    TGLGlyphAtlas* FAtlas;
    int32_t FWidth;
    int32_t FHeight;
    double FAlpha;
    bool FRingSeen;
    bool FLabelsReady;
};

void TViewCube::Draw(TGLGlyphAtlas* atlas, double azimuth, double elevation, int32_t viewWidth,
                     int32_t viewHeight, double twist)
{
    if (!Visible)
        return;
    UpdateLayout(azimuth, elevation, viewWidth, viewHeight, twist);
    if (QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions())
        TViewCubePainter(*this, *gl, atlas, viewWidth, viewHeight).Paint();
}

} // namespace ordax
