#pragma once

// The content of one drawing tab of the main window: the drawing's model and
// layout tab area (whose model canvas is the drawing itself), the drawing's
// classic menu bar, and the state the main window keeps for the drawing
// while another one is active: its file, the file it was imported from, its
// modified flag and its command-line history.

#include "platform/UFileLock.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMenuBar;

namespace ordax {

class TCADCanvas;
class TCADWorkspace;

class TDrawingFrame : public QWidget {
public:
    explicit TDrawingFrame(QWidget* parent = nullptr);
    ~TDrawingFrame() override;

    TCADWorkspace* Workspace = nullptr;
    QMenuBar* MenuBar = nullptr; // the drawing's classic menus, hidden at first

    // The drawing's model-space canvas (never a layout canvas).
    TCADCanvas* ModelCanvas() const;

    bool MenuButtonVisible() const { return FMenuButtonVisible; }
    void SetMenuButtonVisible(bool visible);

    // Full path of the drawing's native file; empty for a new or imported
    // drawing.
    const std::string& FilePath() const { return FFilePath; }
    void SetFilePath(const std::string& path);
    // The DXF or DWG file the drawing was imported from; empty otherwise.
    const std::string& SourceName() const { return FSourceName; }
    void SetSourceName(const std::string& path);
    // FilePath, else SourceName.
    const std::string& DocumentName() const { return FFilePath.empty() ? FSourceName : FFilePath; }
    // The canvas takes the document name as its file name, and the folder
    // of that name is where shape files are looked for first.
    void UpdateDocumentName();

    bool Modified = false;
    // The lock held on FilePath while the drawing is open; released when
    // the frame goes. Null when none is held.
    std::unique_ptr<TFileLock> FileLock;

    // The command line's state while another drawing is active.
    std::vector<std::string> CommandHistory;
    std::vector<int32_t> CommandHistoryColors;
    std::vector<std::string> InputHistory;
    // Whether the lists above hold a saved state.
    bool HistorySaved = false;

private:
    bool FMenuButtonVisible = false;
    std::string FFilePath;
    std::string FSourceName;
};

// The folder part of a path with its last separator; empty without one.
std::string DrawingFolderOf(const std::string& path);
// The file name of a path, without its folder.
std::string FileNameOnly(const std::string& path);

// The tab caption of a drawing at tab position `tabIndex` (from 0): its file
// name, else its source's name and " [imported]", else "Drawing" and the
// position from 1; "*" follows while it is modified.
std::string DrawingTabCaption(const TDrawingFrame& frame, int32_t tabIndex);

} // namespace ordax
