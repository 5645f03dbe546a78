#include "ui/zntabstrip.h"

#include "core/render/UGraphics.h"
#include "ui/znpagecontrol.h"
#include "ui/zntheme.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace ordax {

namespace {

// Tabs changed elsewhere reach the screen within this many milliseconds.
constexpr int IdleCheckIntervalMs = 150;

} // namespace

std::string StripAccelerators(const std::string& caption)
{
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

TZNTabStrip::TZNTabStrip(QWidget* parent) : TZNThemedBar(parent, 26)
{
    setMouseTracking(true);
    resize(300, height());
    FIdleTimer = new QTimer(this);
    FIdleTimer->setInterval(IdleCheckIntervalMs);
    connect(FIdleTimer, &QTimer::timeout, this, &TZNTabStrip::IdleCheck);
    FIdleTimer->start();
}


void TZNTabStrip::SetPageControl(TZNPageControl* pageControl)
{
    if (pageControl == FPageControl)
        return;
    FPageControl = pageControl;
    FSignature.clear();
    update();
}

void TZNTabStrip::SetPosition(TTabPosition position)
{
    if (position == FPosition)
        return;
    FPosition = position;
    update();
}

bool TZNTabStrip::HasCloseButton(int32_t index) const
{
    return FPageControl != nullptr && FPageControl->ShowCloseButtons && FPageControl->OnCloseTabClicked &&
           index >= 0;
}

int32_t TZNTabStrip::TabWidth(int32_t index) const
{
    const QFontMetrics metrics(font());
    const QString caption = QString::fromStdString(StripAccelerators(FPageControl->tabText(index).toStdString()));
    int32_t width = metrics.horizontalAdvance(caption) + 2 * Scale(14);
    if (HasCloseButton(index))
        width += Scale(16);
    return std::max(width, Scale(64));
}

QRect TZNTabStrip::GetTabRect(int32_t index) const
{
    if (FPageControl == nullptr || index < 0 || index >= FPageControl->count() || !FPageControl->isTabVisible(index))
        return {};
    int32_t x = Scale(4);
    for (int32_t j = 0; j < FPageControl->count(); ++j) {
        if (!FPageControl->isTabVisible(j))
            continue;
        const int32_t width = TabWidth(j);
        if (j == index) {
            if (FPosition == tpBottom)
                return QRect(QPoint(x, 0), QPoint(x + width - 1, height() - Scale(3) - 1));
            return QRect(QPoint(x, Scale(3)), QPoint(x + width - 1, height() - 1));
        }
        x += width + Scale(2);
    }
    return {};
}

QRect TZNTabStrip::GetCloseRect(const QRect& tabRect) const
{
    const int32_t right = tabRect.left() + tabRect.width(); // exclusive, as the layout counts
    const int32_t bottom = tabRect.top() + tabRect.height();
    const int32_t cy = (tabRect.top() + bottom) / 2;
    const int32_t h = Scale(16) / 2 - Scale(2);
    const int32_t left = right - Scale(14) / 2 - Scale(16) + Scale(2);
    return QRect(QPoint(left, cy - h), QPoint(right - Scale(14) / 2 - 1, cy + h - 1));
}

int32_t TZNTabStrip::TabAtPos(const QPoint& point) const
{
    if (FPageControl == nullptr)
        return -1;
    for (int32_t i = 0; i < FPageControl->count(); ++i) {
        const QRect r = GetTabRect(i);
        if (!r.isEmpty() && r.contains(point))
            return i;
    }
    return -1;
}

std::string TZNTabStrip::Fingerprint() const
{
    if (FPageControl == nullptr)
        return {};
    std::string print = std::to_string(FPageControl->currentIndex());
    for (int32_t i = 0; i < FPageControl->count(); ++i)
        if (FPageControl->isTabVisible(i))
            print += '\x01' + FPageControl->tabText(i).toStdString();
    return print;
}

void TZNTabStrip::IdleCheck()
{
    if (!isVisible())
        return;
    const std::string print = Fingerprint();
    if (print != FSignature) {
        FSignature = print;
        update();
    }
}

void TZNTabStrip::paintEvent(QPaintEvent*)
{
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    if (theme == nullptr)
        return;
    const TZNThemeColors colors = theme->Colors;
    QPainter painter(this);
    painter.setFont(font());
    painter.fillRect(rect(), ToQColor(colors.HeaderBackground));
    painter.setPen(ToQColor(colors.Border));
    const int32_t edgeY = FPosition == tpBottom ? 0 : height() - 1;
    painter.drawLine(0, edgeY, width() - 1, edgeY);
    if (FPageControl == nullptr)
        return;
    FSignature = Fingerprint();
    const QFontMetrics metrics(font());
    const int32_t active = FPageControl->currentIndex();
    for (int32_t i = 0; i < FPageControl->count(); ++i) {
        const QRect tab = GetTabRect(i);
        if (tab.isEmpty())
            continue;
        const bool isActive = i == active;
        painter.fillRect(tab, ToQColor(isActive            ? colors.Background
                                       : i == FHotIndex ? colors.HotTabBackground
                                                        : colors.HeaderBackground));
        if (isActive) {
            const int32_t y = FPosition == tpBottom ? tab.bottom() + 1 - Scale(1) : tab.top() + Scale(1);
            painter.setPen(QPen(ToQColor(colors.ActiveTabMarker), Scale(2)));
            painter.drawLine(tab.left(), y, tab.right(), y);
        }
        const QColor textColor = ToQColor(isActive ? colors.ActiveTabText : colors.HeaderText);
        painter.setPen(textColor);
        const int32_t textTop = (tab.top() + tab.bottom() + 1 - metrics.height()) / 2;
        painter.drawText(tab.left() + Scale(14), textTop + metrics.ascent(),
                         QString::fromStdString(StripAccelerators(FPageControl->tabText(i).toStdString())));
        if (HasCloseButton(i) && (isActive || i == FHotIndex)) {
            const QRect close = GetCloseRect(tab);
            if (i == FHotIndex && FHotClose)
                painter.fillRect(close, ToQColor(colors.HotBackground));
            painter.setPen(textColor);
            const int32_t l = close.left(), t = close.top(), r = close.right() + 1, b = close.bottom() + 1;
            painter.drawLine(l + Scale(3), t + Scale(3), r - Scale(3) - 1, b - Scale(3) - 1);
            painter.drawLine(l + Scale(3), b - Scale(4), r - Scale(3) - 1, t + Scale(2) + 1);
        }
    }
}

void TZNTabStrip::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    const int32_t index = TabAtPos(point);
    if (OnTabMouseDown)
        OnTabMouseDown(*this, event->button(), event->modifiers(), index);
    if (FPageControl == nullptr || index < 0)
        return;
    if (event->button() == Qt::LeftButton) {
        if (HasCloseButton(index) && GetCloseRect(GetTabRect(index)).contains(point)) {
            QPointer<TZNTabStrip> self(this);
            FPageControl->OnCloseTabClicked(FPageControl->widget(index));
            if (self != nullptr)
                update();
            return;
        }
        if (index != FPageControl->currentIndex())
            FPageControl->setCurrentIndex(index); // the page control tells its OnChange
        update();
    } else if (event->button() == Qt::RightButton && PopupMenu != nullptr) {
        PopupMenu->popup(event->globalPosition().toPoint());
    }
}

void TZNTabStrip::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    const int32_t index = TabAtPos(point);
    const bool close = index >= 0 && HasCloseButton(index) && GetCloseRect(GetTabRect(index)).contains(point);
    if (index != FHotIndex || close != FHotClose) {
        FHotIndex = index;
        FHotClose = close;
        update();
    }
}

void TZNTabStrip::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (FHotIndex >= 0) {
        FHotIndex = -1;
        FHotClose = false;
        update();
    }
}

} // namespace ordax
