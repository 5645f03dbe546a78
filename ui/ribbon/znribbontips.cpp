#include "ui/ribbon/znribbontips.h"

#include "core/model/UUnitFormat.h"
#include "ui/ribbon/znribbon.h"
#include "ui/ribbon/znribbondraw.h"
#include "ui/zntheme.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace ordax {

namespace {

constexpr int32_t TipPadding = 8;
constexpr int32_t TipGap = 4;
constexpr int32_t TipTextWidth = 220;
constexpr int TipOffsetBelowPointer = 20;

std::string Trimmed(const std::string& text)
{
    return std::string(TrimBlanks(text));
}

TZNRibbon* RibbonOf(const TZNRibbonItem* item)
{
    return item ? dynamic_cast<TZNRibbon*>(item->GetRibbon()) : nullptr;
}

// A design size through the item's ribbon, or as it is without one.
int32_t TipScaled(const TZNRibbonItem* item, int32_t n)
{
    const TZNRibbon* ribbon = RibbonOf(item);
    return ribbon ? ribbon->Scale(n) : n;
}

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

constexpr int DescriptionFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

} // namespace

std::string TipTitle(const TZNRibbonItem* item)
{
    if (!item)
        return {};
    const std::string caption = Trimmed(item->Caption());
    return caption.empty() ? Trimmed(item->Hint()) : caption;
}

std::string TipDescription(const TZNRibbonItem* item)
{
    if (!item)
        return {};
    const TZNRibbon* ribbon = RibbonOf(item);
    return !ribbon || ribbon->ShowScreenTips() ? Trimmed(item->Description()) : std::string();
}

std::string BuildTipText(const TZNRibbonItem* item)
{
    if (!item)
        return {};
    const std::string title = TipTitle(item);
    const std::string description = Trimmed(item->Description());
    if (!title.empty() && !description.empty())
        return title + "\r\n" + description;
    return title.empty() ? description : title;
}

TZNScreenTipWindow::TZNScreenTipWindow(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FHideTimer.setSingleShot(true);
    connect(&FHideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void TZNScreenTipWindow::ActivateHintData(const TZNRibbonItem* item)
{
    FItem = item;
    update();
}

QFont TZNScreenTipWindow::TipFont(const TZNRibbonItem* item) const
{
    const TZNRibbon* ribbon = RibbonOf(item);
    return ribbon ? ribbon->TextFont() : font();
}

TRect TZNScreenTipWindow::CalcHintRect(const TZNRibbonItem* item) const
{
    const int32_t padding = TipScaled(item, TipPadding);
    const int32_t gap = TipScaled(item, TipGap);
    const int32_t textWidth = TipScaled(item, TipTextWidth);
    const QFont font = TipFont(item);
    const QFontMetrics bold(Bold(font));
    int32_t titleWidth = bold.horizontalAdvance(QString::fromStdString(TipTitle(item)));
    const int32_t lineHeight = bold.height();
    const std::string description = TipDescription(item);
    int32_t descriptionWidth = 0;
    int32_t descriptionBlock = 0;
    if (!description.empty()) {
        const QRect measured = QFontMetrics(font).boundingRect(QRect(0, 0, textWidth, 0), DescriptionFlags,
                                                               QString::fromStdString(description));
        descriptionWidth = measured.width();
        descriptionBlock = measured.height() + gap;
    }
    titleWidth = std::min(titleWidth, textWidth);
    descriptionWidth = std::min(descriptionWidth, textWidth);
    TRect result{0, 0, std::max(titleWidth, descriptionWidth) + 2 * padding, 2 * padding + lineHeight + descriptionBlock};
    result.Right = std::max(result.Right, 4 * padding);
    return result;
}

void TZNScreenTipWindow::ShowAt(QPoint screenPoint)
{
    const TRect size = CalcHintRect(FItem);
    const TRect area = WorkAreaAt(screenPoint);
    int32_t x = std::min(screenPoint.x(), area.Right - size.Right);
    int32_t y = screenPoint.y() + TipOffsetBelowPointer;
    if (y + size.Bottom > area.Bottom)
        y = screenPoint.y() - size.Bottom;
    x = std::max(x, area.Left);
    setGeometry(x, std::max(y, area.Top), size.Right, size.Bottom);
    show();
    raise();
    FHideTimer.start(HideTimeoutMs);
}

void TZNScreenTipWindow::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    const TZNRibbon* ribbon = RibbonOf(FItem);
    const TZNTheme* theme = ribbon ? ribbon->Theme() : nullptr;
    QColor fill = palette().color(QPalette::ToolTipBase);
    QColor frame(128, 128, 128);
    QColor text = palette().color(QPalette::ToolTipText);
    QFont font = this->font();
    if (theme) {
        fill = ToQColor(theme->Colors.Background);
        frame = ToQColor(theme->Colors.Border);
        text = ToQColor(theme->Colors.Text);
        font = ribbon->TextFont();
    }
    canvas.fillRect(rect(), fill);
    canvas.setPen(frame);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(0, 0, width() - 1, height() - 1);
    if (!FItem)
        return;
    const int32_t padding = TipScaled(FItem, TipPadding);
    const int32_t gap = TipScaled(FItem, TipGap);
    canvas.setPen(text);
    canvas.setFont(Bold(font));
    const int32_t lineHeight = QFontMetrics(Bold(font)).height();
    canvas.drawText(QRect(padding, padding, width() - padding, lineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    QString::fromStdString(TipTitle(FItem)));
    const std::string description = TipDescription(FItem);
    if (description.empty())
        return;
    canvas.setFont(font);
    const int32_t top = padding + lineHeight + gap;
    canvas.drawText(QRect(padding, top, width() - 2 * padding, height() - padding - top), DescriptionFlags,
                    QString::fromStdString(description));
}

// ---- the ribbon's side

void TZNRibbon::SetShowScreenTips(bool value)
{
    if (!StoreIfDifferent(FShowScreenTips, value))
        return;
    FHintText.clear();
    FTipItem = nullptr;
    HideScreenTip();
}

void TZNRibbon::OfferScreenTip(const TZNRibbonItem* item, const std::string& hint)
{
    const std::string text = item ? BuildTipText(item) : hint;
    if (text == FHintText)
        return;
    FHintText = text;
    HideScreenTip();
}

void TZNRibbon::ShowScreenTip(QWidget* source, TZNRibbonItem* item, const TRect& rect, QPoint screenPoint)
{
    if (item) {
        if (!FShowScreenTips || TipTitle(item).empty()) {
            HideScreenTip();
            return;
        }
        if (!FTipWindow)
            FTipWindow = new TZNScreenTipWindow(this);
        auto* window = static_cast<TZNScreenTipWindow*>(FTipWindow.data());
        window->ActivateHintData(item);
        window->ShowAt(screenPoint);
        return;
    }
    if (FHintText.empty()) {
        HideScreenTip();
        return;
    }
    QToolTip::showText(screenPoint, QString::fromStdString(FHintText), source, ToQRect(rect),
                       TZNScreenTipWindow::HideTimeoutMs);
}

void TZNRibbon::HideScreenTip()
{
    if (FTipWindow)
        FTipWindow->hide();
    QToolTip::hideText();
}

QWidget* TZNRibbon::ScreenTipWindow() const
{
    return FTipWindow && FTipWindow->isVisible() ? FTipWindow.data() : nullptr;
}

bool TZNRibbon::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QPoint global = static_cast<QHelpEvent*>(event)->globalPos();
        ShowScreenTip(this, FTipItem, FTipRect, global);
        return true;
    }
    return QWidget::event(event);
}

} // namespace ordax
