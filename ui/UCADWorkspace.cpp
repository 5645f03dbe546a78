#include "ui/UCADWorkspace.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDebugLog.h"
#include "core/model/UUndo.h"
#include "entities/paper/UCADLayout.h"
#include "entities/paper/UCADViewport.h"
#include "platform/UAsyncCalls.h"
#include "platform/UDialogService.h"
#include "ui/znpagecontrol.h"
#include "ui/UWhenOnScreen.h"
#include "ui/zntabstrip.h"

#include <fmt/format.h>

#include <QCursor>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr double RadiansToDegrees = 57.29577951308232;

enum TTabMenuItem : int32_t {
    tmNewLayout,
    tmDelete,
    tmRename,
    tmPageSetup = 4,
    tmMoveLeft = 6,
    tmMoveRight,
    tmExportPdf = 9,
};

// A page of a layout tab: its layout, and the layout's canvas filling it.
class TLayoutPage : public QWidget {
public:
    TLayoutPage(TCADLayout* layout, QWidget* parent) : QWidget(parent), Layout(layout)
    {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    TCADLayout* Layout; // not owned: the model canvas's list holds it
};

TLayoutPage* LayoutPageOf(QWidget* page) { return dynamic_cast<TLayoutPage*>(page); }

// Redraws a layout canvas; it is on screen with a size.
void RefreshLayoutCanvas(TCADCanvas* canvas)
{
    DebugLog("Layout", fmt::format("DeferredLayoutRefresh: W={} H={} ModelCanvas={}", canvas->width(),
                                   canvas->height(), canvas->MasterCanvas != nullptr ? "YES" : "NO"));
    canvas->FitViewToClient();
    canvas->RedrawView();
}

// Deleting a layout as one step of the drawing's undo history: while done,
// the record holds the layout and its canvas; undone, they are back in the
// drawing with their tab.
class TDeleteLayoutUndo : public TCommand {
public:
    TDeleteLayoutUndo(TCADWorkspace& workspace, TCADLayout* layout)
        : FWorkspace(workspace), FLayout(layout), FName(layout->Name)
    {
    }
    void Execute() override { FRemoved = FWorkspace.RemoveLayout(FLayout); }
    void Undo() override
    {
        if (FRemoved.Layout != nullptr)
            FWorkspace.RestoreLayout(std::move(FRemoved));
        FRemoved = {};
    }
    std::string GetDescription() const override { return "Delete layout " + FName; }

private:
    TCADWorkspace& FWorkspace;
    TCADLayout* FLayout;
    std::string FName;
    TCADWorkspace::TRemovedLayout FRemoved;
};

} // namespace

TCADWorkspace::TCADWorkspace(QWidget* parent) : QWidget(parent)
{
    resize(800, 600);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    PageControl = new TZNPageControl(this);
    PageControl->ShowCloseButtons = true;
    PageControl->OnChange = [this] { PageChanged(); };
    box->addWidget(PageControl, 1);
    TabStrip = new TZNTabStrip(this);
    TabStrip->SetPosition(tpBottom);
    TabStrip->SetPageControl(PageControl);
    TabStrip->OnTabMouseDown = [this](TZNTabStrip&, Qt::MouseButton button, Qt::KeyboardModifiers, int32_t index) {
        TabMouseDown(button, index);
    };
    box->addWidget(TabStrip);
    ModelSheet = new QWidget(PageControl);
    auto* sheetBox = new QVBoxLayout(ModelSheet);
    sheetBox->setContentsMargins(0, 0, 0, 0);
    ModelCanvas = new TCADCanvas(ModelSheet);
    ModelCanvas->SetBackgroundColor(0);
    sheetBox->addWidget(ModelCanvas);
    const QSignalBlocker quiet(PageControl);
    PageControl->addTab(ModelSheet, "Model");
    BuildTabMenu();
}

