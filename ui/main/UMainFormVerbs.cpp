// Clicks and commands meet here: items run command texts on the command
// line as if typed, and commands that need the main window send it a verb.

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UUnitFormat.h"
#include "platform/UAsyncCalls.h"
#include "ui/UDrawingFrame.h"
#include "ui/main/UCADCommandLine.h"
#include "ui/main/UDrawingFiles.h"
#include "ui/ribbon/znribbon.h"

#include <QSplitter>

#include <filesystem>
#include <string_view>

namespace ordax {

namespace {

constexpr int32_t ErrorRed = 0x0000FF;
constexpr int32_t SuccessGreen = 0x008000;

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


// A drawing path as typed: without an extension the first existing file
// with one of the drawing extensions, else the name with ".znz".
std::string ResolveDrawingPath(const std::string& path, bool searchExtensions)
{
    if (!LowerExtension(path).empty())
        return path;
    if (searchExtensions)
        for (const char* extension : {".znz", ".znxml", ".dwg", ".dxf", ".znt", ".dwt"})
            if (std::filesystem::is_regular_file(path + extension))
                return path + extension;
    return path + ".znz";
}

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
        const std::string path = ResolveDrawingPath(std::string(TrimBlanks(argument)), true);
        if (!std::filesystem::is_regular_file(path)) {
            CommandLine->AddHistoryLine("Cannot find the specified drawing file: " + path, ErrorRed);
            return true;
        }
        QueueAsyncCall(this, [this, path] { OpenInNewTab(path); });
        return true;
    }
    if (TakePrefix(verb, "SaveAsExists:", argument)) {
        const std::string path = ResolveDrawingPath(std::string(TrimBlanks(argument)), false);
        return frame != nullptr && std::filesystem::exists(path) && path != frame->FilePath();
    }
    if (TakePrefix(verb, "SaveAs:", argument)) {
        if (frame == nullptr)
            return false;
        const std::string path = ResolveDrawingPath(std::string(TrimBlanks(argument)), false);
        const std::string extension = LowerExtension(path);
        if (extension == ".dxf")
            return false;
        if (extension != ".znz" && extension != ".znxml" && extension != ".znt" && extension != ".dwt") {
            CommandLine->AddHistoryLine(
                "SAVE writes .znz, .znxml, .znt and .dwt files. Use EXPORTDWG or EXPORTDXF for other formats.",
                ErrorRed);
            return true;
        }
        PresetSaveAsName = path;
        SaveDrawingAs();
        PresetSaveAsName.clear();
        if (frame->FilePath() == path)
            CommandLine->AddHistoryLine("Saved: " + path, SuccessGreen);
        return true;
    }
    if (TakePrefix(verb, "New:", argument)) {
        const std::string pending = std::string(TrimBlanks(argument));
        if (!pending.empty() && pending != "." && !std::filesystem::is_regular_file(pending)) {
            CommandLine->AddHistoryLine("Cannot find the template file: " + pending, ErrorRed);
            return true;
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
    if (SameText(verb, "Ribbon") || SameText(verb, "RibbonClose")) {
        Ribbon->setVisible(SameText(verb, "Ribbon"));
        return true;
    }
    if (SameText(verb, "Properties") || SameText(verb, "PropertiesClose")) {
        InspectorPanel->setVisible(SameText(verb, "Properties"));
        return true;
    }
    if (SameText(verb, "Toolspace")) {
        ProspectorPanel->setVisible(!ProspectorPanel->isVisible());
        return true;
    }
    return false;
}

} // namespace ordax
