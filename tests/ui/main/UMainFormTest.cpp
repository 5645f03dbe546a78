// The real main window, offscreen and not shown: drawing tabs, opening and
// saving, the questions before a modified drawing goes, the host verbs, and
// the settings it writes (into temporary per-user folders).

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "core/text/USHXShapeRegistry.h"
#include "platform/ProgramFolder.h"
#include "platform/UFileLock.h"
#include "platform/USystemOpen.h"
#include "core/model/UCADDraftingVars.h"
#include "core/render/UGraphics.h"
#include "entities/paper/UCADLayout.h"
#include "support/DebugLogCapture.h"
#include "support/MainFormTesting.h"
#include "ui/UCADCommandLineIntegration.h"
#include "ui/UCADWorkspace.h"
#include "ui/UDrawingFrame.h"
#include "ui/UPointStyleEditor.h"
#include "ui/main/UAboutBox.h"
#include "ui/main/UCADCommandLine.h"
#include "ui/main/USettings.h"
#include "ui/znpagecontrol.h"
#include "znml/document/UZNMLDocumentState.h"
#include "ui/znstatusbar.h"
#include "ui/zntheme.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>
#include <QMenu>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ordax {
namespace {

TCADCommandRegistry* RegistryOf(const TCADCanvas* canvas)
{
    const auto* helper = dynamic_cast<const TCADCommandLineHelper*>(canvas->CommandLineHelper.get());
    return helper != nullptr ? helper->Registry() : nullptr;
}

class MainForm : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folders.Valid()); }
    void TearDown() override { form.reset(); }

    std::string Path(const std::string& name) const { return folders.Path(name); }
    std::string ConfigFile(const std::string& name) const { return folders.ConfigFile(name); }
    TMainForm& Form()
    {
        if (form == nullptr)
            form = std::make_unique<TMainForm>();
        return *form;
    }
    std::string Caption(int index) const { return form->DrawingPages->tabText(index).toStdString(); }
    std::string WriteDxfWithOneLine(const std::string& name) const
    {
        const std::string file = Path(name);
        std::ofstream(file) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n5\n 31\n0\n"
                               "  0\nENDSEC\n  0\nEOF\n";
        return file;
    }
    void Modify(TDrawingFrame* frame) { frame->ModelCanvas()->AddLine(0, 0, 1, 1, TCADCanvas::NoColorPassed); }
    std::string ReadFile(const std::string& file) const
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::TMainFormFolders folders;
    test::TScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainForm, StartsWithOneUntitledDrawingBoundToTheCommandLine)
{
    TMainForm& main = Form();
    ASSERT_EQ(main.DrawingCount(), 1);
    EXPECT_EQ(Caption(0), "Drawing1");
    ASSERT_NE(main.ActiveFrame(), nullptr);
    EXPECT_EQ(main.ActiveCanvas(), main.ActiveFrame()->ModelCanvas());
    EXPECT_EQ(main.ActiveCanvas()->CommandLine(), main.CommandLine);
    EXPECT_EQ(main.StatusBar->PanelCount(), 17);
    EXPECT_EQ(main.StatusBar->Panel(1)->Text(), "No selection");
    EXPECT_EQ(main.StatusBar->Panel(13)->Width(), 0);
    EXPECT_EQ(main.ActiveCanvas()->BackgroundColor(), 0);
    EXPECT_FALSE(main.ActiveCanvas()->GridVisible());
}

TEST_F(MainForm, ChangeMarksTheTabAndTabsKeepTheirOwnCommandLine)
{
    TMainForm& main = Form();
    TDrawingFrame* first = main.ActiveFrame();
    Modify(first);
    EXPECT_TRUE(first->Modified);
    EXPECT_EQ(Caption(0), "Drawing1*");
    main.CommandLine->RunCommand("LINE");
    ASSERT_TRUE(RegistryOf(first->ModelCanvas())->IsCommandRunning());
    TDrawingFrame* second = main.CreateDrawing({}, false);
    EXPECT_EQ(Caption(1), "Drawing2");
    EXPECT_EQ(second->ModelCanvas()->CommandLine(), main.CommandLine);
    EXPECT_EQ(first->ModelCanvas()->CommandLine(), nullptr);
    EXPECT_NE(RegistryOf(second->ModelCanvas()), nullptr);
    main.DrawingPages->setCurrentIndex(0);
    EXPECT_EQ(main.ActiveFrame(), first);
    EXPECT_EQ(first->ModelCanvas()->CommandLine(), main.CommandLine);
    EXPECT_EQ(second->ModelCanvas()->CommandLine(), nullptr);
    bool echoed = false;
    for (const auto& line : main.CommandLine->History())
        echoed = echoed || line.Text == "> LINE";
    EXPECT_TRUE(echoed) << "the first drawing's history came back with it";
}

