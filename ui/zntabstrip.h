#pragma once

// The owner-drawn row of tabs that stands in for a page control's own tabs:
// one tab per visible page in the theme's colours, a click switches pages, a
// close button shows on the active and the hovered tab of page controls that
// offer closing, and every press on the strip is reported with the tab under
// the mouse. Sizes are design pixels at 96 per inch, scaled to the window.

#include "ui/znpagecontrol.h"
#include "ui/znthemedbar.h"

#include <QPointer>

#include <functional>
#include <string>

class QMenu;
class QTimer;

namespace ordax {

// tpBottom hangs the tabs from the top edge, for a strip below its pages;
// tpTop stands them on the bottom edge.
enum TTabPosition : int32_t { tpTop, tpBottom };

class TZNTabStrip : public TZNThemedBar {
public:
    using TZNTabMouseEvent =
        std::function<void(TZNTabStrip& sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t tabIndex)>;

    explicit TZNTabStrip(QWidget* parent = nullptr);

    TZNPageControl* PageControl() const { return FPageControl.data(); }
    void SetPageControl(TZNPageControl* pageControl);
    TTabPosition Position() const { return FPosition; }
    void SetPosition(TTabPosition position);
    // Shown on a right press, after the press was reported.
    QMenu* PopupMenu = nullptr; // not owned
    TZNTabMouseEvent OnTabMouseDown;

    // Empty for an unbound strip, an index outside the pages or a hidden tab.
    QRect GetTabRect(int32_t index) const;
    QRect GetCloseRect(const QRect& tabRect) const;
    // The first tab containing the point (right and bottom edges outside), or -1.
    int32_t TabAtPos(const QPoint& point) const;
    bool HasCloseButton(int32_t index) const;
    // The active page index and every visible caption: a repaint is due when
    // it changed since the last paint.
    std::string Fingerprint() const;
    // Repaints when the tabs changed behind the strip's back (captions set,
    // pages added, removed or switched elsewhere); a slow timer runs it.
    void IdleCheck();

    int32_t HotIndex() const { return FHotIndex; }
    bool HotClose() const { return FHotClose; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int32_t TabWidth(int32_t index) const;

    QPointer<TZNPageControl> FPageControl;
    TTabPosition FPosition = tpTop;
    int32_t FHotIndex = -1;
    bool FHotClose = false;
    std::string FSignature;
    QTimer* FIdleTimer = nullptr;
};

// A caption as a tab shows it: a single ampersand dropped, a doubled one kept once.
std::string StripAccelerators(const std::string& caption);

} // namespace ordax
