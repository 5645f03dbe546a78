#pragma once

// The render context with which the drawing canvas draws its 2D content into
// its OpenGL view. Line segments and pixels are batched into client-side
// vertex arrays and drawn with one call each; every other primitive first
// flushes the batches, so that everything lands in the order it was issued.
// Circles and arcs are tessellated with a fixed number of segments per turn,
// polygons are filled by ear clipping, and text waits for the end of the
// frame, when the context's glyph atlas draws it on top of the frame's lines.
// Every vertex gets the context's Depth, so the depth test orders 2D drawing
// against 3D content.
//
// The context can also be suspended: OpenGL drawing is then off, text, text
// measurement and images go to a fallback canvas, and lines, fills and points
// are dropped.

#include "core/render/UCADRenderContext.h"
#include "core/text/UGLGlyphAtlas.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QOpenGLFunctions_3_3_Compatibility;

namespace ordax {

// One vertex of the batched lines and points, laid out as OpenGL reads
// interleaved client arrays: position, then colour.
struct TBatchVertex {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t A = 0;
};
static_assert(sizeof(TBatchVertex) == 16, "OpenGL reads the batches with a stride of 16 bytes");

// A text waiting for the end of the frame. Scaled text is placed by its
// matrix alone (X, Y and Orientation stay 0).
struct TDeferredText {
    int32_t X = 0;
    int32_t Y = 0;
    std::string Text;
    std::string FontName;
    int32_t Height = 0;
    TFontStyles Style = 0;
    TColor Color = clBlack;
    int32_t Orientation = 0;
    bool Scaled = false;
    TAffineMatrix2D Matrix;
};

// Modes of a frame (TGLRC::BeginFrame).
inline constexpr int32_t glrcSuspended = 0;
inline constexpr int32_t glrcActive = 1;

// The sweep from the start to the end angle (radians), raised by full turns
// while it is not positive: equal angles give a full turn.
double ArcSweep(double startAngle, double endAngle);

// Straight segments of an arc strip: the segments per full circle in
// proportion to the sweep, rounded, and at least 4.
int32_t ArcSegmentCount(int32_t circleSegments, double sweep);

// Triangles filling a simple polygon, by ear clipping: three indices into the
// points per triangle. A self-intersecting or degenerate polygon gets the ears
// that could be clipped plus one last triangle of the remaining corners; the
// rest stays unfilled. Nothing for fewer than 3 points.
std::vector<int32_t> EarClipTriangles(std::span<const TPoint> points);

class TGLRC : public TCADRenderContext {
public:
    TGLRC();
    ~TGLRC() override;

    // Alpha of pen colours, batched line vertices and PolygonPts fills.
    // Entity drawing lowers it to an object's opacity while the object draws
    // into an OpenGL view and puts it back to 255.
    uint8_t Alpha = 255;

    // Segments per full circle for ellipses and arcs, at least 4; the canvas
    // sets it before each OpenGL frame from the drawing's view resolution.
    void SetCircleSegments(int32_t count);
    int32_t CircleSegments() const { return FCircleSegments; }

    // Starts a frame: glrcActive draws with OpenGL (the view's context
    // current) and resets the OpenGL state for fixed-function 2D drawing;
    // glrcSuspended sends text and images to the fallback canvas, when there
    // is one. Depth goes back to 0 and the batches are emptied; text still
    // waiting stays.
    void BeginFrame(int32_t mode, TCanvas* fallbackCanvas);
    // When active, draws the batches and then the waiting text.
    void EndFrame();
    int32_t Mode() const { return FMode; }
    TCanvas* FallbackCanvas() const { return FFallbackCanvas; }

    // The view cube, the UCS gizmo and the canvas's overlay texts draw through
    // it directly.
    TGLGlyphAtlas& GlyphAtlas() { return FGlyphAtlas; }

    TPoint LastPoint() const { return FLastPoint; }
    float LineWidth() const { return FLineWidth; }
    const std::vector<TBatchVertex>& LineVertices() const { return FLineVertices; }
    const std::vector<TBatchVertex>& PointVertices() const { return FPointVertices; }
    const std::vector<TDeferredText>& DeferredTexts() const { return FDeferredTexts; }

    // Draws and empties both batches, all lines before all points. Code that
    // draws immediate-mode strokes of its own (SHX text) calls it first.
    void FlushBatches();

    TPen& Pen() override { return FPen; }
    TBrush& Brush() override { return FBrush; }
    TFont& Font() override { return FFont; }
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void SetPixel(int32_t x, int32_t y, TColor color) override;
    void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4) override;
    void Polygon(std::span<const TPoint> points) override;
    void Polyline(std::span<const TPoint> points) override;
    // Filled at Alpha when the brush is solid, then always outlined with the
    // pen; each vertex keeps its own depth. Nothing is reported.
    void PolygonPts(std::span<const TProjectedPoint> points, int32_t count) override;
    // Batched segments, each end with its own depth. Nothing is reported.
    void PolylinePts(std::span<const TProjectedPoint> points, int32_t count) override;
    void FillRect(const TRect& rect) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    // Active: waits for the end of the frame. Suspended: straight onto the
    // fallback canvas.
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    int32_t TextWidth(const std::string& text) override;
    int32_t TextHeight(const std::string& text) override;
    void DrawScaledText(const std::string& text, const TAffineMatrix2D& matrix) override;
    int32_t GetTextAscent() override;
    // Images reach only the fallback canvas of a suspended frame.
    void DrawGraphic(const TRect& rect, const QImage& graphic, uint8_t alpha) override;
    void DrawBitmapAlpha(const TRect& dest, const QImage& bitmap, const TRect& source,
                         uint8_t alpha) override;
    // The batches, then the waiting text, in either mode.
    void Flush() override;
    bool IsOpenGL() const override;
    bool IsSuspended() const override;
    TCanvas* GetMeasureCanvas() override;

private:
    bool Active() const { return !IsSuspended(); }
    void AddLineSegment(int32_t x1, int32_t y1, float z1, int32_t x2, int32_t y2, float z2);
    void AddPoint(int32_t x, int32_t y, float z, TColor color);
    void DrawDeferredTexts();
    // For a primitive drawn in immediate mode: null while suspended or
    // without a context; else the batches are flushed first, so that the
    // primitive lands after what was issued before it.
    QOpenGLFunctions_3_3_Compatibility* BeginImmediate();
    void ApplyPen(QOpenGLFunctions_3_3_Compatibility& gl);
    void ApplyBrushColor(QOpenGLFunctions_3_3_Compatibility& gl);
    void DrawArcStrip(QOpenGLFunctions_3_3_Compatibility& gl, double cx, double cy, double rx,
                      double ry, double startAngle, double endAngle);
    void FillPolygonEarClip(QOpenGLFunctions_3_3_Compatibility& gl, std::span<const TPoint> points);
    void SyncFallbackFont();
    // The text's size in the current font, by the atlas or the fallback
    // canvas; 0 x 0 while suspended without one.
    TTextExtent MeasureText(const std::string& text);

    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    int32_t FMode = glrcActive;
    TCanvas* FFallbackCanvas = nullptr; // not owned
    TPoint FLastPoint;
    int32_t FCircleSegments = 48;
    TGLGlyphAtlas FGlyphAtlas;
    std::vector<TDeferredText> FDeferredTexts;
    std::vector<TBatchVertex> FLineVertices;
    float FLineWidth = 1.0f;
    std::vector<TBatchVertex> FPointVertices;
};

} // namespace ordax