TCADWorkspace::~TCADWorkspace()
{
    PageControl->OnChange = nullptr;
    // Records of deleted layouts hold canvases that refer to the model
    // canvas: they go while it still exists, and so do the layout pages.
    ModelCanvas->UndoManager->Clear();
    for (int32_t i = PageControl->count() - 1; i >= 1; --i) {
        if (TLayoutPage* page = LayoutPageOf(PageControl->widget(i))) {
            if (page->Layout != nullptr)
                page->Layout->PaperCanvas = nullptr;
            page->Layout = nullptr;
        }
        if (TCADCanvas* canvas = PageCanvas(i))
            RemoveAsyncCalls(canvas);
        delete PageControl->widget(i);
    }
    RemoveAsyncCalls(ModelCanvas);
}

void TCADWorkspace::BuildTabMenu()
{
    TabMenu = new QMenu(this);
    const char* captions[] = {"New Layout", "Delete",  "Rename",     "-", "Page Setup...",
                              "-",          "Move Left", "Move Right", "-", "Export to PDF..."};
    for (int32_t i = 0; i < 10; ++i) {
        if (std::string(captions[i]) == "-") {
            TabMenu->addSeparator();
            continue;
        }
        QAction* action = TabMenu->addAction(captions[i]);
        connect(action, &QAction::triggered, this, [this, i] { RunTabMenuItem(ContextTabIndex, i); });
    }
}

TCADCanvas* TCADWorkspace::PageCanvas(int32_t pageIndex) const
{
    if (pageIndex == 0)
        return ModelCanvas;
    const TLayoutPage* page = LayoutPageOf(PageControl->widget(pageIndex));
    return page != nullptr && page->Layout != nullptr ? page->Layout->PaperCanvas : nullptr;
}

TCADCanvas* TCADWorkspace::ActiveCanvas() const
{
    const int32_t index = PageControl->currentIndex();
    if (index > 0)
        if (TCADCanvas* canvas = PageCanvas(index))
            return canvas;
    return ModelCanvas;
}

TCADLayout* TCADWorkspace::ActiveLayout() const
{
    const int32_t index = PageControl->currentIndex();
    return index > 0 ? LayoutByIndex(index - 1) : nullptr;
}

int32_t TCADWorkspace::LayoutCount() const { return PageControl->count() - 1; }

TCADLayout* TCADWorkspace::LayoutByIndex(int32_t index) const
{
    if (index < 0 || index + 1 >= PageControl->count())
        return nullptr;
    const TLayoutPage* page = LayoutPageOf(PageControl->widget(index + 1));
    return page != nullptr ? page->Layout : nullptr;
}

void TCADWorkspace::SyncLayers(TCADCanvas* layoutCanvas)
{
    if (layoutCanvas == nullptr || layoutCanvas == ModelCanvas)
        return;
    for (const auto& modelLayer : ModelCanvas->DrawingVars->Layers()) {
        TLayer* layer = layoutCanvas->DrawingVars->FindLayer(modelLayer->Name());
        if (layer == nullptr)
            layer = layoutCanvas->EnsureLayer(modelLayer->Name());
        if (layer == nullptr)
            continue;
        layer->color = modelLayer->color;
        layer->lineType = modelLayer->lineType;
        layer->customLt = modelLayer->customLt;
        layer->lineWidth = modelLayer->lineWidth;
        layer->visible = modelLayer->visible;
        layer->frozen = modelLayer->frozen;
        layer->locked = modelLayer->locked;
        layer->printable = modelLayer->printable;
    }
}

void TCADWorkspace::ZoomToPaper(TCADCanvas* canvas, const TCADLayout& layout) const
{
    double width = 0.0, height = 0.0;
    layout.GetPaperExtents(width, height);
    const double margin = 0.1 * std::max(width, height);
    canvas->SetViewWindow(-margin, width + margin, -margin, height + margin);
}

QWidget* TCADWorkspace::InsertLayoutPage(int32_t pageIndex, TCADLayout* layout, TCADCanvas* canvas)
{
    auto* page = new TLayoutPage(layout, PageControl);
    if (canvas != nullptr) {
        canvas->setParent(page);
        page->layout()->addWidget(canvas);
        canvas->show();
    }
    const QSignalBlocker quiet(PageControl);
    PageControl->insertTab(pageIndex, page, QString::fromStdString(layout->Name));
    return page;
}

