#include "core/text/UGLGlyphAtlas.h"

#include "core/render/UGraphics.h"

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;
// Ascent of a font whose metrics are unknown, as a share of its text height.
constexpr double EstimatedAscentShare = 0.79;
// Oblique angles below this, in degrees, do not slant the text.
constexpr double ObliqueEpsilon = 1e-9;

double EffectiveWidthFactor(double widthFactor) { return widthFactor > 0.0 ? widthFactor : 1.0; }

} // namespace

TPoint2D TransformPoint2D(const TAffineMatrix2D& matrix, double x, double y)
{
    return TPoint2D{matrix.M11 * x + matrix.M12 * y + matrix.TX,
                    matrix.M21 * x + matrix.M22 * y + matrix.TY};
}

TAffineMatrix2D MakeRotation2D(double tx, double ty, double angleDegrees)
{
    const double c = std::cos(angleDegrees * RadiansPerDegree);
    const double s = std::sin(angleDegrees * RadiansPerDegree);
    return TAffineMatrix2D{c, s, -s, c, tx, ty};
}

double RotationAngle2D(const TAffineMatrix2D& matrix)
{
    const double angle = std::atan2(-matrix.M21, matrix.M11) / RadiansPerDegree;
    // atan2 gives -180 for a negative zero; the range is (-180, 180].
    return angle <= -180.0 ? angle + 360.0 : angle;
}

TPoint2D TextAlignOffset(int32_t horizontal, int32_t vertical, double width, double height,
                         double descent, double widthFactor, bool mirrorX, bool mirrorY)
{
    TPoint2D offset;
    const double extent = width * EffectiveWidthFactor(widthFactor);
    const double left = mirrorX ? -extent : 0.0;
    const double right = mirrorX ? 0.0 : extent;
    switch (horizontal) {
    case 1: // center
    case 4: // middle
        offset.x = -(left + right) / 2.0;
        break;
    case 2: // right
        offset.x = -right;
        break;
    default: // left, aligned, fit
        offset.x = -left;
        break;
    }

    const double top = mirrorY ? -height : height;
    const double bottom = mirrorY ? descent : -descent;
    if (horizontal == 4) {
        offset.y = -top / 2.0;
        return offset;
    }
    switch (vertical) {
    case 1: offset.y = -bottom; break;     // bottom
    case 2: offset.y = -top / 2.0; break;  // middle
    case 3: offset.y = -top; break;        // top
    default: offset.y = 0.0; break;        // baseline
    }
    return offset;
}

TAffineMatrix2D MakeTextMatrix2D(double x, double y, double rotation, double widthFactor,
                                 double oblique, bool mirrorX, bool mirrorY, double ascent,
                                 double dx, double dy)
{
    const double sx = mirrorX ? -EffectiveWidthFactor(widthFactor) : EffectiveWidthFactor(widthFactor);
    const double sy = mirrorY ? -1.0 : 1.0;
    const double t = std::abs(oblique) > ObliqueEpsilon ? std::tan(oblique * RadiansPerDegree) : 0.0;
    const double c = std::cos(rotation * RadiansPerDegree);
    const double s = std::sin(rotation * RadiansPerDegree);
    // A cell point (u, v) lands in the y-up text frame at
    // (sx·(u + t·(a - v)) + dx, sy·(a - v) + dy), which turns by the rotation
    // and flips to the y-down screen.
    const double frameX = sx * t * ascent + dx;
    const double frameY = sy * ascent + dy;
    TAffineMatrix2D m;
    m.M11 = c * sx;
    m.M12 = s * sy - c * sx * t;
    m.M21 = -s * sx;
    m.M22 = s * sx * t + c * sy;
    m.TX = x + c * frameX - s * frameY;
    m.TY = y - s * frameX - c * frameY;
    return m;
}

int32_t CanvasTextAscent(const TCanvas* canvas)
{
    if (!canvas)
        return 0;
    int32_t ascent = 0;
    if (canvas->TextAscent(ascent) && ascent > 0)
        return ascent;
    return EstimatedTextAscent(canvas->TextHeight("Mg"));
}

int32_t EstimatedTextAscent(int32_t textHeight)
{
    return int32_t(std::nearbyint(textHeight * EstimatedAscentShare));
}

} // namespace ordax
