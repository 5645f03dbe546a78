#include "core/render/UGraphics.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

constexpr int32_t PixelsPerInch = 96;
constexpr int32_t PointsPerInch = 72;

// round(a·b / c) with halves away from zero, as the window system scales font
// sizes.
int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    const int64_t product = int64_t(a) * b;
    const int64_t half = c / 2;
    return int32_t(product >= 0 ? (product + half) / c : (product - half) / c);
}

Qt::PenStyle ToQtPenStyle(TPenStyle style)
{
    switch (style) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle ToQtBrushStyle(TBrushStyle style)
{
    switch (style) {
    case TBrushStyle::bsClear: return Qt::NoBrush;
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

QBrush ToQBrush(const TBrush& brush)
{
    return QBrush(ToQColor(brush.Color), ToQtBrushStyle(brush.Style));
}

QFont ToQFont(const TFont& font)
{
    QFont result;
    if (font.Name != "default")
        result.setFamily(QString::fromStdString(font.Name));
    result.setBold(HasFontStyle(font.Style, TFontStyle::fsBold));
    result.setItalic(HasFontStyle(font.Style, TFontStyle::fsItalic));
    result.setUnderline(HasFontStyle(font.Style, TFontStyle::fsUnderline));
    result.setStrikeOut(HasFontStyle(font.Style, TFontStyle::fsStrikeOut));
    if (font.Height < 0) {
        result.setPixelSize(-font.Height);
    } else if (font.Height > 0) {
        // Qt sizes fonts by their em; a positive height asks for the whole
        // cell, so scale the em by the cell's share of it.
        result.setPixelSize(font.Height);
        const double cell = QFontMetricsF(result).height();
        if (cell > 0.0)
            result.setPixelSize(std::max(1, int(std::nearbyint(font.Height * font.Height / cell))));
    }
    return result;
}

QFontMetrics MetricsOf(const TFont& font, QPainter& painter)
{
    QPaintDevice* device = painter.isActive() ? painter.device() : nullptr;
    return device ? QFontMetrics(ToQFont(font), device) : QFontMetrics(ToQFont(font));
}

// The painter's box for a shape that covers the pixels x1..x2-1 and y1..y2-1:
// a one-pixel outline is drawn on the box's edges, so the box shrinks by one
// pixel when there is an outline.
QRect ShapeBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool outlined)
{
    const int32_t shrink = outlined ? 1 : 0;
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) - shrink,
                 std::abs(y2 - y1) - shrink);
}

std::vector<QPoint> ToQPoints(std::span<const TPoint> points)
{
    std::vector<QPoint> result;
    result.reserve(points.size());
    for (const TPoint& p : points)
        result.emplace_back(p.X, p.Y);
    return result;
}

} // namespace

int32_t TFont::Size() const { return -MulDiv(Height, PointsPerInch, PixelsPerInch); }

