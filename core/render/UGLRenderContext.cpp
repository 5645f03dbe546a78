#include "core/render/UGLRenderContext.h"

#include "platform/opengl/GLFunctions.h"

#include <QImage>
#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double FullTurn = 2.0 * std::numbers::pi;
constexpr int32_t MinCircleSegments = 4;
// Radii below half a pixel draw nothing.
constexpr double MinRadius = 0.5;
// Initial capacities of the batches; they double as they fill.
constexpr size_t InitialLineCapacity = 4096;
constexpr size_t InitialPointCapacity = 1024;
constexpr size_t InitialTextCapacity = 256;
// Vertex attribute arrays a shader pass may have left enabled.
constexpr GLuint ShaderAttributeArrays = 4;

// (B - A) x (C - A). In doubles, which hold every product of differences
// below 2^26 pixels exactly (far beyond any view) and, unlike 64-bit
// integers, cannot overflow on the extreme pixels of a deeply zoomed view.
double Cross(const TPoint& a, const TPoint& b, const TPoint& c)
{
    return (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
}

bool SamePoint(const TPoint& p, const TPoint& q) { return p.X == q.X && p.Y == q.Y; }

// Whether a corner of the polygon keeps the triangle from being an ear. A
// corner on the triangle's boundary counts: a reflex corner lying exactly on
// the diagonal A-C (the inner corner of an L whose diagonal runs through it)
// would otherwise let a triangle over the notch through. Corners that repeat
// A, B or C do not.
bool BlocksEar(const TPoint& p, const TPoint& a, const TPoint& b, const TPoint& c)
{
    if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c))
        return false;
    const double d1 = Cross(a, b, p);
    const double d2 = Cross(b, c, p);
    const double d3 = Cross(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

TBatchVertex MakeVertex(int32_t x, int32_t y, float z, TColor color, uint8_t alpha)
{
    const TColor rgb = ColorToRGB(color);
    return TBatchVertex{float(x), float(y), z, uint8_t(rgb & 0xFF), uint8_t((rgb >> 8) & 0xFF),
                        uint8_t((rgb >> 16) & 0xFF), alpha};
}

void SetColor(QOpenGLFunctions_3_3_Compatibility& gl, TColor color, uint8_t alpha)
{
    const TColor rgb = ColorToRGB(color);
    gl.glColor4ub(GLubyte(rgb & 0xFF), GLubyte((rgb >> 8) & 0xFF), GLubyte((rgb >> 16) & 0xFF), alpha);
}

void DrawBatch(QOpenGLFunctions_3_3_Compatibility& gl, const std::vector<TBatchVertex>& vertices,
               GLenum primitive)
{
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    gl.glEnableClientState(GL_COLOR_ARRAY);
    gl.glVertexPointer(3, GL_FLOAT, sizeof(TBatchVertex), &vertices.front().X);
    gl.glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(TBatchVertex), &vertices.front().R);
    gl.glDrawArrays(primitive, 0, GLsizei(vertices.size()));
    gl.glDisableClientState(GL_COLOR_ARRAY);
    gl.glDisableClientState(GL_VERTEX_ARRAY);
}

struct TInscribedEllipse {
    double CX = 0.0;
    double CY = 0.0;
    double RX = 0.0;
    double RY = 0.0;
};

// The ellipse in the box (x1, y1)-(x2, y2); false when a radius is below half
// a pixel.
bool InscribedEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TInscribedEllipse& ellipse)
{
    ellipse = TInscribedEllipse{(double(x1) + x2) / 2.0, (double(y1) + y2) / 2.0,
                                std::abs(double(x2) - x1) / 2.0, std::abs(double(y2) - y1) / 2.0};
    return ellipse.RX >= MinRadius && ellipse.RY >= MinRadius;
}

size_t ClampedCount(size_t available, int32_t count)
{
    return std::min(available, size_t(std::max(count, 0)));
}

} // namespace

double ArcSweep(double startAngle, double endAngle)
{
    double sweep = endAngle - startAngle;
    while (sweep <= 0.0)
        sweep += FullTurn;
    return sweep;
}

int32_t ArcSegmentCount(int32_t circleSegments, double sweep)
{
    const double count = std::nearbyint(circleSegments * sweep / FullTurn);
    return count < MinCircleSegments ? MinCircleSegments : int32_t(count);
}

