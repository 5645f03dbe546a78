#pragma once

// The area in which one drawing is shown: a "Model" tab with the drawing's
// model-space canvas and one tab per paper-space layout, each with a canvas
// of its own, under an owner-drawn tab row along the bottom edge. A right
// click on a tab offers creating, deleting, renaming, ordering, page setup
// and PDF export of layouts. The drawing frame owns one workspace; the main
// window and the layout commands call its operations and handle its events.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QMenu;

namespace ordax {

class TCADCanvas;
class TCADLayout;
class TZNPageControl;
class TZNTabStrip;

class TCADWorkspace : public QWidget {
public:
    using TLayoutEvent = std::function<void(TCADWorkspace& sender, TCADLayout* layout)>;
    using TWorkspaceEvent = std::function<void(TCADWorkspace& sender)>;

    explicit TCADWorkspace(QWidget* parent = nullptr);
    ~TCADWorkspace() override;

    TZNPageControl* PageControl = nullptr;
    TZNTabStrip* TabStrip = nullptr;
    QWidget* ModelSheet = nullptr;
    TCADCanvas* ModelCanvas = nullptr;
    QMenu* TabMenu = nullptr;
    int32_t ContextTabIndex = -1;

    TWorkspaceEvent OnActiveCanvasChanged;
    TLayoutEvent OnLayoutAdded;
    // The layout is still in the model canvas's list when this fires.
    TLayoutEvent OnLayoutRemoved;
    TLayoutEvent OnPageSetup;

    // The layout canvas of the active layout tab when it has one, else the
    // model canvas.
    TCADCanvas* ActiveCanvas() const;
    TCADLayout* ActiveLayout() const;
    int32_t LayoutCount() const;
    // Null outside the layout tabs.
    TCADLayout* LayoutByIndex(int32_t index) const;
    TCADLayout* AddLayout(const std::string& name);
    // A tab for a layout that the model canvas already lists.
    QWidget* AddLayoutTab(TCADLayout* layout);
    // Takes the layout's tab away (showing the model first when it was
    // active) and the layout out of the model canvas's list, and hands both
    // to the caller: the layout and its canvas. Nothing for an unknown layout.
    struct TRemovedLayout {
        std::unique_ptr<TCADLayout> Layout;
        std::unique_ptr<TCADCanvas> Canvas;
        int32_t Index = -1; // its place in the layout list
    };
    TRemovedLayout RemoveLayout(TCADLayout* layout);
    // Puts a removed layout back at its place, with its tab.
    void RestoreLayout(TRemovedLayout removed);
    // Asks whether to delete layout `index`; Yes removes it as one undo
    // step of the drawing, whose record keeps the layout for Undo.
    void DeleteLayout(int32_t index);
    void RenameLayout(int32_t index, const std::string& name);
    // Moves layout `index` one place toward the front (-1) or the back (+1).
    void MoveLayout(int32_t index, int32_t step);
    void ShowModel();
    void ShowLayout(int32_t index);
    // Tabs again for every layout of the model canvas, then the model tab.
    void RebuildLayoutTabs();
    void RefreshCanvases();
    // The model's layers (by name, letter case ignored) with their colour,
    // linetype, lineweight and states, in the layout canvas.
    void SyncLayers(TCADCanvas* layoutCanvas);
    // Lays the canvas out again and redraws it once it is on screen with a
    // size; until then it waits for its show and resize events.
    void StartLayoutRefresh(TCADCanvas* canvas);

    // Runs menu item `item` of the tab menu for tab `tabIndex` (as a right
    // click there and a click on the item would).
    void RunTabMenuItem(int32_t tabIndex, int32_t item);
    // Sets the enabled state of the tab menu's items for tab `tabIndex`.
    void PrepareTabMenu(int32_t tabIndex);

private:
    void PageChanged();
    void TabMouseDown(Qt::MouseButton button, int32_t tabIndex);
    void BuildTabMenu();
    void RenameContextLayout();
    void ExportContextLayout();
    TCADCanvas* PageCanvas(int32_t pageIndex) const;
    void ZoomToPaper(TCADCanvas* canvas, const TCADLayout& layout) const;
    QWidget* InsertLayoutPage(int32_t pageIndex, TCADLayout* layout, TCADCanvas* canvas);
};

} // namespace ordax
