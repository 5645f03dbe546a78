#pragma once

// The owner-drawn property grid: a header band with the title "Properties"
// and an object selector, then a scrolling list of category bands and rows in
// two columns (name and value) divided by a splitter the user drags, and a
// thin scroll bar at the right. It paints everything in the current theme's
// colours, follows theme changes and scales every size with the pixels per
// inch and with its font. The grid knows nothing of what a row means: its
// users fill Rows, react to its events and read values back from the rows.
//
// In-place editing (check boxes, the colour dialog, drop-down lists and the
// inline text editor) is in zninspectoreditors.cpp; painting in
// zninspectorpaint.cpp; mouse and keyboard in zninspectorinput.cpp.

#include "core/render/UGraphics.h"
#include "ui/zninspector/zninspectorrows.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPainter;

namespace ordax {

struct TZNThemeColors;

struct TZNInspectorLine {
    int32_t Kind = 0; // 0 a category band, 1 a row
    int32_t Row = -1; // the row's collection index, -1 for a band
    std::string Text;
};

class TZNInspector;
using TZNInspectorRowEvent = std::function<void(TZNInspector& sender, TZNInspectorRow* row)>;
using TZNInspectorNavEvent = std::function<void(TZNInspector& sender, TZNInspectorRow* row, int32_t delta)>;
using TZNInspectorMouseEvent = std::function<void(TZNInspector& sender, Qt::MouseButton button, int32_t x, int32_t y)>;
// Runs a modal colour chooser titled `title` that starts at `color`; true,
// with the chosen colour in `color`, when the user confirmed.
using TZNColorChooser = std::function<bool(QWidget* owner, const std::string& title, TColor& color)>;

// The name of a colour value: a standard or system colour name, else "$"
// and the value as 8 upper-case hexadecimal digits.
std::string ZNColorName(TColor color);

class TZNInspector : public QWidget, private TZNInspectorRowsOwner {
    Q_OBJECT

public:
    explicit TZNInspector(QWidget* parent = nullptr);
    ~TZNInspector() override;

    // ---- published properties
    const std::string& ObjectCaption() const { return FObjectCaption; }
    void SetObjectCaption(const std::string& value);
    const std::vector<std::string>& ObjectItems() const { return FObjectItems; }
    void SetObjectItems(const std::vector<std::string>& value);
    int32_t ObjectIndex() const { return FObjectIndex; }
    void SetObjectIndex(int32_t value);
    int32_t NameWidth() const { return FNameWidth; }
    void SetNameWidth(int32_t value);
    bool ShowHeader() const { return FShowHeader; }
    void SetShowHeader(bool value);
    TZNInspectorRows& Rows() { return FRows; }
    void SetRows(const TZNInspectorRows& value) { FRows.Assign(value); }

    TZNInspectorRowEvent OnRowChange;
    TZNInspectorRowEvent OnRowButton;
    TZNInspectorRowEvent OnRowDropDown;
    TZNInspectorNavEvent OnRowNav;
    std::function<void(TZNInspector& sender)> OnObjectChange;
    TZNInspectorMouseEvent OnMouseDown;
    TZNInspectorMouseEvent OnMouseMove;
    TZNInspectorMouseEvent OnMouseUp;
    // The colour dialog; the platform's standard chooser unless replaced.
    TZNColorChooser ColorChooser;

    // ---- updating
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    void DoRowChange(TZNInspectorRow* row);

    // ---- layout (device pixels), valid after BuildLayout
    void BuildLayout();
    const std::vector<TZNInspectorLine>& Lines() const { return FLines; }
    int32_t HeaderHeight() const { return FHeaderHeight; }
    int32_t RowHeight() const { return FRowHeight; }
    int32_t MaxScroll() const { return FMaxScroll; }
    int32_t ScrollBarWidth() const { return FScrollBarWidth; }
    int32_t NameColumnWidth() const { return FNameColumnWidth; }
    // The right edge of the list: client width less the scroll bar.
    int32_t ListRight() const { return width() - FScrollBarWidth; }
    int32_t LineTop(int32_t line) const { return FHeaderHeight - FScrollPos + line * FRowHeight; }
    bool HasChildren(int32_t rowIndex) const;
    int32_t NameIndent(const TZNInspectorRow& row) const;
    int32_t FindLine(int32_t rowIndex) const;
    void EnsureLineVisible(int32_t line);
    void MoveSelection(int32_t delta, bool edit);
    int32_t ScrollPos() const { return FScrollPos; }
    void SetScrollPos(int32_t value);
    int32_t SelectedRow() const { return FSelectedRow; }
    int32_t HoverLine() const { return FHoverLine; }
    bool IsCollapsed(const std::string& category) const;

