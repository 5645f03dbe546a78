// The glyphs of a swatch row's toggle cells: a light bulb for on and off, a
// sun or a snowflake for thawed and frozen, a padlock for unlocked and locked.
// Their colours are fixed; they do not follow the theme.

#include "ui/ribbon/znribbondraw.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// The point at radius q and angle a (clockwise on the screen) round a centre.
QPoint PolarPoint(int32_t cx, int32_t cy, double q, double a)
{
    return QPoint(cx + static_cast<int32_t>(std::trunc(q * std::cos(a))),
                  cy + static_cast<int32_t>(std::trunc(q * std::sin(a))));
}

} // namespace

void DrawToggleCell(QPainter& canvas, TZNRibbonToggleCell cell, const TRect& rect, bool on, bool frozen,
                    bool locked)
{
    switch (cell) {
    case tcOn:
        DrawBulbGlyph(canvas, rect, on);
        break;
    case tcFreeze:
        DrawFreezeGlyph(canvas, rect, !frozen);
        break;
    case tcLock:
        DrawLockGlyph(canvas, rect, locked);
        break;
    }
}

void DrawBulbGlyph(QPainter& canvas, const TRect& rect, bool lit)
{
    const int32_t L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    const int32_t W = rect.Width(), H = rect.Height();
    const TColor glass = lit ? RibbonRGB(255, 214, 40) : RibbonRGB(164, 190, 210);
    const TColor outline = lit ? RibbonRGB(184, 112, 8) : RibbonRGB(74, 102, 128);
    const TColor highlight = lit ? RibbonRGB(255, 248, 210) : RibbonRGB(214, 228, 238);
    const int32_t g = T + H * 64 / 100;
    SetRibbonPen(canvas, outline);
    SetRibbonBrush(canvas, glass);
    RibbonEllipse(canvas, {L + 1, T, R - 1, g});
    SetRibbonPen(canvas, highlight);
    SetRibbonBrush(canvas, highlight);
    RibbonEllipse(canvas, {L + 1 + W / 5, T + 2, L + 1 + W / 2, T + (g - T) / 2});
    const TRect base{L + W / 4, g - 2, R - W / 4, B};
    SetRibbonPen(canvas, RibbonRGB(92, 98, 108));
    SetRibbonBrush(canvas, RibbonRGB(176, 182, 190));
    RibbonRectangle(canvas, base);
    const int32_t q = (B - (g - 2)) / 3;
    RibbonLine(canvas, base.Left + 1, g - 2 + q, base.Right - 1, g - 2 + q);
    RibbonLine(canvas, base.Left + 1, g - 2 + 2 * q, base.Right - 1, g - 2 + 2 * q);
    SetRibbonBrush(canvas, RibbonRGB(92, 98, 108));
    RibbonRectangle(canvas, {base.Left + W / 8, B - 2, base.Right - W / 8, B});
}

void DrawFreezeGlyph(QPainter& canvas, const TRect& rect, bool thawed)
{
    if (!thawed) {
        DrawSnowflakeGlyph(canvas, rect);
        return;
    }
    const int32_t cx = (rect.Left + rect.Right) / 2;
    const int32_t cy = (rect.Top + rect.Bottom) / 2;
    const int32_t rs = std::max(std::min(rect.Width() / 2, rect.Height() / 2), 5);
    const int32_t rb = rs * 5 / 10;
    const int32_t rc = std::max(rs * 4 / 10, 2);
    SetRibbonPen(canvas, RibbonRGB(214, 138, 12));
    SetRibbonBrush(canvas, RibbonRGB(255, 196, 32));
    for (int32_t k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        canvas.drawPolygon(QPolygon({PolarPoint(cx, cy, rs, a), PolarPoint(cx, cy, rb, a - 0.32),
                                        PolarPoint(cx, cy, rb, a + 0.32)}));
    }
    SetRibbonBrush(canvas, RibbonRGB(255, 220, 64));
    RibbonEllipse(canvas, {cx - rc, cy - rc, cx + rc + 1, cy + rc + 1});
}

void DrawSnowflakeGlyph(QPainter& canvas, const TRect& rect)
{
    const int32_t cx = (rect.Left + rect.Right) / 2;
    const int32_t cy = (rect.Top + rect.Bottom) / 2;
    const int32_t v = std::max(rect.Width() / 2 - 1, 4);
    const int32_t n = v * 3 / 5;
    SetRibbonPen(canvas, RibbonRGB(70, 168, 224));
    ClearRibbonBrush(canvas);
    for (int32_t k = 0; k < 6; ++k) {
        const double a = k * std::numbers::pi / 3;
        const QPoint tip = PolarPoint(cx, cy, v, a);
        RibbonLine(canvas, cx, cy, tip.x(), tip.y());
        const QPoint root = PolarPoint(cx, cy, n, a);
        for (const double side : {0.7, -0.7}) {
            const QPoint barb = PolarPoint(cx, cy, n + 2, a + side);
            RibbonLine(canvas, root.x(), root.y(), barb.x(), barb.y());
        }
    }
}

void DrawLockGlyph(QPainter& canvas, const TRect& rect, bool locked)
{
    const int32_t L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    const int32_t W = rect.Width(), H = rect.Height();
    if (W < 6 || H < 6)
        return;
    const TColor gold = RibbonRGB(232, 176, 40);
    const TColor dark = RibbonRGB(122, 78, 10);
    const int32_t th = std::max(W / 8, 2);
    const int32_t bl = locked ? L + W / 6 : L + 1;
    const int32_t bt = T + H * 48 / 100;
    int32_t br = locked ? R - W / 6 : R - 2 * th - 2;
    const int32_t bb = B - 1;
    br = std::max(br, bl + 2 * th);
    SetRibbonPen(canvas, dark);
    SetRibbonBrush(canvas, gold);
    const int32_t y0 = T + 1;
    int32_t sl = 0, sr = 0, yl = 0, yr = 0;
    if (locked) {
        sl = bl + th;
        sr = std::max(br - th, sl + 2 * th);
        yl = yr = bt + th;
    } else {
        sl = bl + (br - bl) / 4;
        sr = R - 1;
        if (sl + th >= sr - th)
            sr = sl + 2 * th + 1;
        yl = bt + th;
        yr = std::max(bt + (bb - bt) / 2, bt + th);
    }
    canvas.drawPolygon(QPolygon({QPoint(sl, yl), QPoint(sl, y0 + th), QPoint(sl + th, y0), QPoint(sr - th, y0),
                                    QPoint(sr, y0 + th), QPoint(sr, yr), QPoint(sr - th, yr),
                                    QPoint(sr - th, y0 + th), QPoint(sl + th, y0 + th), QPoint(sl + th, yl)}));
    RibbonRoundRect(canvas, {bl, bt, br, bb}, 3, 3);
    const int32_t k = std::max((br - bl) / 8, 1);
    const int32_t kx = (bl + br) / 2;
    const int32_t ky = bt + (bb - bt) / 3;
    SetRibbonBrush(canvas, dark);
    RibbonEllipse(canvas, {kx - k, ky, kx + k + 1, ky + 2 * k + 1});
    if (bb - (ky + k) >= 3)
        RibbonRectangle(canvas, {kx - 1, ky + k, kx + 1, bb - 2});
}

} // namespace ordax