TEST_F(MainForm, ClosingAModifiedDrawingAsksAndAFailedSaveCountsAsCancel)
{
    const struct {
        const char* Name;
        std::deque<TModalResult> Answers;
        const char* Target; // the file the save dialog answers
        bool Closes;
    } cases[] = {
        {"No discards", {mrNo}, "plan.znz", true},
        {"Cancel stays", {mrCancel}, "plan.znz", false},
        {"Yes with a failing save stays", {mrYes}, "taken-by-a-folder.znz", false},
        {"Yes saves and closes", {mrYes}, "plan.znz", true},
    };
    // A folder where the file should go: the lock beside it is taken, the
    // write fails.
    std::filesystem::create_directories(Path("taken-by-a-folder.znz"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form = std::make_unique<TMainForm>();
        dialogs.Messages.clear();
        Modify(form->ActiveFrame());
        dialogs.MessageAnswers = c.Answers;
        dialogs.FileAnswers = {test::TScriptedDialogs::Chosen(Path(c.Target))};
        EXPECT_EQ(form->CloseQuery(), c.Closes);
        ASSERT_FALSE(dialogs.Messages.empty());
        EXPECT_EQ(dialogs.Messages[0].Caption, "Save Changes?");
        EXPECT_EQ(dialogs.Messages[0].Text, "Save changes to Untitled?");
        if (c.Answers.front() == mrYes && !c.Closes) {
            ASSERT_EQ(dialogs.Messages.size(), 2u);
            EXPECT_EQ(dialogs.Messages[1].Text.rfind("Save failed: ", 0), 0u) << dialogs.Messages[1].Text;
            EXPECT_TRUE(form->ActiveFrame()->Modified);
        }
        if (c.Answers.front() == mrYes && c.Closes) {
            EXPECT_TRUE(std::filesystem::exists(Path("plan.znz")));
            EXPECT_FALSE(form->ActiveFrame()->Modified);
            EXPECT_EQ(form->ActiveFrame()->FilePath(), Path("plan.znz"));
        }
        dialogs.FileAnswers.clear();
        form->ActiveFrame()->Modified = false; // let the fixture close it
        form.reset();
    }
}

TEST_F(MainForm, TwoModifiedDrawingsNoThenCancelKeepsTheSecondActive)
{
    TMainForm& main = Form();
    Modify(main.ActiveFrame());
    TDrawingFrame* second = main.CreateDrawing({}, false);
    Modify(second);
    dialogs.MessageAnswers = {mrNo, mrCancel};
    EXPECT_FALSE(main.CloseQuery());
    EXPECT_EQ(main.ActiveFrame(), second);
    EXPECT_TRUE(main.FrameOfPage(0)->Modified) << "No keeps the changes in memory";
    main.FrameOfPage(0)->Modified = false;
    second->Modified = false;
}

TEST_F(MainForm, ClosingTheLastTabLeavesANewDrawing)
{
    TMainForm& main = Form();
    main.CloseDrawingTab(main.ActiveFrame());
    ASSERT_EQ(main.DrawingCount(), 1);
    EXPECT_EQ(Caption(0), "Drawing2");
    EXPECT_EQ(main.ActiveCanvas()->CommandLine(), main.CommandLine);
}

TEST_F(MainForm, DxfOpensAsAnImportThatSaveAsksANameFor)
{
    TMainForm& main = Form();
    const std::string file = WriteDxfWithOneLine("plan.DXF");
    dialogs.FileAnswers = {test::TScriptedDialogs::Chosen(file)};
    main.OpenDrawing();
    ASSERT_EQ(main.DrawingCount(), 2);
    EXPECT_EQ(Caption(1), "plan.DXF [imported]");
    TDrawingFrame* frame = main.ActiveFrame();
    EXPECT_TRUE(frame->Modified);
    EXPECT_EQ(frame->SourceName(), file);
    EXPECT_TRUE(frame->FilePath().empty());
    EXPECT_EQ(frame->ModelCanvas()->Objects->Count(), 1);
    EXPECT_EQ(main.Settings.recentFiles.front(), file);
    EXPECT_FALSE(main.ProgressActive());

    dialogs.FileAnswers = {test::TScriptedDialogs::Cancelled()};
    EXPECT_FALSE(main.SaveDrawing());
    ASSERT_EQ(dialogs.FileRequests.size(), 2u);
    EXPECT_EQ(dialogs.FileRequests[1].FileName, Path("plan.znz")) << "proposes the import's name as a drawing";
    EXPECT_TRUE(frame->Modified);

    dialogs.FileAnswers = {test::TScriptedDialogs::Chosen(Path("plan.znz"))};
    ASSERT_TRUE(main.SaveDrawing());
    EXPECT_EQ(frame->FilePath(), Path("plan.znz"));
    EXPECT_TRUE(frame->SourceName().empty());
    EXPECT_FALSE(frame->Modified);
    EXPECT_EQ(Caption(1), "plan.znz");
    EXPECT_TRUE(main.RunVerb("HasFileName"));
}

TEST_F(MainForm, FilesWithoutAReaderSaySoAndLeaveAnEmptyTab)
{
    TMainForm& main = Form();
    std::ofstream(Path("site.dwg")) << "AC1032";
    dialogs.FileAnswers = {test::TScriptedDialogs::Chosen(Path("site.dwg"))};
    main.OpenDrawing();
    ASSERT_EQ(main.DrawingCount(), 2);
    EXPECT_EQ(Caption(1), "Drawing2");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Open Error");
    EXPECT_NE(dialogs.Messages[0].Text.find("cannot be opened yet"), std::string::npos);
    EXPECT_FALSE(main.ActiveFrame()->Modified);
}

TEST_F(MainForm, RecentFilesTellNamesApartByLetterCase)
{
    TMainForm& main = Form();
    main.Settings.recentFiles.clear();
    main.AddToRecentFiles("/data/Plan.znz");
    main.AddToRecentFiles("/data/plan.znz");
    EXPECT_EQ(main.Settings.recentFiles, (std::vector<std::string>{"/data/plan.znz", "/data/Plan.znz"}));
    main.AddToRecentFiles("/data/Plan.znz");
    EXPECT_EQ(main.Settings.recentFiles.front(), "/data/Plan.znz");
    EXPECT_EQ(main.Settings.recentFiles.size(), 2u);
    for (int i = 0; i < 11; ++i)
        main.AddToRecentFiles("/data/" + std::to_string(i) + ".znz");
    EXPECT_EQ(main.Settings.recentFiles.size(), 10u);
    EXPECT_EQ(main.Settings.recentFiles.front(), "/data/10.znz");
    EXPECT_NE(ReadFile(ConfigFile("settings.json")).find("/data/10.znz"), std::string::npos) << "written at once";
}

TEST_F(MainForm, ContributedCommandRunsInTheLayoutTheUserLooksAt)
{
    TMainForm& main = Form();
    TCADWorkspace* workspace = main.ActiveWorkspace();
    TCADLayout* layout = workspace->AddLayout("Layout1");
    workspace->ShowLayout(0);
    ASSERT_EQ(main.ActiveCanvas(), layout->PaperCanvas);
    EXPECT_EQ(layout->PaperCanvas->CommandLine(), main.CommandLine);
    EXPECT_EQ(workspace->ModelCanvas->CommandLine(), nullptr);
    main.RunContributedCommand("LINE");
    ASSERT_NE(RegistryOf(layout->PaperCanvas), nullptr);
    EXPECT_TRUE(RegistryOf(layout->PaperCanvas)->IsCommandRunning());
    main.RunContributedCommand(""); // nothing
}

TEST_F(MainForm, VerbsAnswerTheCommands)
{
    TMainForm& main = Form();
    EXPECT_FALSE(main.RunVerb("hasfilename")) << "an untitled drawing";
    EXPECT_FALSE(main.RunVerb("SaveAs:" + Path("out.dxf")));
    EXPECT_TRUE(main.RunVerb("SAVEAS:" + Path("out.pdf")));
    EXPECT_EQ(main.CommandLine->History().back().Text.rfind("SAVE writes .znz", 0), 0u);
    EXPECT_EQ(main.CommandLine->History().back().Color, 0x0000FF);
    EXPECT_TRUE(main.RunVerb("open:" + Path("missing")));
    EXPECT_EQ(main.CommandLine->History().back().Text,
              "Cannot find the specified drawing file: " + Path("missing") + ".znz");
    EXPECT_FALSE(main.RunVerb("NoSuchVerb"));
    EXPECT_TRUE(main.RunVerb("PropertiesClose"));
    EXPECT_TRUE(main.InspectorPanel->isHidden());
}

TEST_F(MainForm, SettingsAndSystemVariablesAreWrittenOnClose)
{
    Form();
    form->Settings.themeName = "Corporate Blue";
    form.reset();
    EXPECT_NE(ReadFile(ConfigFile("settings.json")).find("Corporate Blue"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(ConfigFile("systemvars.json")));
}

TEST_F(MainForm, AFailingShutdownStepIsLoggedAndTheRestStillRuns)
{
    test::TDebugLogCapture log;
    Form();
    // settings.json cannot be replaced by a file while a folder stands there.
    std::filesystem::create_directories(ConfigFile("settings.json") + "/blocked");
    form.reset();
    EXPECT_NE(log.Text().find("writing settings.json failed"), std::string::npos) << log.Text();
    EXPECT_TRUE(std::filesystem::exists(ConfigFile("systemvars.json")));
}

TEST_F(MainForm, DebugLoggingQuestionNoSwitchesItOffInTheFile)
{
    std::filesystem::create_directories(Path("config/Ordax"));
    std::ofstream(ConfigFile("settings.json")) << R"({"version": 1, "debugLog": true})";
    dialogs.MessageAnswers = {mrNo};
    Form();
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Debug Logging");
    EXPECT_FALSE(form->Settings.debugLog);
    EXPECT_NE(ReadFile(ConfigFile("settings.json")).find("\"debugLog\": false"), std::string::npos);
}

TEST_F(MainForm, FileNamedAtStartOpensOnceAndAMissingOneIsIgnored)
{
    TMainForm& main = Form();
    main.CommandLineFile = Path("absent.dxf");
    main.OpenCommandLineFile();
    EXPECT_EQ(main.DrawingCount(), 1);
    EXPECT_FALSE(main.CmdLineFileOpened());
    EXPECT_TRUE(dialogs.Messages.empty()) << "no message for a missing file";
    main.CommandLineFile = WriteDxfWithOneLine("site.dxf");
    main.OpenCommandLineFile();
    main.OpenCommandLineFile();
    EXPECT_EQ(main.DrawingCount(), 2) << "opened once";
    EXPECT_EQ(Caption(1), "site.dxf [imported]");
    EXPECT_EQ(main.Settings.recentFiles.front(), main.CommandLineFile);
    EXPECT_FALSE(main.ProgressActive());
    main.ActiveFrame()->Modified = false;
}

TEST_F(MainForm, EscapeInPlaceTextAsksOnlyAboutChangedText)
{
    TMainForm& main = Form();
    TCADCanvas* canvas = main.ActiveCanvas();
    ASSERT_TRUE(canvas->OnMTextEditEscape);
    canvas->MTextEditChanged = false;
    EXPECT_EQ(TMainForm::ConfirmMTextSave(*canvas), meaCancel);
    EXPECT_TRUE(dialogs.Messages.empty());
    canvas->MTextEditChanged = true;
    dialogs.MessageAnswers = {mrYes, mrNo, mrCancel};
    EXPECT_EQ(TMainForm::ConfirmMTextSave(*canvas), meaCommit);
    EXPECT_EQ(TMainForm::ConfirmMTextSave(*canvas), meaCancel);
    EXPECT_EQ(TMainForm::ConfirmMTextSave(*canvas), meaContinue);
    ASSERT_EQ(dialogs.Messages.size(), 3u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "MTEXT");
    EXPECT_EQ(dialogs.Messages[0].Text, "Save the changes to the text?");
    canvas->MTextEditChanged = false;
}

TEST_F(MainForm, ProgressTakesPanelZeroAndGivesItBack)
{
    TMainForm& main = Form();
    TZNStatusPanel* panel = main.StatusBar->Panel(0);
    main.ShowProgress("Opening: plan.dxf", 200);
    EXPECT_TRUE(main.ProgressActive());
    EXPECT_EQ(panel->Style(), psOwnerDraw);
    EXPECT_GE(panel->Width(), 480);
    main.UpdateProgress(50);
    EXPECT_EQ(main.ProgressPercent(), 25);
    main.UpdateProgress(51);
    EXPECT_EQ(main.ProgressPercent(), 25) << "whole percentages only";
    main.HideProgress();
    EXPECT_FALSE(main.ProgressActive());
    EXPECT_EQ(panel->Style(), psText);
    EXPECT_EQ(panel->Width(), 260);
    main.ShowProgress("Exporting Image: a.png", 0);
    main.UpdateProgress(10); // a maximum below 1 is never divided by
    EXPECT_EQ(main.ProgressPercent(), 0);
    main.HideProgress();
}

TEST_F(MainForm, StatusShowsSelectionCountAndZoomShare)
{
    TMainForm& main = Form();
    TCADCanvas* canvas = main.ActiveCanvas();
    TDrawObject* line = canvas->AddLine(0, 0, 50, 0, TCADCanvas::NoColorPassed);
    canvas->View.Left = 0.0;
    canvas->View.Right = 100.0;
    canvas->SelectObject(line);
    main.UpdateSelectionStatus();
    EXPECT_EQ(main.StatusBar->Panel(1)->Text(), "1 object(s) selected");
    EXPECT_EQ(main.StatusBar->Panel(2)->Text(), "1 objects");
    EXPECT_EQ(main.StatusBar->Panel(5)->Text(), "Zoom: 50%");
    EXPECT_EQ(main.StatusBar->Panel(10)->Text(), "Wireframe (2D)");
    ASSERT_TRUE(canvas->OnMouseMove);
    canvas->OnMouseMove(*canvas, {}, 10, 10);
    const std::string cursor = main.StatusBar->Panel(0)->Text();
    EXPECT_EQ(cursor.rfind("X: ", 0), 0u) << cursor;
    EXPECT_NE(cursor.find("  Y: "), std::string::npos) << cursor;
    main.ActiveFrame()->Modified = false;
}

TEST_F(MainForm, TabMenuClosesTheOtherDrawingsAndStopsAtCancel)
{
    TMainForm& main = Form();
    main.CreateDrawing({}, false);
    TDrawingFrame* third = main.CreateDrawing({}, false);
    Modify(main.FrameOfPage(0));
    main.DrawingPages->setCurrentIndex(2);
    const QList<QAction*> items = main.TabPopup->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2]->text(), "Close All &Other");
    dialogs.MessageAnswers = {mrCancel};
    items[2]->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.DrawingCount(), 2) << "the unmodified one went, Cancel kept the modified one";
    EXPECT_EQ(main.FrameOfPage(1), third);
    main.FrameOfPage(0)->Modified = false;
    items[0]->trigger();
    EXPECT_EQ(main.DrawingCount(), 1);
    EXPECT_NE(main.ActiveFrame(), third);
}

