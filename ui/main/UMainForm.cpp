// The main window's construction in its fixed order, its chrome, the
// getters of the active drawing, the key preview and the shutdown.

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "commands/framework/UCADSystemVars.h"
#include "core/model/UDebugLog.h"
#include "platform/UAsyncCalls.h"
#include "platform/UDialogService.h"
#include "ui/UCADWorkspace.h"
#include "ui/UDrawingFrame.h"
#include "ui/main/UCADCommandLine.h"
#include "ui/main/UPropertiesInspector.h"
#include "ui/ribbon/znribbon.h"
#include "ui/znpagecontrol.h"
#include "ui/znstatusbar.h"
#include "ui/zntabstrip.h"
#include "ui/zntheme.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include <filesystem>

namespace ordax {

namespace {

// The status panels: width and first text (their roles are fixed by index).
struct TStatusPanelDef {
    int32_t Width;
    const char* Text;
};
constexpr TStatusPanelDef StatusPanels[] = {
    {260, "X: ---  Y: ---"}, {120, "No selection"}, {110, "0 objects"}, {100, "Select"}, {140, "Ready"},
    {110, "Zoom: 100%"},     {60, ""},              {60, "GRID"},       {60, ""},       {180, ""},
    {130, ""},               {80, ""},              {120, ""},          {0, ""},        {200, ""},
    {90, ""},                {140, ""},
};
constexpr int32_t OwnerDrawnSpacerPanel = 13;

std::string SettingsFolder() { return std::filesystem::path(SettingsFilePath()).parent_path().string(); }

QWidget* MakePanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return panel;
}

// Whether typing goes to the focused control itself.
bool EditHasFocus(const QWidget* focus)
{
    if (focus == nullptr)
        return false;
    if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
        qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(focus);
    return combo != nullptr;
}

} // namespace

TMainForm::TMainForm(TStartupProgress progress) : FProgress(std::move(progress))
{
    setWindowTitle("Ordax");
    setGeometry(100, 50, 1280, 800);
    qApp->installEventFilter(this); // the key preview of this window

    Report("Loading settings...", 10);
    DefaultSettings(Settings);
    LoadSettings(Settings);
    // Drafting changes made anywhere are written to settings.json at once.
    AttachDraftingPreferences(Settings);
    if (Settings.debugLog) {
        const char* question = "Debug logging is enabled. Keep it on?\n(Logging slows performance and fills disk space)";
        if (AskMessage("Debug Logging", question, mtConfirmation, mbYesNo) == mrYes) {
            DebugLogEnabled = true;
            DebugLog("Startup", "Debug logging enabled from settings.json");
        } else {
            DebugLogEnabled = false;
            Settings.debugLog = false;
            SaveSettings(Settings);
        }
    }

    Report("Loading system variables...", 20);
    SysVars = std::make_unique<TCADSystemVars>();
    if (const std::string file = SettingsFolder() + "/systemvars.json"; std::filesystem::exists(file))
        SysVars->LoadFromFile(file);

    Report("Building interface...", 40);
    BuildMainWindow();
    Report("Building menus...", 55);
    // TODO: the classic menu, the command icons and the ribbon's tabs are
    // filled here once their builders exist; the ribbon stays empty until then.
    Report("Building civil tools...", 70);
    if (TZNThemeService::FindTheme(Settings.themeName) == nullptr)
        Settings.themeName = "Brevik Gray";
    TZNThemeService::SetCurrentTheme(Settings.themeName);
    ApplyTheme();
    TZNThemeService::AddListener(this, [this](TZNTheme*) { ApplyTheme(); });

    Report("Creating drawing...", 90);
    NewFromDefaultTemplate();
    FStartMaximized = Settings.window.maximized;
    Report("Ready", 100);
    AfterConstruction();
}

TMainForm::~TMainForm()
{
    qApp->removeEventFilter(this);
    TZNThemeService::RemoveListener(this);
    Shutdown();
}

