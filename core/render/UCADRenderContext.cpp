#include "core/render/UCADRenderContext.h"

#include "core/text/UGLGlyphAtlas.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ordax {

bool FieldDisplayEnabled = true;
bool TextFill = true;

namespace {

constexpr TColor FieldBackgroundColor = 0x808080;

thread_local bool GFieldBackgroundsSuppressed = false;

// Rounded to nearest (ties to even) and held inside the 32-bit range, so that
// text placed far off the screen cannot overflow.
int32_t RoundToInt32(double value)
{
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(std::nearbyint(value), lowest, highest));
}

TPointArray WithoutDepth(std::span<const TProjectedPoint> points, int32_t count)
{
    const size_t n = std::min(points.size(), size_t(std::max(count, 0)));
    TPointArray result(n);
    for (size_t i = 0; i < n; ++i)
        result[i] = TPoint{points[i].X, points[i].Y};
    return result;
}

uint8_t Mix(int source, int backdrop, int alpha)
{
    return uint8_t((source * alpha + backdrop * (255 - alpha)) / 255);
}

// Stretches the source part of an image over dest and blends it into the
// canvas's pixels there. A transparent image leaves the backdrop where it is
// fully transparent. Only the part of dest that lies on the
// device is stretched and read back; a canvas whose pixels cannot be read
// gets the image painted at the alpha's opacity instead.
void BlendStretched(TCanvas& canvas, const TRect& dest, const QImage& image, const QRect& source,
                    bool transparent, uint8_t alpha)
{
    QPainter& painter = canvas.Painter();
    const QImage pixels = transparent ? image : OpaqueImage(image);
    const TRect readable = canvas.ReadableArea();
    if (readable.Width() <= 0 || readable.Height() <= 0) {
        painter.save();
        painter.setOpacity(alpha / 255.0);
        painter.drawImage(ToQRect(dest), pixels, source);
        painter.restore();
        return;
    }
    const TRect visible{std::max(dest.Left, readable.Left), std::max(dest.Top, readable.Top),
                        std::min(dest.Right, readable.Right), std::min(dest.Bottom, readable.Bottom)};
    if (visible.Width() <= 0 || visible.Height() <= 0)
        return;

    QImage backdrop = canvas.GrabPixels(visible);
    QImage stretched(visible.Width(), visible.Height(), QImage::Format_ARGB32);
    stretched.fill(Qt::transparent);
    {
        QPainter stretcher(&stretched);
        stretcher.setRenderHint(QPainter::SmoothPixmapTransform,
                                painter.testRenderHint(QPainter::SmoothPixmapTransform));
        stretcher.setCompositionMode(QPainter::CompositionMode_Source);
        stretcher.drawImage(QRect(dest.Left - visible.Left, dest.Top - visible.Top, dest.Width(),
                                  dest.Height()),
                            pixels, source);
    }
    for (int y = 0; y < backdrop.height(); ++y) {
        auto* back = reinterpret_cast<QRgb*>(backdrop.scanLine(y));
        const auto* src = reinterpret_cast<const QRgb*>(stretched.constScanLine(y));
        for (int x = 0; x < backdrop.width(); ++x) {
            const QRgb s = src[x];
            if (transparent && qAlpha(s) == 0)
                continue;
            back[x] = qRgb(Mix(qRed(s), qRed(back[x]), alpha), Mix(qGreen(s), qGreen(back[x]), alpha),
                           Mix(qBlue(s), qBlue(back[x]), alpha));
        }
    }
    painter.drawImage(QPoint(visible.Left, visible.Top), backdrop);
}

} // namespace

// ---------------------------------------------------------------------------
// TCADRenderContext
// ---------------------------------------------------------------------------

void TCADRenderContext::PolygonPts(std::span<const TProjectedPoint> points, int32_t count)
{
    Polygon(WithoutDepth(points, count));
}

void TCADRenderContext::PolylinePts(std::span<const TProjectedPoint> points, int32_t count)
{
    Polyline(WithoutDepth(points, count));
}

void TCADRenderContext::DrawScaledText(const std::string& text, const TAffineMatrix2D& matrix)
{
    TFont& font = Font();
    const int32_t orientation = font.Orientation;
    font.Orientation = RoundToInt32(RotationAngle2D(matrix) * 10.0);
    const TPoint2D origin = TransformPoint2D(matrix, 0.0, 0.0);
    TextOut(RoundToInt32(origin.x), RoundToInt32(origin.y), text);
    font.Orientation = orientation;
}

int32_t TCADRenderContext::GetTextAscent()
{
    TCanvas* canvas = GetMeasureCanvas();
    if (canvas && canvas->HandleAllocated()) {
        canvas->Font() = Font();
        return CanvasTextAscent(canvas);
    }
    return EstimatedTextAscent(TextHeight("Mg"));
}

void TCADRenderContext::DrawGraphic(const TRect&, const QImage&, uint8_t) {}

void TCADRenderContext::DrawBitmapAlpha(const TRect&, const QImage&, const TRect&, uint8_t) {}

void TCADRenderContext::Flush() {}

bool TCADRenderContext::IsOpenGL() const { return false; }

bool TCADRenderContext::IsSuspended() const { return false; }

TCanvas* TCADRenderContext::GetMeasureCanvas() { return nullptr; }

void TCADRenderContext::ReportLineTo(int32_t x, int32_t y)
{
    if (PickRecorder)
        PickRecorder->AddSegment(PenPos.X, PenPos.Y, x, y);
    PenPos = TPoint{x, y};
}

