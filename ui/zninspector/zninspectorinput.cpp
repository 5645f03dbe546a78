// Mouse and keyboard of the property grid: the object selector, the
// splitter, paging in the scroll bar, category bands, row selection and
// expansion, and the keys that move, scroll and activate.

#include "ui/zninspector/zninspector.h"

#include "platform/TickCount.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace ordax {

namespace {

int32_t X(const QMouseEvent* event) { return static_cast<int32_t>(event->position().x()); }
int32_t Y(const QMouseEvent* event) { return static_cast<int32_t>(event->position().y()); }

} // namespace

void TZNInspector::mousePressEvent(QMouseEvent* event)
{
    HandlePress(event, false);
}

// The second press of a double click arrives here instead of as a press.
void TZNInspector::mouseDoubleClickEvent(QMouseEvent* event)
{
    HandlePress(event, true);
}

void TZNInspector::HandlePress(QMouseEvent* event, bool doubleClick)
{
    const int32_t x = X(event);
    const int32_t y = Y(event);
    CommitEdit();
    if (OnMouseDown)
        OnMouseDown(*this, event->button(), x, y);
    if (event->button() != Qt::LeftButton)
        return;
    if (TickCount64() < FCloseTime) {
        FCloseTime = 0; // the click that closed a list does nothing else
        return;
    }
    if (!hasFocus() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    BuildLayout();
    if (FShowHeader && y >= Scale(28) && y < Scale(50) && !FObjectItems.empty()) {
        DropDownObjects();
        return;
    }
    if (y >= FHeaderHeight && std::abs(x - FNameColumnWidth) <= Scale(3)) {
        FSplitDragging = true;
        grabMouse();
        return;
    }
    if (FScrollBarWidth >= 1 && x >= width() - FScrollBarWidth) {
        int32_t thumbTop = 0;
        int32_t thumbHeight = 0;
        ScrollBarThumb(thumbTop, thumbHeight);
        const int32_t page = (height() - FHeaderHeight) * 3 / 4;
        FScrollPos += y >= thumbTop ? page : -page;
        FScrollPos = std::clamp(FScrollPos, 0, FMaxScroll);
        update();
        return;
    }
    const int32_t line = LineAt(y);
    if (line >= 0)
        ClickLine(line, x, doubleClick);
}

void TZNInspector::ClickLine(int32_t line, int32_t x, bool doubleClick)
{
    const TZNInspectorLine& clicked = FLines[size_t(line)];
    if (clicked.Kind == 0) {
        ToggleCollapsed(clicked.Text);
        update();
        return;
    }
    TZNInspectorRow* row = FRows[clicked.Row];
    if (row == nullptr)
        return;
    FSelectedRow = clicked.Row;
    if (x < FNameColumnWidth && HasChildren(clicked.Row)) {
        const int32_t indent = NameIndent(*row);
        if ((x >= indent - Scale(18) && x < indent) || doubleClick) {
            row->SetExpanded(!row->Expanded());
            update();
            return;
        }
    }
    if (x >= FNameColumnWidth)
        ValueClick(row, x, LineTop(line));
    update();
}

void TZNInspector::mouseMoveEvent(QMouseEvent* event)
{
    const int32_t x = X(event);
    const int32_t y = Y(event);
    if (OnMouseMove)
        OnMouseMove(*this, event->button(), x, y);
    if (FSplitDragging) {
        SetNameWidth(std::max(x, 0));
        return;
    }
    BuildLayout();
    const bool onSplitter = y >= FHeaderHeight && std::abs(x - FNameColumnWidth) <= Scale(3);
    setCursor(onSplitter ? Qt::SplitHCursor : Qt::ArrowCursor);
    int32_t hover = LineAt(y);
    if (hover >= 0 && FLines[size_t(hover)].Kind != 1)
        hover = -1;
    if (hover != FHoverLine) {
        FHoverLine = hover;
        update();
    }
}

void TZNInspector::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(*this, event->button(), X(event), Y(event));
    if (FSplitDragging) {
        FSplitDragging = false;
        releaseMouse();
    }
}

void TZNInspector::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (FHoverLine >= 0) {
        FHoverLine = -1;
        update();
    }
}

void TZNInspector::wheelEvent(QWheelEvent* event)
{
    CommitEdit();
    const int32_t delta = event->angleDelta().y();
    if (delta > 0)
        FScrollPos = std::max(FScrollPos - Scale(48), 0);
    else if (delta < 0)
        FScrollPos += Scale(48);
    update();
    event->accept();
}

void TZNInspector::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2:
        ActivateRow(FSelectedRow);
        break;
    case Qt::Key_PageUp:
        FScrollPos = std::max(FScrollPos - Scale(48), 0);
        update();
        break;
    case Qt::Key_PageDown:
        FScrollPos += Scale(48);
        update();
        break;
    case Qt::Key_Up:
        MoveSelection(-1, false);
        break;
    case Qt::Key_Down:
        MoveSelection(1, false);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TZNInspector::resizeEvent(QResizeEvent* event)
{
    if (width() != FLastWidth || height() != FLastHeight) {
        FLastWidth = width();
        FLastHeight = height();
        CommitEdit();
    }
    QWidget::resizeEvent(event);
}

} // namespace ordax
