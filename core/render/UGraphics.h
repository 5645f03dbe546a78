#pragma once

// The window-system drawing vocabulary that entities, previews and render
// contexts share: colours, pens, brushes, fonts and a canvas that draws with
// them on a QPainter (an on-screen control, an off-screen QImage bitmap, a
// printer). The canvas keeps the GUI library's semantics: rectangles and
// ellipses exclude their right and bottom edge, text is placed by the top-left
// of its cell, font heights below 0 are character heights in pixels, and the
// font carries its own colour and orientation.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <span>
#include <string>

class QColor;
class QImage;
class QPainter;
class QRect;

namespace ordax {

// 24-bit RGB with red in the low byte (0x00BBGGRR).
using TColor = int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// The RGB value of a colour: the low 24 bits.
constexpr TColor ColorToRGB(TColor color) { return color & 0xFFFFFF; }

// A background on which white would vanish: its luma (0.299 R + 0.587 G +
// 0.114 B) is above one half.
constexpr bool IsLightBackgroundColor(TColor color)
{
    const int32_t r = color & 0xFF;
    const int32_t g = (color >> 8) & 0xFF;
    const int32_t b = (color >> 16) & 0xFF;
    return r * 299 + g * 587 + b * 114 > 128000;
}

// Scoped, because the drawing's own point styles already use names such as
// psDot in this namespace; the values keep the GUI library's order.
enum class TPenStyle : int32_t {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psInsideFrame, psPattern, psClear
};

enum class TBrushStyle : int32_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

enum class TFontStyle : int32_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// Set of TFontStyle: bit n stands for ordinal n.
using TFontStyles = uint32_t;
constexpr TFontStyles FontStyleBit(TFontStyle style)
{
    return TFontStyles(1) << static_cast<int32_t>(style);
}
constexpr bool HasFontStyle(TFontStyles styles, TFontStyle style)
{
    return (styles & FontStyleBit(style)) != 0;
}

// Width in pixels; 0 draws as 1.
struct TPen {
    TColor Color = clBlack;
    int32_t Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

// The font name "default" stands for the application's font. Height: below 0
// the character height in pixels (no internal leading), above 0 the cell
// height, 0 the font's default size. Orientation in tenths of a degree,
// counter-clockwise on the screen.
struct TFont {
    std::string Name = "default";
    int32_t Height = 0;
    TFontStyles Style = 0;
    TColor Color = clBlack;
    int32_t Orientation = 0;

    // Size in points at 96 pixels per inch; it and Height are two views of one
    // value.
    int32_t Size() const;
    void SetSize(int32_t points);

    bool operator==(const TFont&) const = default;
};

// Left and top inside, right and bottom outside.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
};

// A canvas over a QPainter that it does not own. Every primitive applies the
// canvas's own pen, brush and font to the painter first, so code that also
// paints on the painter directly never disturbs the canvas's state.
class TCanvas {
public:
    explicit TCanvas(QPainter& painter);

    QPainter& Painter() const { return *FPainter; }
    // True while the painter is active on a device.
    bool HandleAllocated() const;

    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }
    TFont& Font() { return FFont; }
    const TPen& Pen() const { return FPen; }
    const TBrush& Brush() const { return FBrush; }
    const TFont& Font() const { return FFont; }
    TPoint PenPos() const { return FPenPos; }

    void MoveTo(int32_t x, int32_t y);
    // A line from the pen position to (x, y), which becomes the pen position.
    void LineTo(int32_t x, int32_t y);
    void SetPixel(int32_t x, int32_t y, TColor color);
    // The part of the ellipse in the box (x1, y1)-(x2, y2) from the ray
    // through (x3, y3) counter-clockwise to the ray through (x4, y4); equal
    // rays give the whole ellipse.
    void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4);
    // Filled with the non-zero winding rule and outlined.
    void Polygon(std::span<const TPoint> points);
    void Polyline(std::span<const TPoint> points);
    // Filled with the brush, no outline.
    void FillRect(const TRect& rect);
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // One line of text with its cell's top-left corner at (x, y), turned about
    // that corner by the font's orientation; unless the brush is clear the
    // cell is first filled with the brush colour.
    void TextOut(int32_t x, int32_t y, const std::string& text);
    int32_t TextWidth(const std::string& text) const;
    int32_t TextHeight(const std::string& text) const;
    // The font's ascent in pixels; false when the canvas has no device.
    bool TextAscent(int32_t& ascent) const;
    // The graphic stretched into the rectangle; transparent pixels stay
    // unpainted.
    void StretchDraw(const TRect& rect, const QImage& graphic);
    // The source part of a bitmap's pixels stretched into the destination, its
    // transparency switched off.
    void CopyRect(const TRect& dest, const QImage& bitmap, const TRect& source);

    // The part of the canvas, in canvas coordinates, whose pixels can be read
    // back: the device's area when it is an image painted without rotation or
    // scaling, else empty.
    TRect ReadableArea() const;
    // The pixels of a part of ReadableArea as a 32-bit opaque image.
    QImage GrabPixels(const TRect& area) const;

private:
    void ApplyPen() const;
    void ApplyBrush() const;

    QPainter* FPainter;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
};

// The QColor of a colour, opaque.
QColor ToQColor(TColor color);
// The QRect covering the pixels of a rectangle.
QRect ToQRect(const TRect& rect);
// A bitmap's pixels with its transparency switched off: each pixel keeps its
// own colour and becomes opaque.
QImage OpaqueImage(const QImage& bitmap);

} // namespace ordax