void TMainForm::Report(const std::string& step, int32_t percent)
{
    if (FProgress)
        FProgress(step, percent);
}

void TMainForm::BuildMainWindow()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    Ribbon = new TZNRibbon(central);
    column->addWidget(Ribbon);

    CommandSplitter = new QSplitter(Qt::Vertical, central);
    CommandSplitter->setObjectName("CommandSplitter");
    CommandSplitter->setChildrenCollapsible(false);
    column->addWidget(CommandSplitter, 1);

    SideSplitter = new QSplitter(Qt::Horizontal, CommandSplitter);
    SideSplitter->setChildrenCollapsible(false);
    ProspectorPanel = MakePanel(SideSplitter, "ProspectorPanel");
    ProspectorPanel->setMinimumWidth(80);
    ProspectorPanel->setMaximumWidth(600);
    // TODO: the civil object browser fills this column once it is built.
    ProspectorPanel->hide();

    DrawingPanel = MakePanel(SideSplitter, "DrawingPanel");
    TabStrip = new TZNTabStrip(DrawingPanel);
    DrawingPages = new TZNPageControl(DrawingPanel);
    DrawingPages->ShowCloseButtons = true;
    DrawingPages->OnChange = [this] { DrawingTabChange(); };
    DrawingPages->OnCloseTabClicked = [this](QWidget* page) { CloseDrawingTab(page); };
    TabStrip->SetPageControl(DrawingPages);
    // A right click picks the drawing the tab menu then acts on.
    TabStrip->OnTabMouseDown = [this](TZNTabStrip&, Qt::MouseButton button, Qt::KeyboardModifiers, int32_t index) {
        if (button == Qt::RightButton && index >= 0)
            DrawingPages->setCurrentIndex(index);
    };
    TabPopup = new QMenu(this);
    connect(TabPopup->addAction("&Close"), &QAction::triggered, this, [this] {
        if (ActiveFrame() != nullptr)
            CloseDrawingTab(ActiveFrame());
    });
    connect(TabPopup->addAction("Close &All"), &QAction::triggered, this, [this] { RunVerb("CloseAll"); });
    connect(TabPopup->addAction("Close All &Other"), &QAction::triggered, this, [this] { RunVerb("CloseAllOther"); });
    TabStrip->PopupMenu = TabPopup;
    DrawingPanel->layout()->addWidget(TabStrip);
    DrawingPanel->layout()->addWidget(DrawingPages);

    // The property inspector's column; the inspector docks here.
    InspectorPanel = MakePanel(SideSplitter, "InspectorPanel");
    Inspector = new TCADObjectInspector(InspectorPanel);
    InspectorPanel->layout()->addWidget(Inspector);
    LiveFormPanel = MakePanel(SideSplitter, "LiveFormPanel");
    LiveFormPanel->hide();
    SideSplitter->setStretchFactor(1, 1);

    CommandPanel = MakePanel(CommandSplitter, "CommandPanel");
    CommandLine = new TCADCommandLine(CommandPanel);
    CommandPanel->layout()->addWidget(CommandLine);
    CommandSplitter->setStretchFactor(0, 1);

    StatusBar = new TZNStatusBar(central);
    BuildStatusPanels();
    StatusBar->OnDrawPanel = [this](TZNStatusBar&, TZNStatusPanel&, QPainter& painter, const QRect& rect) {
        DrawProgressPanel(painter, rect);
    };
    column->addWidget(StatusBar);
}

void TMainForm::BuildStatusPanels()
{
    for (size_t i = 0; i < std::size(StatusPanels); ++i) {
        TZNStatusPanel* panel = StatusBar->AddPanel();
        panel->SetWidth(StatusPanels[i].Width);
        panel->SetText(StatusPanels[i].Text);
        if (i == OwnerDrawnSpacerPanel)
            panel->SetStyle(psOwnerDraw);
    }
    FProgressSavedWidth = StatusPanels[0].Width;
}

void TMainForm::ApplyTheme()
{
    TZNThemeService::ApplyToForm(this);
    TZNThemeService::ApplyWindowTheme(this);
}