TEST_F(MainForm, DraftingChangesReachSettingsJsonAtOnceWhileTheWindowLives)
{
    Form();
    TDraftingSettings drawing;
    DraftingSettingsDefaults(drawing);
    drawing.qpDistance = 77;
    PublishDraftingPreferences(drawing);
    EXPECT_EQ(form->Settings.drafting.qpDistance, 77);
    TOrdaxSettings reread;
    LoadSettings(reread);
    EXPECT_EQ(reread.drafting.qpDistance, 77);
    form.reset();
    drawing.qpDistance = 12;
    PublishDraftingPreferences(drawing); // nobody listens any more
    LoadSettings(reread);
    EXPECT_EQ(reread.drafting.qpDistance, 77);
}

TEST_F(MainForm, OpenVerbFindsTheExtensionAndOpensAfterTheCommandReturns)
{
    TMainForm& main = Form();
    WriteDxfWithOneLine("road.dxf");
    EXPECT_TRUE(main.RunVerb("OPEN:" + Path("road")));
    EXPECT_EQ(main.DrawingCount(), 1) << "queued, not opened inside the command";
    QCoreApplication::processEvents();
    ASSERT_EQ(main.DrawingCount(), 2);
    EXPECT_EQ(Caption(1), "road.dxf [imported]");
    EXPECT_EQ(main.Settings.recentFiles.front(), Path("road.dxf"));
    main.ActiveFrame()->Modified = false;
}