void TFont::SetSize(int32_t points) { Height = -MulDiv(points, PixelsPerInch, PointsPerInch); }

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QRect ToQRect(const TRect& rect)
{
    return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

QImage OpaqueImage(const QImage& bitmap)
{
    if (!bitmap.hasAlphaChannel())
        return bitmap;
    // Straight (not premultiplied) pixels keep their colour where alpha is 0;
    // read as RGB32 the alpha byte is ignored.
    QImage result = bitmap.convertToFormat(QImage::Format_ARGB32);
    result.reinterpretAsFormat(QImage::Format_RGB32);
    return result;
}

TCanvas::TCanvas(QPainter& painter) : FPainter(&painter) {}

bool TCanvas::HandleAllocated() const { return FPainter->isActive() && FPainter->device(); }

void TCanvas::ApplyPen() const
{
    QPen pen(ToQColor(FPen.Color));
    pen.setWidth(std::max(FPen.Width, 1));
    pen.setStyle(ToQtPenStyle(FPen.Style));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    FPainter->setPen(pen);
}

void TCanvas::ApplyBrush() const { FPainter->setBrush(ToQBrush(FBrush)); }

void TCanvas::MoveTo(int32_t x, int32_t y) { FPenPos = TPoint{x, y}; }

void TCanvas::LineTo(int32_t x, int32_t y)
{
    if (HandleAllocated()) {
        ApplyPen();
        FPainter->drawLine(FPenPos.X, FPenPos.Y, x, y);
    }
    FPenPos = TPoint{x, y};
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color)
{
    if (HandleAllocated())
        FPainter->fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void TCanvas::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4)
{
    const double rx = std::abs(x2 - x1) / 2.0;
    const double ry = std::abs(y2 - y1) / 2.0;
    if (!HandleAllocated() || rx <= 0.0 || ry <= 0.0)
        return;
    const double cx = (x1 + x2) / 2.0;
    const double cy = (y1 + y2) / 2.0;
    // Angles of the ellipse's own parameter, y up, which is how Qt measures
    // arcs of an ellipse.
    const double start = std::atan2(-(y3 - cy) / ry, (x3 - cx) / rx);
    const double end = std::atan2(-(y4 - cy) / ry, (x4 - cx) / rx);
    double sweep = end - start;
    while (sweep <= 0.0)
        sweep += 2.0 * std::numbers::pi;
    constexpr double sixteenthsPerRadian = 16.0 * 180.0 / std::numbers::pi;
    ApplyPen();
    FPainter->drawArc(ShapeBox(x1, y1, x2, y2, true), int(std::nearbyint(start * sixteenthsPerRadian)),
                      int(std::nearbyint(sweep * sixteenthsPerRadian)));
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (!HandleAllocated() || points.empty())
        return;
    ApplyPen();
    ApplyBrush();
    const std::vector<QPoint> qpoints = ToQPoints(points);
    FPainter->drawPolygon(qpoints.data(), int(qpoints.size()), Qt::WindingFill);
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    if (!HandleAllocated() || points.empty())
        return;
    ApplyPen();
    const std::vector<QPoint> qpoints = ToQPoints(points);
    FPainter->drawPolyline(qpoints.data(), int(qpoints.size()));
}

void TCanvas::FillRect(const TRect& rect)
{
    if (HandleAllocated())
        FPainter->fillRect(ToQRect(rect), ToQBrush(FBrush));
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!HandleAllocated())
        return;
    ApplyPen();
    ApplyBrush();
    FPainter->drawRect(ShapeBox(x1, y1, x2, y2, FPen.Style != TPenStyle::psClear));
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!HandleAllocated())
        return;
    ApplyPen();
    ApplyBrush();
    FPainter->drawEllipse(ShapeBox(x1, y1, x2, y2, FPen.Style != TPenStyle::psClear));
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text)
{
    if (!HandleAllocated() || text.empty())
        return;
    const QString qtext = QString::fromStdString(text);
    const QFont font = ToQFont(FFont);
    const QFontMetrics metrics(font, FPainter->device());
    FPainter->save();
    FPainter->translate(x, y);
    if (FFont.Orientation != 0)
        FPainter->rotate(-FFont.Orientation / 10.0);
    if (FBrush.Style != TBrushStyle::bsClear)
        FPainter->fillRect(QRect(0, 0, metrics.horizontalAdvance(qtext), metrics.height()),
                           ToQColor(FBrush.Color));
    FPainter->setFont(font);
    FPainter->setPen(ToQColor(FFont.Color));
    FPainter->drawText(QPoint(0, metrics.ascent()), qtext);
    FPainter->restore();
}

int32_t TCanvas::TextWidth(const std::string& text) const
{
    return MetricsOf(FFont, *FPainter).horizontalAdvance(QString::fromStdString(text));
}

int32_t TCanvas::TextHeight(const std::string&) const { return MetricsOf(FFont, *FPainter).height(); }

bool TCanvas::TextAscent(int32_t& ascent) const
{
    if (!HandleAllocated())
        return false;
    ascent = MetricsOf(FFont, *FPainter).ascent();
    return true;
}

void TCanvas::StretchDraw(const TRect& rect, const QImage& graphic)
{
    if (HandleAllocated() && !graphic.isNull())
        FPainter->drawImage(ToQRect(rect), graphic);
}

void TCanvas::CopyRect(const TRect& dest, const QImage& bitmap, const TRect& source)
{
    if (HandleAllocated() && !bitmap.isNull())
        FPainter->drawImage(ToQRect(dest), OpaqueImage(bitmap), ToQRect(source));
}

TRect TCanvas::ReadableArea() const
{
    if (!HandleAllocated() || FPainter->device()->devType() != QInternal::Image)
        return TRect{};
    const QTransform transform = FPainter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate)
        return TRect{};
    const auto* image = static_cast<const QImage*>(FPainter->device());
    const int32_t dx = int32_t(std::nearbyint(transform.dx()));
    const int32_t dy = int32_t(std::nearbyint(transform.dy()));
    return TRect{-dx, -dy, image->width() - dx, image->height() - dy};
}

QImage TCanvas::GrabPixels(const TRect& area) const
{
    const TRect readable = ReadableArea();
    if (readable.Width() <= 0 || readable.Height() <= 0)
        return QImage();
    const auto* image = static_cast<const QImage*>(FPainter->device());
    // Canvas coordinates to the image's pixel coordinates.
    const QRect pixels = ToQRect(area).translated(-readable.Left, -readable.Top);
    return image->copy(pixels).convertToFormat(QImage::Format_RGB32);
}

} // namespace ordax
