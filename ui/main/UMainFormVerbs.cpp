// Clicks and commands meet here: items run command texts on the command
// line as if typed, and commands that need the main window send it a verb.

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "core/model/UUnitFormat.h"
#include "platform/UAsyncCalls.h"
#include "platform/ProgramFolder.h"
#include "platform/UDialogService.h"
#include "platform/USystemOpen.h"
#include "ui/UCADCommandLineIntegration.h"
#include "ui/UDrawingFrame.h"
#include "ui/UPointStyleEditor.h"
#include "ui/main/UAboutBox.h"
#include "ui/main/UCADCommandLine.h"
#include "ui/main/UDrawingFiles.h"
#include "ui/ribbon/znribbon.h"

#include <QSplitter>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>
#include <string_view>

namespace ordax {

namespace {

constexpr int32_t ErrorRed = 0x0000FF;
constexpr int32_t SuccessGreen = 0x008000;
constexpr int32_t NoticeOlive = 0x008080;

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

// The argument after a prefix matched ignoring case; false when the verb
// does not start with it.
bool TakePrefix(const std::string& verb, std::string_view prefix, std::string& argument)
{
    if (verb.size() < prefix.size() || !SameText(std::string_view(verb).substr(0, prefix.size()), prefix))
        return false;
    argument = verb.substr(prefix.size());
    return true;
}


// The text as typed: blanks around it and a pair of double quotes go.
std::string Unquoted(const std::string& text)
{
    std::string_view trimmed = TrimBlanks(text);
    if (trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"')
        trimmed = trimmed.substr(1, trimmed.size() - 2);
    return std::string(trimmed);
}

std::string FullPath(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal().string();
}

// Verbs whose window part this build does not have yet: what the user is
// told, one sentence each, instead of an empty action.
struct TMissingVerb {
    const char* Verb;
    const char* Sentence;
};
const TMissingVerb MissingVerbs[] = {
    {"OBJECTSCALE", "The object scale dialog is not available yet."},
    {"WsList", "Workspaces are not available yet."},
    {"StationTrackerOn", "The station tracker is not available yet."},
    {"StationTrackerOff", "The station tracker is not available yet."},
    {"LandXMLIn", "LandXML import is not available yet."},
    {"LandXMLOut", "LandXML export is not available yet."},
    {"ImportPoints", "Point import is not available yet."},
    {"ExportPoints", "Point export is not available yet."},
    {"PointManager", "The point manager is not available yet."},
    {"LabelStyles", "The label style manager is not available yet."},
    {"ParcelStyles", "The parcel style editor is not available yet."},
    {"AlignmentPIEditor", "The alignment PI editor is not available yet."},
    {"DrawingSettings", "The civil drawing settings are not available yet."},
    {"Options", "The options dialog is not available yet."},
    {"SupportPaths", "The options dialog is not available yet."},
    {"CheckUpdates", "The update check is not available yet."},
    {"ImportDWG", "DWG import is not available yet."},
    {"ExportDWG", "DWG export is not available yet."},
    {"ExportSVG", "SVG export is not available yet."},
    {"DwgProps", "The drawing properties dialog is not available yet."},
    {"VariablesEditor", "The drawing variables window is not available yet."},
    {"Units", "The units dialog is not available yet."},
    {"TextStyle", "The text style editor is not available yet."},
    {"PlotStyle", "The plot style editor is not available yet."},
    {"TableCellFormat", "The table cell format dialog is not available yet."},
    {"CADStyleManager", "The CAD style manager is not available yet."},
    {"CivilStyleManager", "The civil style manager is not available yet."},
    {"TSLineStyles", "The TS-line style editor is not available yet."},
    {"Export3DHiddenPDF", "The 3D hidden-line PDF export is not available yet."},
    {"Export3DShadedPDF", "The 3D shaded PDF export is not available yet."},
    {"PCEdit", "The point-cloud editor is not available yet."},
};

// Draw-tool items that run a command; the other tools become the canvas's
// current tool.
const char* ToolCommand(int32_t tool)
{
    switch (tool) {
    case dtPoint: return "POINT";
    case dtLine: return "LINE";
    case dtArc: return "ARC";
    case dtCircle: return "CIRCLE";
    case dtEllipse: return "ELLIPSE";
    case dtRectangle: return "RECTANG";
    case dtPolyline: return "PLINE";
    case dtPolygon: return "POLYGON";
    case dtBezier: return "BEZIER";
    case dtSpline: return "SPLINE";
    case dtText: return "TEXT";
    case dtHatch: return "HATCH";
    case dt3DFace: return "3DFACE";
    case dtSolid: return "SOLID";
    case dtArrow: return "ARROW";
    case dtXLine: return "XLINE";
    case dtTSLine: return "TSLINE";
    case dtSurveyPoint: return "SURVEYPOINT";
    case dtMultiline: return "MLINE";
    case dt3DPolyline: return "3DPOLY";
    case dtWipeout: return "WIPEOUT";
    case dtTable: return "TABLE";
    default: return nullptr;
    }
}

} // namespace

void TMainForm::RunInActiveDrawing(const std::string& text)
{
    if (ActiveFrame() != nullptr && CommandLine != nullptr)
        CommandLine->RunCommand(text);
}

void TMainForm::RunKnownCommand(const char* command, const char* missingSentence)
{
    const TCADCanvas* canvas = ActiveCanvas();
    if (canvas == nullptr || CommandLine == nullptr)
        return;
    const auto* helper = dynamic_cast<const TCADCommandLineHelper*>(canvas->CommandLineHelper.get());
    if (helper == nullptr || helper->Registry() == nullptr || helper->Registry()->FindCommand(command) == nullptr) {
        CommandLine->AddHistoryLine(missingSentence, NoticeOlive);
        return;
    }
    RunInActiveDrawing(command);
}

void TMainForm::RunContributedCommand(const std::string& name)
{
    if (name.empty())
        return;
    // The command line is bound to the canvas the user looks at, layout
    // canvases included: the command runs there.
    TCADCanvas* canvas = ActiveCanvas();
    if (canvas == nullptr)
        return;
    if (auto* commandLine = dynamic_cast<TCADCommandLine*>(canvas->CommandLine()))
        commandLine->RunCommand(name);
}

void TMainForm::DrawToolClick(int32_t tool)
{
    TCADCanvas* canvas = ActiveCanvas();
    if (canvas == nullptr)
        return;
    if (const char* command = ToolCommand(tool))
        RunInActiveDrawing(command);
    else
        canvas->SetCurrentTool(static_cast<TDrawTool>(tool));
}

std::string TMainForm::ResolveDrawingPath(const std::string& text, bool searchExtensions) const
{
    std::string path = Unquoted(text);
    if (path.empty())
        return path;
    if (path.front() != '/') {
        const TDrawingFrame* frame = ActiveFrame();
        const std::string folder = frame != nullptr ? DrawingFolderOf(frame->FilePath()) : std::string();
        path = (folder.empty() ? std::filesystem::current_path() / path : std::filesystem::path(folder) / path).string();
    }
    path = FullPath(path);
    if (!LowerExtension(path).empty())
        return path;
    if (searchExtensions)
        for (const char* extension : {".znz", ".znxml", ".dwg", ".dxf", ".znt", ".dwt"})
            if (std::filesystem::is_regular_file(path + extension))
                return path + extension;
    return path + ".znz";
}

std::string TMainForm::ResolveTemplatePath(const std::string& text) const
{
    std::string name = Unquoted(text);
    if (LowerExtension(name).empty())
        name += ".znt";
    if (name.front() == '/')
        return FullPath(name);
    const std::filesystem::path user = std::filesystem::path(UserTemplatesFolder(Settings)) / name;
    if (std::filesystem::is_regular_file(user))
        return FullPath(user);
    return FullPath(std::filesystem::path(BuiltInTemplatesFolder()) / name);
}

void TMainForm::OpenUserManual(const std::string& fileName)
{
    const std::string path = ProgramFolder() + "/" + fileName;
    if (std::filesystem::is_regular_file(path) && OpenWithSystem(path))
        return;
    AskMessage("User Manual", "User manual not found:\n" + path, mtWarning, mbOK);
}

void TMainForm::OpenForum()
{
    if (!OpenWithSystem(ForumAddress))
        AskMessage("Community Forum", std::string("Could not open a web browser. Visit ") + ForumAddress, mtWarning,
                   mbOK);
}

void TMainForm::EditDrawingPointStyle()
{
    TDrawingFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return;
    TCADCanvas* canvas = frame->ModelCanvas();
    int32_t style = canvas->PointStyle();
    double size = canvas->PointSize();
    if (!EditPointStyle(this, style, size))
        return;
    canvas->SetPointStyle(static_cast<TPointStyle>(std::clamp<int32_t>(style, psDot, psTickTriangle)));
    canvas->SetPointSize(size);
    frame->Modified = true;
    UpdateTabCaption(PageIndexOf(frame));
    canvas->RedrawView();
}

void TMainForm::ShowAboutBox()
{
    TAboutBox box(this);
    RunModal(box);
}

bool TMainForm::RunVerb(const std::string& verb)
{
    TDrawingFrame* frame = ActiveFrame();
    std::string argument;
    if (SameText(verb, "HasFileName"))
        return frame != nullptr && !frame->FilePath().empty();
    if (SameText(verb, "MenuBarIs1"))
        return Ribbon->ShowMenuBar();
    if (SameText(verb, "MenuBarIs0"))
        return !Ribbon->ShowMenuBar();
    if (SameText(verb, "MenuBar1") || SameText(verb, "MenuBar0")) {
        Settings.menuBarVisible = SameText(verb, "MenuBar1");
        Ribbon->SetShowMenuBar(Settings.menuBarVisible);
        return true;
    }
    if (TakePrefix(verb, "Open:", argument)) {
        const std::string path = ResolveDrawingPath(argument, true);
        if (!std::filesystem::is_regular_file(path)) {
            CommandLine->AddHistoryLine("Cannot find the specified drawing file: " + path, ErrorRed);
            return true;
        }
        QueueAsyncCall(this, [this, path] { OpenInNewTab(path); });
        return true;
    }
    if (TakePrefix(verb, "SaveAsExists:", argument)) {
        const std::string path = ResolveDrawingPath(argument, false);
        return frame != nullptr && std::filesystem::exists(path) && !SameText(path, frame->FilePath());
    }
    if (TakePrefix(verb, "SaveAs:", argument)) {
        if (frame == nullptr)
            return false;
        const std::string path = ResolveDrawingPath(argument, false);
        const std::string extension = LowerExtension(path);
        if (extension == ".dxf")
            return false;
        if (extension != ".znz" && extension != ".znxml" && extension != ".znt" && extension != ".dwt") {
            CommandLine->AddHistoryLine(
                "SAVE writes .znz, .znxml, .znt and .dwt files. Use EXPORTDWG or EXPORTDXF for the other formats.",
                ErrorRed);
            return true;
        }
        PresetSaveAsName = path;
        SaveDrawingAs();
        PresetSaveAsName.clear();
        if (SameText(frame->FilePath(), path))
            CommandLine->AddHistoryLine("Saved: " + path, SuccessGreen);
        return true;
    }
    if (TakePrefix(verb, "New:", argument)) {
        std::string pending = std::string(TrimBlanks(argument));
        if (!pending.empty() && pending != ".") {
            pending = ResolveTemplatePath(pending);
            if (!std::filesystem::is_regular_file(pending)) {
                CommandLine->AddHistoryLine("Cannot find the template file: " + pending, ErrorRed);
                return true;
            }
        }
        QueueAsyncCall(this, [this, pending] {
            if (pending.empty())
                NewFromDefaultTemplate();
            else if (pending == ".")
                CreateDrawing({}, false);
            else
                CreateDrawing(pending, true);
        });
        return true;
    }
    if (TakePrefix(verb, "WsIs:", argument))
        return SameText(argument, Settings.workspace);
    if (TakePrefix(verb, "WsSet:", argument)) {
        CommandLine->AddHistoryLine("Workspaces are not available yet.", ErrorRed);
        return false;
    }
    // The view cube's ribbon toggle is not built: there is nothing to flip.
    if (SameText(verb, "ViewCube"))
        return false;
    if (SameText(verb, "Open")) {
        QueueAsyncCall(this, [this] { OpenDrawing(); });
        return true;
    }
    if (SameText(verb, "CloseAll") || SameText(verb, "CloseAllOther")) {
        const bool keepActive = SameText(verb, "CloseAllOther");
        QueueAsyncCall(this, [this, keepActive] {
            TDrawingFrame* kept = keepActive ? ActiveFrame() : nullptr;
            for (int32_t i = DrawingCount() - 1; i >= 0; --i)
                if (TDrawingFrame* other = FrameOfPage(i); other != nullptr && other != kept) {
                    const int32_t before = DrawingCount();
                    CloseDrawingTab(other);
                    if (DrawingCount() == before && FrameOfPage(i) == other)
                        return; // the user kept this one: stop
                }
        });
        return true;
    }
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Ribbon", [this] { Ribbon->setVisible(true); }},
        {"RibbonClose", [this] { Ribbon->setVisible(false); }},
        {"Properties", [this] { InspectorPanel->setVisible(!InspectorPanel->isVisible()); }},
        {"PropertiesClose", [this] { InspectorPanel->setVisible(false); }},
        {"Toolspace", [this] { ProspectorPanel->setVisible(!ProspectorPanel->isVisible()); }},
        {"ExportKML", [this] { RunKnownCommand("MAPEXPORT", "KML export is not available yet."); }},
        {"NorthArrow", [this] { ToggleNorthArrow(); }},
        {"OsnapToggle", [this] { ToggleOsnap(); }},
        {"CADMenuBar", [this] { ToggleMenuButtons(); }},
        {"Perspective", [this] { TogglePerspective(); }},
        {"FieldOfView", [this] { AskFieldOfView(); }},
        {"SunProperties", [this] { SunControls(); }},
        {"SectionPlane", [this] { StartSectionPlane(false); }},
        {"SectionPlane3", [this] { StartSectionPlane(true); }},
        {"Walk", [this] { StartWalkMode(); }},
        {"Snapshot", [this] { SaveViewSnapshot(); }},
        {"About", [this] { ShowAboutBox(); }},
        {"PointStyle", [this] { EditDrawingPointStyle(); }},
        {"Forum", [] { OpenForum(); }},
        {"UserManual", [] { OpenUserManual("Ordax_UserManual.pdf"); }},
        {"UserManualEl", [] { OpenUserManual("Ordax_UserManual_el.pdf"); }},
        {"VsCurrent0", [this] { SetVisualStyle(0); }},
        {"VsCurrent1", [this] { SetVisualStyle(1); }},
        {"VsCurrent2", [this] { SetVisualStyle(2); }},
        {"VsCurrent3", [this] { SetVisualStyle(3); }},
        {"VsCurrent4", [this] { SetVisualStyle(4); }},
        {"VsCurrent5", [this] { SetVisualStyle(6); }}, // the drop-down's last entry is "Realistic"
    };
    for (const auto& [name, action] : actions)
        if (SameText(verb, name)) {
            action();
            return true;
        }
    for (const TMissingVerb& missing : MissingVerbs)
        if (SameText(verb, missing.Verb)) {
            if (CommandLine != nullptr)
                CommandLine->AddHistoryLine(missing.Sentence, NoticeOlive);
            // A question about objects cannot be answered by a missing dialog.
            return !SameText(verb, "OBJECTSCALE");
        }
    return false;
}

} // namespace ordax
