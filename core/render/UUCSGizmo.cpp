#include "core/render/UUCSGizmo.h"

#include "core/text/UGLGlyphAtlas.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace ordax {

namespace {

constexpr int32_t CornerMargin = 10;
constexpr int32_t RingSegments = 48;
// Hit radii in pixels.
constexpr double TipHitRadius = 12.0;
constexpr double EndHitRadius = 8.0;
constexpr double RingHitDistance = 5.0;
constexpr double LabelHitRadius = 15.0;
// View names are shown and hit only when they face the viewer this much.
constexpr double LabelMinFacing = 0.1;
// Below this screen length an axis points at the viewer.
constexpr double AxisOnScreenMin = 0.01;
constexpr double MinCosElevation = 0.05;

struct TViewLabel {
    const char* Text;
    TPoint3D Direction;
    double Azimuth;
    double Elevation;
};

constexpr TViewLabel ViewLabels[6] = {{"TOP", {0, 0, 1}, 0, 90},     {"BOT", {0, 0, -1}, 0, -90},
                                      {"FRONT", {0, -1, 0}, 0, 0},  {"BACK", {0, 1, 0}, 180, 0},
                                      {"LEFT", {-1, 0, 0}, 270, 0}, {"RIGHT", {1, 0, 0}, 90, 0}};

// Views of the axis ends: tips 1..3, then negative ends 4..6.
constexpr double EndViews[6][2] = {{270, 0}, {0, 0}, {0, 90}, {90, 0}, {180, 0}, {0, -90}};

constexpr TColor Rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }

constexpr TColor BaseColors[3] = {Rgb(255, 0, 0), Rgb(0, 180, 0), Rgb(80, 130, 255)};
constexpr TColor DimColors[3] = {Rgb(180, 60, 60), Rgb(60, 120, 60), Rgb(60, 80, 150)};
constexpr TColor HotColors[3] = {Rgb(255, 80, 80), Rgb(80, 255, 80), Rgb(120, 170, 255)};

TPoint3D RingPoint(int32_t axis, double radius, double angle)
{
    const double c = radius * std::cos(angle);
    const double s = radius * std::sin(angle);
    switch (axis) {
    case 0:
        return TPoint3D{0.0, c, s};
    case 1:
        return TPoint3D{c, 0.0, s};
    default:
        return TPoint3D{c, s, 0.0};
    }
}

double Row(const TMatrix& m, int32_t row, const TPoint3D& p)
{
    return m.m[row][0] * p.x + m.m[row][1] * p.y + m.m[row][2] * p.z;
}

double DistanceTo(const TPoint& a, int32_t x, int32_t y) { return std::hypot(double(x - a.X), double(y - a.Y)); }

double SegmentDistance(const TPoint& a, const TPoint& b, int32_t x, int32_t y)
{
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double t = std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(a.X + t * dx - x, a.Y + t * dy - y);
}

} // namespace

TUCSGizmo::TUCSGizmo() = default;