std::vector<int32_t> EarClipTriangles(std::span<const TPoint> points)
{
    std::vector<int32_t> triangles;
    const int32_t n = int32_t(points.size());
    if (n < 3)
        return triangles;
    // The orientation: the sign of the shoelace sum, taken about the first
    // point (the same sum, with smaller terms).
    double area = 0.0;
    for (int32_t k = 1; k + 1 < n; ++k)
        area += Cross(points[0], points[k], points[k + 1]);
    const bool negative = area < 0.0;

    std::vector<int32_t> remaining(n);
    for (int32_t k = 0; k < n; ++k)
        remaining[k] = k;
    triangles.reserve(size_t(n - 2) * 3);
    int32_t i = 0;
    int32_t failures = 0;
    while (remaining.size() > 3) {
        const int32_t m = int32_t(remaining.size());
        const int32_t prev = (i + m - 1) % m;
        const int32_t next = (i + 1) % m;
        const TPoint& a = points[remaining[prev]];
        const TPoint& b = points[remaining[i]];
        const TPoint& c = points[remaining[next]];
        const double cross = Cross(a, b, c);
        const bool convex = negative ? cross < 0.0 : cross > 0.0;
        bool ear = convex;
        for (int32_t k = 0; ear && k < m; ++k)
            if (k != prev && k != i && k != next && BlocksEar(points[remaining[k]], a, b, c))
                ear = false;
        if (ear) {
            triangles.insert(triangles.end(), {remaining[prev], remaining[i], remaining[next]});
            remaining.erase(remaining.begin() + i);
            if (i >= int32_t(remaining.size()))
                i = 0;
            failures = 0;
        } else {
            i = (i + 1) % m;
            if (++failures >= m)
                break;
        }
    }
    if (remaining.size() >= 3)
        triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    return triangles;
}

TGLRC::TGLRC()
{
    FLineVertices.reserve(InitialLineCapacity);
    FPointVertices.reserve(InitialPointCapacity);
    FDeferredTexts.reserve(InitialTextCapacity);
}

TGLRC::~TGLRC() = default;

void TGLRC::SetCircleSegments(int32_t count) { FCircleSegments = std::max(count, MinCircleSegments); }

void TGLRC::BeginFrame(int32_t mode, TCanvas* fallbackCanvas)
{
    FMode = mode;
    FFallbackCanvas = fallbackCanvas;
    Depth = 0.0f;
    FLineVertices.clear();
    FLineWidth = 1.0f;
    FPointVertices.clear();
    if (!Active())
        return;
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl)
        return;
    // Whatever the 3D view and the retained batches left bound would turn
    // the client arrays below into buffer offsets.
    gl->glUseProgram(0);
    gl->glBindVertexArray(0);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (GLuint index = 0; index < ShaderAttributeArrays; ++index)
        gl->glDisableVertexAttribArray(index);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDisable(GL_CULL_FACE);
    gl->glDisable(GL_LIGHTING);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDepthMask(GL_TRUE);
    gl->glEnable(GL_LINE_SMOOTH);
    gl->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    gl->glEnable(GL_POINT_SMOOTH);
    gl->glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void TGLRC::EndFrame()
{
    if (Active())
        Flush();
}

void TGLRC::AddLineSegment(int32_t x1, int32_t y1, float z1, int32_t x2, int32_t y2, float z2)
{
    const float width = std::max(float(FPen.Width), 1.0f);
    if (!FLineVertices.empty() && FLineWidth != width)
        FlushBatches();
    FLineWidth = width;
    FLineVertices.push_back(MakeVertex(x1, y1, z1, FPen.Color, Alpha));
    FLineVertices.push_back(MakeVertex(x2, y2, z2, FPen.Color, Alpha));
}

void TGLRC::AddPoint(int32_t x, int32_t y, float z, TColor color)
{
    FPointVertices.push_back(MakeVertex(x, y, z, color, 255));
}

