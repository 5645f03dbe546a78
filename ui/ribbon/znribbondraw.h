#pragma once

// The drawing routines every ribbon window shares, so that an item looks the
// same in the ribbon, its popups, its menus and its drop-downs. Shapes follow
// the GUI library's pixel rules: rectangles and ellipses leave out their right
// and bottom edge, and a line leaves out its end point. The routines change
// only the painter's pen, brush and font; callers set what they need first.

#include "core/render/UGraphics.h"
#include "ui/ribbon/znribbonmodel.h"

#include <QPoint>

#include <cstdint>
#include <string>

class QPainter;

namespace ordax {

class TZNImageList;
class TZNTheme;

// A fixed colour from its red, green and blue components.
constexpr TColor RibbonRGB(int32_t r, int32_t g, int32_t b)
{
    return r | (g << 8) | (b << 16);
}

// Button state flags, ORed.
enum : int32_t {
    bfHot = 1,
    bfPressed = 2,
    bfChecked = 4,
    bfDisabled = 8,
    bfQuickAccess = 16,
};

enum TAlignment : int32_t { taLeftJustify, taRightJustify, taCenter };

// The primitives, with the GUI library's pixel rules.
void RibbonRectangle(QPainter& canvas, const TRect& rect);
void RibbonEllipse(QPainter& canvas, const TRect& rect);
void RibbonRoundRect(QPainter& canvas, const TRect& rect, int32_t ellipseWidth, int32_t ellipseHeight);
void RibbonLine(QPainter& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RibbonFillRect(QPainter& canvas, const TRect& rect, TColor color);
void SetRibbonPen(QPainter& canvas, TColor color, int32_t width = 1);
void SetRibbonBrush(QPainter& canvas, TColor color);
void ClearRibbonBrush(QPainter& canvas);

void DrawItemButton(QPainter& canvas, const TZNTheme& theme, const TRect& rect, const std::string& caption,
                    bool horizontal, TZNRibbonGlyph glyph, TZNRibbonItemKind kind, int32_t state,
                    const TZNImageList* images, int32_t imageIndex, int32_t imageSize, int32_t radius);
// Where the button painter puts an item's picture, caption and drop arrow (an
// empty arrow box for kinds without one). `horizontal` is the small layout.
struct TItemButtonBoxes {
    TRect Image;
    TRect Text;
    TRect Arrow;
};
TItemButtonBoxes ItemButtonBoxes(const TRect& rect, bool horizontal, TZNRibbonItemKind kind, bool hasPicture,
                                 int32_t imageSize);
void DrawItemText(QPainter& canvas, const TRect& rect, const std::string& text, TAlignment alignment,
                  TColor color, bool wordWrap);
void DrawImageListImage(QPainter& canvas, const TZNImageList* images, int32_t index, const TRect& rect,
                        bool enabled);
void DrawRibbonGlyph(QPainter& canvas, const TRect& rect, TZNRibbonGlyph glyph, TColor color);
void DrawToggleCell(QPainter& canvas, TZNRibbonToggleCell cell, const TRect& rect, bool on, bool frozen,
                    bool locked);
void DrawBulbGlyph(QPainter& canvas, const TRect& rect, bool lit);
void DrawFreezeGlyph(QPainter& canvas, const TRect& rect, bool thawed);
void DrawSnowflakeGlyph(QPainter& canvas, const TRect& rect);
void DrawLockGlyph(QPainter& canvas, const TRect& rect, bool locked);
void DrawDropArrow(QPainter& canvas, const TRect& rect, TColor color);
void DrawLauncherGlyph(QPainter& canvas, const TRect& rect, TColor color);
void DrawPinGlyph(QPainter& canvas, const TRect& rect, TColor color, bool filled);
void DrawSwatch(QPainter& canvas, const TRect& rect, TColor fill, TColor border);

// A square of a row's cell: `size` raised to 8, lowered to the row's height
// less 2, at least 4, centred vertically, its left edge at `left`.
TRect CellSquare(const TRect& rowRect, int32_t left, int32_t size);
// A caption as shown: a single "&" marks the next character and is dropped,
// "&&" shows one "&".
std::string WithoutAccelerators(const std::string& text);
// The caption, else the hint, as they are; "" for no item.
std::string ItemTitle(const TZNRibbonItem* item);
// Left and top edges inside, right and bottom outside.
inline bool PtInRect(const TRect& rect, QPoint point)
{
    return point.x() >= rect.Left && point.x() < rect.Right && point.y() >= rect.Top && point.y() < rect.Bottom;
}
// The work area of the monitor nearest to the point.
TRect WorkAreaAt(QPoint point);
// A popup's left edge at `x`, moved left so that `width` ends inside the work
// area, and then never left of it.
int32_t FitLeftInWorkArea(const TRect& area, int32_t x, int32_t width);

} // namespace ordax
