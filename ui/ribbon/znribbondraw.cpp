#include "ui/ribbon/znribbondraw.h"

#include "ui/ribbon/znribbonimages.h"
#include "ui/zntheme.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace ordax {

namespace {

constexpr TColor RGB(int32_t r, int32_t g, int32_t b)
{
    return r | (g << 8) | (b << 16);
}

// The point at radius q and angle a (clockwise on the screen) round a centre.
QPoint PolarPoint(int32_t cx, int32_t cy, double q, double a)
{
    return QPoint(cx + static_cast<int32_t>(std::trunc(q * std::cos(a))),
                  cy + static_cast<int32_t>(std::trunc(q * std::sin(a))));
}

void RibbonPolygon(QPainter& canvas, const QPolygon& points)
{
    canvas.drawPolygon(points);
}

// Removes the mnemonic marks: "&x" shows "x", "&&" shows "&".
QString WithoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        shown += text[i];
    }
    return shown;
}

} // namespace

// ---- primitives

void RibbonRectangle(QPainter& canvas, const TRect& rect)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    canvas.drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
}

void RibbonEllipse(QPainter& canvas, const TRect& rect)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    canvas.drawEllipse(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
}

void RibbonRoundRect(QPainter& canvas, const TRect& rect, int32_t ellipseWidth, int32_t ellipseHeight)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    canvas.drawRoundedRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1),
                           ellipseWidth / 2.0, ellipseHeight / 2.0);
}

void RibbonLine(QPainter& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int32_t steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    if (steps == 0)
        return;
    // The end point itself is not drawn: stop one step before it.
    const double t = static_cast<double>(steps - 1) / steps;
    canvas.drawLine(x1, y1, x1 + static_cast<int32_t>(std::lround((x2 - x1) * t)),
                    y1 + static_cast<int32_t>(std::lround((y2 - y1) * t)));
}

void RibbonFillRect(QPainter& canvas, const TRect& rect, TColor color)
{
    if (rect.Right > rect.Left && rect.Bottom > rect.Top)
        canvas.fillRect(ToQRect(rect), ToQColor(color));
}

