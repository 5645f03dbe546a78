// The main window's file actions: open, open recent, save, save as, new
// drawings, and the recent-files list.

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "core/model/UDebugLog.h"
#include "core/model/UUnitFormat.h"
#include "platform/ProgramFolder.h"
#include "platform/UDialogService.h"
#include "platform/UFileLock.h"
#include "ui/UDrawingFrame.h"
#include "ui/main/UCADCommandLine.h"
#include "ui/main/UDrawingFiles.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace ordax {

namespace {

constexpr size_t MaxRecentFiles = 10;

const char* const OpenFilter =
    "All Supported Files (*.znz;*.znxml;*.znt;*.dxf;*.dwg;*.dwt)|*.znz;*.znxml;*.znt;*.dxf;*.dwg;*.dwt|"
    "Ordax Drawings (*.znz;*.znxml)|*.znz;*.znxml|Ordax Templates (*.znt)|*.znt|DXF Files (*.dxf)|*.dxf|"
    "DWG Files (*.dwg)|*.dwg|DWT Templates (*.dwt)|*.dwt|All Files (*.*)|*.*";
const char* const SaveAsFilter = "Ordax Drawing (*.znz)|*.znz|Ordax XML Drawing (*.znxml)|*.znxml|"
                                 "Ordax Template (*.znt)|*.znt|DWT Template (*.dwt)|*.dwt|All Files (*.*)|*.*";
const char* const SaveAsExtensions[] = {".znz", ".znxml", ".znt", ".dwt"};

constexpr int32_t NoticeOlive = 0x008080;

std::string BaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }


} // namespace

void TMainForm::OpenInNewTab(const std::string& path)
{
    ShowProgress("Opening: " + BaseName(path), 100);
    // The progress display goes also when the opening fails.
    struct THideProgress {
        TMainForm* Form;
        ~THideProgress() { Form->HideProgress(); }
    } hide{this};
    CreateDrawing(path, false);
    AddToRecentFiles(path);
}

void TMainForm::OpenDrawing()
{
    DebugLog("Open", "START");
    TFileDialogRequest request;
    request.Filter = OpenFilter;
    DebugLog("Open", "showing dialog");
    if (!AskFile(request)) {
        DebugLog("Open", "dialog cancelled");
        return;
    }
    const std::string path = request.FileName;
    DebugLog("Open", "file selected: " + path);
    OpenInNewTab(path);
    DebugLog("Open", "DONE");
}

void TMainForm::OpenRecent(int32_t position)
{
    if (position < 1 || position > static_cast<int32_t>(Settings.recentFiles.size()))
        return;
    const std::string path = Settings.recentFiles[size_t(position - 1)];
    if (!std::filesystem::is_regular_file(path)) {
        ShowError("File not found: " + path);
        return;
    }
    DebugLog("OpenRecent", "file=" + path);
    OpenInNewTab(path);
}

void TMainForm::AddToRecentFiles(const std::string& fileName)
{
    if (fileName.empty())
        return;
    // File names differ by letter case on this system: only the same name
    // is the same file.
    auto& recent = Settings.recentFiles;
    std::erase(recent, fileName);
    recent.insert(recent.begin(), fileName);
    if (recent.size() > MaxRecentFiles)
        recent.resize(MaxRecentFiles);
    SaveSettings(Settings);
}

bool TMainForm::SaveDrawing()
{
    TDrawingFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return false;
    if (frame->FilePath().empty())
        return SaveDrawingAs();
    if (!LockSaveTarget(*frame, frame->FilePath()))
        return false;
    ShowProgress("Saving: " + BaseName(frame->FilePath()), frame->ModelCanvas()->Objects->Count());
    const bool saved = WriteDrawing(frame, frame->FilePath());
    HideProgress();
    if (!saved)
        return false;
    frame->Modified = false;
    UpdateTabCaption(PageIndexOf(frame));
    AddToRecentFiles(frame->FilePath());
    return true;
}

