// Painting of the property grid: every pixel of the client area once, in the
// order lines, header, scroll bar, frame, so that the header covers a line
// scrolled partly under it.

#include "ui/zninspector/zninspector.h"

#include "ui/zntheme.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace ordax {

namespace {

enum TGlyph : int32_t { glDown, glRight, glLeft };

// A 1-pixel line from p to q without its end point, as the window system's
// line primitive draws it.
void DrawLineTo(QPainter& painter, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = -std::abs(y1 - y0);
    const int32_t sx = x0 < x1 ? 1 : -1;
    const int32_t sy = y0 < y1 ? 1 : -1;
    int32_t error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        painter.drawPoint(x0, y0);
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Chevrons and arrows in a cell: two strokes meeting at the point.
void DrawGlyph(QPainter& painter, TGlyph glyph, const QRect& cell, TColor color)
{
    const int32_t left = cell.left();
    const int32_t top = cell.top();
    const int32_t right = left + cell.width();
    const int32_t bottom = top + cell.height();
    const int32_t cx = (left + right) / 2;
    const int32_t cy = (top + bottom) / 2;
    const int32_t g = std::max(2, (bottom - top) / 5);
    const int32_t h = g / 2;
    painter.setPen(ToQColor(color));
    switch (glyph) {
    case glDown:
        DrawLineTo(painter, cx - g, cy - h, cx, cy + h);
        DrawLineTo(painter, cx, cy + h, cx + g, cy - h);
        break;
    case glRight:
        DrawLineTo(painter, cx - h, cy - g, cx + h, cy);
        DrawLineTo(painter, cx + h, cy, cx - h, cy + g);
        break;
    case glLeft:
        DrawLineTo(painter, cx + h, cy - g, cx - h, cy);
        DrawLineTo(painter, cx - h, cy, cx + h, cy + g);
        break;
    }
}

// (l, t, r, b) with the right and bottom edges excluded.
QRect Box(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return QRect(l, t, r - l, b - t);
}

void Fill(QPainter& painter, const QRect& rect, TColor color)
{
    painter.fillRect(rect, ToQColor(color));
}

void DrawFrame(QPainter& painter, const QRect& rect, TColor color)
{
    if (rect.width() < 1 || rect.height() < 1)
        return;
    painter.setPen(ToQColor(color));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void DrawSwatch(QPainter& painter, const QRect& rect, TColor color, TColor border)
{
    Fill(painter, rect, color);
    DrawFrame(painter, rect, border);
}

// Text placed by the top-left corner of its cell.
void DrawText(QPainter& painter, int32_t x, int32_t y, const std::string& text, TColor color)
{
    painter.setPen(ToQColor(color));
    painter.drawText(QRect(x, y, 0x7FFF, 0x7FFF), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(text));
}

} // namespace

void TZNInspector::paintEvent(QPaintEvent* /*event*/)
{
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    if (theme == nullptr)
        return;
    const TZNThemeColors colors = theme->Colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    BuildLayout();
    Fill(painter, rect(), colors.Background);
    PaintLines(painter, colors);
    if (FShowHeader)
        PaintHeader(painter, colors);
    if (FScrollBarWidth >= 1)
        PaintScrollBar(painter, colors);
    DrawFrame(painter, rect(), colors.Border);
}

void TZNInspector::PaintLines(QPainter& painter, const TZNThemeColors& colors)
{
    const int32_t right = ListRight();
    QFont bold = font();
    bold.setBold(true);
    for (size_t i = 0; i < FLines.size(); ++i) {
        const int32_t t = LineTop(static_cast<int32_t>(i));
        const int32_t b = t + FRowHeight;
        if (b <= FHeaderHeight)
            continue;
        if (t >= height())
            break;
        const TZNInspectorLine& line = FLines[i];
        if (line.Kind == 0) {
            Fill(painter, Box(0, t, right, b), colors.HotTabBackground);
            DrawGlyph(painter, IsCollapsed(line.Text) ? glRight : glDown, Box(Scale(4), t, Scale(20), b),
                      colors.GroupCaptionText);
            painter.setFont(bold);
            DrawText(painter, Scale(22), t + Scale(4), line.Text, colors.Text);
            painter.setFont(font());
            continue;
        }
        const TZNInspectorRow& row = *FRows[line.Row];
        if (line.Row == FSelectedRow)
            Fill(painter, Box(0, t, right, b), colors.SelectedBackground);
        else if (static_cast<int32_t>(i) == FHoverLine)
            Fill(painter, Box(0, t, right, b), colors.HotBackground);
        painter.setPen(ToQColor(colors.Separator));
        DrawLineTo(painter, 0, b - 1, right, b - 1);
        DrawLineTo(painter, FNameColumnWidth, t, FNameColumnWidth, b);
        const int32_t indent = NameIndent(row);
        if (HasChildren(line.Row))
            DrawGlyph(painter, row.Expanded() ? glDown : glRight, Box(indent - Scale(16), t, indent - Scale(2), b),
                      colors.GroupCaptionText);
        painter.setClipRect(Box(0, t, FNameColumnWidth - Scale(2), b));
        DrawText(painter, indent, t + Scale(4), row.Caption(), colors.GroupCaptionText);
        painter.setClipping(false);
        if (&row == FEditRow && FEdit != nullptr && FEdit->isVisible()) {
            if (row.Kind() == pkButton)
                PaintButton(painter, colors, t, b, false);
            continue;
        }
        painter.setClipRect(Box(FNameColumnWidth + 1, t, right, b));
        PaintRowValue(painter, colors, row, t, b);
        painter.setClipping(false);
    }
}

void TZNInspector::PaintRowValue(QPainter& painter, const TZNThemeColors& colors, const TZNInspectorRow& row,
                                 int32_t t, int32_t b)
{
    const int32_t right = ListRight();
    const int32_t x0 = FNameColumnWidth + Scale(8);
    const TColor textColor = row.Kind() == pkReadOnly ? colors.DisabledText : colors.Text;
    const QRect square = Box(x0, t + Scale(5), x0 + Scale(14), b - Scale(5));
    switch (row.Kind()) {
    case pkCheck:
        DrawSwatch(painter, square, colors.Background, colors.Border);
        if (row.Checked()) {
            const int32_t l = square.left();
            const int32_t sb = square.top() + square.height();
            const int32_t r = square.left() + square.width();
            painter.setPen(ToQColor(colors.Text));
            DrawLineTo(painter, l + 2, (square.top() + sb) / 2, l + 5, sb - 3);
            DrawLineTo(painter, l + 5, sb - 3, r - 2, square.top() + 2);
        }
        return;
    case pkColor:
        DrawSwatch(painter, square, row.ColorValue(), colors.Border);
        DrawText(painter, square.left() + square.width() + Scale(6), t + Scale(4), ZNColorName(row.ColorValue()),
                 textColor);
        return;
    case pkNav:
        DrawGlyph(painter, glLeft, Box(FNameColumnWidth + Scale(2), t, FNameColumnWidth + Scale(20), b),
                  colors.GroupCaptionText);
        DrawGlyph(painter, glRight, Box(right - Scale(20), t, right - Scale(2), b), colors.GroupCaptionText);
        DrawText(painter, FNameColumnWidth + Scale(24), t + Scale(4), row.Text(), textColor);
        return;
    default:
        break;
    }
    int32_t textX = x0;
    if (row.Kind() == pkList && row.ShowSwatches() && row.ItemColor(row.ItemIndex()) != ZNNoColor) {
        DrawSwatch(painter, square, row.ItemColor(row.ItemIndex()), colors.Border);
        textX = square.left() + square.width() + Scale(6);
    }
    DrawText(painter, textX, t + Scale(4), row.Text(), textColor);
    if (row.Kind() == pkList)
        DrawGlyph(painter, glDown, Box(right - Scale(18), t, right - Scale(4), b), colors.GroupCaptionText);
    else if (row.Kind() == pkButton)
        PaintButton(painter, colors, t, b, true);
}

// The "..." button at the right of a button row; while the editor covers the
// value only its frame is drawn.
void TZNInspector::PaintButton(QPainter& painter, const TZNThemeColors& colors, int32_t t, int32_t b, bool fill)
{
    const int32_t right = ListRight();
    const QRect button = Box(right - Scale(22), t + Scale(3), right - Scale(3), b - Scale(3));
    if (fill)
        Fill(painter, button, colors.HotTabBackground);
    DrawFrame(painter, button, colors.Border);
    if (fill)
        DrawText(painter, button.left() + Scale(4), t + Scale(3), "...", colors.Text);
}

void TZNInspector::PaintHeader(QPainter& painter, const TZNThemeColors& colors)
{
    Fill(painter, Box(0, 0, width(), FHeaderHeight), colors.HeaderBackground);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    DrawText(painter, Scale(12), Scale(6), "Properties", colors.ActiveTabText);
    painter.setFont(font());
    const QRect selector = Box(Scale(12), Scale(28), width() - Scale(12), Scale(50));
    if (selector.left() + Scale(8) >= selector.left() + selector.width())
        return;
    painter.setPen(ToQColor(colors.Border));
    painter.setBrush(ToQColor(colors.Background));
    const qreal radius = Scale(4) / 2.0;
    painter.drawRoundedRect(selector.adjusted(0, 0, -1, -1), radius, radius);
    painter.setBrush(Qt::NoBrush);
    DrawText(painter, Scale(20), Scale(32), FObjectCaption, colors.Text);
    if (!FObjectItems.empty()) {
        const int32_t r = selector.left() + selector.width();
        DrawGlyph(painter, glDown, Box(r - Scale(18), selector.top(), r - Scale(4), selector.top() + selector.height()),
                  colors.GroupCaptionText);
    }
}

void TZNInspector::PaintScrollBar(QPainter& painter, const TZNThemeColors& colors)
{
    const int32_t w = width();
    Fill(painter, Box(w - FScrollBarWidth, FHeaderHeight, w, height()), colors.HeaderBackground);
    int32_t thumbTop = 0;
    int32_t thumbHeight = 0;
    ScrollBarThumb(thumbTop, thumbHeight);
    Fill(painter, Box(w - FScrollBarWidth + 1, thumbTop, w - 1, thumbTop + thumbHeight), colors.GroupCaptionText);
}

} // namespace ordax