void TGLRC::FlushBatches()
{
    if (FLineVertices.empty() && FPointVertices.empty())
        return;
    // Without a context the batches cannot be drawn; they are dropped all
    // the same, so that they do not pile up.
    if (QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions()) {
        if (FLineVertices.size() >= 2) {
            gl->glLineWidth(FLineWidth);
            DrawBatch(*gl, FLineVertices, GL_LINES);
        }
        if (!FPointVertices.empty()) {
            gl->glPointSize(1.0f);
            DrawBatch(*gl, FPointVertices, GL_POINTS);
        }
    }
    FLineVertices.clear();
    FPointVertices.clear();
}

QOpenGLFunctions_3_3_Compatibility* TGLRC::BeginImmediate()
{
    if (!Active())
        return nullptr;
    FlushBatches();
    return CurrentCompatibilityFunctions();
}

void TGLRC::ApplyPen(QOpenGLFunctions_3_3_Compatibility& gl)
{
    SetColor(gl, FPen.Color, Alpha);
    gl.glLineWidth(std::max(float(FPen.Width), 1.0f));
}

void TGLRC::ApplyBrushColor(QOpenGLFunctions_3_3_Compatibility& gl) { SetColor(gl, FBrush.Color, 255); }

void TGLRC::DrawArcStrip(QOpenGLFunctions_3_3_Compatibility& gl, double cx, double cy, double rx,
                         double ry, double startAngle, double endAngle)
{
    const double sweep = ArcSweep(startAngle, endAngle);
    const int32_t n = ArcSegmentCount(FCircleSegments, sweep);
    gl.glBegin(GL_LINE_STRIP);
    for (int32_t k = 0; k <= n; ++k) {
        const double t = startAngle + k * sweep / n;
        gl.glVertex3f(GLfloat(cx + rx * std::cos(t)), GLfloat(cy - ry * std::sin(t)), Depth);
    }
    gl.glEnd();
}

void TGLRC::FillPolygonEarClip(QOpenGLFunctions_3_3_Compatibility& gl, std::span<const TPoint> points)
{
    const std::vector<int32_t> triangles = EarClipTriangles(points);
    if (triangles.empty())
        return;
    gl.glBegin(GL_TRIANGLES);
    for (const int32_t index : triangles)
        gl.glVertex3f(GLfloat(points[index].X), GLfloat(points[index].Y), Depth);
    gl.glEnd();
}

void TGLRC::SyncFallbackFont()
{
    // The colour is not compared: text colour reaches the fallback canvas
    // with the next change of name, height, style or orientation.
    TFont& target = FFallbackCanvas->Font();
    if (target.Name != FFont.Name || target.Height != FFont.Height || target.Style != FFont.Style
        || target.Orientation != FFont.Orientation)
        target = FFont;
}

void TGLRC::MoveTo(int32_t x, int32_t y)
{
    if (!Active())
        return;
    PenPos = TPoint{x, y};
    FLastPoint = PenPos;
}

void TGLRC::LineTo(int32_t x, int32_t y)
{
    if (!Active())
        return;
    ReportLineTo(x, y);
    AddLineSegment(FLastPoint.X, FLastPoint.Y, Depth, x, y, Depth);
    FLastPoint = TPoint{x, y};
}

void TGLRC::SetPixel(int32_t x, int32_t y, TColor color)
{
    if (Active())
        AddPoint(x, y, Depth, color);
}

void TGLRC::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                int32_t y4)
{
    QOpenGLFunctions_3_3_Compatibility* gl = BeginImmediate();
    TInscribedEllipse e;
    if (!gl || !InscribedEllipse(x1, y1, x2, y2, e))
        return;
    // Angles of the ellipse's own parameter with y up, so that they run
    // counter-clockwise on the screen.
    const double start = std::atan2(-(y3 - e.CY) / e.RY, (x3 - e.CX) / e.RX);
    const double end = std::atan2(-(y4 - e.CY) / e.RY, (x4 - e.CX) / e.RX);
    ApplyPen(*gl);
    DrawArcStrip(*gl, e.CX, e.CY, e.RX, e.RY, start, start + ArcSweep(start, end));
}

void TGLRC::Polygon(std::span<const TPoint> points)
{
    FlushBatches();
    QOpenGLFunctions_3_3_Compatibility* gl = BeginImmediate();
    if (!gl || points.size() < 2)
        return;
    if (FBrush.Style != TBrushStyle::bsClear) {
        ApplyBrushColor(*gl);
        FillPolygonEarClip(*gl, points);
    }
    if (FPen.Style != TPenStyle::psClear) {
        ApplyPen(*gl);
        gl->glBegin(GL_LINE_LOOP);
        for (const TPoint& p : points)
            gl->glVertex3f(GLfloat(p.X), GLfloat(p.Y), Depth);
        gl->glEnd();
    }
}

