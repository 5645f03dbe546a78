#pragma once

// The drop-down list of combo, swatch and edit items: a borderless popup under
// the item's field with an owner-drawn list and, for long lists, a filter box
// above it. A chosen row is written back into the item before its OnChange
// fires; swatch rows also switch their toggle cells and pick a new colour
// without choosing the row.

#include "core/render/UGraphics.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QLineEdit;
class QListWidget;
class QPainter;

namespace ordax {

class TZNRibbon;
class TZNRibbonItem;

// Lists of this many entries or more get a filter box.
inline constexpr int32_t ItemDropFilterThreshold = 13;
inline constexpr int32_t ItemDropMaxVisibleRows = 12;

class TZNItemDrop : public QWidget {
    Q_OBJECT

public:
    TZNItemDrop();

    void Popup(TZNRibbon* ribbon, TZNRibbonItem* item, QPoint screenPoint, int32_t width);
    // Rebuilds the rows from the item's entries and the filter text.
    void Refill();
    // Ends the window for good; the ribbon's slot is already empty.
    void Release();

    QLineEdit* FilterEdit() const { return FFilterEdit; }
    QListWidget* List() const { return FList; }
    const std::vector<int32_t>& RowMap() const { return FRowMap; }
    int32_t RowHeight() const;
    // The list's row at a point of its viewport, or -1; rows are as wide as
    // the list and beyond.
    int32_t RowAtPoint(int32_t x, int32_t y) const;
    void ListMouseDown(Qt::MouseButton button, int32_t x, int32_t y);
    void ListMouseMove(int32_t x, int32_t y);
    void DrawRow(QPainter& canvas, int32_t row, const TRect& rect, bool selected) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int32_t S(int32_t n) const;
    bool IsSwatchItem() const;
    int32_t EntryCount() const;
    std::string EntryText(int32_t entry) const;
    TRect RowSwatchRect(const TRect& rowRect) const;
    // Chooses the selected row as a press right of its cells would.
    bool ChooseSelectedRow();
    bool FormKeyDown(int key);
    bool FilterKeyDown(int key);

    TZNRibbon* FRibbon = nullptr;
    TZNRibbonItem* FItem = nullptr;
    QLineEdit* FFilterEdit = nullptr;
    QListWidget* FList = nullptr;
    TColor FBorderColor = 0;
    bool FChoosing = false;
    bool FReleased = false;
    std::vector<int32_t> FRowMap;
};

} // namespace ordax