void SetRibbonPen(QPainter& canvas, TColor color, int32_t width)
{
    canvas.setPen(QPen(ToQColor(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void SetRibbonBrush(QPainter& canvas, TColor color)
{
    canvas.setBrush(ToQColor(color));
}

void ClearRibbonBrush(QPainter& canvas)
{
    canvas.setBrush(Qt::NoBrush);
}

// ---- text and images

void DrawItemText(QPainter& canvas, const TRect& rect, const std::string& text, TAlignment alignment,
                  TColor color, bool wordWrap)
{
    if (rect.Right <= rect.Left)
        return;
    canvas.setPen(ToQColor(color));
    int flags = Qt::AlignVCenter | Qt::TextShowMnemonic;
    flags |= alignment == taCenter ? Qt::AlignHCenter : alignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    const QRect box = ToQRect(rect);
    QString shown = QString::fromStdString(text);
    if (wordWrap) {
        flags |= Qt::TextWordWrap;
    } else {
        flags |= Qt::TextSingleLine;
        const QFontMetrics metrics(canvas.font());
        const QString plain = WithoutMnemonics(shown);
        if (metrics.horizontalAdvance(plain) > box.width()) {
            shown = metrics.elidedText(plain, Qt::ElideRight, box.width());
            shown.replace(u"&"_qs, u"&&"_qs);
        }
    }
    canvas.save();
    canvas.setClipRect(box, Qt::IntersectClip);
    canvas.drawText(box, flags, shown);
    canvas.restore();
}

void DrawImageListImage(QPainter& canvas, const TZNImageList* images, int32_t index, const TRect& rect,
                        bool enabled)
{
    if (!images || index < 0 || index >= images->Count() || rect.Right <= rect.Left)
        return;
    const bool ownSize = rect.Width() == images->Width() && rect.Height() == images->Height();
    const QSize size = ownSize ? QSize(images->Width(), images->Height()) : QSize(rect.Width(), rect.Width());
    const QPixmap pixmap = (*images)[index].pixmap(size, enabled ? QIcon::Normal : QIcon::Disabled);
    canvas.drawPixmap(QRect(QPoint(rect.Left, rect.Top), size), pixmap);
}

// ---- built-in glyphs

void DrawRibbonGlyph(QPainter& canvas, const TRect& rect, TZNRibbonGlyph glyph, TColor color)
{
    if (glyph <= rgNone || glyph > rgTheme)
        return;
    const int32_t s = std::min(rect.Width(), rect.Height());
    if (s < 8)
        return;
    const int32_t x0 = rect.Left + (rect.Width() - s) / 2;
    const int32_t y0 = rect.Top + (rect.Height() - s) / 2;
    const int32_t l = x0 + 2, t = y0 + 2, r = x0 + s - 2, b = y0 + s - 2;
    const int32_t w = r - l;
    SetRibbonPen(canvas, color);
    ClearRibbonBrush(canvas);
    switch (glyph) {
    case rgFile:
    case rgSave:
        RibbonRectangle(canvas, {l, t + w / 5, r, b});
        RibbonRectangle(canvas, {l + w / 5, t, r - w / 5, t + w / 3});
        break;
    case rgOpen:
        RibbonRectangle(canvas, {l, t + w / 3, r, b});
        RibbonLine(canvas, l, t + w / 3, l + w / 3, t);
        RibbonLine(canvas, l + w / 3, t, l + w / 2, t);
        RibbonLine(canvas, l + w / 2, t, l + w / 2 + 2, t + w / 5);
        break;
    case rgPrint:
        RibbonRectangle(canvas, {l, t + w / 4, r, b - w / 5});
        RibbonRectangle(canvas, {l + w / 5, t, r - w / 5, t + w / 3});
        RibbonLine(canvas, l + w / 5, b - w / 5, r - w / 5, b - w / 5);
        break;
    case rgCut:
        RibbonLine(canvas, l, t, r, b);
        RibbonLine(canvas, r, t, l, b);
        break;
    case rgCopy:
        RibbonRectangle(canvas, {l + w / 4, t, r, b - w / 4});
        RibbonRectangle(canvas, {l, t + w / 4, r - w / 4, b});
        break;
    case rgPaste:
        RibbonRectangle(canvas, {l, t + w / 5, r, b});
        RibbonRectangle(canvas, {l + w / 4, t, r - w / 4, t + w / 3});
        break;
    case rgUndo:
        RibbonLine(canvas, r, t + w / 4, l + w / 3, t + w / 4);
        RibbonLine(canvas, l + w / 3, t + w / 4, l + w / 3, b - w / 4);
        RibbonLine(canvas, l + 1, t + w / 2, l + w / 3, t + 1);
        RibbonLine(canvas, l + 1, t + w / 2, l + w / 3, t + w / 2 + 3);
        break;
    case rgBold: {
        const QFont previous = canvas.font();
        QFont bold = previous;
        bold.setBold(true);
        bold.setPointSize(std::max(s / 2, 8));
        canvas.setFont(bold);
        DrawItemText(canvas, {l, t, r, b}, "B", taCenter, color, false);
        canvas.setFont(previous);
        break;
    }
    case rgTheme:
        RibbonEllipse(canvas, {l, t, r, b});
        break;
    default:
        break;
    }
}

void DrawDropArrow(QPainter& canvas, const TRect& rect, TColor color)
{
    const int32_t cx = (rect.Left + rect.Right) / 2;
    const int32_t cy = (rect.Top + rect.Bottom) / 2;
    int32_t hw = rect.Height() <= 16 ? 3 : 4;
    const int32_t hh = 2;
    if (rect.Width() - 2 < 2 * hw)
        hw = (rect.Width() - 2) / 2;
    hw = std::max(hw, 2);
    SetRibbonPen(canvas, color);
    SetRibbonBrush(canvas, color);
    RibbonPolygon(canvas, QPolygon({QPoint(cx - hw, cy - hh), QPoint(cx + hw, cy - hh), QPoint(cx, cy + hh + 1)}));
    ClearRibbonBrush(canvas);
}

void DrawLauncherGlyph(QPainter& canvas, const TRect& rect, TColor color)
{
    const int32_t L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    SetRibbonPen(canvas, color);
    ClearRibbonBrush(canvas);
    RibbonLine(canvas, L, B - 4, L, B - 1);
    RibbonLine(canvas, L, B - 1, L + 3, B - 1);
    RibbonLine(canvas, L + 2, B - 3, R - 1, T);
    RibbonLine(canvas, R - 4, T, R - 1, T);
    RibbonLine(canvas, R - 1, T, R - 1, T + 3);
}

void DrawPinGlyph(QPainter& canvas, const TRect& rect, TColor color, bool filled)
{
    const int32_t cx = (rect.Left + rect.Right) / 2;
    const int32_t cy = (rect.Top + rect.Bottom) / 2;
    SetRibbonPen(canvas, color);
    if (filled)
        SetRibbonBrush(canvas, color);
    else
        ClearRibbonBrush(canvas);
    RibbonEllipse(canvas, {rect.Left + 1, rect.Top + 1, std::min(cx + 2, rect.Right), std::min(cy + 1, rect.Bottom)});
    RibbonLine(canvas, cx, cy, rect.Right - 1, rect.Bottom - 1);
    RibbonLine(canvas, cx + 1, cy, rect.Right - 1, rect.Bottom - 2);
}

void DrawSwatch(QPainter& canvas, const TRect& rect, TColor fill, TColor border)
{
    const TColor rgb = ColorToRGB(fill);
    const bool nearWhite = (rgb & 0xFF) > 230 && ((rgb >> 8) & 0xFF) > 230 && ((rgb >> 16) & 0xFF) > 230;
    SetRibbonPen(canvas, nearWhite ? RGB(120, 128, 138) : border);
    SetRibbonBrush(canvas, fill);
    RibbonRectangle(canvas, rect);
}

// ---- toggle cells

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
    const TColor glass = lit ? RGB(255, 214, 40) : RGB(164, 190, 210);
    const TColor outline = lit ? RGB(184, 112, 8) : RGB(74, 102, 128);
    const TColor highlight = lit ? RGB(255, 248, 210) : RGB(214, 228, 238);
    const int32_t g = T + H * 64 / 100;
    SetRibbonPen(canvas, outline);
    SetRibbonBrush(canvas, glass);
    RibbonEllipse(canvas, {L + 1, T, R - 1, g});
    SetRibbonPen(canvas, highlight);
    SetRibbonBrush(canvas, highlight);
    RibbonEllipse(canvas, {L + 1 + W / 5, T + 2, L + 1 + W / 2, T + (g - T) / 2});
    const TRect base{L + W / 4, g - 2, R - W / 4, B};
    SetRibbonPen(canvas, RGB(92, 98, 108));
    SetRibbonBrush(canvas, RGB(176, 182, 190));
    RibbonRectangle(canvas, base);
    const int32_t q = (B - (g - 2)) / 3;
    RibbonLine(canvas, base.Left + 1, g - 2 + q, base.Right - 1, g - 2 + q);
    RibbonLine(canvas, base.Left + 1, g - 2 + 2 * q, base.Right - 1, g - 2 + 2 * q);
    SetRibbonBrush(canvas, RGB(92, 98, 108));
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
    SetRibbonPen(canvas, RGB(214, 138, 12));
    SetRibbonBrush(canvas, RGB(255, 196, 32));
    for (int32_t k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        RibbonPolygon(canvas, QPolygon({PolarPoint(cx, cy, rs, a), PolarPoint(cx, cy, rb, a - 0.32),
                                        PolarPoint(cx, cy, rb, a + 0.32)}));
    }
    SetRibbonBrush(canvas, RGB(255, 220, 64));
    RibbonEllipse(canvas, {cx - rc, cy - rc, cx + rc + 1, cy + rc + 1});
}

void DrawSnowflakeGlyph(QPainter& canvas, const TRect& rect)
{
    const int32_t cx = (rect.Left + rect.Right) / 2;
    const int32_t cy = (rect.Top + rect.Bottom) / 2;
    const int32_t v = std::max(rect.Width() / 2 - 1, 4);
    const int32_t n = v * 3 / 5;
    SetRibbonPen(canvas, RGB(70, 168, 224));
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
    const TColor gold = RGB(232, 176, 40);
    const TColor dark = RGB(122, 78, 10);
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
    RibbonPolygon(canvas, QPolygon({QPoint(sl, yl), QPoint(sl, y0 + th), QPoint(sl + th, y0), QPoint(sr - th, y0),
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

// ---- the button painter

void DrawItemButton(QPainter& canvas, const TZNTheme& theme, const TRect& rect, const std::string& caption,
                    bool horizontal, TZNRibbonGlyph glyph, TZNRibbonItemKind kind, int32_t state,
                    const TZNImageList* images, int32_t imageIndex, int32_t imageSize, int32_t radius)
{
    const TZNThemeColors& c = theme.Colors;
    const bool disabled = state & bfDisabled;
    const bool pressed = state & bfPressed;
    const bool checked = state & bfChecked;
    const bool hot = state & bfHot;
    if (!disabled && (pressed || checked || hot)) {
        const TColor fill = pressed || (checked && hot) ? c.PressedBackground
                            : checked                   ? c.SelectedBackground
                                                        : c.HotBackground;
        const TColor frame = pressed || checked ? c.SelectedBorder : c.HotBackground;
        SetRibbonBrush(canvas, fill);
        SetRibbonPen(canvas, frame);
        const TRect inner{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
        if (radius > 0)
            RibbonRoundRect(canvas, inner, 2 * radius, 2 * radius);
        else
            RibbonRectangle(canvas, inner);
    }
    const bool quickAccessAtRest = (state & bfQuickAccess) && !(state & (bfHot | bfPressed | bfChecked));
    const TColor f = disabled ? c.DisabledText : quickAccessAtRest ? c.QuickAccessText : c.Text;
    const bool hasImage = images && imageIndex >= 0 && imageIndex < images->Count();
    const TItemButtonBoxes boxes = ItemButtonBoxes(rect, horizontal, kind, hasImage || glyph != rgNone, imageSize);
    const bool hasArrow = boxes.Arrow.Right > boxes.Arrow.Left;
    if (horizontal && hasArrow)
        DrawDropArrow(canvas, boxes.Arrow, f);
    if (hasImage)
        DrawImageListImage(canvas, images, imageIndex, boxes.Image, !disabled);
    else
        DrawRibbonGlyph(canvas, boxes.Image, glyph, f);
    DrawItemText(canvas, boxes.Text, caption, horizontal ? taLeftJustify : taCenter, f, !horizontal);
    if (!horizontal && hasArrow)
        DrawDropArrow(canvas, boxes.Arrow, f);
}

TItemButtonBoxes ItemButtonBoxes(const TRect& rect, bool horizontal, TZNRibbonItemKind kind, bool hasPicture,
                                 int32_t imageSize)
{
    const int32_t s = imageSize < 1 ? 16 : imageSize;
    constexpr int32_t pad = 4; // not scaled
    const bool hasArrow = kind == ikDropDown || kind == ikSplit;
    const int32_t L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    TItemButtonBoxes boxes;
    if (horizontal) {
        const int32_t top = T + (rect.Height() - s) / 2;
        boxes.Image = {L + pad, top, L + pad + s, top + s};
        boxes.Text = {hasPicture ? boxes.Image.Right + pad : L + pad, T, hasArrow ? R - 14 : R - pad, B};
        if (hasArrow)
            boxes.Arrow = {R - 14, T, R - 2, B};
        return boxes;
    }
    boxes.Text = {L + 2, B - s, R - 2, B - 1};
    if (hasArrow) {
        boxes.Arrow = {L, B - s / 3 - 2, R, B};
        boxes.Text.Bottom = boxes.Arrow.Top;
    }
    const int32_t top = std::max(T + (boxes.Text.Top - T - s) / 2, T + 4);
    const int32_t left = L + (rect.Width() - s) / 2;
    boxes.Image = {left, top, left + s, top + s};
    return boxes;
}

// ---- geometry and strings

TRect CellSquare(const TRect& rowRect, int32_t left, int32_t size)
{
    int32_t e = std::max(size, 8);
    if (rowRect.Height() - 2 < e)
        e = rowRect.Height() - 2;
    e = std::max(e, 4);
    const int32_t top = rowRect.Top + (rowRect.Height() - e) / 2;
    return TRect{left, top, left + e, top + e};
}

std::string ItemTitle(const TZNRibbonItem* item)
{
    if (!item)
        return {};
    return item->Caption().empty() ? item->Hint() : item->Caption();
}

TRect WorkAreaAt(QPoint point)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return TRect{0, 0, 1200, 800};
    const QScreen* nearest = QGuiApplication::screenAt(point);
    if (!nearest) {
        int64_t best = std::numeric_limits<int64_t>::max();
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect g = screen->geometry();
            const int64_t dx = std::max({g.left() - point.x(), 0, point.x() - g.right()});
            const int64_t dy = std::max({g.top() - point.y(), 0, point.y() - g.bottom()});
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                nearest = screen;
            }
        }
    }
    if (!nearest)
        nearest = QGuiApplication::primaryScreen();
    if (!nearest)
        return TRect{0, 0, 1200, 800};
    const QRect area = nearest->availableGeometry();
    return TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

} // namespace ordax
