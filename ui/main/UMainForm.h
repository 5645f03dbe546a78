#pragma once

// The one main window of the CAD program: the ribbon on top, the civil
// browser column on the left, the property inspector column on the right,
// one tab per open drawing in the middle, the command line and the status
// bar at the bottom. It creates, opens, saves and closes drawings, keeps the
// shared panels bound to the drawing the user looks at, answers the host
// actions of commands, and writes its settings when it goes.

#include "ui/main/USettings.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QMenu;
class QSplitter;

namespace ordax {

class TCADCanvas;
enum TMTextEscapeAction : int32_t;
class TCADCommandLine;
class TCADObjectInspector;
class TCADSystemVars;
class TCADWorkspace;
class TDrawingFrame;
class TZNPageControl;
class TZNRibbon;
class TZNStatusBar;
class TZNTabStrip;

// Splash texts and percentages of the start-up steps go here when set.
using TStartupProgress = std::function<void(const std::string& text, int32_t percent)>;

class TMainForm : public QMainWindow {
public:
    // Builds the window in its fixed order, reading the settings first; the
    // first drawing is made at the end.
    explicit TMainForm(TStartupProgress progress = {});
    ~TMainForm() override;

    // ---- Members other parts reach -------------------------------------
    TOrdaxSettings Settings;
    std::unique_ptr<TCADSystemVars> SysVars;
    TZNRibbon* Ribbon = nullptr;
    QWidget* ProspectorPanel = nullptr;
    QWidget* InspectorPanel = nullptr;
    TCADObjectInspector* Inspector = nullptr;
    QWidget* LiveFormPanel = nullptr;
    QWidget* DrawingPanel = nullptr;
    TZNPageControl* DrawingPages = nullptr;
    TZNTabStrip* TabStrip = nullptr;
    QMenu* TabPopup = nullptr; // "&Close", "Close &All", "Close All &Other"
    QWidget* CommandPanel = nullptr;
    TCADCommandLine* CommandLine = nullptr;
    TZNStatusBar* StatusBar = nullptr;
    QSplitter* SideSplitter = nullptr;    // browser | drawings | inspector | live forms
    QSplitter* CommandSplitter = nullptr; // drawing area over the command line

    // ---- Active drawing --------------------------------------------------
    // Null when no drawing is open.
    TDrawingFrame* ActiveFrame() const;
    TCADWorkspace* ActiveWorkspace() const;
    // The canvas the user looks at: the active layout's, else the model's.
    TCADCanvas* ActiveCanvas() const;
    TDrawingFrame* FrameOfPage(int32_t pageIndex) const;
    int32_t DrawingCount() const;

    // ---- Drawings ----------------------------------------------------------
    // A new tab, loaded from the file when one is named (as a new untitled
    // drawing when asTemplate); returns the frame that is then active.
    TDrawingFrame* CreateDrawing(const std::string& fileName, bool asTemplate);
    // Binds the command line, the inspector and the panels to the frame's
    // current canvas; null unbinds them.
    void ActivateDrawing(TDrawingFrame* frame);
    void UpdateTabCaption(int32_t tabIndex);
    // Asks about unsaved changes; false means the caller stops.
    bool ConfirmSaveDrawing(TDrawingFrame* frame);
    // Asks, then closes the tab of the page; the last tab closed is
    // replaced by a new drawing.
    void CloseDrawingTab(QWidget* page);
    // Asks about every modified drawing in tab order; false on Cancel or a
    // failed save.
    bool CloseQuery();
    // A new drawing from the configured default template, else the
    // built-in metric one, else the first template found; an empty drawing
    // without any.
    void NewFromDefaultTemplate();
    std::string ResolveDefaultTemplate() const;
    static std::string BuiltInTemplatesFolder();

    // ---- Files -------------------------------------------------------------
    void OpenDrawing();
    // Opens the file in a new tab with the "Opening: " progress and puts it
    // at the head of the recent files.
    void OpenInNewTab(const std::string& path);
    void OpenRecent(int32_t position);
    void AddToRecentFiles(const std::string& fileName);
    // False when nothing was saved (cancelled or failed; a failure is shown).
    bool SaveDrawing();
    bool SaveDrawingAs();
    // Replaces the Save As dialog once.
    std::string PresetSaveAsName;

    // ---- Commands ----------------------------------------------------------
    // The host-action callback of the drawings' command contexts.
    bool RunVerb(const std::string& verb);
    // A command text of a script or plug-in item, run in the drawing the
    // user looks at (a layout tab's canvas too).
    void RunContributedCommand(const std::string& name);
    // Runs a command text on the main command line when a drawing is open.
    void RunInActiveDrawing(const std::string& text);
    // A fixed command of a subsystem that may not be built: run when the
    // drawing's registry knows it, else the sentence saying so.
    void RunKnownCommand(const char* command, const char* missingSentence);
    void DrawToolClick(int32_t tool);
    // A typed drawing name as a full path: blanks and quotes go, a relative
    // name is taken in the active drawing's folder (else the current one);
    // without an extension the first drawing file found with one of the
    // drawing extensions (when asked to search), else ".znz".
    std::string ResolveDrawingPath(const std::string& text, bool searchExtensions) const;
    // A typed template name as a full path, ".znt" when it has no
    // extension; a relative one from the user's templates, else the
    // built-in ones.
    std::string ResolveTemplatePath(const std::string& text) const;

