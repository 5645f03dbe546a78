#pragma once

// A ribbon menu: the entries of one Qt menu as a borderless popup painted in
// the ribbon's theme, with keyboard and mouse navigation. A submenu is another
// such window chained to the one whose entry opened it, so the open windows
// form a chain from the root that the ribbon holds. A window lives for one
// opening and is released when it closes.

#include "core/render/UGraphics.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class QAction;
class QMenu;

namespace ordax {

class TZNImageList;
class TZNRibbon;

// Qt menus carry no image list: one can be attached to a menu, and each entry
// names its picture by an integer property.
inline constexpr const char* MenuImageIndexProperty = "ImageIndex";
void SetMenuImageList(QMenu* menu, const TZNImageList* images);
const TZNImageList* MenuImageList(const QMenu* menu);

class TZNMenuForm : public QWidget {
    Q_OBJECT

public:
    TZNMenuForm();

    // Fills, measures, places and shows the window; false when nothing was shown.
    bool Popup(TZNRibbon* ribbon, TZNMenuForm* parentMenu, QMenu* menu, const TZNImageList* images,
               QPoint screenPoint);
    // Closes this window and its open submenus, deepest first, and releases them.
    void CloseTree();

    TZNMenuForm* ParentMenu() const { return FParentMenu; }
    TZNMenuForm* ChildMenu() const { return FChildMenu; }
    int32_t HotIndex() const { return FHotIndex; }
    int32_t ChildIndex() const { return FChildIndex; }
    bool IsClosed() const { return FClosed; }
    const std::vector<QAction*>& Entries() const { return FItems; }
    const std::vector<TRect>& ItemRects() const { return FItemRects; }
    int32_t RowAt(int32_t x, int32_t y) const;
    void MoveHot(int32_t delta);
    void OpenChild(int32_t index);
    void CloseChild();
    void ExecuteItem(int32_t index);
    void MenuMouseMove(int32_t x, int32_t y);
    void MenuMouseUp(Qt::MouseButton button, int32_t x, int32_t y);
    // True when the key was handled.
    bool MenuKeyDown(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TZNMenuForm* Root();
    // The window of this chain under a screen point, or null.
    TZNMenuForm* ChainWindowAt(QPoint screenPoint);
    void StretchRows(int32_t width);
    void Release();
    // Closes every window of the chain; the ribbon ignores the next press.
    void CloseWholeChain();
    // The window went away without being closed by the ribbon: the chain ends.
    void Deactivate();

    TZNRibbon* FRibbon = nullptr;
    TZNMenuForm* FParentMenu = nullptr;
    TZNMenuForm* FChildMenu = nullptr;
    QPointer<QMenu> FMenuItem;
    const TZNImageList* FImages = nullptr;
    std::vector<QAction*> FItems;
    std::vector<TRect> FItemRects;
    int32_t FHotIndex = -1;
    int32_t FChildIndex = -1;
    int32_t FIconColumnWidth = 0;
    TColor FBorderColor = 0;
    bool FClosing = false;
    bool FClosed = false;
};

// Entries of a Qt menu as the ribbon menu sees them.
bool IsMenuSeparator(const QAction* entry);
bool HasSubItems(const QAction* entry);

} // namespace ordax