void TGLRC::Polyline(std::span<const TPoint> points)
{
    if (!Active() || points.size() < 2)
        return;
    ReportPolyline(points);
    for (size_t k = 1; k < points.size(); ++k)
        AddLineSegment(points[k - 1].X, points[k - 1].Y, Depth, points[k].X, points[k].Y, Depth);
}

void TGLRC::PolygonPts(std::span<const TProjectedPoint> points, int32_t count)
{
    QOpenGLFunctions_3_3_Compatibility* gl = BeginImmediate();
    const size_t n = ClampedCount(points.size(), count);
    if (!gl || n < 3)
        return;
    const auto vertex = [&](const TProjectedPoint& p) { gl->glVertex3f(GLfloat(p.X), GLfloat(p.Y), p.Z); };
    if (FBrush.Style == TBrushStyle::bsSolid) {
        SetColor(*gl, FBrush.Color, Alpha);
        gl->glBegin(GL_TRIANGLES);
        for (size_t k = 1; k + 1 < n; ++k) {
            vertex(points[0]);
            vertex(points[k]);
            vertex(points[k + 1]);
        }
        gl->glEnd();
    }
    ApplyPen(*gl);
    gl->glBegin(GL_LINE_LOOP);
    for (size_t k = 0; k < n; ++k)
        vertex(points[k]);
    gl->glEnd();
}

void TGLRC::PolylinePts(std::span<const TProjectedPoint> points, int32_t count)
{
    if (!Active())
        return;
    const size_t n = ClampedCount(points.size(), count);
    for (size_t k = 1; k < n; ++k)
        AddLineSegment(points[k - 1].X, points[k - 1].Y, points[k - 1].Z, points[k].X, points[k].Y,
                       points[k].Z);
}

void TGLRC::FillRect(const TRect& rect)
{
    QOpenGLFunctions_3_3_Compatibility* gl = BeginImmediate();
    if (!gl)
        return;
    ApplyBrushColor(*gl);
    gl->glBegin(GL_QUADS);
    gl->glVertex3f(GLfloat(rect.Left), GLfloat(rect.Top), Depth);
    gl->glVertex3f(GLfloat(rect.Right), GLfloat(rect.Top), Depth);
    gl->glVertex3f(GLfloat(rect.Right), GLfloat(rect.Bottom), Depth);
    gl->glVertex3f(GLfloat(rect.Left), GLfloat(rect.Bottom), Depth);
    gl->glEnd();
}

void TGLRC::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!Active())
        return;
    ReportRectangle(x1, y1, x2, y2);
    QOpenGLFunctions_3_3_Compatibility* gl = BeginImmediate();
    if (!gl)
        return;
    const auto corners = [&] {
        gl->glVertex3f(GLfloat(x1), GLfloat(y1), Depth);
        gl->glVertex3f(GLfloat(x2), GLfloat(y1), Depth);
        gl->glVertex3f(GLfloat(x2), GLfloat(y2), Depth);
        gl->glVertex3f(GLfloat(x1), GLfloat(y2), Depth);
    };
    if (FBrush.Style != TBrushStyle::bsClear) {
        ApplyBrushColor(*gl);
        gl->glBegin(GL_QUADS);
        corners();
        gl->glEnd();
    }
    if (FPen.Style != TPenStyle::psClear) {
        ApplyPen(*gl);
        gl->glBegin(GL_LINE_LOOP);
        corners();
        gl->glEnd();
    }
}

void TGLRC::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    QOpenGLFunctions_3_3_Compatibility* gl = BeginImmediate();
    TInscribedEllipse e;
    if (!gl || !InscribedEllipse(x1, y1, x2, y2, e))
        return;
    if (FBrush.Style != TBrushStyle::bsClear) {
        ApplyBrushColor(*gl);
        gl->glBegin(GL_POLYGON);
        for (int32_t k = 0; k < FCircleSegments; ++k) {
            const double t = k * FullTurn / FCircleSegments;
            gl->glVertex3f(GLfloat(e.CX + e.RX * std::cos(t)), GLfloat(e.CY - e.RY * std::sin(t)), Depth);
        }
        gl->glEnd();
    }
    if (FPen.Style != TPenStyle::psClear) {
        ApplyPen(*gl);
        DrawArcStrip(*gl, e.CX, e.CY, e.RX, e.RY, 0.0, FullTurn);
    }
}

