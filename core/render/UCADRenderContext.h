#pragma once

// The 2D drawing targets every entity draws into. An entity converts its own
// geometry to integer device pixels (x right, y down) and calls the context's
// primitives; a context never transforms, except for scaled text, which
// carries its own matrix. While an entity draws, its pick cache listens as
// the context's pick recorder and learns the segments and text boxes drawn.

#include "core/model/UGeometry.h"
#include "core/render/UGraphics.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QImage;

namespace ordax {

struct TAffineMatrix2D;

// Receives what a context draws, for hit tests.
class TPickRecorder {
public:
    virtual ~TPickRecorder() = default;
    // A straight segment that was drawn, in pixels.
    virtual void AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // A line of text: top-left corner and size in pixels, orientation in
    // tenths of a degree counter-clockwise.
    virtual void AddTextBox(int32_t x, int32_t y, int32_t width, int32_t height,
                            int32_t orientation) = 0;
};

// A screen point with a depth.
struct TProjectedPoint {
    int32_t X = 0;
    int32_t Y = 0;
    float Z = 0.0f;
};
using TProjectedPointArray = std::vector<TProjectedPoint>;

class TCADRenderContext {
public:
    virtual ~TCADRenderContext() = default;

    // Depth of every vertex the OpenGL context emits; entities that draw
    // points at different depths set it and put it back to 0.
    float Depth = 0.0f;
    // Not owned; set and cleared by the pick cache around an entity's drawing.
    TPickRecorder* PickRecorder = nullptr;
    // The start of the next reported line segment.
    TPoint PenPos;
    // Carried for the entities, set by the drawing canvas: pixels per drawing
    // unit, the LWDISPLAY switch and pixels per millimetre of lineweight.
    double ViewScale = 0.0;
    bool ShowLineweights = false;
    double LineweightScale = 0.0;

    virtual TPen& Pen() = 0;
    virtual TBrush& Brush() = 0;
    virtual TFont& Font() = 0;
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void LineTo(int32_t x, int32_t y) = 0;
    virtual void SetPixel(int32_t x, int32_t y, TColor color) = 0;
    // The part of the ellipse in the box (x1, y1)-(x2, y2) from the ray
    // through (x3, y3) counter-clockwise on the screen to the ray through
    // (x4, y4).
    virtual void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                     int32_t x4, int32_t y4) = 0;
    // Closed, filled with the brush and outlined with the pen.
    virtual void Polygon(std::span<const TPoint> points) = 0;
    virtual void Polyline(std::span<const TPoint> points) = 0;
    // The first count points without their depth, through Polygon.
    virtual void PolygonPts(std::span<const TProjectedPoint> points, int32_t count);
    // The first count points without their depth, through Polyline.
    virtual void PolylinePts(std::span<const TProjectedPoint> points, int32_t count);
    // Filled with the brush, no outline.
    virtual void FillRect(const TRect& rect) = 0;
    // Filled with the brush and outlined with the pen.
    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // One line of UTF-8 text with its top-left corner at (x, y).
    virtual void TextOut(int32_t x, int32_t y, const std::string& text) = 0;
    virtual int32_t TextWidth(const std::string& text) = 0;
    virtual int32_t TextHeight(const std::string& text) = 0;
    // Text through a matrix from glyph-cell pixels to screen pixels. Here
    // only the matrix's translation and rotation are used: the caller sets
    // the font height beforehand.
    virtual void DrawScaledText(const std::string& text, const TAffineMatrix2D& matrix);
    virtual int32_t GetTextAscent();
    // A graphic stretched into the rectangle, blended by alpha (0..255).
    virtual void DrawGraphic(const TRect& rect, const QImage& graphic, uint8_t alpha);
    // The source part of a bitmap stretched into the destination, blended by
    // alpha (0..255).
    virtual void DrawBitmapAlpha(const TRect& dest, const QImage& bitmap, const TRect& source,
                                 uint8_t alpha);
    // Draws whatever is batched.
    virtual void Flush();
    virtual bool IsOpenGL() const;
    // True while drawing is switched off.
    virtual bool IsSuspended() const;
    // A canvas on which text can be measured; may be null.
    virtual TCanvas* GetMeasureCanvas();

protected:
    // These feed the pick recorder, when there is one.
    // Reports the segment from PenPos; PenPos moves to (x, y) in any case.
    void ReportLineTo(int32_t x, int32_t y);
    // Each pair of neighbouring points, without a closing segment.
    void ReportPolyline(std::span<const TPoint> points);
    void ReportRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The box of a non-empty text, measured in the current font.
    void ReportText(int32_t x, int32_t y, const std::string& text);
};