TCADLayout* TCADWorkspace::AddLayout(const std::string& name)
{
    auto owned = std::make_unique<TCADLayout>(ModelCanvas, name);
    TCADLayout* layout = owned.get();
    auto* canvas = new TCADCanvas(nullptr);
    canvas->SetBackgroundColor(0xE0E0E0);
    canvas->SetGridVisible(false);
    canvas->SetRulerVisible(false);
    canvas->SetMasterCanvas(ModelCanvas);
    SyncLayers(canvas);
    canvas->DrawingVars->EnsureLayer0();
    layout->PaperCanvas = canvas;
    ModelCanvas->Layouts.push_back(std::move(owned));
    InsertLayoutPage(PageControl->count(), layout, canvas);

    double paperW = 0.0, paperH = 0.0;
    layout->GetPaperExtents(paperW, paperH);
    const double width = std::max(10.0, (paperW - layout->MarginLeft - layout->MarginRight) * 0.95);
    const double height = std::max(10.0, (paperH - layout->MarginTop - layout->MarginBottom) * 0.95);
    auto viewport = std::make_unique<TCADViewport>(canvas);
    viewport->FreezeNewViewportLayers(ModelCanvas->DrawingVars->Layers());
    viewport->SetWidth(width);
    viewport->SetHeight(height);
    const double centreX = layout->MarginLeft + (paperW - layout->MarginLeft - layout->MarginRight - width) / 2;
    const double centreY = layout->MarginBottom + (paperH - layout->MarginTop - layout->MarginBottom - height) / 2;
    viewport->SetPoint(0, TPoint3D{centreX, centreY, 0.0});
    TBoundingBox extents;
    if (ModelCanvas->GetDrawingExtents(extents) && std::isfinite(extents.Min.x) && std::isfinite(extents.Max.x) &&
        extents.Max.x >= extents.Min.x && extents.Max.y >= extents.Min.y) {
        viewport->SetViewCenterX((extents.Min.x + extents.Max.x) / 2);
        viewport->SetViewCenterY((extents.Min.y + extents.Max.y) / 2);
        const double extentW = std::max(1.0, (extents.Max.x - extents.Min.x) * 1.05);
        const double extentH = std::max(1.0, (extents.Max.y - extents.Min.y) * 1.05);
        double scale = std::max(extentW / width, extentH / height);
        if (scale < 0.001)
            scale = 1.0;
        viewport->SetViewScale(scale);
    }
    viewport->SetViewRotation(ModelCanvas->ViewTwist() * RadiansToDegrees);
    viewport->RecalcBounds();
    canvas->AddObject(std::move(viewport));
    ZoomToPaper(canvas, *layout);
    StartLayoutRefresh(canvas);
    if (OnLayoutAdded)
        OnLayoutAdded(*this, layout);
    return layout;
}

QWidget* TCADWorkspace::AddLayoutTab(TCADLayout* layout)
{
    if (layout == nullptr)
        return nullptr;
    TCADCanvas* canvas = layout->PaperCanvas;
    QWidget* page = InsertLayoutPage(PageControl->count(), layout, canvas);
    if (canvas != nullptr) {
        canvas->SetMasterCanvas(ModelCanvas);
        ZoomToPaper(canvas, *layout);
        SyncLayers(canvas);
        StartLayoutRefresh(canvas);
    }
    return page;
}

