// The ribbon's bookkeeping of its popups: one slot each for the menu chain,
// the item drop-down and the group popup, the operations that close them, and
// the program-wide input handling by which a press outside every popup or
// Escape closes them. A popup that closes itself makes the ribbon ignore the
// next 250 ms of presses, so the click that closed it does not reopen it.

#include "ui/ribbon/znribbon.h"

#include "platform/TickCount.h"
#include "ui/ribbon/znribbondrop.h"
#include "ui/ribbon/znribbonmenu.h"
#include "ui/ribbon/znribbonpopupview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace ordax {

namespace {

constexpr uint64_t PopupClickSuppressionMs = 250;

bool Contains(const QWidget* window, QPoint screenPoint)
{
    return window && window->isVisible() && window->geometry().contains(screenPoint);
}

} // namespace

QMenu* TZNRibbon::ApplicationMenu() const
{
    return FApplicationMenu.data();
}

void TZNRibbon::SetApplicationMenu(QMenu* menu)
{
    FApplicationMenu = menu;
}

QWidget* TZNRibbon::PopupForm() const
{
    return FPopupForm;
}

const TZNImageList* TZNRibbon::MenuImages(const QMenu* menu) const
{
    const TZNImageList* own = MenuImageList(menu);
    if (own && own != FImages && own != FDarkImages)
        return own;
    return CurrentImages();
}

void TZNRibbon::ShowMenuPopup(QMenu* menu, const TZNImageList* images, QPoint screenPoint)
{
    if (!menu || menu->actions().isEmpty())
        return;
    CloseItemDrop();
    CloseMenu();
    ClosePopup();
    auto* form = new TZNMenuForm();
    FMenuForm = form;
    if (!form->Popup(this, nullptr, menu, images, screenPoint)) {
        FMenuForm = nullptr;
        form->deleteLater();
    }
}

void TZNRibbon::PopupMenuAt(QMenu* menu, QPoint screenPoint)
{
    if (menu && !menu->actions().isEmpty())
        ShowMenuPopup(menu, MenuImages(menu), screenPoint);
}

void TZNRibbon::ShowDropDownMenu(QMenu* menu, const TRect& itemRect)
{
    PopupMenuAt(menu, mapToGlobal(QPoint(itemRect.Left, itemRect.Bottom)));
}

void TZNRibbon::CloseMenu()
{
    TZNMenuForm* form = FMenuForm;
    if (!form)
        return;
    FMenuForm = nullptr;
    form->CloseTree();
}

void TZNRibbon::CloseItemDrop()
{
    TZNItemDrop* drop = FItemDrop;
    if (!drop)
        return;
    FItemDrop = nullptr;
    drop->Release();
}

void TZNRibbon::ClosePopup()
{
    CloseMenu();
    TZNRibbonPopupHost* host = FPopupForm;
    if (!host)
        return;
    FPopupForm = nullptr;
    FPopupGroupIndex = -1;
    FPopupIsSlideout = false;
    FPopupPinned = false;
    host->Detach();
    host->hide();
    host->deleteLater();
}

void TZNRibbon::DismissPopups()
{
    SuppressMouse();
    CloseItemDrop();
    if (FPopupPinned)
        CloseMenu();
    else
        ClosePopup();
}

bool TZNRibbon::IsMouseInPopup(QPoint screenPoint) const
{
    if (Contains(FItemDrop, screenPoint) || Contains(FPopupForm, screenPoint))
        return true;
    for (const TZNMenuForm* form = FMenuForm; form; form = form->ChildMenu())
        if (Contains(form, screenPoint))
            return true;
    return false;
}

void TZNRibbon::SuppressMouse()
{
    FSuppressMouseUntil = TickCount64() + PopupClickSuppressionMs;
}

bool TZNRibbon::MouseSuppressed() const
{
    return TickCount64() < FSuppressMouseUntil;
}

bool TZNRibbon::eventFilter(QObject* watched, QEvent* event)
{
    // Each event passes the filter once for the window and once for the
    // widget; the widget's pass is the one that counts.
    if (watched->isWidgetType())
        ApplicationUserInput(event);
    return QWidget::eventFilter(watched, event);
}

void TZNRibbon::ApplicationUserInput(QEvent* event)
{
    if (!FMenuForm && !FItemDrop && !(FPopupForm && !FPopupPinned))
        return;
    if (event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return;
        // The root menu handles Escape itself; from a submenu it ends the chain.
        if (FMenuForm && QApplication::activePopupWidget() == FMenuForm)
            return;
        DismissPopups();
        return;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::MouseButton button = mouse->button();
        if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
            return;
        if (!IsMouseInPopup(mouse->globalPosition().toPoint()))
            DismissPopups();
    }
}

} // namespace ordax