TEST_F(MainForm, StoredThemeIsAppliedAndAnUnknownOneFallsBack)
{
    const std::string saved = TZNThemeService::CurrentTheme()->Name;
    std::filesystem::create_directories(Path("config/Ordax"));
    std::ofstream(ConfigFile("settings.json")) << R"({"version": 1, "themeName": "No Such Theme"})";
    TMainForm& main = Form();
    EXPECT_EQ(main.Settings.themeName, "Brevik Gray");
    EXPECT_EQ(TZNThemeService::CurrentTheme()->Name, "Brevik Gray");
    TZNThemeService::SetCurrentTheme("Corporate Blue");
    EXPECT_EQ(main.palette().color(QPalette::Window), ToQColor(TZNThemeService::CurrentTheme()->Colors.Background))
        << "the window follows a theme change";
    TZNThemeService::SetCurrentTheme(saved);
}

TEST_F(MainForm, MissingDefaultTemplateFallsBackToOneFoundAndSaysSo)
{
    TMainForm& main = Form();
    EXPECT_EQ(main.ResolveDefaultTemplate(), "") << "no template anywhere: an empty drawing";
    const std::string userFolder = Path("templates");
    std::filesystem::create_directories(userFolder);
    std::ofstream(userFolder + "/b.znt") << "x";
    std::ofstream(userFolder + "/a.znt") << "x";
    main.Settings.templates.userFolder = userFolder;
    main.Settings.templates.defaultTemplate = Path("gone.znt");
    EXPECT_EQ(main.ResolveDefaultTemplate(), userFolder + "/a.znt");
    main.NewFromDefaultTemplate();
    ASSERT_EQ(main.DrawingCount(), 2);
    EXPECT_EQ(Caption(1), "Drawing2") << "a template starts an untitled drawing";
    ASSERT_FALSE(dialogs.Messages.empty());
    EXPECT_EQ(dialogs.Messages.back().Caption, "Template Error") << "the template found is damaged";
    bool noted = false;
    for (const auto& line : main.CommandLine->History())
        noted = noted || (line.Text == "Default template not found: " + Path("gone.znt") + " - started from a.znt" &&
                          line.Color == 0x008080);
    EXPECT_TRUE(noted);
}