void TCADRenderContext::ReportPolyline(std::span<const TPoint> points)
{
    if (!PickRecorder)
        return;
    for (size_t i = 1; i < points.size(); ++i)
        PickRecorder->AddSegment(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
}

void TCADRenderContext::ReportRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!PickRecorder)
        return;
    PickRecorder->AddSegment(x1, y1, x2, y1);
    PickRecorder->AddSegment(x2, y1, x2, y2);
    PickRecorder->AddSegment(x2, y2, x1, y2);
    PickRecorder->AddSegment(x1, y2, x1, y1);
}

void TCADRenderContext::ReportText(int32_t x, int32_t y, const std::string& text)
{
    if (PickRecorder && !text.empty())
        PickRecorder->AddTextBox(x, y, TextWidth(text), TextHeight(text), Font().Orientation);
}

// ---------------------------------------------------------------------------
// TCanvasRC
// ---------------------------------------------------------------------------

TCanvasRC::TCanvasRC(TCanvas& canvas) : Canvas(&canvas) {}

TPen& TCanvasRC::Pen() { return Canvas->Pen(); }

TBrush& TCanvasRC::Brush() { return Canvas->Brush(); }

TFont& TCanvasRC::Font() { return Canvas->Font(); }

void TCanvasRC::MoveTo(int32_t x, int32_t y)
{
    PenPos = TPoint{x, y};
    Canvas->MoveTo(x, y);
}

void TCanvasRC::LineTo(int32_t x, int32_t y)
{
    ReportLineTo(x, y);
    Canvas->LineTo(x, y);
}

void TCanvasRC::SetPixel(int32_t x, int32_t y, TColor color) { Canvas->SetPixel(x, y, color); }

void TCanvasRC::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                    int32_t x4, int32_t y4)
{
    Canvas->Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvasRC::Polygon(std::span<const TPoint> points) { Canvas->Polygon(points); }

void TCanvasRC::Polyline(std::span<const TPoint> points)
{
    ReportPolyline(points);
    Canvas->Polyline(points);
}

void TCanvasRC::FillRect(const TRect& rect) { Canvas->FillRect(rect); }

void TCanvasRC::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    ReportRectangle(x1, y1, x2, y2);
    Canvas->Rectangle(x1, y1, x2, y2);
}

void TCanvasRC::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Canvas->Ellipse(x1, y1, x2, y2);
}

void TCanvasRC::TextOut(int32_t x, int32_t y, const std::string& text)
{
    ReportText(x, y, text);
    Canvas->TextOut(x, y, text);
}

int32_t TCanvasRC::TextWidth(const std::string& text) { return Canvas->TextWidth(text); }

int32_t TCanvasRC::TextHeight(const std::string& text) { return Canvas->TextHeight(text); }

void TCanvasRC::DrawGraphic(const TRect& rect, const QImage& graphic, uint8_t alpha)
{
    AlphaBlendGraphic(*Canvas, rect, graphic, alpha);
}

void TCanvasRC::DrawBitmapAlpha(const TRect& dest, const QImage& bitmap, const TRect& source,
                                uint8_t alpha)
{
    if (dest.Width() > 0 && dest.Height() > 0)
        CopyBitmapAlpha(*Canvas, dest, bitmap, source, alpha);
}

TCanvas* TCanvasRC::GetMeasureCanvas() { return Canvas; }

// ---------------------------------------------------------------------------
// Bitmaps
// ---------------------------------------------------------------------------

void AlphaBlendGraphic(TCanvas& canvas, const TRect& rect, const QImage& graphic, uint8_t alpha)
{
    if (graphic.isNull() || rect.Width() <= 0 || rect.Height() <= 0 || alpha == 0)
        return;
    if (alpha == 255)
        canvas.StretchDraw(rect, graphic);
    else
        BlendStretched(canvas, rect, graphic, graphic.rect(), graphic.hasAlphaChannel(), alpha);
}

void CopyBitmapAlpha(TCanvas& canvas, const TRect& dest, const QImage& bitmap, const TRect& source,
                     uint8_t alpha)
{
    if (bitmap.isNull() || alpha == 0 || source.Left >= source.Right || source.Top >= source.Bottom)
        return;
    if (alpha == 255)
        canvas.CopyRect(dest, bitmap, source);
    else if (dest.Width() > 0 && dest.Height() > 0)
        BlendStretched(canvas, dest, bitmap, ToQRect(source), false, alpha);
}

// ---------------------------------------------------------------------------
// Field backgrounds
// ---------------------------------------------------------------------------

bool FieldBackgroundsSuppressed() { return GFieldBackgroundsSuppressed; }

TFieldBackgroundSuppression::TFieldBackgroundSuppression() : FPrevious(GFieldBackgroundsSuppressed)
{
    GFieldBackgroundsSuppressed = true;
}

TFieldBackgroundSuppression::~TFieldBackgroundSuppression()
{
    GFieldBackgroundsSuppressed = FPrevious;
}

void DrawFieldBackground(TCADRenderContext& context, std::span<const TPoint> points)
{
    if (!FieldDisplayEnabled || GFieldBackgroundsSuppressed || points.size() < 3)
        return;
    TPen& pen = context.Pen();
    TBrush& brush = context.Brush();
    const TColor penColor = pen.Color;
    const TColor brushColor = brush.Color;
    const TBrushStyle brushStyle = brush.Style;
    pen.Color = FieldBackgroundColor;
    brush.Color = FieldBackgroundColor;
    brush.Style = TBrushStyle::bsSolid;
    context.Polygon(points);
    brush.Style = brushStyle;
    brush.Color = brushColor;
    pen.Color = penColor;
}

} // namespace ordax
