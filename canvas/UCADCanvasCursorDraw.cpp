// The canvas's own cursor and the object-snap marker, drawn over the GL
// frame in pixels (y down). The plan-view cross-hair is drawn with an
// exclusive-or so that it shows on any background.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADUcs.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

namespace ordax {

namespace {

constexpr int32_t SnapMarkerHalfSize = 8;
constexpr int32_t CircleVertices = 24;
// The UCS counts as rotated on screen once its X axis leaves the horizontal
// by more than this (a unit direction's y component).
constexpr double RotatedTolerance = 1e-9;

constexpr std::array<std::string_view, 18> SnapNames{
    "Endpoint", "Midpoint", "Center", "Node", "Quadrant", "Intersection", "Nearest", "Perpendicular", "Tangent",
    "Insertion", "Geometric Center", "Apparent Intersection", "Extension", "Parallel", "Vertex",
    "Midpoint on edge", "Center of face", "Knot"};

std::string_view SnapName(TOsnapType type)
{
    const int32_t index = int32_t(type) - int32_t(ostEndpoint);
    return index >= 0 && index < int32_t(SnapNames.size()) ? SnapNames[size_t(index)] : std::string_view();
}

int32_t Round(double v) { return int32_t(std::nearbyint(v)); }

using TGL = QOpenGLFunctions_3_3_Compatibility;

void Segment(TGL& gl, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    gl.glBegin(GL_LINES);
    gl.glVertex2i(x1, y1);
    gl.glVertex2i(x2, y2);
    gl.glEnd();
}

void Outline(TGL& gl, GLenum mode, std::initializer_list<std::array<int32_t, 2>> points)
{
    gl.glBegin(mode);
    for (const auto& p : points)
        gl.glVertex2i(p[0], p[1]);
    gl.glEnd();
}

void Square(TGL& gl, int32_t x, int32_t y, int32_t b)
{
    Outline(gl, GL_LINE_LOOP, {{x - b, y - b}, {x + b, y - b}, {x + b, y + b}, {x - b, y + b}});
}

void Cross(TGL& gl, int32_t x, int32_t y, int32_t b)
{
    Segment(gl, x - b, y - b, x + b, y + b);
    Segment(gl, x + b, y - b, x - b, y + b);
}

void Circle(TGL& gl, int32_t x, int32_t y, int32_t b)
{
    gl.glBegin(GL_LINE_LOOP);
    for (int32_t k = 0; k < CircleVertices; ++k) {
        const double a = k * 2.0 * std::numbers::pi / CircleVertices;
        gl.glVertex2f(GLfloat(x + b * std::cos(a)), GLfloat(y + b * std::sin(a)));
    }
    gl.glEnd();
}

} // namespace

void TCADCanvas::DrawCursor()
{
    if (CanvasState == cstPanning)
        return;
    TGL* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    const TDrawObject* tool = ToolObject();
    const bool orthoDrawing = OrthoMode() && CanvasState == cstDrawing && tool != nullptr && tool->PointCount() > 0;
    const TPoint at = SnapMode() || TrackHit.Found || orthoDrawing ? WorldToScreen(CursorWorld) : LastMousePoint;
    const int32_t x = at.X, y = at.Y;
    const int32_t left = RulerVisible() && !Is3DView ? RulerSize() : 0;
    const int32_t w = width();
    const int32_t h = UsableHeight();
    if (x < left || x >= w || y < 0 || y >= h)
        return;
    const int32_t p = PickSize;
    const TUcsFrame ucs = GetCurrentUcs();

    if (Is3DView && !ObjectPickPrompt) {
        gl->glLineWidth(1.0f);
        const TMatrix& m = Camera.ViewMatrix;
        const std::array<TPoint3D, 3> axes{ucs.XAxis, ucs.YAxis, ucs.ZAxis};
        constexpr std::array<std::array<float, 3>, 3> colors{{{1.0f, 0.2f, 0.2f}, {0.2f, 0.8f, 0.2f}, {0.3f, 0.5f, 1.0f}}};
        for (size_t i = 0; i < axes.size(); ++i) {
            const TPoint3D& a = axes[i];
            const double dx = CrossSize * (m.m[0][0] * a.x + m.m[0][1] * a.y + m.m[0][2] * a.z);
            const double dy = -CrossSize * (m.m[1][0] * a.x + m.m[1][1] * a.y + m.m[1][2] * a.z);
            const double l = std::hypot(dx, dy);
            if (l < 0.5)
                continue; // the axis points at the viewer
            const int32_t gx = Round((p + 1) * dx / l), gy = Round((p + 1) * dy / l);
            const int32_t ex = Round(dx), ey = Round(dy);
            const auto& c = colors[i];
            gl->glColor3f(c[0], c[1], c[2]);
            Segment(*gl, x + gx, y + gy, x + ex, y + ey);
            gl->glColor3f(c[0] * 0.35f, c[1] * 0.35f, c[2] * 0.35f);
            Segment(*gl, x - gx, y - gy, x - ex, y - ey);
        }
    } else if (!ObjectPickPrompt) {
        gl->glEnable(GL_COLOR_LOGIC_OP);
        gl->glLogicOp(GL_XOR);
        gl->glColor3f(1.0f, 1.0f, 1.0f);
        gl->glLineWidth(1.0f);
        // The screen direction of the UCS X axis, taken over a long stretch
        // so that pixel rounding does not tilt it.
        const double reach = 1000.0 / std::max(std::fabs(View.ScaleX), 1e-12);
        const TPoint origin = WorldToScreen(CursorWorld);
        const TPoint alongX = WorldToScreen(TPoint3D{CursorWorld.x + ucs.XAxis.x * reach, CursorWorld.y + ucs.XAxis.y * reach,
                                                       CursorWorld.z + ucs.XAxis.z * reach});
        const double ax = alongX.X - origin.X, ay = alongX.Y - origin.Y;
        const double len = std::hypot(ax, ay);
        if (len > 0.0 && std::fabs(ay / len) > RotatedTolerance) {
            const double ux = ax / len, uy = ay / len;
            // +X, -X and the perpendiculars (Y up on screen is y down).
            const std::array<std::array<double, 2>, 4> dirs{{{ux, uy}, {-ux, -uy}, {uy, -ux}, {-uy, ux}}};
            for (const auto& d : dirs) {
                const double t0 = p / std::max(std::fabs(d[0]), std::fabs(d[1]));
                double t1 = CrossSize;
                if (d[0] > 0.0)
                    t1 = std::min(t1, (w - 1 - x) / d[0]);
                else if (d[0] < 0.0)
                    t1 = std::min(t1, (left - x) / d[0]);
                if (d[1] > 0.0)
                    t1 = std::min(t1, (h - 1 - y) / d[1]);
                else if (d[1] < 0.0)
                    t1 = std::min(t1, -y / d[1]);
                if (t0 >= t1)
                    continue;
                Segment(*gl, x + Round(d[0] * t0), y + Round(d[1] * t0), x + Round(d[0] * t1), y + Round(d[1] * t1));
            }
        } else {
            Segment(*gl, std::max(x - CrossSize, left), y, x - p, y);
            Segment(*gl, x + p, y, std::min(x + CrossSize, w - 1), y);
            Segment(*gl, x, std::max(y - CrossSize, 0), x, y - p);
            Segment(*gl, x, y + p, x, std::min(y + CrossSize, h - 1));
        }
        gl->glDisable(GL_COLOR_LOGIC_OP);
    }

    gl->glColor3f(1.0f, 1.0f, 1.0f);
    if (!Is3DView) {
        gl->glEnable(GL_COLOR_LOGIC_OP);
        gl->glLogicOp(GL_XOR);
    }
    Square(*gl, x, y, p);
    gl->glDisable(GL_COLOR_LOGIC_OP);

    if (std::abs(SelectionCycling()) >= 1 && HoverCountShown > 1 && CanvasState == cstNone) {
        gl->glColor3f(1.0f, 0.82f, 0.15f);
        gl->glLineWidth(1.5f);
        Outline(*gl, GL_LINE_LOOP,
                {{x + p + 3, y - p - 11}, {x + p + 11, y - p - 11}, {x + p + 11, y - p - 3}, {x + p + 3, y - p - 3}});
        Outline(*gl, GL_LINE_LOOP, {{x + p + 6, y - p - 8}, {x + p + 14, y - p - 8}, {x + p + 14, y - p}, {x + p + 6, y - p}});
        gl->glLineWidth(1.0f);
    }
}

void TCADCanvas::DrawSnapMarker(const TOsnapResult& snap, TGraphicsColor color, int32_t b)
{
    if (!snap.Valid)
        return;
    TGL* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    const int32_t x = snap.ScreenPos.X, y = snap.ScreenPos.Y;
    gl->glLineWidth(2.0f);
    gl->glColor3ub(GLubyte(color & 0xFF), GLubyte((color >> 8) & 0xFF), GLubyte((color >> 16) & 0xFF));
    const auto thin = [gl] { gl->glLineWidth(1.0f); };
    switch (OsnapMarkerKind(snap.SnapType)) {
    case ostEndpoint:
        Square(*gl, x, y, b);
        break;
    case ostMidpoint:
        Outline(*gl, GL_LINE_LOOP, {{x, y - b}, {x + b, y + b}, {x - b, y + b}});
        break;
    case ostCenter:
        Circle(*gl, x, y, b);
        thin();
        Segment(*gl, x - b + 2, y, x + b - 1, y);
        Segment(*gl, x, y - b + 2, x, y + b - 1);
        break;
    case ostNode:
        Circle(*gl, x, y, b);
        thin();
        Segment(*gl, x - b - 3, y, x + b + 3, y);
        Segment(*gl, x, y - b - 3, x, y + b + 3);
        break;
    case ostQuadrant:
        Outline(*gl, GL_LINE_LOOP, {{x, y - b}, {x + b, y}, {x, y + b}, {x - b, y}});
        break;
    case ostIntersection:
        Cross(*gl, x, y, b);
        thin();
        Square(*gl, x, y, 3);
        break;
    case ostNearest:
        Cross(*gl, x, y, b);
        break;
    case ostPerpendicular:
        Outline(*gl, GL_LINE_STRIP, {{x - b, y + b}, {x - b, y - b}, {x + b, y - b}});
        thin();
        Outline(*gl, GL_LINE_STRIP, {{x - b, y - b + 6}, {x - b + 6, y - b + 6}, {x - b + 6, y - b}});
        break;
    case ostTangent:
        Circle(*gl, x, y, b);
        Segment(*gl, x - b - 3, y - b, x + b + 3, y - b);
        break;
    case ostInsertion:
        Outline(*gl, GL_LINE_LOOP, {{x - b, y - b}, {x + 2, y - b}, {x + 2, y + 2}, {x - b, y + 2}});
        Outline(*gl, GL_LINE_LOOP, {{x - 2, y - 2}, {x + b, y - 2}, {x + b, y + b}, {x - 2, y + b}});
        break;
    case ostGeometricCenter:
        Circle(*gl, x, y, b);
        Segment(*gl, x - b + 2, y, x + b - 2, y);
        Segment(*gl, x - 3, y - b + 3, x + 3, y + b - 3);
        Segment(*gl, x + 3, y - b + 3, x - 3, y + b - 3);
        break;
    case ostApparentInt:
        Square(*gl, x, y, b);
        Cross(*gl, x, y, b);
        break;
    default:
        break; // extension, parallel: the label alone
    }
    gl->glLineWidth(1.0f);
}

void TCADCanvas::DrawSnapIndicator()
{
    if (!SnapResult.Valid)
        return;
    DrawSnapMarker(SnapResult, SnapColor, SnapMarkerHalfSize);
    const std::string_view name = SnapName(SnapResult.SnapType);
    if (name.empty() || !GLRenderContext)
        return;
    TGL* gl = CurrentCompatibilityFunctions();
    TGLGlyphAtlas& atlas = GLRenderContext->GlyphAtlas();
    if (!gl || !atlas.TextureReady())
        return;
    const std::string text = (DeferredCandidate ? std::string("Deferred ") : std::string()) + std::string(name);
    const int32_t tx = SnapResult.ScreenPos.X + 12, ty = SnapResult.ScreenPos.Y + 10;
    const TTextExtent extent = atlas.MeasureText("Sans", -11, 0, text);
    gl->glColor3f(0.125f, 0.125f, 0.125f);
    Outline(*gl, GL_QUADS, {{tx - 2, ty - 2}, {tx + extent.Width + 2, ty - 2}, {tx + extent.Width + 2, ty + extent.Height + 2},
                            {tx - 2, ty + extent.Height + 2}});
    atlas.DrawText(tx, ty, text, "Sans", -11, 0, SnapColor, 0);
    gl->glDisable(GL_TEXTURE_2D);
}

} // namespace ordax