void TUCSGizmo::SetSize(int32_t size) { FSize = std::clamp(size, MinSize, MaxSize); }

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void TUCSGizmo::UpdateLayout(const TCADCamera& camera, bool is3D, int32_t viewWidth, int32_t viewHeight,
                             int32_t inset, double viewTwist, int32_t positionX, int32_t positionY)
{
    const int32_t half = FSize / 2;
    const bool left = Corner == ugcBottomLeft || Corner == ugcTopLeft;
    const bool top = Corner == ugcTopLeft || Corner == ugcTopRight;
    FCentreX = left ? inset + half + CornerMargin : viewWidth - half - CornerMargin;
    FCentreY = top ? half + CornerMargin : viewHeight - inset - half - CornerMargin;
    if (positionX >= 0 && positionY >= 0) {
        FCentreX = positionX;
        FCentreY = positionY;
    }
    const double length = half < 20 ? 10.0 : half - 10.0;
    FCamera = camera;
    FIs3D = is3D;
    const TMatrix& m = camera.ViewMatrix;
    const auto screen = [&](const TPoint3D& p) {
        return TPoint{FCentreX + RoundToPixel(Row(m, 0, p)), FCentreY - RoundToPixel(Row(m, 1, p))};
    };

    if (is3D) {
        for (int32_t j = 0; j < 3; ++j) {
            FTips[j] = TPoint{FCentreX + RoundToPixel(length * m.m[0][j]), FCentreY - RoundToPixel(length * m.m[1][j])};
            FNegativeEnds[j] = TPoint{FCentreX - RoundToPixel(0.5 * length * m.m[0][j]),
                                      FCentreY + RoundToPixel(0.5 * length * m.m[1][j])};
            FAxisDepths[j] = m.m[2][j];
        }
    } else {
        const double theta = viewTwist + AngleOffset2D;
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        FTips = {TPoint{FCentreX + RoundToPixel(length * c), FCentreY - RoundToPixel(length * s)},
                 TPoint{FCentreX - RoundToPixel(length * s), FCentreY - RoundToPixel(length * c)},
                 TPoint{FCentreX, FCentreY - RoundToPixel(0.3 * length)}};
        FNegativeEnds = {TPoint{FCentreX - RoundToPixel(0.5 * length * c), FCentreY + RoundToPixel(0.5 * length * s)},
                         TPoint{FCentreX + RoundToPixel(0.5 * length * s), FCentreY + RoundToPixel(0.5 * length * c)},
                         TPoint{FCentreX, FCentreY + RoundToPixel(0.15 * length)}};
        FAxisDepths = {0.0, 0.0, 1.0};
    }

    const double ringRadius = std::max(half - 6, 10);
    for (int32_t axis = 0; axis < 3; ++axis) {
        FRings[axis].clear();
        for (int32_t j = 0; is3D && j < RingSegments; ++j)
            FRings[axis].push_back(screen(RingPoint(axis, ringRadius, j * 2.0 * std::numbers::pi / RingSegments)));
    }

    const double labelRadius = std::max(half - 16, 10);
    for (int32_t k = 0; k < 6; ++k) {
        const TPoint3D& d = ViewLabels[k].Direction;
        FLabelPoints[k] = is3D ? screen(ScaleVector(d, labelRadius)) : TPoint{FCentreX, FCentreY};
        FLabelFacing[k] = is3D ? Row(m, 2, d) : 0.0;
    }
}

std::array<int32_t, 3> TUCSGizmo::AxesByDepth(bool nearestFirst) const
{
    std::array<int32_t, 3> axes{0, 1, 2};
    std::stable_sort(axes.begin(), axes.end(), [&](int32_t a, int32_t b) {
        return nearestFirst ? FAxisDepths[a] > FAxisDepths[b] : FAxisDepths[a] < FAxisDepths[b];
    });
    return axes;
}

bool TUCSGizmo::RingSegmentInFront(int32_t axis, int32_t segment) const
{
    const double middle = (segment + 0.5) * 2.0 * std::numbers::pi / RingSegments;
    return Row(FCamera.ViewMatrix, 2, RingPoint(axis, 1.0, middle)) > 0.0;
}