TEST_F(MainForm, DrawToolItemsRunTheirCommandOrSetTheTool)
{
    TMainForm& main = Form();
    TCADCanvas* canvas = main.ActiveCanvas();
    main.DrawToolClick(dtMText);
    EXPECT_EQ(canvas->CurrentTool(), dtMText) << "multi-line text is a tool, not a command";
    EXPECT_FALSE(RegistryOf(canvas)->IsCommandRunning());
    canvas->SetCurrentTool(dtNone);
    main.DrawToolClick(dtLine);
    ASSERT_TRUE(RegistryOf(canvas)->IsCommandRunning());
    EXPECT_EQ(RegistryOf(canvas)->LastName(), "LINE");
}

TEST_F(MainForm, DrawingSavedThenOpenedAgainComesBackWhole)
{
    const struct {
        const char* Name;
        int Filter;
        const char* Typed;
        const char* Written;
    } cases[] = {
        {"compressed", 1, "site.znz", "site.znz"},
        {"plain XML: the filter sets the extension", 2, "site2.znz", "site2.znxml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form = std::make_unique<TMainForm>();
        TDrawingFrame* frame = form->ActiveFrame();
        frame->ModelCanvas()->AddLine(2500000, 5200000, 2500100, 5200050, TCADCanvas::NoColorPassed);
        frame->ModelCanvas()->AddCircle(2500050, 5200020, 15, TCADCanvas::NoColorPassed);
        dialogs.FileAnswers = {test::TScriptedDialogs::Chosen(Path(c.Typed), c.Filter)};
        ASSERT_TRUE(form->SaveDrawing()) << (dialogs.Messages.empty() ? "" : dialogs.Messages.back().Text);
        EXPECT_EQ(frame->FilePath(), Path(c.Written));
        EXPECT_FALSE(frame->Modified);
        EXPECT_EQ(Caption(0), c.Written);

        dialogs.FileAnswers = {test::TScriptedDialogs::Chosen(Path(c.Written))};
        form->OpenDrawing();
        ASSERT_EQ(form->DrawingCount(), 2);
        TDrawingFrame* reopened = form->ActiveFrame();
        EXPECT_EQ(Caption(1), c.Written);
        EXPECT_EQ(reopened->FilePath(), Path(c.Written));
        EXPECT_FALSE(reopened->Modified);
        EXPECT_EQ(reopened->ModelCanvas()->Objects->Count(), 2);
        EXPECT_EQ(form->Settings.recentFiles.front(), Path(c.Written));
        form.reset();
    }
}

TEST_F(MainForm, SavingAsTemplateAsksWhenModelSpaceHoldsObjects)
{
    TMainForm& main = Form();
    Modify(main.ActiveFrame());
    dialogs.FileAnswers = {test::TScriptedDialogs::Chosen(Path("base.znt"), 3)};
    dialogs.MessageAnswers = {mrNo};
    EXPECT_FALSE(main.SaveDrawingAs());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Save As Template");
    EXPECT_FALSE(std::filesystem::exists(Path("base.znt"))) << "No leaves nothing written";
    main.ActiveFrame()->Modified = false;
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

constexpr int32_t WarningOrange = 0x0060C0;
constexpr int32_t NoticeOlive = 0x008080;

bool HistoryHas(const TCADCommandLine& commandLine, const std::string& text, int32_t color)
{
    for (const TCommandHistoryLine& line : commandLine.History())
        if (line.Text == text && line.Color == color)
            return true;
    return false;
}

TEST_F(MainForm, AnOpenedDrawingHoldsItsLockAndAnotherHoldersLockIsReported)
{
    Modify(Form().ActiveFrame());
    dialogs.FileAnswers = {test::TScriptedDialogs::Chosen(Path("site.znz"))};
    ASSERT_TRUE(form->SaveDrawing());
    EXPECT_TRUE(std::filesystem::exists(Path("site.znz.lock"))) << "a drawing saved under a name holds it";
    form.reset();
    EXPECT_FALSE(std::filesystem::exists(Path("site.znz.lock"))) << "the lock goes with the drawing";

    TFileLock otherCopy;
    std::string message;
    ASSERT_TRUE(otherCopy.Acquire(Path("site.znz"), message));
    TMainForm& main = Form();
    main.OpenInNewTab(Path("site.znz"));
    TDrawingFrame* frame = main.ActiveFrame();
    ASSERT_EQ(frame->FilePath(), Path("site.znz"));
    EXPECT_EQ(frame->FileLock, nullptr);
    EXPECT_TRUE(HistoryHas(*main.CommandLine, "The file \"site.znz\" is currently locked.", WarningOrange));
    EXPECT_TRUE(HistoryHas(*main.CommandLine, "Locked by: " + LockUserName(), WarningOrange));
    EXPECT_EQ(main.CommandLine->History().back().Text,
              "Changes saved to this file can overwrite the work of the copy that holds it.");

    Modify(frame);
    EXPECT_FALSE(main.SaveDrawing()) << "another copy holds the file";
    ASSERT_FALSE(dialogs.Messages.empty());
    EXPECT_EQ(dialogs.Messages.back().Caption, "Cannot Save");
    EXPECT_EQ(dialogs.Messages.back().Text.rfind("The file \"site.znz\" is currently locked.", 0), 0u);
    EXPECT_TRUE(frame->Modified);

    otherCopy.Release();
    EXPECT_TRUE(main.SaveDrawing());
    ASSERT_NE(frame->FileLock, nullptr);
    EXPECT_TRUE(std::filesystem::exists(Path("site.znz.lock")));
}

TEST_F(MainForm, SaveAsMovesTheLockAndAHeldTargetIsNotWritten)
{
    TMainForm& main = Form();
    TDrawingFrame* frame = main.ActiveFrame();
    Modify(frame);
    main.PresetSaveAsName = Path("a.znz");
    ASSERT_TRUE(main.SaveDrawingAs());
    EXPECT_TRUE(std::filesystem::exists(Path("a.znz.lock")));
    main.PresetSaveAsName = Path("b.znz");
    ASSERT_TRUE(main.SaveDrawingAs());
    EXPECT_FALSE(std::filesystem::exists(Path("a.znz.lock"))) << "the old name is let go";
    EXPECT_TRUE(std::filesystem::exists(Path("b.znz.lock")));

    TFileLock otherCopy;
    std::string message;
    ASSERT_TRUE(otherCopy.Acquire(Path("c.znz"), message));
    main.PresetSaveAsName = Path("c.znz");
    EXPECT_FALSE(main.SaveDrawingAs());
    EXPECT_EQ(dialogs.Messages.back().Caption, "Cannot Save");
    EXPECT_FALSE(std::filesystem::exists(Path("c.znz")));
    EXPECT_EQ(frame->FilePath(), Path("b.znz"));
    EXPECT_TRUE(std::filesystem::exists(Path("b.znz.lock"))) << "the drawing keeps its old lock";
}

TEST_F(MainForm, TheSameDrawingInTwoTabsOfOneWindowIsNotReportedAsLocked)
{
    TMainForm& main = Form();
    Modify(main.ActiveFrame());
    main.PresetSaveAsName = Path("twice.znz");
    ASSERT_TRUE(main.SaveDrawingAs());
    main.OpenInNewTab(Path("twice.znz"));
    EXPECT_FALSE(HistoryHas(*main.CommandLine, "The file \"twice.znz\" is currently locked.", WarningOrange));
    Modify(main.ActiveFrame());
    EXPECT_TRUE(main.SaveDrawing()) << "this window holds the lock";
}

TEST_F(MainForm, TheCanvasKnowsItsDocumentAndShapeFilesAreSoughtBesideIt)
{
    const bool ownRegistry = ShapeRegistry() == nullptr;
    if (ownRegistry)
        CreateShapeRegistry();
    TMainForm& main = Form();
    EXPECT_EQ(main.ActiveFrame()->ModelCanvas()->FileName, "") << "a new drawing";
    Modify(main.ActiveFrame());
    std::filesystem::create_directories(Path("jobs"));
    main.PresetSaveAsName = Path("jobs/site.znz");
    ASSERT_TRUE(main.SaveDrawingAs());
    EXPECT_EQ(main.ActiveFrame()->ModelCanvas()->FileName, Path("jobs/site.znz"));
    EXPECT_EQ(ShapeRegistry()->SearchFolder(), Path("jobs/"));

    main.OpenInNewTab(WriteDxfWithOneLine("road.dxf"));
    EXPECT_EQ(main.ActiveFrame()->ModelCanvas()->FileName, Path("road.dxf")) << "an import names its source";
    EXPECT_EQ(ShapeRegistry()->SearchFolder(), Path(""));
    main.ActiveFrame()->Modified = false;
    main.DrawingPages->setCurrentIndex(0);
    EXPECT_EQ(ShapeRegistry()->SearchFolder(), Path("jobs/")) << "the drawing the user turns to";
    form.reset();
    if (ownRegistry)
        FreeShapeRegistry();
}

TEST_F(MainForm, ADrawingOpensInTheLayoutItWasSavedIn)
{
    TMainForm& main = Form();
    TCADWorkspace* workspace = main.ActiveWorkspace();
    workspace->AddLayout("Sheet A");
    workspace->AddLayout("Sheet B");
    workspace->ShowLayout(1);
    main.PresetSaveAsName = Path("sheets.znz");
    ASSERT_TRUE(main.SaveDrawingAs());
    // The layouts come back with the document as its layout reader gives
    // them; the name of the active one is matched ignoring case.
    const auto savedHook = ZNMLLoadHook;
    ZNMLLoadHook = [](TCADCanvas& canvas) {
        canvas.Layouts.push_back(std::make_unique<TCADLayout>(&canvas, "SHEET A"));
        canvas.Layouts.push_back(std::make_unique<TCADLayout>(&canvas, "SHEET B"));
    };
    main.OpenInNewTab(Path("sheets.znz"));
    ZNMLLoadHook = savedHook;
    ASSERT_EQ(main.DrawingCount(), 2);
    ASSERT_NE(main.ActiveWorkspace()->ActiveLayout(), nullptr);
    EXPECT_EQ(main.ActiveWorkspace()->ActiveLayout()->Name, "SHEET B");
}

TEST_F(MainForm, VerbsOfPartsNotBuiltSaySoInOneSentence)
{
    TMainForm& main = Form();
    for (const char* verb : {"LandXMLIn", "options", "ExportDWG", "PCEdit", "WsList", "CheckUpdates", "TextStyle"}) {
        SCOPED_TRACE(verb);
        const size_t before = main.CommandLine->History().size();
        EXPECT_TRUE(main.RunVerb(verb));
        ASSERT_EQ(main.CommandLine->History().size(), before + 1);
        const TCommandHistoryLine& line = main.CommandLine->History().back();
        EXPECT_NE(line.Text.find(" not available yet."), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find('\n'), std::string::npos);
        EXPECT_EQ(line.Color, NoticeOlive);
    }
    ASSERT_EQ(RegistryOf(main.ActiveCanvas())->FindCommand("MAPEXPORT"), nullptr);
    EXPECT_TRUE(main.RunVerb("ExportKML"));
    EXPECT_EQ(main.CommandLine->History().back().Text, "KML export is not available yet.");
    EXPECT_FALSE(RegistryOf(main.ActiveCanvas())->IsCommandRunning()) << "no empty command runs";
    EXPECT_FALSE(main.RunVerb("OBJECTSCALE")) << "no annotative objects can be shown";
    EXPECT_TRUE(main.RunVerb("WsIs:ordax"));
    EXPECT_FALSE(main.RunVerb("WsIs:Civil"));
    EXPECT_FALSE(main.RunVerb("ViewCube")) << "no view-cube toggle to flip";
}

TEST_F(MainForm, ViewVerbsToggleTheActiveDrawing)
{
    TMainForm& main = Form();
    main.CreateDrawing({}, false);
    TCADCanvas* canvas = main.ActiveCanvas();
    const bool arrow = canvas->NorthArrowVisible();
    const bool osnap = canvas->OsnapEnabled;
    EXPECT_TRUE(main.RunVerb("NorthArrow"));
    EXPECT_TRUE(main.RunVerb("osnaptoggle"));
    EXPECT_TRUE(main.RunVerb("Perspective"));
    EXPECT_NE(canvas->NorthArrowVisible(), arrow);
    EXPECT_NE(canvas->OsnapEnabled, osnap);
    EXPECT_EQ(canvas->Projection(), pmPerspective);
    EXPECT_TRUE(main.RunVerb("CADMenuBar"));
    for (int32_t i = 0; i < main.DrawingCount(); ++i)
        EXPECT_TRUE(main.FrameOfPage(i)->MenuButtonVisible()) << "every drawing at once";
    EXPECT_TRUE(main.RunVerb("SectionPlane3"));
    EXPECT_EQ(canvas->CurrentTool(), dtSectionPlane3Pt);
    EXPECT_EQ(main.StatusBar->Panel(1)->Text(), "Pick 3 points to define section plane");
}

TEST_F(MainForm, FieldOfViewTakesWholeDegreesFromFiveTo175)
{
    TMainForm& main = Form();
    const struct {
        const char* Typed;
        int32_t Expected;
    } cases[] = {{"4", 45}, {"176", 45}, {"abc", 45}, {"12.5", 45}, {"5", 5}, {"175", 175}, {" 60 ", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        dialogs.InputAnswers = {c.Typed};
        EXPECT_TRUE(main.RunVerb("FieldOfView"));
        EXPECT_EQ(main.FieldOfView(), c.Expected);
        EXPECT_DOUBLE_EQ(main.ActiveCanvas()->FOV(), c.Expected);
    }
}

TEST_F(MainForm, SunControlsTakeNumbersClampedAndSayWhereTheSunIs)
{
    TMainForm& main = Form();
    TCADCanvas* canvas = main.ActiveCanvas();
    const double longitude = canvas->SunLongitude;
    dialogs.InputAnswers = {"13.5", "95", "east"};
    EXPECT_TRUE(main.RunVerb("SunProperties"));
    EXPECT_DOUBLE_EQ(canvas->SunHour, 13.5);
    EXPECT_DOUBLE_EQ(canvas->SunLatitude, 90.0);
    EXPECT_DOUBLE_EQ(canvas->SunLongitude, longitude) << "text that is no number changes nothing";
    EXPECT_TRUE(canvas->SunEnabled);
    EXPECT_EQ(main.StatusBar->Panel(1)->Text(),
              fmt::format("Sun: hour=13.5 lat=90.00 lon={:.2f}", longitude));
}

TEST_F(MainForm, TypedNamesResolveBesideTheActiveDrawingAndInTheTemplateFolders)
{
    TMainForm& main = Form();
    std::filesystem::create_directories(Path("jobs"));
    Modify(main.ActiveFrame());
    main.PresetSaveAsName = Path("jobs/site.znz");
    ASSERT_TRUE(main.SaveDrawingAs());
    std::ofstream(Path("jobs/plan b.znxml")) << "<x/>";
    EXPECT_EQ(main.ResolveDrawingPath(" \"plan b\" ", true), Path("jobs/plan b.znxml"));
    EXPECT_EQ(main.ResolveDrawingPath("plan b", false), Path("jobs/plan b.znz"));
    EXPECT_EQ(main.ResolveDrawingPath("../jobs/other.dxf", true), Path("jobs/other.dxf"));

    const std::string userTemplates = UserTemplatesFolder(main.Settings);
    std::filesystem::create_directories(userTemplates);
    std::ofstream(userTemplates + "/metric.znt") << "<x/>";
    EXPECT_EQ(main.ResolveTemplatePath("metric"), userTemplates + "/metric.znt");
    EXPECT_EQ(main.ResolveTemplatePath("\"imperial\""), TMainForm::BuiltInTemplatesFolder() + "/imperial.znt");
    EXPECT_TRUE(main.RunVerb("New:imperial"));
    EXPECT_EQ(main.CommandLine->History().back().Text,
              "Cannot find the template file: " + TMainForm::BuiltInTemplatesFolder() + "/imperial.znt");
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

TEST_F(MainForm, WindowsMadeAnywhereOpenCentredOnTheMainWindowUnlessTheyChoseAPlace)
{
    TMainForm& main = Form();
    main.setGeometry(100, 80, 900, 600);
    main.show();
    QDialog dialog;
    dialog.resize(200, 100);
    dialog.show();
    EXPECT_EQ(dialog.frameGeometry().center(), main.frameGeometry().center());

    QDialog placed;
    placed.resize(200, 100);
    placed.move(20, 30);
    placed.show();
    EXPECT_EQ(placed.pos(), QPoint(20, 30)) << "a window that chose its place keeps it";

    QWidget tool(nullptr, Qt::Tool);
    tool.resize(50, 50);
    const QPoint before = tool.pos();
    tool.show();
    EXPECT_EQ(tool.pos(), before) << "a tool window is left alone";

    QWidget embedded(&main, Qt::Dialog);
    embedded.resize(60, 40);
    const QPoint embeddedBefore = embedded.pos();
    embedded.show();
    EXPECT_EQ(embedded.pos(), embeddedBefore) << "a window with a parent is placed by its parent";
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

TEST_F(MainForm, AboutBoxShowsTheVersionAndBuildAndClosesWithOK)
{
    TMainForm& main = Form();
    bool shown = false;
    SetModalRunner([&](QDialog& box) {
        shown = true;
        EXPECT_EQ(box.windowTitle().toStdString(), "About Ordax");
        EXPECT_EQ(box.size(), QSize(600, 420));
        std::vector<std::string> texts;
        for (const QLabel* label : box.findChildren<QLabel*>())
            texts.push_back(label->text().toStdString());
        for (const char* expected : {"Product information", "Build", "2026/11/30", "CAD & Civil Engineering"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Version " + ProgramVersionText()), texts.end());
        const QLabel* site = box.findChild<QLabel*>("WebSite");
        EXPECT_NE(site, nullptr);
        EXPECT_EQ(site != nullptr ? site->toolTip().toStdString() : "", MakerWebSite);
        QPushButton* ok = nullptr;
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text() == "OK")
                ok = button;
        EXPECT_TRUE(ok != nullptr && ok->isDefault());
        if (ok != nullptr)
            ok->click();
        return box.result();
    });
    EXPECT_TRUE(main.RunVerb("about"));
    SetModalRunner({});
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

TEST_F(MainForm, HelpVerbsOpenTheManualAndTheForumOrSayWhyNot)
{
    TMainForm& main = Form();
    std::vector<std::string> opened;
    bool browserWorks = true;
    SetSystemOpener([&](const std::string& target) {
        opened.push_back(target);
        return browserWorks;
    });
    const std::string manual = ProgramFolder() + "/Ordax_UserManual_el.pdf";
    const bool present = std::filesystem::exists(manual);
    EXPECT_TRUE(main.RunVerb("UserManualEl"));
    if (present) {
        EXPECT_EQ(opened.back(), manual);
    } else {
        EXPECT_TRUE(opened.empty()) << "nothing is handed on for a missing manual";
        ASSERT_FALSE(dialogs.Messages.empty());
        EXPECT_EQ(dialogs.Messages.back().Caption, "User Manual");
        EXPECT_EQ(dialogs.Messages.back().Text, "User manual not found:\n" + manual);
    }
    EXPECT_TRUE(main.RunVerb("Forum"));
    EXPECT_EQ(opened.back(), TMainForm::ForumAddress);
    browserWorks = false;
    EXPECT_TRUE(main.RunVerb("forum"));
    EXPECT_EQ(dialogs.Messages.back().Caption, "Community Forum");
    EXPECT_EQ(dialogs.Messages.back().Text, std::string("Could not open a web browser. Visit ") + TMainForm::ForumAddress);
    SetSystemOpener({});
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

TEST_F(MainForm, PointStyleVerbWritesTheChosenDisplayBackAndMarksTheDrawing)
{
    TMainForm& main = Form();
    TCADCanvas* canvas = main.ActiveFrame()->ModelCanvas();
    const struct {
        const char* Name;
        bool Confirmed;
    } cases[] = {{"Cancel changes nothing", false}, {"OK writes both values", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        main.ActiveFrame()->Modified = false;
        canvas->SetPointStyle(psDot);
        SetModalRunner([&](QDialog& dialog) {
            auto* editor = dynamic_cast<TPointStyleEditor*>(&dialog);
            EXPECT_NE(editor, nullptr);
            if (editor == nullptr || !c.Confirmed)
                return int(QDialog::Rejected);
            editor->RbX->setChecked(true);
            editor->CbCircle->setChecked(true);
            editor->EdtSize->setText("0.5");
            editor->ReadMode();
            editor->Confirm();
            return editor->result();
        });
        EXPECT_TRUE(main.RunVerb("PointStyle"));
        SetModalRunner({});
        EXPECT_EQ(canvas->PointStyle(), c.Confirmed ? psXCircle : psDot);
        EXPECT_EQ(main.ActiveFrame()->Modified, c.Confirmed);
        if (c.Confirmed) {
            EXPECT_DOUBLE_EQ(canvas->PointSize(), 0.5);
        }
    }
    main.ActiveFrame()->Modified = false;
}

} // namespace
} // namespace ordax