TCADWorkspace::TRemovedLayout TCADWorkspace::RemoveLayout(TCADLayout* layout)
{
    TRemovedLayout removed;
    int32_t pageIndex = -1;
    for (int32_t i = 1; i < PageControl->count() && pageIndex < 0; ++i)
        if (const TLayoutPage* page = LayoutPageOf(PageControl->widget(i)); page != nullptr && page->Layout == layout)
            pageIndex = i;
    if (pageIndex < 0)
        return removed;
    if (PageControl->currentIndex() == pageIndex)
        ShowModel();
    if (OnLayoutRemoved)
        OnLayoutRemoved(*this, layout);
    auto& layouts = ModelCanvas->Layouts;
    const auto it = std::find_if(layouts.begin(), layouts.end(), [&](const auto& l) { return l.get() == layout; });
    if (it != layouts.end()) {
        removed.Index = static_cast<int32_t>(it - layouts.begin());
        removed.Layout = std::move(*it);
        layouts.erase(it);
    }
    if (TCADCanvas* canvas = layout->PaperCanvas) {
        RemoveAsyncCalls(canvas);
        canvas->hide();
        canvas->setParent(nullptr);
        removed.Canvas.reset(canvas);
    }
    QWidget* page = PageControl->widget(pageIndex);
    LayoutPageOf(page)->Layout = nullptr;
    {
        const QSignalBlocker quiet(PageControl);
        PageControl->removeTab(pageIndex);
    }
    delete page;
    return removed;
}

void TCADWorkspace::RestoreLayout(TRemovedLayout removed)
{
    if (removed.Layout == nullptr)
        return;
    auto& layouts = ModelCanvas->Layouts;
    const int32_t index = std::clamp(removed.Index, 0, static_cast<int32_t>(layouts.size()));
    TCADLayout* layout = removed.Layout.get();
    layouts.insert(layouts.begin() + index, std::move(removed.Layout));
    TCADCanvas* canvas = removed.Canvas.release();
    InsertLayoutPage(index + 1, layout, canvas);
    if (canvas != nullptr)
        StartLayoutRefresh(canvas);
}