double TUCSGizmo::ScreenAngle(int32_t x, int32_t y) const
{
    return std::atan2(double(FCentreY - y), double(x - FCentreX));
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

int32_t TUCSGizmo::HitTest(int32_t x, int32_t y) const
{
    if (!Visible || !FIs3D)
        return 0;
    const std::array<int32_t, 3> axes = AxesByDepth(true);
    for (const int32_t axis : axes)
        if (DistanceTo(FTips[axis], x, y) <= TipHitRadius)
            return 1 + axis;
    for (const int32_t axis : axes)
        if (DistanceTo(FNegativeEnds[axis], x, y) <= EndHitRadius)
            return 4 + axis;
    for (const int32_t axis : axes) {
        const std::vector<TPoint>& ring = FRings[axis];
        for (int32_t j = 0; j < int32_t(ring.size()); ++j) {
            const TPoint& a = ring[j];
            const TPoint& b = ring[(j + 1) % ring.size()];
            if (!RingSegmentInFront(axis, j) || std::hypot(double(b.X - a.X), double(b.Y - a.Y)) < 1.0)
                continue;
            if (SegmentDistance(a, b, x, y) <= RingHitDistance)
                return 7 + axis;
        }
    }
    for (int32_t k = 0; k < 6; ++k)
        if (FLabelFacing[k] > LabelMinFacing && DistanceTo(FLabelPoints[k], x, y) <= LabelHitRadius)
            return 10 + k;
    if (DistanceTo(Centre(), x, y) <= FSize / 2)
        return 16;
    return 0;
}

bool TUCSGizmo::MouseDown(int32_t x, int32_t y, TMouseButton button, TShiftState shift)
{
    if (!Visible || button != mbLeft || HasShiftState(shift, ssShift) || HasShiftState(shift, ssCtrl))
        return false;
    const int32_t code = HitTest(x, y);
    if (code == 0)
        return false;
    if (code >= 1 && code <= 6) {
        if (OnSetView)
            OnSetView(EndViews[code - 1][0], EndViews[code - 1][1]);
    } else if (code >= 10 && code <= 15) {
        if (OnSetView)
            OnSetView(ViewLabels[code - 10].Azimuth, ViewLabels[code - 10].Elevation);
    } else {
        FDragging = true;
        FDragAxis = code == 16 ? -1 : code - 7;
        FLastX = x;
        FLastY = y;
        if (FDragAxis >= 0)
            FDragStartAngle = FDragAngle = ScreenAngle(x, y);
    }
    return true;
}

void TUCSGizmo::RingDragDelta(int32_t axis, int32_t dx, int32_t dy, double& deltaAzimuth,
                              double& deltaElevation) const
{
    deltaAzimuth = 0.0;
    deltaElevation = 0.0;
    if (dx == 0 && dy == 0)
        return;
    const TMatrix& m = FCamera.ViewMatrix;
    const double a = m.m[0][axis];
    const double b = -m.m[1][axis];
    const double c = std::hypot(a, b);
    if (c < AxisOnScreenMin) {
        deltaAzimuth = -0.5 * dx;
        deltaElevation = 0.5 * dy;
        return;
    }
    // The pull across the axis's screen direction turns the view about it.
    const double t = 0.5 * (dy * a - dx * b) / c;
    const double alpha = FCamera.Azimuth * RadiansPerDegree;
    const double epsilon = FCamera.Elevation * RadiansPerDegree;
    const double cosE = std::cos(epsilon);
    const double tanE = std::abs(cosE) > MinCosElevation ? std::sin(epsilon) / cosE : 0.0;
    switch (axis) {
    case 0:
        deltaElevation = t * std::cos(alpha);
        deltaAzimuth = t * std::sin(alpha) * tanE;
        break;
    case 1:
        deltaElevation = -t * std::sin(alpha);
        deltaAzimuth = t * std::cos(alpha) * tanE;
        break;
    default:
        deltaAzimuth = -t;
        break;
    }
}

bool TUCSGizmo::MouseMove(int32_t x, int32_t y, TShiftState /*shift*/)
{
    Cursor = crDefault;
    if (!Visible)
        return false;
    if (FDragging) {
        const int32_t dx = x - FLastX;
        const int32_t dy = y - FLastY;
        double deltaAzimuth = -0.5 * dx;
        double deltaElevation = 0.5 * dy;
        if (FDragAxis >= 0) {
            RingDragDelta(FDragAxis, dx, dy, deltaAzimuth, deltaElevation);
            FDragAngle = ScreenAngle(x, y);
        }
        FLastX = x;
        FLastY = y;
        if (OnOrbit)
            OnOrbit(deltaAzimuth, deltaElevation);
        Cursor = crSizeAll;
        return true;
    }
    const int32_t code = HitTest(x, y);
    const bool changed = code != FHoverCode;
    FHoverCode = code;
    Cursor = code >= 1 && code <= 6 ? crHandPoint : code >= 7 && code <= 9 ? crSizeAll : crDefault;
    return changed;
}

bool TUCSGizmo::MouseUp()
{
    if (!FDragging)
        return false;
    FDragging = false;
    FDragAxis = -1;
    return true;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

// Draws a laid-out gizmo with fixed-function OpenGL in the frame's pixel
// coordinates, back to front.
class TUCSGizmoPainter {
public:
    TUCSGizmoPainter(const TUCSGizmo& gizmo, QOpenGLFunctions_3_3_Compatibility& gl, TGLGlyphAtlas* atlas)
        : FGizmo(gizmo), FGL(gl), FAtlas(atlas), FHalf(gizmo.FSize / 2)
    {
    }

    void Paint()
    {
        FGL.glDisable(GL_TEXTURE_2D);
        FGL.glDisable(GL_DEPTH_TEST);
        FGL.glEnable(GL_BLEND);
        FGL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        const std::array<int32_t, 3> axes = FGizmo.AxesByDepth(false);
        const bool is3D = FGizmo.FIs3D;
        if (is3D) {
            DrawBackground();
            for (const int32_t axis : axes)
                DrawRingHalf(axis, false);
        }
        for (const int32_t axis : axes)
            if (is3D || axis < 2)
                DrawAxis(axis);
        if (!is3D)
            DrawWorldMarker();
        if (is3D)
            for (const int32_t axis : axes)
                DrawRingHalf(axis, true);
        DrawDragArc();
        if (is3D)
            DrawViewLabels();
        DrawCentre();
        FGL.glDisable(GL_BLEND);
        FGL.glLineWidth(1.0f);
    }

private:
    TColor BaseColor(int32_t axis) const { return FGizmo.AxisColor.value_or(BaseColors[axis]); }

    void Color(TColor color, int32_t alpha = 255)
    {
        FGL.glColor4ub(GLubyte(color & 0xFF), GLubyte((color >> 8) & 0xFF), GLubyte((color >> 16) & 0xFF),
                       GLubyte(alpha));
    }

    void Circle(GLenum mode, double cx, double cy, double radius, int32_t segments)
    {
        FGL.glBegin(mode);
        if (mode == GL_TRIANGLE_FAN)
            FGL.glVertex2d(cx, cy);
        const int32_t count = mode == GL_TRIANGLE_FAN ? segments + 1 : segments;
        for (int32_t i = 0; i < count; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / segments;
            FGL.glVertex2d(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        }
        FGL.glEnd();
    }

    void Text(int32_t x, int32_t y, const std::string& text, int32_t height, TColor color)
    {
        if (FAtlas)
            FAtlas->DrawText(x, y, text, "Sans", height, FontStyleBit(TFontStyle::fsBold), color, 0);
    }

    void DrawBackground()
    {
        const TPoint c = FGizmo.Centre();
        Color(Rgb(40, 40, 40), FGizmo.BackgroundOpacity);
        Circle(GL_TRIANGLE_FAN, c.X, c.Y, FHalf, 48);
        Color(Rgb(60, 60, 60));
        Circle(GL_LINE_LOOP, c.X, c.Y, FHalf, 48);
    }

    bool RingActive(int32_t axis) const
    {
        return FGizmo.FHoverCode == 7 + axis || (FGizmo.FDragging && FGizmo.FDragAxis == axis);
    }

    void DrawRingHalf(int32_t axis, bool front)
    {
        const bool active = RingActive(axis);
        Color(active ? HotColors[axis] : front ? BaseColor(axis) : DimColors[axis]);
        FGL.glLineWidth(active ? (front ? 3.0f : 2.0f) : 1.0f);
        const std::vector<TPoint>& ring = FGizmo.FRings[axis];
        FGL.glBegin(GL_LINES);
        for (int32_t j = 0; j < int32_t(ring.size()); ++j) {
            if (FGizmo.RingSegmentInFront(axis, j) != front)
                continue;
            const TPoint& a = ring[j];
            const TPoint& b = ring[(j + 1) % ring.size()];
            FGL.glVertex2i(a.X, a.Y);
            FGL.glVertex2i(b.X, b.Y);
        }
        FGL.glEnd();
        FGL.glLineWidth(1.0f);
    }

    // Unit vector from the centre to a point; false when the point is within
    // a pixel of the centre.
    bool Direction(const TPoint& p, double& ux, double& uy) const
    {
        const double dx = p.X - FGizmo.FCentreX;
        const double dy = p.Y - FGizmo.FCentreY;
        const double length = std::hypot(dx, dy);
        if (length <= 1.0)
            return false;
        ux = dx / length;
        uy = dy / length;
        return true;
    }

    void DrawAxis(int32_t axis)
    {
        static const char* const TipLabels[3] = {"X", "Y", "Z"};
        static const char* const EndLabels[3] = {"-X", "-Y", "-Z"};
        double ux = 0.0, uy = 0.0;
        if (FGizmo.FIs3D) {
            const TPoint end = FGizmo.FNegativeEnds[axis];
            const bool hot = FGizmo.FHoverCode == 4 + axis;
            const TColor endColor = hot ? HotColors[axis] : DimColors[axis];
            Color(endColor);
            Circle(GL_TRIANGLE_FAN, end.X, end.Y, hot ? 6.0 : 4.0, 24);
            if (Direction(end, ux, uy))
                Text(end.X + RoundToPixel(6 * ux) - 5, end.Y + RoundToPixel(6 * uy) - 6, EndLabels[axis], -10,
                     endColor);
        }
        const TPoint tip = FGizmo.FTips[axis];
        const TColor tipColor = FGizmo.FHoverCode == 1 + axis ? HotColors[axis] : BaseColor(axis);
        if (!Direction(tip, ux, uy)) {
            ux = 0.0;
            uy = -1.0;
        }
        Color(tipColor);
        FGL.glLineWidth(float(std::clamp(FGizmo.LineWidth, 1, 3)));
        FGL.glBegin(GL_LINES);
        FGL.glVertex2i(FGizmo.FCentreX, FGizmo.FCentreY);
        FGL.glVertex2i(tip.X - RoundToPixel(8 * ux), tip.Y - RoundToPixel(8 * uy));
        FGL.glEnd();
        FGL.glLineWidth(1.0f);
        FGL.glBegin(GL_TRIANGLES);
        FGL.glVertex2i(tip.X, tip.Y);
        FGL.glVertex2d(tip.X - 8 * ux - 3 * uy, tip.Y - 8 * uy + 3 * ux);
        FGL.glVertex2d(tip.X - 8 * ux + 3 * uy, tip.Y - 8 * uy - 3 * ux);
        FGL.glEnd();
        Text(tip.X + RoundToPixel(8 * ux) - 4, tip.Y + RoundToPixel(8 * uy) - 6, TipLabels[axis], -11, tipColor);
    }

    void DrawWorldMarker()
    {
        if (!FGizmo.WMarker)
            return;
        const TPoint c = FGizmo.Centre();
        const TPoint xTip = FGizmo.FTips[0];
        const TPoint yTip = FGizmo.FTips[1];
        const double dx = xTip.X - c.X;
        const double dy = xTip.Y - c.Y;
        const double length = std::hypot(dx, dy);
        if (length <= 1.0)
            return;
        Text((yTip.X + c.X) / 2 + RoundToPixel(7 * dx / length) - 4,
             (yTip.Y + c.Y) / 2 + RoundToPixel(7 * dy / length) - 6, "W", -11, Rgb(220, 220, 220));
    }

    void DrawDragArc()
    {
        if (!FGizmo.FDragging || FGizmo.FDragAxis < 0)
            return;
        const double pi = std::numbers::pi;
        double sweep = FGizmo.FDragAngle - FGizmo.FDragStartAngle;
        while (sweep > pi)
            sweep -= 2 * pi;
        while (sweep <= -pi)
            sweep += 2 * pi;
        const double r = FHalf - 6.0;
        const int32_t steps = std::max(std::abs(RoundToPixel(sweep / (pi / 24))), 2);
        const TPoint c = FGizmo.Centre();
        const TColor color = BaseColor(FGizmo.FDragAxis);
        Color(color, 180);
        FGL.glLineWidth(4.0f);
        FGL.glBegin(GL_LINE_STRIP);
        for (int32_t i = 0; i <= steps; ++i) {
            const double a = FGizmo.FDragStartAngle + sweep * i / steps;
            FGL.glVertex2d(c.X + std::cos(a) * r, c.Y - std::sin(a) * r);
        }
        FGL.glEnd();
        FGL.glLineWidth(1.0f);
        // Tenths of a degree, without a sign on a zero.
        const double degrees = std::nearbyint(sweep / RadiansPerDegree * 10.0) / 10.0;
        const double m = FGizmo.FDragStartAngle + sweep / 2;
        Text(c.X + RoundToPixel(std::cos(m) * (r + 14)) - 12, c.Y - RoundToPixel(std::sin(m) * (r + 14)) - 6,
             fmt::format("{:.1f}\u00B0", degrees == 0.0 ? 0.0 : degrees), -10, color);
    }

    void DrawViewLabels()
    {
        for (int32_t k = 0; k < 6; ++k) {
            if (FGizmo.FLabelFacing[k] <= LabelMinFacing)
                continue;
            const std::string text = ViewLabels[k].Text;
            const TPoint p = FGizmo.FLabelPoints[k];
            Text(p.X - 3 * int32_t(text.size()), p.Y - 5, text, -9,
                 FGizmo.FHoverCode == 10 + k ? Rgb(255, 255, 0) : clWhite);
        }
    }

    void DrawCentre()
    {
        const TPoint c = FGizmo.Centre();
        Color(Rgb(60, 60, 60));
        Circle(GL_TRIANGLE_FAN, c.X, c.Y, 4.0, 24);
        Color(clWhite);
        Circle(GL_LINE_LOOP, c.X, c.Y, 3.5, 24);
    }

    const TUCSGizmo& FGizmo;
    QOpenGLFunctions_3_3_Compatibility& FGL;
    TGLGlyphAtlas* FAtlas;
    int32_t FHalf;
};

void TUCSGizmo::Draw(TGLGlyphAtlas* atlas, const TCADCamera& camera, bool is3D, int32_t viewWidth,
                     int32_t viewHeight, int32_t inset, double viewTwist, int32_t positionX, int32_t positionY)
{
    if (!Visible)
        return;
    UpdateLayout(camera, is3D, viewWidth, viewHeight, inset, viewTwist, positionX, positionY);
    if (QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions())
        TUCSGizmoPainter(*this, *gl, atlas).Paint();
}

} // namespace ordax