void TMainForm::AfterConstruction()
{
    const TWindowSettings& window = Settings.window;
    setGeometry(window.left, window.top, window.width, window.height);
    SideSplitter->setSizes({Settings.layout.prospectorWidth, window.width, Settings.layout.inspectorWidth, 280});
    CommandSplitter->setSizes({window.height, Settings.layout.commandHeight});
}

TDrawingFrame* TMainForm::FrameOfPage(int32_t pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= DrawingPages->count())
        return nullptr;
    return dynamic_cast<TDrawingFrame*>(DrawingPages->widget(pageIndex));
}

int32_t TMainForm::DrawingCount() const { return DrawingPages != nullptr ? DrawingPages->count() : 0; }

TDrawingFrame* TMainForm::ActiveFrame() const
{
    return DrawingPages != nullptr ? FrameOfPage(DrawingPages->currentIndex()) : nullptr;
}

TCADWorkspace* TMainForm::ActiveWorkspace() const
{
    const TDrawingFrame* frame = ActiveFrame();
    return frame != nullptr ? frame->Workspace : nullptr;
}

TCADCanvas* TMainForm::ActiveCanvas() const
{
    const TDrawingFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return nullptr;
    TCADCanvas* canvas = frame->Workspace->ActiveCanvas();
    return canvas != nullptr ? canvas : frame->ModelCanvas();
}

bool TMainForm::PreviewKey(const QWidget* receiver, QKeyEvent* event)
{
    const QString text = event->text();
    if (CommandLine == nullptr || text.size() != 1 ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const char16_t ch = text.at(0).unicode();
    if (ch < 32 || ch > 126)
        return false;
    // An edit keeps its typing (the command line's own field too); the
    // drawing view hands on what it does not use for coordinate entry or
    // in-place text itself.
    const QWidget* focus = QApplication::focusWidget();
    if (EditHasFocus(receiver) || qobject_cast<const TCADCanvas*>(receiver) != nullptr ||
        (EditHasFocus(focus) && focus != CommandLine->InputField()))
        return false;
    CommandLine->AppendInputChar(ch);
    return true;
}

void TMainForm::PlaceNewWindow(QWidget* window)
{
    // Each window once, when it first shows; embedded windows, tool windows
    // and frameless ones (the splash, pop-ups) keep their place, and so does
    // a window that chose a position of its own.
    if (window == this || !isVisible() || window->parentWidget() != nullptr ||
        window->property("ordaxPlaced").toBool())
        return;
    window->setProperty("ordaxPlaced", true);
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Tool || type == Qt::SplashScreen || type == Qt::Popup || type == Qt::ToolTip ||
        window->windowFlags().testFlag(Qt::FramelessWindowHint) || window->testAttribute(Qt::WA_Moved))
        return;
    if (window->windowHandle() != nullptr && windowHandle() != nullptr)
        window->windowHandle()->setScreen(windowHandle()->screen());
    QRect placed = window->frameGeometry();
    placed.moveCenter(frameGeometry().center());
    window->move(placed.topLeft());
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        PlaceNewWindow(static_cast<QWidget*>(watched));
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this &&
        PreviewKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FFirstShowPending)
        return;
    const bool maximize = FStartMaximized;
    QueueAsyncCall(this, [this, maximize] { FirstShowDone(maximize); });
}

void TMainForm::FirstShowDone(bool maximize)
{
    // One pixel wider and back makes every child lay itself out once more
    // now that the window is on screen.
    if (windowState() == Qt::WindowNoState) {
        const QSize size = this->size();
        resize(size.width() + 1, size.height());
        resize(size);
    }
    RelayoutWorkspaces();
    if (maximize && !isMaximized())
        showMaximized();
    QueueRelayout();
    FFirstShowPending = false;
    OpenCommandLineFile();
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        QueueRelayout();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!FFirstShowPending)
        QueueRelayout();
}

