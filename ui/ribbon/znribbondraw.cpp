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

namespace ordax {

namespace {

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
    canvas.drawPolygon(QPolygon({QPoint(cx - hw, cy - hh), QPoint(cx + hw, cy - hh), QPoint(cx, cy + hh + 1)}));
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
    SetRibbonPen(canvas, nearWhite ? RibbonRGB(120, 128, 138) : border);
    SetRibbonBrush(canvas, fill);
    RibbonRectangle(canvas, rect);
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

std::string WithoutAccelerators(const std::string& text)
{
    return WithoutMnemonics(QString::fromStdString(text)).toStdString();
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

namespace ordax {

int32_t FitLeftInWorkArea(const TRect& area, int32_t x, int32_t width)
{
    if (x + width > area.Right)
        x = area.Right - width;
    return std::max(x, area.Left);
}

} // namespace ordax
