#pragma once

// The group popups of the ribbon: a collapsed group opens as a list with one
// row per item (and "Options" for its dialog launcher); a group's slide-out
// opens as a compact panel of icon buttons and field rows above a caption bar
// with a pin. Both are drawn by one view inside a borderless host window.

#include "core/render/UGraphics.h"
#include "ui/ribbon/znribbon.h"

#include <QWidget>

#include <cstdint>
#include <vector>

namespace ordax {

class TZNRibbonItem;
class TZNRibbonPopupView;

// The window around a group popup. A collapsed group's list is a popup that
// ends when it loses the input; a slide-out is a tool window that stays while
// it is pinned, closed by the ribbon's input handling otherwise.
class TZNRibbonPopupHost : public QWidget {
    Q_OBJECT

public:
    TZNRibbonPopupHost(TZNRibbon* ribbon, bool slideout);
    TZNRibbonPopupView* View() const { return FView; }
    // The ribbon let go of this host: no more calls back.
    void Detach() { FRibbon = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TZNRibbon* FRibbon;
    TZNRibbonPopupView* FView;
};

class TZNRibbonPopupView : public QWidget {
    Q_OBJECT

public:
    TZNRibbonPopupView(TZNRibbon* ribbon, bool slideout, QWidget* parent);

    void SetGroupIndex(int32_t index) { FGroupIndex = index; }
    void SetGroupWidth(int32_t width) { FGroupWidth = width; }
    void LayoutCells();
    const std::vector<TZNRibbonHitRect>& Cells() const { return FCells; }
    int32_t HotIndex() const { return FHotIndex; }
    int32_t ContentWidth() const { return FContentWidth; }
    int32_t ContentHeight() const { return FContentHeight; }
    const TRect& PinRect() const { return FPinRect; }
    const TRect& CaptionBarRect() const { return FCaptionBarRect; }
    TZNRibbonItem* TipItem() const { return FTipItem; }
    const TRect& TipRect() const { return FTipRect; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int32_t S(int32_t n) const { return FRibbon->Scale(n); }
    TZNRibbonGroup* Group() const;
    void LayoutSlideout();
    void PaintSlideout(QPainter& canvas, const TZNTheme& theme);
    int32_t CellState(int32_t index, const TZNRibbonItem* item) const;

    TZNRibbon* FRibbon;
    int32_t FGroupIndex = 0;
    int32_t FHotIndex = 0;
    bool FSlideout;
    bool FPinHot = false;
    int32_t FGroupWidth = 0;
    int32_t FContentWidth = 0;
    int32_t FContentHeight = 0;
    TRect FPinRect;
    TRect FCaptionBarRect;
    TZNRibbonItem* FTipItem = nullptr;
    TRect FTipRect;
    std::vector<TZNRibbonHitRect> FCells;
};

} // namespace ordax