bool TMainForm::SaveDrawingAs()
{
    TDrawingFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return false;
    std::string target;
    if (!PresetSaveAsName.empty()) {
        target = PresetSaveAsName;
        PresetSaveAsName.clear();
    } else {
        TFileDialogRequest request;
        request.Save = true;
        request.Filter = SaveAsFilter;
        request.DefaultExt = "znz";
        request.FileName = !frame->FilePath().empty()     ? frame->FilePath()
                           : !frame->SourceName().empty() ? ChangeFileExtension(frame->SourceName(), ".znz")
                                                          : std::string("Untitled.znz");
        if (!AskFile(request))
            return false;
        target = request.FileName;
        if (request.FilterIndex >= 1 && request.FilterIndex <= 4)
            target = ChangeFileExtension(target, SaveAsExtensions[request.FilterIndex - 1]);
    }
    const std::string extension = LowerExtension(target);
    if (extension == ".dwt") {
        // TODO: DWT templates are written by the DWG writer, which is not built yet.
        AskMessage("Error", "Save failed: DWT templates cannot be written yet: this build has no DWG writer.", mtError,
                   mbOK);
        return false;
    }
    // TODO: the template options dialog (description, measurement) joins
    // template saves once it is built.
    if (extension == ".znt" && frame->ModelCanvas()->Objects->Count() > 0 &&
        AskMessage("Save As Template",
                   "Model space contains objects. Every drawing started from this template will contain them too.\r\n"
                   "Save anyway?",
                   mtWarning, mbYesNo) != mrYes)
        return false;
    if (!LockSaveTarget(*frame, target))
        return false;
    ShowProgress("Saving: " + BaseName(target), frame->ModelCanvas()->Objects->Count());
    const bool saved = WriteDrawing(frame, target);
    HideProgress();
    if (!saved)
        return false;
    frame->SetFilePath(target);
    frame->SetSourceName({});
    frame->Modified = false;
    UpdateTabCaption(PageIndexOf(frame));
    AddToRecentFiles(target);
    return true;
}

bool TMainForm::LockSaveTarget(TDrawingFrame& frame, const std::string& target)
{
    if (LockHeldHere(target))
        return true;
    auto lock = std::make_unique<TFileLock>();
    std::string message;
    if (!lock->Acquire(target, message)) {
        AskMessage("Cannot Save", message, mtError, mbOK);
        return false;
    }
    // The lock of the file the drawing leaves goes with the new one's arrival.
    frame.FileLock = std::move(lock);
    return true;
}

std::string TMainForm::BuiltInTemplatesFolder() { return ProgramFolder() + "/resources/templates"; }

std::string TMainForm::ResolveDefaultTemplate() const
{
    const std::string configured = std::string(TrimBlanks(Settings.templates.defaultTemplate));
    if (!configured.empty() && std::filesystem::is_regular_file(configured))
        return configured;
    const std::string metric = BuiltInTemplatesFolder() + "/Ordax_Metric_GGRS87.znt";
    if (std::filesystem::is_regular_file(metric))
        return metric;
    // The first template of the built-in, then the user folder, by name.
    for (const std::string& folder : {BuiltInTemplatesFolder(), UserTemplatesFolder(Settings)}) {
        std::error_code error;
        std::vector<std::string> templates;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file() && LowerExtension(entry.path().string()) == ".znt")
                templates.push_back(entry.path().string());
        if (!templates.empty())
            return *std::min_element(templates.begin(), templates.end());
    }
    return {};
}

void TMainForm::NewFromDefaultTemplate()
{
    const std::string resolved = ResolveDefaultTemplate();
    if (resolved.empty()) {
        CreateDrawing({}, false);
        return;
    }
    CreateDrawing(resolved, true);
    const std::string configured = std::string(TrimBlanks(Settings.templates.defaultTemplate));
    if (!configured.empty() && configured != resolved && CommandLine != nullptr)
        CommandLine->AddHistoryLine(
            "Default template not found: " + configured + " - started from " + BaseName(resolved), NoticeOlive);
}

} // namespace ordax