void TCADWorkspace::DeleteLayout(int32_t index)
{
    TCADLayout* layout = LayoutByIndex(index);
    if (layout == nullptr)
        return;
    if (AskMessage("Delete Layout", "Delete layout \"" + layout->Name + "\"?", mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    ModelCanvas->UndoManager->Execute(std::make_unique<TDeleteLayoutUndo>(*this, layout));
    ModelCanvas->NotifyModified();
}

void TCADWorkspace::RenameLayout(int32_t index, const std::string& name)
{
    TCADLayout* layout = LayoutByIndex(index);
    if (layout == nullptr)
        return;
    PageControl->setTabText(index + 1, QString::fromStdString(name));
    layout->Name = name;
}

void TCADWorkspace::MoveLayout(int32_t index, int32_t step)
{
    const int32_t target = index + step;
    auto& layouts = ModelCanvas->Layouts;
    if (LayoutByIndex(index) == nullptr || LayoutByIndex(target) == nullptr || index >= int32_t(layouts.size()) ||
        target >= int32_t(layouts.size()))
        return;
    {
        const QSignalBlocker quiet(PageControl);
        PageControl->tabBar()->moveTab(index + 1, target + 1);
    }
    std::swap(layouts[size_t(index)], layouts[size_t(target)]);
}

void TCADWorkspace::ShowModel()
{
    {
        const QSignalBlocker quiet(PageControl);
        PageControl->setCurrentIndex(0);
    }
    ModelCanvas->ActiveLayout = nullptr;
    if (OnActiveCanvasChanged)
        OnActiveCanvasChanged(*this);
}

void TCADWorkspace::ShowLayout(int32_t index)
{
    TCADLayout* layout = LayoutByIndex(index);
    if (layout == nullptr)
        return;
    {
        const QSignalBlocker quiet(PageControl);
        PageControl->setCurrentIndex(index + 1);
    }
    ModelCanvas->ActiveLayout = layout;
    if (OnActiveCanvasChanged)
        OnActiveCanvasChanged(*this);
}

void TCADWorkspace::PageChanged()
{
    const int32_t index = PageControl->currentIndex();
    if (index <= 0) {
        ModelCanvas->ActiveLayout = nullptr;
    } else if (TCADLayout* layout = LayoutByIndex(index - 1)) {
        ModelCanvas->ActiveLayout = layout;
        if (TCADCanvas* canvas = layout->PaperCanvas) {
            SyncLayers(canvas);
            canvas->update();
            StartLayoutRefresh(canvas);
        }
    }
    if (OnActiveCanvasChanged)
        OnActiveCanvasChanged(*this);
}

void TCADWorkspace::RebuildLayoutTabs()
{
    const QSignalBlocker quiet(PageControl);
    for (int32_t i = PageControl->count() - 1; i >= 1; --i) {
        QWidget* page = PageControl->widget(i);
        if (TLayoutPage* layoutPage = LayoutPageOf(page)) {
            // The layout's canvas belongs to the layout, not to the page.
            if (layoutPage->Layout != nullptr && layoutPage->Layout->PaperCanvas != nullptr)
                layoutPage->Layout->PaperCanvas->setParent(nullptr);
            layoutPage->Layout = nullptr;
        }
        PageControl->removeTab(i);
        delete page;
    }
    for (const auto& layout : ModelCanvas->Layouts)
        AddLayoutTab(layout.get());
    ShowModel();
}

void TCADWorkspace::RefreshCanvases()
{
    for (int32_t i = 0; i < PageControl->count(); ++i)
        if (TCADCanvas* canvas = PageCanvas(i)) {
            canvas->FitViewToClient();
            canvas->RedrawView();
        }
}

void TCADWorkspace::StartLayoutRefresh(TCADCanvas* canvas)
{
    if (canvas == nullptr)
        return;
    QueueAsyncCall(canvas, [canvas] {
        if (!RunWhenOnScreen(canvas, "LayoutRefresh", [canvas] { RefreshLayoutCanvas(canvas); }))
            DebugLog("Layout", "DeferredLayoutRefresh: not ready, waiting for the window");
    });
}

void TCADWorkspace::PrepareTabMenu(int32_t tabIndex)
{
    ContextTabIndex = tabIndex;
    const QList<QAction*> actions = TabMenu->actions();
    const int32_t pages = PageControl->count();
    const bool enabled[] = {true, tabIndex > 0, tabIndex > 0, true, tabIndex > 0,
                            true, tabIndex > 1, tabIndex > 0 && tabIndex < pages - 1, true, true};
    for (int32_t i = 0; i < actions.size() && i < 10; ++i)
        actions[i]->setEnabled(enabled[i]);
}

void TCADWorkspace::TabMouseDown(Qt::MouseButton button, int32_t tabIndex)
{
    if (button != Qt::RightButton || tabIndex < 0)
        return;
    PrepareTabMenu(tabIndex);
    TabMenu->popup(QCursor::pos());
}

void TCADWorkspace::RunTabMenuItem(int32_t tabIndex, int32_t item)
{
    ContextTabIndex = tabIndex;
    const int32_t pages = PageControl->count();
    switch (item) {
    case tmNewLayout: AddLayout("Layout" + std::to_string(LayoutCount() + 1)); break;
    case tmDelete:
        if (tabIndex > 0)
            DeleteLayout(tabIndex - 1);
        break;
    case tmRename: RenameContextLayout(); break;
    case tmPageSetup:
        if (tabIndex > 0 && OnPageSetup)
            if (TCADLayout* layout = LayoutByIndex(tabIndex - 1))
                OnPageSetup(*this, layout);
        break;
    case tmMoveLeft:
        if (tabIndex > 1)
            MoveLayout(tabIndex - 1, -1);
        break;
    case tmMoveRight:
        if (tabIndex > 0 && tabIndex < pages - 1)
            MoveLayout(tabIndex - 1, +1);
        break;
    case tmExportPdf: ExportContextLayout(); break;
    default: break;
    }
}

void TCADWorkspace::RenameContextLayout()
{
    if (ContextTabIndex <= 0 || ContextTabIndex >= PageControl->count())
        return;
    std::string name = PageControl->tabText(ContextTabIndex).toStdString();
    if (AskInput("Rename Layout", "New name:", name))
        RenameLayout(ContextTabIndex - 1, name);
}

void TCADWorkspace::ExportContextLayout()
{
    if (ContextTabIndex <= 0 || ContextTabIndex > static_cast<int32_t>(ModelCanvas->Layouts.size()))
        return;
    // TODO: plotting a layout to PDF needs the plot pipeline, which this
    // build does not have yet; until it arrives the user is told so.
    ShowInformation("Exporting a layout to PDF is not available in this build yet.", "Export Layout to PDF");
}

} // namespace ordax