void TGLRC::TextOut(int32_t x, int32_t y, const std::string& text)
{
    if (Active()) {
        ReportText(x, y, text);
        FDeferredTexts.push_back(TDeferredText{x, y, text, FFont.Name, FFont.Height, FFont.Style,
                                               FFont.Color, FFont.Orientation, false, TAffineMatrix2D{}});
        return;
    }
    if (!FFallbackCanvas)
        return;
    SyncFallbackFont();
    FFallbackCanvas->Brush().Style = FBrush.Style;
    if (FBrush.Style != TBrushStyle::bsClear)
        FFallbackCanvas->Brush().Color = FBrush.Color;
    FFallbackCanvas->TextOut(x, y, text);
}

TTextExtent TGLRC::MeasureText(const std::string& text)
{
    if (Active())
        return FGlyphAtlas.MeasureText(FFont.Name, FFont.Height, FFont.Style, text);
    if (!FFallbackCanvas)
        return TTextExtent{};
    SyncFallbackFont();
    return TTextExtent{FFallbackCanvas->TextWidth(text), FFallbackCanvas->TextHeight(text)};
}

int32_t TGLRC::TextWidth(const std::string& text) { return MeasureText(text).Width; }

int32_t TGLRC::TextHeight(const std::string& text) { return MeasureText(text).Height; }

void TGLRC::DrawScaledText(const std::string& text, const TAffineMatrix2D& matrix)
{
    if (!Active()) {
        TCADRenderContext::DrawScaledText(text, matrix);
        return;
    }
    FDeferredTexts.push_back(
        TDeferredText{0, 0, text, FFont.Name, FFont.Height, FFont.Style, FFont.Color, 0, true, matrix});
}

int32_t TGLRC::GetTextAscent()
{
    if (Active())
        return FGlyphAtlas.Ascent(FFont.Name, FFont.Height, FFont.Style);
    if (FFallbackCanvas) {
        SyncFallbackFont();
        return CanvasTextAscent(FFallbackCanvas);
    }
    return EstimatedTextAscent(TextHeight("Mg"));
}

void TGLRC::DrawGraphic(const TRect& rect, const QImage& graphic, uint8_t alpha)
{
    if (!Active() && FFallbackCanvas && !graphic.isNull() && alpha != 0)
        AlphaBlendGraphic(*FFallbackCanvas, rect, graphic, alpha);
}

void TGLRC::DrawBitmapAlpha(const TRect& dest, const QImage& bitmap, const TRect& source, uint8_t alpha)
{
    if (!Active() && FFallbackCanvas && !bitmap.isNull() && alpha != 0 && source.Left < source.Right
        && source.Top < source.Bottom)
        CopyBitmapAlpha(*FFallbackCanvas, dest, bitmap, source, alpha);
}

void TGLRC::DrawDeferredTexts()
{
    if (FDeferredTexts.empty())
        return;
    for (const TDeferredText& text : FDeferredTexts) {
        if (text.Scaled) {
            FGlyphAtlas.DrawTextTransformed(text.Text, text.FontName, text.Height, text.Style,
                                            text.Color, text.Matrix);
        } else {
            // Font orientations turn counter-clockwise on the screen; the
            // atlas turns its angle the other way in the y-down pixel frame.
            FGlyphAtlas.DrawText(text.X, text.Y, text.Text, text.FontName, text.Height, text.Style,
                                 text.Color, -text.Orientation);
        }
    }
    if (QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions())
        gl->glDisable(GL_TEXTURE_2D);
    FDeferredTexts.clear();
}

void TGLRC::Flush()
{
    FlushBatches();
    DrawDeferredTexts();
}

bool TGLRC::IsOpenGL() const { return true; }

bool TGLRC::IsSuspended() const { return FMode == glrcSuspended; }

TCanvas* TGLRC::GetMeasureCanvas() { return FFallbackCanvas; }

} // namespace ordax
