// The drawing tabs of the main window: creating a tab with its frame and
// canvas, loading a file into it, naming it, binding the shared panels to
// the drawing the user looks at, and asking before a modified drawing goes.

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "commands/framework/UCADSystemVars.h"
#include "core/model/UCADDraftingVars.h"
#include "core/model/UDebugLog.h"
#include "core/model/UTextCompare.h"
#include "entities/paper/UCADLayout.h"
#include "platform/UAsyncCalls.h"
#include "platform/UDialogService.h"
#include "platform/UFileLock.h"
#include "ui/UCADCommandLineIntegration.h"
#include "ui/UCADWorkspace.h"
#include "ui/UDrawingFrame.h"
#include "ui/UWhenOnScreen.h"
#include "ui/main/UCADCommandLine.h"
#include "ui/main/UDrawingFiles.h"
#include "ui/main/UPropertiesInspector.h"
#include "ui/znpagecontrol.h"

#include <fmt/format.h>

#include <QPointer>

#include <filesystem>

namespace ordax {

namespace {

constexpr int32_t ReportOlive = 0x008080;
constexpr int32_t ReportGreen = 0x008000;
constexpr int32_t WarningOrange = 0x0060C0;

void LogCreate(const std::string& text) { DebugLog("CreateDrawing", text); }

// Every canvas a workspace shows: the model's and each layout's.
std::vector<TCADCanvas*> CanvasesOf(const TCADWorkspace& workspace)
{
    std::vector<TCADCanvas*> canvases{workspace.ModelCanvas};
    for (int32_t i = 0; i < workspace.LayoutCount(); ++i)
        if (const TCADLayout* layout = workspace.LayoutByIndex(i); layout != nullptr && layout->PaperCanvas != nullptr)
            canvases.push_back(layout->PaperCanvas);
    return canvases;
}

// Another copy of the program has the drawing: the user learns who, and
// that a save can overwrite the other copy's work.
void ReportLockedDrawing(TCADCommandLine& commandLine, const std::string& lockMessage)
{
    size_t start = 0;
    while (start <= lockMessage.size()) {
        const size_t end = std::min(lockMessage.find('\n', start), lockMessage.size());
        if (end > start)
            commandLine.AddHistoryLine(lockMessage.substr(start, end - start), WarningOrange);
        start = end + 1;
    }
    commandLine.AddHistoryLine("Changes saved to this file can overwrite the work of the copy that holds it.",
                               WarningOrange);
}

// What a loaded drawing shows first: the world window its file was saved
// with, else the whole drawing.
struct TLoadedView {
    enum TKind { None, Extents, Saved } Kind = None;
    double Left = 0, Right = 0, Bottom = 0, Top = 0;
};

TLoadedView LoadedViewOf(const TDrawingLoad& loaded)
{
    if (!loaded.ViewRestored)
        return {TLoadedView::Extents};
    return {TLoadedView::Saved, loaded.ViewLeft, loaded.ViewRight, loaded.ViewBottom, loaded.ViewTop};
}

// Once the canvas has its real size: a saved window fits the size it is
// shown at.
void ShowLoadedView(TCADCanvas& canvas, const TLoadedView& view)
{
    if (view.Kind == TLoadedView::Extents) {
        LogCreate("ZoomExtents");
        RunWhenOnScreen(&canvas, "ZoomExtents", [&canvas] {
            canvas.ZoomExtents();
            LogCreate("ZoomExtents done");
        });
        return;
    }
    LogCreate("view restored from file, skipping ZoomExtents");
    RunWhenOnScreen(&canvas, "ZoomExtents",
                    [&canvas, view] { canvas.SetViewWindow(view.Left, view.Right, view.Bottom, view.Top); });
}

// The layout the file was saved in, by name with letter case ignored.
void ShowLoadedLayout(TCADWorkspace& workspace, const std::string& name)
{
    for (int32_t i = 0; i < workspace.LayoutCount(); ++i)
        if (const TCADLayout* layout = workspace.LayoutByIndex(i); layout != nullptr && SameTextAscii(layout->Name, name)) {
            workspace.ShowLayout(i);
            LogCreate("restored active layout: " + layout->Name);
            return;
        }
}

// The lock on an opened native drawing; the sentence naming the holder
// when another copy has it (the drawing opens all the same, without a lock).
std::string LockOpenedDrawing(TDrawingFrame& frame, bool heldHere)
{
    if (heldHere)
        return {}; // open in another tab of this window, which holds the lock
    auto lock = std::make_unique<TFileLock>();
    std::string message;
    if (lock->Acquire(frame.FilePath(), message)) {
        frame.FileLock = std::move(lock);
        return {};
    }
    // A folder the drawing cannot be locked in (read-only media) is no
    // reason to say anything; only a holder is.
    return message.rfind("Cannot create lock file: ", 0) == 0 ? std::string() : message;
}

} // namespace

bool TMainForm::LockHeldHere(const std::string& fileName) const
{
    for (int32_t i = 0; i < DrawingCount(); ++i)
        if (const TDrawingFrame* frame = FrameOfPage(i);
            frame != nullptr && frame->FileLock != nullptr && frame->FileLock->FileName() == fileName)
            return true;
    return false;
}

TDrawingFrame* TMainForm::FrameOfCanvas(const TCADCanvas* canvas)
{
    for (QWidget* w = canvas != nullptr ? canvas->parentWidget() : nullptr; w != nullptr; w = w->parentWidget())
        if (auto* frame = dynamic_cast<TDrawingFrame*>(w))
            return frame;
    return nullptr;
}

int32_t TMainForm::PageIndexOf(const TDrawingFrame* frame) const
{
    for (int32_t i = 0; i < DrawingCount(); ++i)
        if (FrameOfPage(i) == frame)
            return i;
    return -1;
}

void TMainForm::ApplyCanvasSettings(TCADCanvas* canvas) const
{
    canvas->GripSize = Settings.canvas.gripSize;
    canvas->CrossSize = Settings.cursor.crossSize;
    canvas->PickSize = Settings.cursor.pickSize;
    canvas->SetBackgroundColor(Settings.colors.background);
    canvas->SnapColor = Settings.colors.snapColor;
    bool osnapOn = true;
    int32_t extraBits = 0;
    TOsnapTypes modes = 0;
    OsnapMaskToModes(Settings.canvas.osmode & 0xFFFF, modes, osnapOn, extraBits);
    canvas->OsnapTypes = modes;
    canvas->OsnapAperture = Settings.canvas.osnapAperture;
    canvas->SetRulerVisible(Settings.ruler.visible);
    canvas->SetRulerSize(Settings.ruler.size);
    canvas->SetRulerOpacity(static_cast<uint8_t>(std::clamp(Settings.ruler.opacity, 0, 255)));
    canvas->SetGridVisible(Settings.grid.visible);
    canvas->SetGridSize(Settings.grid.size);
    canvas->SetGridMajor(Settings.grid.major);
    canvas->SetGridText(Settings.grid.text);
    canvas->SetUCSIconVisible(Settings.ucsIcon.visible);
    canvas->SetUCSIconAtOrigin(Settings.ucsIcon.atOrigin);
    canvas->SetUCSIconSize(Settings.ucsIcon.size);
    canvas->SetViewCubeVisible(Settings.viewCube.visible);
    canvas->SetNorthArrowVisible(Settings.northArrow.visible);
}

void TMainForm::HookCanvas(TCADCanvas* canvas)
{
    canvas->OnSelectionChanged = [this](TCADCanvas&, const TDrawObjectRefList&) { UpdateSelectionStatus(); };
    canvas->OnStateChanged = [this](TCADCanvas&, TCanvasState) { UpdateSelectionStatus(); };
    canvas->OnViewportChanged = [this](TCADCanvas&) { ZoomStatus(); };
    canvas->OnMouseMove = [this](TCADCanvas& sender, TShiftState, int32_t x, int32_t y) {
        CanvasMouseMove(sender, x, y);
    };
    // The drawing that changed is the one the canvas belongs to, which need
    // not be the active one (a script or the MCP host may change another).
    const auto modified = [this](TCADCanvas& sender) {
        if (TDrawingFrame* frame = FrameOfCanvas(&sender); frame != nullptr && !frame->Modified) {
            frame->Modified = true;
            UpdateTabCaption(PageIndexOf(frame));
        }
    };
    canvas->OnObjectAdded = [modified](TCADCanvas& sender, TDrawObject*) { modified(sender); };
    canvas->OnObjectRemoved = modified;
    canvas->OnModified = modified;
    canvas->OnProgress = [this](TCADCanvas&, int32_t position, const std::string& message) {
        CanvasProgress(position, message);
    };
    canvas->OnMTextEditEscape = [](TCADCanvas& sender, TMTextEscapeAction& action) {
        action = ConfirmMTextSave(sender);
    };
}

TMTextEscapeAction TMainForm::ConfirmMTextSave(const TCADCanvas& canvas)
{
    if (!canvas.MTextEditChanged)
        return meaCancel;
    switch (AskMessage("MTEXT", "Save the changes to the text?", mtConfirmation, mbYesNoCancel)) {
    case mrYes: return meaCommit;
    case mrNo: return meaCancel;
    default: return meaContinue;
    }
}

void TMainForm::UnhookCanvas(TCADCanvas* canvas)
{
    canvas->OnSelectionChanged = nullptr;
    canvas->OnStateChanged = nullptr;
    canvas->OnViewportChanged = nullptr;
    canvas->OnMouseMove = nullptr;
    canvas->OnObjectAdded = nullptr;
    canvas->OnObjectRemoved = nullptr;
    canvas->OnModified = nullptr;
    canvas->OnProgress = nullptr;
    canvas->OnMTextEditEscape = nullptr;
    canvas->SetObjectInspector(nullptr);
    canvas->SetCommandLine(nullptr);
}

void TMainForm::UnhookFrame(TDrawingFrame* frame)
{
    for (TCADCanvas* canvas : CanvasesOf(*frame->Workspace))
        UnhookCanvas(canvas);
    frame->Workspace->OnActiveCanvasChanged = nullptr;
    frame->Workspace->OnPageSetup = nullptr;
    if (SysVars != nullptr && FHistoryOwner == frame)
        SysVars->BindCanvas(nullptr);
}

TDrawingFrame* TMainForm::CreateDrawing(const std::string& fileName, bool asTemplate)
{
    LogCreate("start file=" + fileName);
    ++FDrawingCounter;
    auto* frame = new TDrawingFrame(DrawingPages);
    int32_t index = 0;
    {
        const QSignalBlocker quiet(DrawingPages);
        index = DrawingPages->addTab(frame, QString());
    }
    LogCreate("frame created");
    TCADCanvas* canvas = frame->ModelCanvas();
    HookCanvas(canvas);
    frame->Workspace->OnActiveCanvasChanged = [this](TCADWorkspace& workspace) { ActiveCanvasChanged(workspace); };
    ApplyCanvasSettings(canvas);
    LogCreate("settings applied");
    canvas->SetGridVisible(false);
    canvas->SetBackgroundColor(0);
    canvas->SetCurrentColor(0xFFFFFF);
    LogCreate("defaults set");
    const std::string untitled = fmt::format("Drawing{}", FDrawingCounter);
    std::string report;
    std::string lockMessage;
    TLoadedView viewToShow;
    if (!fileName.empty()) {
        try {
            const TDrawingLoad loaded =
                LoadDrawingFile(*canvas, fileName, [this](int64_t position, int64_t total) { FileProgress(position, total); });
            report = loaded.Report;
            LogCreate(fmt::format("file loaded, objects={}", canvas->Objects->Count()));
            frame->Workspace->RebuildLayoutTabs();
            const TDrawingFileKind kind = DrawingFileKind(fileName);
            if (asTemplate) {
                frame->Modified = false;
            } else if (kind == dfDxf || kind == dfDwg || kind == dfDwt) {
                frame->SetSourceName(fileName);
                frame->Modified = true;
            } else {
                frame->SetFilePath(fileName);
                frame->Modified = false;
                lockMessage = LockOpenedDrawing(*frame, LockHeldHere(fileName));
            }
            viewToShow = LoadedViewOf(loaded);
            if (!loaded.ActiveLayout.empty())
                ShowLoadedLayout(*frame->Workspace, loaded.ActiveLayout);
            const QSignalBlocker quiet(DrawingPages);
            DrawingPages->setTabText(index, QString::fromStdString(
                                                asTemplate ? untitled
                                                           : (frame->FilePath().empty()
                                                                  ? FileNameOnly(fileName) + " [imported]"
                                                                  : FileNameOnly(fileName))));
        } catch (const std::exception& error) {
            LogCreate(std::string("ERROR: ") + error.what());
            frame->FileLock.reset();
            frame->SetFilePath({});
            frame->SetSourceName({});
            frame->Modified = false;
            DrawingPages->setTabText(index, QString::fromStdString(untitled));
            if (asTemplate)
                AskMessage("Template Error",
                                     std::string(error.what()) + "\n\nThe drawing starts from the built-in defaults.",
                                     mtWarning, mbOK);
            else
                AskMessage("Open Error", error.what(), mtError, mbOK);
        }
    } else {
        DrawingPages->setTabText(index, QString::fromStdString(untitled));
        LogCreate("new empty drawing");
    }
    LogCreate("showing frame");
    {
        const QSignalBlocker quiet(DrawingPages);
        DrawingPages->setCurrentIndex(index);
    }
    ActivateDrawing(frame);
    // The tab's size settles once the layouts it asked for have run: the
    // view is set after them.
    if (viewToShow.Kind != TLoadedView::None)
        QueueAsyncCall(this, [canvas = QPointer<TCADCanvas>(canvas), viewToShow] {
            if (canvas != nullptr)
                ShowLoadedView(*canvas, viewToShow);
        });
    if (!report.empty() && CommandLine != nullptr)
        CommandLine->AddHistoryLine(report, report.find("Skipped ") != std::string::npos ? ReportOlive : ReportGreen);
    if (!lockMessage.empty() && CommandLine != nullptr)
        ReportLockedDrawing(*CommandLine, lockMessage);
    UpdateSelectionStatus();
    LogCreate("DONE");
    return ActiveFrame();
}

void TMainForm::ActivateDrawing(TDrawingFrame* frame)
{
    if (FHistoryOwner != nullptr && FHistoryOwner != frame && CommandLine != nullptr) {
        CommandLine->SaveHistory(&FHistoryOwner->CommandHistory, &FHistoryOwner->CommandHistoryColors,
                                 &FHistoryOwner->InputHistory);
        FHistoryOwner->HistorySaved = true;
    }
    for (int32_t i = 0; i < DrawingCount(); ++i)
        if (TDrawingFrame* other = FrameOfPage(i); other != nullptr && other != frame)
            for (TCADCanvas* canvas : CanvasesOf(*other->Workspace)) {
                canvas->SetObjectInspector(nullptr);
                canvas->SetCommandLine(nullptr);
            }
    if (frame == nullptr) {
        FHistoryOwner = nullptr;
        if (SysVars != nullptr)
            SysVars->BindCanvas(nullptr);
        UpdateSelectionStatus();
        return;
    }
    const bool arriving = FHistoryOwner != frame;
    ActiveCanvasChanged(*frame->Workspace);
    if (arriving && CommandLine != nullptr) {
        if (frame->HistorySaved) {
            CommandLine->RestoreHistory(&frame->CommandHistory, &frame->CommandHistoryColors, &frame->InputHistory);
        } else {
            CommandLine->ClearHistory();
            if (const auto* helper = dynamic_cast<const TCADCommandLineHelper*>(
                    frame->Workspace->ActiveCanvas()->CommandLineHelper.get()))
                for (size_t i = 0; i < helper->StartupLines().size(); ++i)
                    CommandLine->AddHistoryLine(helper->StartupLines()[i], helper->StartupLineColors()[i]);
        }
    }
    FHistoryOwner = frame;
    // Shape files beside the drawing the user works in are found first.
    frame->UpdateDocumentName();
    if (SysVars != nullptr)
        SysVars->BindCanvas(frame->ModelCanvas());
    UpdateSelectionStatus();
}

void TMainForm::ActiveCanvasChanged(TCADWorkspace& workspace)
{
    TCADCanvas* current = workspace.ActiveCanvas();
    for (TCADCanvas* canvas : CanvasesOf(workspace)) {
        if (canvas == current)
            continue;
        canvas->SetObjectInspector(nullptr);
        canvas->SetCommandLine(nullptr);
        if (canvas != workspace.ModelCanvas)
            HookCanvas(canvas);
    }
    if (FrameOfCanvas(workspace.ModelCanvas) == ActiveFrame()) {
        current->SetObjectInspector(Inspector);
        current->SetCommandLine(CommandLine);
        BindCommandLineHelper(current);
    }
    UpdateSelectionStatus();
}

void TMainForm::BindCommandLineHelper(TCADCanvas* canvas)
{
    auto* helper = dynamic_cast<TCADCommandLineHelper*>(canvas->CommandLineHelper.get());
    if (helper == nullptr)
        return;
    TCommandContext& context = helper->Context();
    context.SystemVars = SysVars.get();
    // Actions that change the tabs run after the command's call returned.
    context.NewDrawing = [this] { QueueAsyncCall(this, [this] { NewFromDefaultTemplate(); }); };
    context.QuickNewDrawing = context.NewDrawing;
    context.CloseDrawing = [this] {
        QueueAsyncCall(this, [this] {
            if (ActiveFrame() != nullptr)
                CloseDrawingTab(ActiveFrame());
        });
    };
    context.SaveDrawing = [this] { SaveDrawing(); };
    context.SaveDrawingAs = [this] { SaveDrawingAs(); };
    context.Quit = [this] { QueueAsyncCall(this, [this] { close(); }); };
    context.RunHostAction = [this](const std::string& verb) { return RunVerb(verb); };
}

void TMainForm::UpdateTabCaption(int32_t tabIndex)
{
    const TDrawingFrame* frame = FrameOfPage(tabIndex);
    if (frame == nullptr)
        return;
    const QSignalBlocker quiet(DrawingPages);
    DrawingPages->setTabText(tabIndex, QString::fromStdString(DrawingTabCaption(*frame, tabIndex)));
}

bool TMainForm::WriteDrawing(TDrawingFrame* frame, const std::string& fileName)
{
    try {
        SaveDrawingFile(*frame->ModelCanvas(), fileName,
                        [this](int64_t position, int64_t total) { FileProgress(position, total); });
        return true;
    } catch (const std::exception& error) {
        AskMessage("Error", std::string("Save failed: ") + error.what(), mtError, mbOK);
        return false;
    }
}

bool TMainForm::ConfirmSaveDrawing(TDrawingFrame* frame)
{
    if (frame == nullptr || !frame->Modified)
        return true;
    const std::string name = frame->FilePath().empty() ? "Untitled" : FileNameOnly(frame->FilePath());
    const TModalResult answer =
        AskMessage("Save Changes?", "Save changes to " + name + "?", mtConfirmation, mbYesNoCancel);
    if (answer == mrNo)
        return true;
    if (answer != mrYes)
        return false;
    std::string target = frame->FilePath();
    if (target.empty()) {
        TFileDialogRequest request;
        request.Save = true;
        request.Filter = "Ordax Drawing (*.znz)|*.znz|Ordax XML Drawing (*.znxml)|*.znxml|All Files (*.*)|*.*";
        request.DefaultExt = "znz";
        request.FileName = "Untitled.znz";
        if (!AskFile(request))
            return false;
        target = request.FileName;
        if (request.FilterIndex == 1)
            target = ChangeFileExtension(target, ".znz");
        else if (request.FilterIndex == 2)
            target = ChangeFileExtension(target, ".znxml");
    }
    // A drawing that could not be written keeps its changes and stays.
    if (!LockSaveTarget(*frame, target) || !WriteDrawing(frame, target))
        return false;
    frame->SetFilePath(target);
    frame->Modified = false;
    UpdateTabCaption(PageIndexOf(frame));
    AddToRecentFiles(target);
    return true;
}

void TMainForm::DrawingTabChange()
{
    ActivateDrawing(ActiveFrame());
    UpdateSelectionStatus();
}

void TMainForm::CloseDrawingTab(QWidget* page)
{
    auto* frame = dynamic_cast<TDrawingFrame*>(page);
    if (frame == nullptr || PageIndexOf(frame) < 0)
        return;
    if (!ConfirmSaveDrawing(frame))
        return;
    UnhookFrame(frame);
    if (FHistoryOwner == frame)
        FHistoryOwner = nullptr;
    {
        const QSignalBlocker quiet(DrawingPages);
        DrawingPages->removeTab(PageIndexOf(frame));
    }
    delete frame;
    if (DrawingCount() > 0)
        ActivateDrawing(ActiveFrame());
    else
        NewFromDefaultTemplate();
}

bool TMainForm::CloseQuery()
{
    for (int32_t i = 0; i < DrawingCount(); ++i) {
        TDrawingFrame* frame = FrameOfPage(i);
        if (frame == nullptr || !frame->Modified)
            continue;
        {
            const QSignalBlocker quiet(DrawingPages);
            DrawingPages->setCurrentIndex(i);
        }
        ActivateDrawing(frame);
        if (!ConfirmSaveDrawing(frame))
            return false;
    }
    return true;
}

} // namespace ordax
