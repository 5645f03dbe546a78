#include "ui/ribbon/znribbonmenu.h"

#include "ui/ribbon/znribbon.h"
#include "ui/ribbon/znribbondraw.h"
#include "ui/ribbon/znribbonimages.h"
#include "ui/zntheme.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

#include <algorithm>

namespace ordax {

namespace {

constexpr const char* MenuImageListProperty = "ordaxRibbonImageList";

std::string ShortcutText(const QAction* entry)
{
    return entry->shortcut().toString(QKeySequence::NativeText).toStdString();
}

void DrawSubmenuArrow(QPainter& canvas, const TRect& box, TColor color)
{
    SetRibbonPen(canvas, color);
    const int32_t cx = (box.Left + box.Right) / 2;
    const int32_t cy = (box.Top + box.Bottom) / 2;
    for (int32_t lift = 0; lift <= 1; ++lift) {
        RibbonLine(canvas, cx - 2, cy - 3 - lift, cx + 2, cy - lift);
        RibbonLine(canvas, cx + 2, cy - lift, cx - 2, cy + 3 - lift);
    }
}

void DrawCheckMark(QPainter& canvas, const TRect& box, TColor color)
{
    SetRibbonPen(canvas, color, 2);
    const int32_t middle = (box.Top + box.Bottom) / 2;
    const int32_t centre = (box.Left + box.Right) / 2;
    RibbonLine(canvas, box.Left + 2, middle, centre, box.Bottom - 3);
    RibbonLine(canvas, centre, box.Bottom - 3, box.Right - 2, box.Top + 3);
    SetRibbonPen(canvas, color, 1);
}

} // namespace

void SetMenuImageList(QMenu* menu, const TZNImageList* images)
{
    if (menu)
        menu->setProperty(MenuImageListProperty, QVariant::fromValue(reinterpret_cast<quintptr>(images)));
}

const TZNImageList* MenuImageList(const QMenu* menu)
{
    if (!menu)
        return nullptr;
    return reinterpret_cast<const TZNImageList*>(menu->property(MenuImageListProperty).value<quintptr>());
}

bool IsMenuSeparator(const QAction* entry)
{
    return entry->isSeparator() || entry->text() == QStringLiteral("-");
}

bool HasSubItems(const QAction* entry)
{
    return entry->menu() && !entry->menu()->actions().isEmpty();
}

TZNMenuForm::TZNMenuForm() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

bool TZNMenuForm::Popup(TZNRibbon* ribbon, TZNMenuForm* parentMenu, QMenu* menu, const TZNImageList* images,
                        QPoint screenPoint)
{
    FRibbon = ribbon;
    FParentMenu = parentMenu;
    FMenuItem = menu;
    FImages = images;
    FHotIndex = -1;
    FChildIndex = -1;
    FChildMenu = nullptr;
    if (!ribbon || !menu || !ribbon->Theme())
        return false;
    const TZNTheme& theme = *ribbon->Theme();
    FBorderColor = theme.Colors.Border;
    setFont(ribbon->TextFont());
    const auto S = [ribbon](int32_t n) { return ribbon->Scale(n); };
    FIconColumnWidth = S(32);

    FItems.clear();
    FItemRects.clear();
    int32_t y = 1;
    const int32_t entryHeight = std::max(S(28), 22);
    const int32_t separatorHeight = S(9);
    int32_t width = S(176);
    for (QAction* entry : menu->actions()) {
        if (!entry->isVisible())
            continue;
        FItems.push_back(entry);
        if (IsMenuSeparator(entry)) {
            FItemRects.push_back(TRect{1, y, 2, y + separatorHeight});
        } else {
            FItemRects.push_back(TRect{1, y, 2, y + entryHeight});
            int32_t needed =
                ribbon->TextWidth(WithoutAccelerators(entry->text().toStdString())) + FIconColumnWidth + S(28);
            if (!entry->shortcut().isEmpty())
                needed += ribbon->TextWidth(ShortcutText(entry)) + S(20);
            if (HasSubItems(entry))
                needed += S(16);
            width = std::max(width, needed);
        }
        y = FItemRects.back().Bottom;
    }
    if (FItems.empty())
        return false;
    StretchRows(width);
    const int32_t height = y + 1;

    const TRect area = WorkAreaAt(screenPoint);
    int32_t x = screenPoint.x();
    int32_t top = screenPoint.y();
    if (parentMenu && x + width > area.Right)
        x = parentMenu->x() - width + 2;
    x = FitLeftInWorkArea(area, x, width);
    if (top + height > area.Bottom)
        top = screenPoint.y() - height - S(28);
    if (top < area.Top)
        top = area.Top;
    setGeometry(x, top, width, height);
    show();
    setFocus();
    return true;
}

void TZNMenuForm::StretchRows(int32_t width)
{
    for (TRect& r : FItemRects)
        r.Right = width - 1;
}

TZNMenuForm* TZNMenuForm::Root()
{
    TZNMenuForm* root = this;
    while (root->FParentMenu)
        root = root->FParentMenu;
    return root;
}

TZNMenuForm* TZNMenuForm::ChainWindowAt(QPoint screenPoint)
{
    for (TZNMenuForm* form = Root(); form; form = form->FChildMenu)
        if (form->isVisible() && form->geometry().contains(screenPoint))
            return form;
    return nullptr;
}

int32_t TZNMenuForm::RowAt(int32_t x, int32_t y) const
{
    for (size_t i = 0; i < FItemRects.size(); ++i) {
        const TRect& r = FItemRects[i];
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void TZNMenuForm::paintEvent(QPaintEvent*)
{
    if (!FRibbon || !FRibbon->Theme())
        return;
    const TZNThemeColors c = FRibbon->Theme()->Colors;
    const auto S = [this](int32_t n) { return FRibbon->Scale(n); };
    QPainter canvas(this);
    canvas.setFont(font());
    const TRect client{0, 0, width(), height()};
    RibbonFillRect(canvas, client, c.Background);
    SetRibbonPen(canvas, FBorderColor);
    ClearRibbonBrush(canvas);
    RibbonRectangle(canvas, client);

    for (size_t i = 0; i < FItems.size(); ++i) {
        const QAction* entry = FItems[i];
        const TRect& r = FItemRects[i];
        const int32_t middle = (r.Top + r.Bottom) / 2;
        if (IsMenuSeparator(entry)) {
            SetRibbonPen(canvas, c.Separator);
            RibbonLine(canvas, r.Left + FIconColumnWidth, middle, r.Right - S(8), middle);
            continue;
        }
        const bool enabled = entry->isEnabled();
        const TColor textColor = enabled ? c.Text : c.DisabledText;
        if (static_cast<int32_t>(i) == FHotIndex) {
            SetRibbonPen(canvas, c.HotBackground);
            SetRibbonBrush(canvas, c.HotBackground);
            RibbonRoundRect(canvas, TRect{r.Left + S(3), r.Top + S(1), r.Right - S(3), r.Bottom - S(1)}, S(4), S(4));
        }
        const int32_t iconTop = r.Top + (r.Height() - S(16)) / 2;
        const TRect iconBox{r.Left + S(6), iconTop, r.Left + S(6) + S(16), iconTop + S(16)};
        const int32_t imageIndex = entry->property(MenuImageIndexProperty).isValid()
                                       ? entry->property(MenuImageIndexProperty).toInt()
                                       : -1;
        if (FImages && imageIndex >= 0 && imageIndex < FImages->Count())
            DrawImageListImage(canvas, FImages, imageIndex, iconBox, enabled);
        else if (entry->isChecked())
            DrawCheckMark(canvas, iconBox, enabled ? c.Accent : c.DisabledText);
        TRect textRect{r.Left + FIconColumnWidth, r.Top, r.Right - S(12), r.Bottom};
        if (HasSubItems(entry)) {
            DrawSubmenuArrow(canvas, TRect{r.Right - S(18), r.Top, r.Right, r.Bottom}, textColor);
            textRect.Right = r.Right - S(18);
        }
        if (!entry->shortcut().isEmpty()) {
            const std::string shortcut = ShortcutText(entry);
            const TRect shortcutRect{textRect.Right - FRibbon->TextWidth(shortcut) - S(12), r.Top, textRect.Right,
                                     r.Bottom};
            DrawItemText(canvas, shortcutRect, shortcut, taRightJustify, c.GroupCaptionText, false);
            textRect.Right = shortcutRect.Left;
        }
        DrawItemText(canvas, textRect, entry->text().toStdString(), taLeftJustify, textColor, false);
    }
}

void TZNMenuForm::MenuMouseMove(int32_t x, int32_t y)
{
    if (FClosed)
        return;
    const int32_t i = RowAt(x, y);
    const auto opens = [this](int32_t index) {
        const QAction* entry = FItems[static_cast<size_t>(index)];
        return entry->isEnabled() && HasSubItems(entry) && !IsMenuSeparator(entry);
    };
    if (i == FHotIndex) {
        if (i >= 0 && !FChildMenu && opens(i))
            OpenChild(i);
        return;
    }
    FHotIndex = i;
    update();
    if (i >= 0 && opens(i))
        OpenChild(i);
    else
        CloseChild();
}

void TZNMenuForm::MenuMouseUp(Qt::MouseButton button, int32_t x, int32_t y)
{
    if (button == Qt::LeftButton && !FClosed)
        ExecuteItem(RowAt(x, y));
}

bool TZNMenuForm::MenuKeyDown(int key)
{
    if (FClosed)
        return false;
    switch (key) {
    case Qt::Key_Escape:
        if (FParentMenu)
            FParentMenu->CloseChild();
        else if (FRibbon)
            FRibbon->CloseMenu();
        return true;
    case Qt::Key_Down:
        MoveHot(+1);
        return true;
    case Qt::Key_Up:
        MoveHot(-1);
        return true;
    case Qt::Key_Right:
        if (FHotIndex >= 0 && HasSubItems(FItems[static_cast<size_t>(FHotIndex)]))
            OpenChild(FHotIndex);
        return true;
    case Qt::Key_Left:
        if (FParentMenu)
            FParentMenu->CloseChild();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FHotIndex < 0)
            return false;
        ExecuteItem(FHotIndex);
        return true;
    default:
        return false;
    }
}

void TZNMenuForm::MoveHot(int32_t delta)
{
    const int32_t count = static_cast<int32_t>(FItems.size());
    if (count == 0)
        return;
    int32_t index = FHotIndex;
    for (int32_t tried = 0; tried < count; ++tried) {
        index += delta;
        if (index >= count)
            index = 0;
        else if (index < 0)
            index = count - 1;
        if (IsMenuSeparator(FItems[static_cast<size_t>(index)]))
            continue;
        FHotIndex = index;
        update();
        const QAction* entry = FItems[static_cast<size_t>(index)];
        if (entry->isEnabled() && HasSubItems(entry))
            OpenChild(index);
        else
            CloseChild();
        return;
    }
}

void TZNMenuForm::OpenChild(int32_t index)
{
    if (FChildMenu && FChildIndex == index)
        return;
    CloseChild();
    if (index < 0 || index >= static_cast<int32_t>(FItems.size()))
        return;
    QAction* entry = FItems[static_cast<size_t>(index)];
    if (!entry->isEnabled() || !HasSubItems(entry) || IsMenuSeparator(entry))
        return;
    auto* child = new TZNMenuForm();
    FClosing = true;
    const QPoint point = mapToGlobal(QPoint(width() - 2, FItemRects[static_cast<size_t>(index)].Top));
    const bool shown = child->Popup(FRibbon, this, entry->menu(), FImages, point);
    FClosing = false;
    if (shown) {
        FChildMenu = child;
        FChildIndex = index;
    } else {
        child->FClosing = true;
        child->Release();
    }
}

void TZNMenuForm::CloseChild()
{
    TZNMenuForm* child = FChildMenu;
    if (!child)
        return;
    FChildMenu = nullptr;
    FChildIndex = -1;
    child->FParentMenu = nullptr;
    child->FClosing = true;
    child->CloseTree();
}

void TZNMenuForm::CloseTree()
{
    FClosed = true;
    FClosing = true;
    if (TZNMenuForm* child = FChildMenu) {
        FChildMenu = nullptr;
        FChildIndex = -1;
        child->FParentMenu = nullptr;
        child->CloseTree();
    }
    if (isVisible())
        hide();
    Release();
}

void TZNMenuForm::Release()
{
    FClosed = true;
    if (QCoreApplication::instance())
        deleteLater();
    else
        delete this;
}

void TZNMenuForm::ExecuteItem(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(FItems.size()))
        return;
    QPointer<QAction> entry = FItems[static_cast<size_t>(index)];
    if (!entry || !entry->isEnabled() || IsMenuSeparator(entry))
        return;
    if (HasSubItems(entry)) {
        OpenChild(index);
        return;
    }
    CloseWholeChain();
    if (entry)
        entry->trigger();
}

void TZNMenuForm::CloseWholeChain()
{
    TZNMenuForm* root = Root();
    if (root->FRibbon) {
        root->FRibbon->SuppressMouse();
        root->FRibbon->CloseMenu();
    } else {
        root->CloseTree();
    }
}

void TZNMenuForm::Deactivate()
{
    if (!FClosing && !FClosed)
        CloseWholeChain();
}

// The open chain has the input grab: events over another window of the chain
// arrive here and go on to that window, as a pointer over it would give them.
void TZNMenuForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (TZNMenuForm* target = ChainWindowAt(global)) {
        const QPoint local = target->mapFromGlobal(global);
        target->MenuMouseMove(local.x(), local.y());
    }
}

void TZNMenuForm::mousePressEvent(QMouseEvent* event)
{
    // A press outside the chain is the ribbon's to handle (it closes every
    // popup); one inside acts on release.
    event->accept();
}

void TZNMenuForm::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (TZNMenuForm* target = ChainWindowAt(global)) {
        const QPoint local = target->mapFromGlobal(global);
        target->MenuMouseUp(event->button(), local.x(), local.y());
    }
}

void TZNMenuForm::keyPressEvent(QKeyEvent* event)
{
    if (MenuKeyDown(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TZNMenuForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Deactivate();
}

} // namespace ordax