    // ---- scaling
    int32_t EffectivePPI() const;
    int32_t Scale(int32_t n) const;
    // The pixels per inch of the form; 0 asks the window system (tests fix it).
    void SetFormPPI(int32_t ppi) { FFormPPI = ppi; }

    // ---- editors (zninspectoreditors.cpp)
    void CommitEdit();
    void CancelEdit();
    bool IsEditing() const;
    void BeginEdit(int32_t rowIndex);
    void ActivateRow(int32_t rowIndex);
    void DropDownRow(TZNInspectorRow* row, int32_t left, int32_t right, int32_t top, int32_t anchorHeight);
    void DropDownObjects();
    void CommitListChoice();
    bool ListShowing() const;
    QLineEdit* Editor() const { return FEdit; }
    QListWidget* ListBox() const { return FListBox; }
    QWidget* ListWindow() const { return FListForm; }
    TZNInspectorRow* EditRow() const { return FEditRow; }
    TZNInspectorRow* DropRow() const { return FDropRow; }
    bool DropIsObject() const { return FDropIsObject; }
    void ListDeactivate();
    // A list key: Escape closes without a choice, Enter commits; true when consumed.
    bool ListKeyDown(int32_t key);
    void EditColor(TZNInspectorRow* row);

    void ThemeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TZNInspectorRows FRows{this};
    std::string FObjectCaption;
    std::vector<std::string> FObjectItems;
    int32_t FObjectIndex = -1;
    std::vector<std::string> FCollapsed;
    int32_t FUpdateCount = 0;
    int32_t FScrollPos = 0;
    int32_t FSelectedRow = -1;
    int32_t FHoverLine = -1;
    QWidget* FListForm = nullptr;
    QListWidget* FListBox = nullptr;
    TZNInspectorRow* FDropRow = nullptr;
    bool FDropIsObject = false;
    uint64_t FDropTime = 0;
    uint64_t FCloseTime = 0;
    bool FInColorDialog = false;
    QLineEdit* FEdit = nullptr;
    TZNInspectorRow* FEditRow = nullptr;
    std::string FEditOriginal;
    bool FCommitting = false;
    int32_t FNameWidth = 0;
    int32_t FLastWidth = 0;
    int32_t FLastHeight = 0;
    bool FShowHeader = true;
    bool FSplitDragging = false;
    bool FDestroying = false;
    int32_t FFormPPI = 0;

    std::vector<TZNInspectorLine> FLines;
    int32_t FHeaderHeight = 0;
    int32_t FRowHeight = 0;
    int32_t FMaxScroll = 0;
    int32_t FScrollBarWidth = 0;
    int32_t FNameColumnWidth = 0;

    // TZNInspectorRowsOwner
    void RowsChanged() override;
    void RowRemoved(TZNInspectorRow* row) override;

    void ToggleCollapsed(const std::string& category);
    int32_t LineAt(int32_t y) const;
    void HandlePress(QMouseEvent* event, bool doubleClick);
    void ClickLine(int32_t line, int32_t x, bool doubleClick);
    void ScrollBarThumb(int32_t& top, int32_t& height) const;

    // painting
    void PaintLines(QPainter& painter, const TZNThemeColors& colors);
    void PaintRowValue(QPainter& painter, const TZNThemeColors& colors, const TZNInspectorRow& row, int32_t t,
                       int32_t b);
    void PaintButton(QPainter& painter, const TZNThemeColors& colors, int32_t t, int32_t b, bool fill);
    void PaintHeader(QPainter& painter, const TZNThemeColors& colors);
    void PaintScrollBar(QPainter& painter, const TZNThemeColors& colors);

    // editors
    void ValueClick(TZNInspectorRow* row, int32_t x, int32_t top);
    void StartEditLater(int32_t rowIndex);
    void EnsureEditor();
    void EnsureListWindow();
    void ShowDropDown(const std::vector<std::string>& entries, const std::vector<TColor>& colors, int32_t index,
                      int32_t left, int32_t right, int32_t top, int32_t anchorHeight);
    void CloseList();
    bool EditKeyDown(QKeyEvent* event);
    void ToggleCheck(TZNInspectorRow* row);
    void DropDownRowAtLine(TZNInspectorRow* row);

public:
    // Paints one entry of the open list (called by the list's item delegate).
    void DrawListItem(QPainter& painter, int32_t index, const QRect& rect, bool selected);
};

} // namespace ordax
