#pragma once

// The ribbon's screen tips: a small window with an item's title in bold and
// its description wrapped below, painted in the ribbon's theme. The ribbon and
// its popup view show it when the toolkit asks for a tooltip over an item.

#include "core/render/UGraphics.h"

#include <QTimer>
#include <QWidget>

#include <string>

namespace ordax {

class TZNRibbon;
class TZNRibbonItem;

// The caption trimmed, else the hint trimmed; "" for no item.
std::string TipTitle(const TZNRibbonItem* item);
// The description trimmed, when the item's ribbon (if any) shows screen tips.
std::string TipDescription(const TZNRibbonItem* item);
// Title, CR LF, description; whichever exists alone; "" for no item.
std::string BuildTipText(const TZNRibbonItem* item);

class TZNScreenTipWindow : public QWidget {
    Q_OBJECT

public:
    // How long a tip stays on show when the pointer rests.
    static constexpr int HideTimeoutMs = 12000;

    explicit TZNScreenTipWindow(QWidget* parent);
    void ActivateHintData(const TZNRibbonItem* item);
    const TZNRibbonItem* Item() const { return FItem; }
    // The window's size for an item: the title on one line, the description
    // wrapped, both at most the text width wide.
    TRect CalcHintRect(const TZNRibbonItem* item) const;
    // Shows the window at a screen point for the time-out.
    void ShowAt(QPoint screenPoint);
    const QTimer& HideTimer() const { return FHideTimer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont TipFont(const TZNRibbonItem* item) const;

    const TZNRibbonItem* FItem = nullptr;
    QTimer FHideTimer;
};

} // namespace ordax