// Sets a context's depth for an entity's primitives and puts it back to 0
// when the entity is done, also when its drawing fails.
class TRenderDepthScope {
public:
    TRenderDepthScope(TCADRenderContext& context, float depth) : FContext(context)
    {
        FContext.Depth = depth;
    }
    ~TRenderDepthScope() { FContext.Depth = 0.0f; }
    TRenderDepthScope(const TRenderDepthScope&) = delete;
    TRenderDepthScope& operator=(const TRenderDepthScope&) = delete;

private:
    TCADRenderContext& FContext;
};

// A render context over a canvas.
class TCanvasRC : public TCADRenderContext {
public:
    explicit TCanvasRC(TCanvas& canvas);

    TCanvas* const Canvas; // not owned

    TPen& Pen() override;
    TBrush& Brush() override;
    TFont& Font() override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void SetPixel(int32_t x, int32_t y, TColor color) override;
    void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4) override;
    void Polygon(std::span<const TPoint> points) override;
    void Polyline(std::span<const TPoint> points) override;
    void FillRect(const TRect& rect) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    int32_t TextWidth(const std::string& text) override;
    int32_t TextHeight(const std::string& text) override;
    void DrawGraphic(const TRect& rect, const QImage& graphic, uint8_t alpha) override;
    void DrawBitmapAlpha(const TRect& dest, const QImage& bitmap, const TRect& source,
                         uint8_t alpha) override;
    TCanvas* GetMeasureCanvas() override;
};

// Blends a graphic stretched into a rectangle of the canvas: alpha 255 is a
// plain stretch-draw, 0 draws nothing, and in between each colour byte
// becomes (source·alpha + backdrop·(255 - alpha)) div 255. A graphic with an
// alpha channel is a transparent one, and at every alpha its fully
// transparent pixels leave the backdrop as it was: a bitmap whose white is
// its transparent colour has its white pixels at alpha 0.
void AlphaBlendGraphic(TCanvas& canvas, const TRect& rect, const QImage& graphic, uint8_t alpha);

// The source part of a bitmap, its transparency switched off, stretched into
// the destination: copied at alpha 255, blended as by AlphaBlendGraphic at
// lower alphas. Draws nothing at alpha 0 or for an empty source rectangle.
void CopyBitmapAlpha(TCanvas& canvas, const TRect& dest, const QImage& bitmap, const TRect& source,
                     uint8_t alpha);

// The grey backdrop of field text, drawn with Polygon before a field's text.
// Draws only while FieldDisplayEnabled is on, the calling thread does not
// suppress field backgrounds, and there are at least 3 points; leaves pen and
// brush as they were.
void DrawFieldBackground(TCADRenderContext& context, std::span<const TPoint> points);

// Process-wide switch behind the FIELDDISPLAY system variable; on at start.
extern bool FieldDisplayEnabled;
// Process-wide switch behind TEXTFILL: TrueType text is filled (on) or drawn
// as outlines when plotting and exporting; on at start.
extern bool TextFill;

// Whether the calling thread suppresses field backgrounds (PDF output does
// while it replays objects into a page).
bool FieldBackgroundsSuppressed();

// Suppresses field backgrounds on the calling thread for its lifetime and
// then restores the thread's previous setting.
class TFieldBackgroundSuppression {
public:
    TFieldBackgroundSuppression();
    ~TFieldBackgroundSuppression();
    TFieldBackgroundSuppression(const TFieldBackgroundSuppression&) = delete;
    TFieldBackgroundSuppression& operator=(const TFieldBackgroundSuppression&) = delete;

private:
    bool FPrevious;
};

} // namespace ordax
