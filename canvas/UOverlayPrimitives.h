#pragma once

// Immediate-mode pieces the canvas's overlays are made of, in pixels (y
// down) over the 2D frame: translucent fills, outlines with an optional line
// stipple, and the rectangle between two screen points.

#include "core/model/UGeometry.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace ordax::overlay {

using TGL = QOpenGLFunctions_3_3_Compatibility;

inline constexpr uint16_t DashStipple = 0xAAAA;
inline constexpr uint16_t DotStipple = 0x00FF;
inline constexpr uint16_t NoStipple = 0;

struct TRgb {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
};

// Texturing off and alpha blending on, as every overlay fill needs.
inline void BeginOverlay(TGL& gl)
{
    gl.glDisable(GL_TEXTURE_2D);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// A fan from the first point: exact for rectangles and convex areas.
inline void FillFan(TGL& gl, std::span<const TPoint> points, TRgb color, uint8_t alpha)
{
    if (points.size() < 3 || alpha == 0)
        return;
    gl.glColor4ub(color.R, color.G, color.B, alpha);
    gl.glBegin(GL_TRIANGLE_FAN);
    for (const TPoint& p : points)
        gl.glVertex2i(p.X, p.Y);
    gl.glEnd();
}

// The stencil bit the overlay fills mark pixels with; the view cube keeps to
// the top two bits.
inline constexpr GLuint OverlayStencilBit = 0x01;

// Any polygon, concave or crossing itself, filled exactly by the even-odd
// rule: the fan from the first point flips the stencil bit once for every
// triangle over a pixel, which leaves it set just inside the polygon; the
// bounding box is then coloured where the bit is set, clearing it again.
inline void FillPolygon(TGL& gl, std::span<const TPoint> points, TRgb color, uint8_t alpha)
{
    if (points.size() < 3 || alpha == 0)
        return;
    TPoint low = points[0], high = points[0];
    for (const TPoint& p : points) {
        low = TPoint{std::min(low.X, p.X), std::min(low.Y, p.Y)};
        high = TPoint{std::max(high.X, p.X), std::max(high.Y, p.Y)};
    }
    const auto box = [&] {
        gl.glBegin(GL_QUADS);
        gl.glVertex2i(low.X, low.Y);
        gl.glVertex2i(high.X, low.Y);
        gl.glVertex2i(high.X, high.Y);
        gl.glVertex2i(low.X, high.Y);
        gl.glEnd();
    };
    const bool depthTest = gl.glIsEnabled(GL_DEPTH_TEST);
    const bool stencilTest = gl.glIsEnabled(GL_STENCIL_TEST);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glEnable(GL_STENCIL_TEST);
    gl.glStencilMask(OverlayStencilBit);
    gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Nothing else clears this bit between frames: start from a clean box.
    gl.glStencilFunc(GL_ALWAYS, 0, OverlayStencilBit);
    gl.glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    box();
    gl.glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    gl.glBegin(GL_TRIANGLE_FAN);
    for (const TPoint& p : points)
        gl.glVertex2i(p.X, p.Y);
    gl.glEnd();
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glStencilFunc(GL_EQUAL, OverlayStencilBit, OverlayStencilBit);
    gl.glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    gl.glColor4ub(color.R, color.G, color.B, alpha);
    box();
    gl.glStencilFunc(GL_ALWAYS, 0, 0xFF);
    gl.glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.glStencilMask(0xFF);
    if (!stencilTest)
        gl.glDisable(GL_STENCIL_TEST);
    if (depthTest)
        gl.glEnable(GL_DEPTH_TEST);
}

// A closed loop or an open line; stipple 0 draws it solid.
inline void Outline(TGL& gl, std::span<const TPoint> points, bool closed, TRgb color, float width, uint16_t stipple)
{
    if (points.size() < 2)
        return;
    // Smoothing would halve a one-pixel line that lies on a pixel edge;
    // overlay lines are crisp.
    const bool smooth = gl.glIsEnabled(GL_LINE_SMOOTH);
    gl.glDisable(GL_LINE_SMOOTH);
    if (stipple != NoStipple) {
        gl.glEnable(GL_LINE_STIPPLE);
        gl.glLineStipple(1, stipple);
    }
    gl.glLineWidth(width);
    gl.glColor3ub(color.R, color.G, color.B);
    gl.glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (const TPoint& p : points)
        gl.glVertex2i(p.X, p.Y);
    gl.glEnd();
    gl.glLineWidth(1.0f);
    if (stipple != NoStipple)
        gl.glDisable(GL_LINE_STIPPLE);
    if (smooth)
        gl.glEnable(GL_LINE_SMOOTH);
}

// A rectangle dragged out to this size is only a click: at most one pixel
// wide and under two high.
inline bool IsClickSized(const TPoint& a, const TPoint& b)
{
    return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) < 2;
}

inline std::array<TPoint, 4> RectCorners(const TPoint& a, const TPoint& b)
{
    return {TPoint{a.X, a.Y}, TPoint{b.X, a.Y}, TPoint{b.X, b.Y}, TPoint{a.X, b.Y}};
}

} // namespace ordax::overlay