    // ---- View actions of the active drawing --------------------------------
    // 0 wireframe .. 6 realistic; any but 0 shows the 3D view.
    void SetVisualStyle(int32_t style);
    void TogglePerspective();
    // Asks for a whole number of degrees, 5 to 175.
    void AskFieldOfView();
    int32_t FieldOfView() const { return FFieldOfView; }
    void SunControls();
    void StartSectionPlane(bool byThreePoints);
    void StartWalkMode();
    void ShowAboutBox();
    // The point style editor on the drawing's point display; OK writes both
    // values back and marks the drawing modified.
    void EditDrawingPointStyle();
    // A manual of the program's folder in the system's viewer; a warning
    // names the path when it is not there.
    static void OpenUserManual(const std::string& fileName);
    // The community forum in the web browser.
    static void OpenForum();
    static constexpr const char* ForumAddress = "https://forum.ordax.example.org";
    // The view as a PNG or JPEG picture, by the file's extension.
    void SaveViewSnapshot();
    void ToggleNorthArrow();
    void ToggleOsnap();
    // Shows or hides the classic menus of every drawing at once.
    void ToggleMenuButtons();
    // Escape while text is edited in place: commit, discard or keep editing,
    // asked only when the text changed.
    static TMTextEscapeAction ConfirmMTextSave(const TCADCanvas& canvas);

    // ---- Status bar and progress ------------------------------------------
    void UpdateSelectionStatus();
    void ShowProgress(const std::string& message, int32_t max);
    void UpdateProgress(int32_t position);
    // A file reader's or writer's progress, shown against the progress
    // display's maximum.
    void FileProgress(int64_t position, int64_t total);
    void HideProgress();
    bool ProgressActive() const { return FProgressActive; }
    int32_t ProgressPercent() const { return FProgressPercent; }
    const std::string& ProgressText() const { return FProgressText; }

    // ---- Start-up tail -------------------------------------------------------
    // The file named on the program's command line, opened after the first show.
    std::string CommandLineFile;
    bool CmdLineFileOpened() const { return FCmdLineFileOpened; }
    void OpenCommandLineFile();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Report(const std::string& step, int32_t percent);
    // Status-bar panel 1: what the tool just started expects.
    void ShowHint(const std::string& text);
    void BuildMainWindow();
    void BuildStatusPanels();
    void ApplyTheme();
    void AfterConstruction();
    void Shutdown();
    void RunShutdownStep(const char* name, const std::function<void()>& step);
    void StoreWindowBounds();
    void HookCanvas(TCADCanvas* canvas);
    void UnhookCanvas(TCADCanvas* canvas);
    void UnhookFrame(TDrawingFrame* frame);
    void BindCommandLineHelper(TCADCanvas* canvas);
    void ApplyCanvasSettings(TCADCanvas* canvas) const;
    void ActiveCanvasChanged(TCADWorkspace& workspace);
    void DrawingTabChange();
    void ZoomStatus();
    void CanvasMouseMove(TCADCanvas& canvas, int32_t x, int32_t y);
    int32_t PageIndexOf(const TDrawingFrame* frame) const;
    // The frame that holds the canvas (model or layout), or null.
    static TDrawingFrame* FrameOfCanvas(const TCADCanvas* canvas);
    void CanvasProgress(int32_t position, const std::string& message);
    // Writes the drawing to the file; shows "Save failed: " and the reason
    // and returns false when it cannot.
    bool WriteDrawing(TDrawingFrame* frame, const std::string& fileName);
    // The drawing's lock moves to the file it is saved to; false after the
    // "Cannot Save" box when another copy of the program holds that file.
    bool LockSaveTarget(TDrawingFrame& frame, const std::string& target);
    // Whether a drawing of this window holds the lock on the file.
    bool LockHeldHere(const std::string& fileName) const;
    void DrawProgressPanel(QPainter& painter, const QRect& rect);
    // The tail of start-up, once the window is on screen: lay out again,
    // maximise when the settings ask, open the file named at start.
    void FirstShowDone(bool maximize);
    void QueueRelayout();
    void RelayoutWorkspaces();
    // Windows made anywhere open centred on the main window, on its screen.
    void PlaceNewWindow(QWidget* window);
    // True when the key went to the command line.
    bool PreviewKey(const QWidget* receiver, QKeyEvent* event);

    TStartupProgress FProgress;
    // The drawing whose history the command line shows.
    QPointer<TDrawingFrame> FHistoryOwner;
    int32_t FDrawingCounter = 0;
    int32_t FFieldOfView = 45;
    bool FFirstShowPending = true;
    bool FCmdLineFileOpened = false;
    bool FRelayoutPending = false;
    bool FStartMaximized = false;
    bool FShutDown = false;
    std::string FProgressText;
    std::string FProgressBaseText;
    int32_t FProgressMax = 0;
    int32_t FProgressPercent = 0;
    bool FProgressActive = false;
    int32_t FProgressSavedWidth = 260;
};

} // namespace ordax