void TMainForm::QueueRelayout()
{
    if (FRelayoutPending)
        return;
    FRelayoutPending = true;
    // Two turns of the event loop later the new size has settled.
    QueueAsyncCall(this, [this] {
        QueueAsyncCall(this, [this] {
            FRelayoutPending = false;
            RelayoutWorkspaces();
            update();
        });
    });
}

void TMainForm::RelayoutWorkspaces()
{
    for (int32_t i = 0; i < DrawingCount(); ++i)
        if (TDrawingFrame* frame = FrameOfPage(i))
            frame->Workspace->RefreshCanvases();
}

void TMainForm::OpenCommandLineFile()
{
    if (FCmdLineFileOpened || CommandLineFile.empty() || !std::filesystem::is_regular_file(CommandLineFile))
        return;
    FCmdLineFileOpened = true;
    OpenInNewTab(CommandLineFile);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (CloseQuery())
        event->accept();
    else
        event->ignore();
}

void TMainForm::RunShutdownStep(const char* name, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        DebugLog("Shutdown", std::string(name) + " failed: " + error.what());
    } catch (...) {
        DebugLog("Shutdown", std::string(name) + " failed with an unknown error");
    }
}

void TMainForm::StoreWindowBounds()
{
    TWindowSettings& window = Settings.window;
    window.maximized = isMaximized();
    const QRect bounds = window.maximized ? normalGeometry() : geometry();
    window.left = bounds.left();
    window.top = bounds.top();
    window.width = bounds.width();
    window.height = bounds.height();
}

void TMainForm::Shutdown()
{
    if (FShutDown)
        return;
    FShutDown = true;
    // Each step runs whatever the one before did: a failure is logged and
    // the release goes on.
    RunShutdownStep("removing queued calls", [this] { RemoveAsyncCalls(this); });
    RunShutdownStep("releasing the drafting settings", [] { DetachDraftingPreferences(); });
    RunShutdownStep("storing the window bounds", [this] { StoreWindowBounds(); });
    RunShutdownStep("storing the canvas settings", [this] {
        if (const TDrawingFrame* frame = ActiveFrame()) {
            const TCADCanvas* canvas = frame->ModelCanvas();
            Settings.canvas.gripSize = canvas->GripSize;
            Settings.cursor.crossSize = canvas->CrossSize;
            Settings.cursor.pickSize = canvas->PickSize;
            Settings.colors.background = canvas->BackgroundColor();
            Settings.colors.snapColor = canvas->SnapColor;
            Settings.canvas.osnapAperture = canvas->OsnapAperture;
            Settings.canvas.osmode = OsnapModesToMask(canvas->OsnapTypes, canvas->OsnapEnabled) & 0xFFFF;
            Settings.ruler.visible = canvas->RulerVisible();
            Settings.grid.visible = canvas->GridVisible();
            Settings.grid.size = canvas->GridSize();
        }
    });
    RunShutdownStep("storing the panel layout", [this] {
        const QList<int> sides = SideSplitter->sizes();
        if (ProspectorPanel->isVisible())
            Settings.layout.prospectorWidth = sides.value(0, Settings.layout.prospectorWidth);
        if (InspectorPanel->isVisible())
            Settings.layout.inspectorWidth = sides.value(2, Settings.layout.inspectorWidth);
        Settings.layout.commandHeight = CommandSplitter->sizes().value(1, Settings.layout.commandHeight);
    });
    RunShutdownStep("writing settings.json", [this] { SaveSettings(Settings); });
    RunShutdownStep("writing systemvars.json", [this] {
        if (SysVars != nullptr)
            SysVars->SaveToFile(SettingsFolder() + "/systemvars.json");
    });
    RunShutdownStep("unhooking the drawings", [this] {
        for (int32_t i = 0; i < DrawingCount(); ++i)
            if (TDrawingFrame* frame = FrameOfPage(i))
                UnhookFrame(frame);
        DrawingPages->OnChange = nullptr;
        DrawingPages->OnCloseTabClicked = nullptr;
    });
}

} // namespace ordax
