#include "ui/znstatusbar.h"

#include "core/render/UGraphics.h"
#include "ui/zntheme.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace ordax {

void TZNStatusPanel::Changed()
{
    if (FOwner != nullptr)
        FOwner->update();
}

void TZNStatusPanel::SetText(const std::string& text)
{
    if (text == FText)
        return;
    FText = text;
    Changed();
}

void TZNStatusPanel::SetWidth(int32_t width)
{
    width = std::max(width, 0);
    if (width == FWidth)
        return;
    FWidth = width;
    Changed();
}

void TZNStatusPanel::SetStyle(TStatusPanelStyle style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    Changed();
}

void TZNStatusPanel::SetAlignment(Qt::Alignment alignment)
{
    if (alignment == FAlignment)
        return;
    FAlignment = alignment;
    Changed();
}

void TZNStatusPanel::Assign(const TZNStatusPanel& source)
{
    FText = source.FText;
    FWidth = source.FWidth;
    FStyle = source.FStyle;
    FAlignment = source.FAlignment;
    Changed();
}

TZNStatusBar::TZNStatusBar(QWidget* parent) : TZNThemedBar(parent, 24)
{
    resize(400, height());
}


TZNStatusPanel* TZNStatusBar::AddPanel()
{
    FPanels.push_back(std::make_unique<TZNStatusPanel>(this));
    update();
    return FPanels.back().get();
}

TZNStatusPanel* TZNStatusBar::Panel(int32_t index) const
{
    return index >= 0 && index < PanelCount() ? FPanels[size_t(index)].get() : nullptr;
}

void TZNStatusBar::ClearPanels()
{
    FPanels.clear();
    update();
}

void TZNStatusBar::SetSimplePanel(bool simple)
{
    if (simple == FSimplePanel)
        return;
    FSimplePanel = simple;
    update();
}

void TZNStatusBar::SetSimpleText(const std::string& text)
{
    if (text == FSimpleText)
        return;
    FSimpleText = text;
    update();
}

QRect TZNStatusBar::GetPanelRect(int32_t index) const
{
    if (index < 0 || index >= PanelCount())
        return {};
    int32_t left = 0;
    for (int32_t i = 0; i < index; ++i)
        left += FPanels[size_t(i)]->Width();
    const int32_t right = index == PanelCount() - 1 ? width() : left + FPanels[size_t(index)]->Width();
    return QRect(QPoint(left, 0), QPoint(right - 1, height() - 1));
}

void TZNStatusBar::paintEvent(QPaintEvent*)
{
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    if (theme == nullptr)
        return;
    const TZNThemeColors colors = theme->Colors;
    QPainter painter(this);
    painter.setFont(font());
    painter.fillRect(rect(), ToQColor(colors.HeaderBackground));
    painter.setPen(ToQColor(colors.Border));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(ToQColor(colors.Text));
    const QFontMetrics metrics(font());
    if (FSimplePanel) {
        const QRect area(Scale(6), 0, width() - Scale(6), height());
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(QString::fromStdString(FSimpleText), Qt::ElideRight, area.width()));
        return;
    }
    for (int32_t i = 0; i < PanelCount(); ++i) {
        const QRect r = GetPanelRect(i);
        if (r.width() <= 0)
            continue;
        TZNStatusPanel& panel = *FPanels[size_t(i)];
        if (panel.Style() == psOwnerDraw) {
            if (OnDrawPanel) {
                painter.save();
                const QRect inner(QPoint(r.left() + 1, r.top() + 2), QPoint(r.right() - 1, r.bottom() - 1));
                OnDrawPanel(*this, panel, painter, inner);
                painter.restore();
                painter.setFont(font());
            }
        } else {
            const QRect text(QPoint(r.left() + Scale(6), r.top()), QPoint(r.right() - Scale(4), r.bottom()));
            painter.setPen(ToQColor(colors.Text));
            painter.drawText(text, int(panel.Alignment()) | Qt::AlignVCenter | Qt::TextSingleLine,
                             metrics.elidedText(QString::fromStdString(panel.Text()), Qt::ElideRight, text.width()));
        }
        if (i < PanelCount() - 1) {
            painter.setPen(ToQColor(colors.Separator));
            painter.drawLine(r.right(), r.top() + Scale(4), r.right(), r.bottom() + 1 - Scale(4));
        }
    }
}

void TZNStatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (OnMouseUp)
        OnMouseUp(*this, event);
}

} // namespace ordax
