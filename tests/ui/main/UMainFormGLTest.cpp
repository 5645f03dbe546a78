// The main window on screen: printable keys typed anywhere in it go to the
// command line unless an edit has the focus, and a typed LINE with its
// points draws lines in the active drawing.

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "platform/UAsyncCalls.h"
#include "support/GLTestDisplay.h"
#include "support/MainFormTesting.h"
#include "ui/UDrawingFrame.h"
#include "ui/main/UCADCommandLine.h"
#include "ui/znstatusbar.h"
#include "ui/zntabstrip.h"

#include <QImageReader>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ordax {
namespace {

class MainFormOnScreen : public test::OpenGLTest {
protected:
    void SetUp() override
    {
        test::OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(folders.Valid());
        form = std::make_unique<TMainForm>();
        form->resize(1000, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override { form.reset(); }

    test::TMainFormFolders folders;
    test::TScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormOnScreen, GLPrintableKeysGoToTheCommandLineUnlessAnEditHasFocus)
{
    form->TabStrip->setFocusPolicy(Qt::StrongFocus);
    form->TabStrip->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->TabStrip; }));
    QTest::keyClicks(form->TabStrip, "zoom");
    EXPECT_EQ(QString::fromStdString(form->CommandLine->InputText()).toUpper().toStdString(), "ZOOM");

    form->CommandLine->SetInputText("");
    auto* edit = new QLineEdit(form->InspectorPanel);
    edit->show();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }));
    QTest::keyClicks(edit, "12.5");
    EXPECT_EQ(edit->text(), "12.5");
    EXPECT_EQ(form->CommandLine->InputText(), "");
}

TEST_F(MainFormOnScreen, GLTypedLineDrawsInTheActiveDrawing)
{
    form->CommandLine->FocusInput();
    for (const char* line : {"LINE", "0,0", "100,50", "200,0", ""}) {
        QTest::keyClicks(form->CommandLine->InputField(), line);
        QTest::keyClick(form->CommandLine->InputField(), Qt::Key_Return);
    }
    TDrawingFrame* frame = form->ActiveFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ModelCanvas()->Objects->Count(), 2);
    EXPECT_TRUE(frame->Modified);
    EXPECT_EQ(form->CommandLine->PromptText(), "Command:");
    frame->Modified = false; // closes without a question
}

TEST_F(MainFormOnScreen, GLImportedDrawingIsFittedOnceItsTabHasASize)
{
    const std::string file = folders.Path("site.dxf");
    std::ofstream(file) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n2500000\n 20\n5200000\n 30\n0\n"
                           " 11\n2500100\n 21\n5200050\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
    TDrawingFrame* frame = form->CreateDrawing(file, false);
    ASSERT_NE(frame, nullptr);
    const TCADCanvas* canvas = frame->ModelCanvas();
    const auto fitted = [&] {
        const TViewportParams& view = canvas->View;
        return view.Left <= 2500000.0 && view.Right >= 2500100.0 && view.Bottom <= 5200000.0 &&
               view.Top >= 5200050.0 && view.Right - view.Left < 1000.0;
    };
    EXPECT_TRUE(QTest::qWaitFor(fitted)) << canvas->View.Left << " .. " << canvas->View.Right;
    frame->Modified = false;
}

TEST_F(MainFormOnScreen, GLMaximisedWindowComesBackMaximisedWithItsRestoredSize)
{
    form.reset();
    std::filesystem::create_directories(folders.Path("config/Ordax"));
    std::ofstream(folders.ConfigFile("settings.json"))
        << R"({"version": 1, "window": {"left": 40, "top": 30, "width": 900, "height": 600, "maximized": true}})";
    form = std::make_unique<TMainForm>();
    EXPECT_FALSE(form->isMaximized()) << "normal until its first show";
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isMaximized(); }));
    form.reset();
    std::ifstream in(folders.ConfigFile("settings.json"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    EXPECT_NE(json.find("\"maximized\": true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"width\": 900"), std::string::npos) << json;
    EXPECT_NE(json.find("\"height\": 600"), std::string::npos) << json;
}

TEST_F(MainFormOnScreen, GLResizesInOneBurstQueueOneRelayout)
{
    form.reset();
    form = std::make_unique<TMainForm>();
    form->resize(900, 600);
    EXPECT_EQ(PendingAsyncCalls(form.get()), 0) << "nothing before the first show";
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PendingAsyncCalls(form.get()) == 0; })) << "the first-show steps ran";
    form->resize(950, 650);
    form->resize(980, 660);
    form->resize(1000, 700);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(PendingAsyncCalls(form.get()), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PendingAsyncCalls(form.get()) == 0; }));
}


TEST_F(MainFormOnScreen, GLDrawingOpensAtTheViewItWasSavedWith)
{
    TCADCanvas* canvas = form->ActiveCanvas();
    canvas->AddLine(2500000, 5200000, 2501000, 5200600, TCADCanvas::NoColorPassed);
    canvas->AddLine(2500000, 5200600, 2501000, 5200000, TCADCanvas::NoColorPassed);
    canvas->SetViewWindow(2500100, 2500160, 5200040, 5200080);
    const double centreX = (canvas->View.Left + canvas->View.Right) / 2;
    const double centreY = (canvas->View.Bottom + canvas->View.Top) / 2;
    const double width = canvas->View.Right - canvas->View.Left;
    form->PresetSaveAsName = folders.Path("view.znz");
    ASSERT_TRUE(form->SaveDrawingAs());

    form->OpenInNewTab(folders.Path("view.znz"));
    TCADCanvas* opened = form->ActiveCanvas();
    ASSERT_NE(opened, canvas);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->isVisible() && opened->width() > 1; }));
    QCoreApplication::processEvents();
    EXPECT_NEAR((opened->View.Left + opened->View.Right) / 2, centreX, 1e-6);
    EXPECT_NEAR((opened->View.Bottom + opened->View.Top) / 2, centreY, 1e-6);
    EXPECT_NEAR(opened->View.Right - opened->View.Left, width, width * 0.05) << "not the drawing's extents";
}

TEST_F(MainFormOnScreen, GLLastVisualStyleVerbIsRealistic)
{
    EXPECT_TRUE(form->RunVerb("VsCurrent5"));
    TCADCanvas* canvas = form->ActiveFrame()->ModelCanvas();
    EXPECT_EQ(canvas->VisualStyle, 6);
    EXPECT_TRUE(canvas->Is3DView);
    EXPECT_TRUE(form->RunVerb("VsCurrent0"));
    EXPECT_EQ(canvas->VisualStyle, 0);
}


TEST_F(MainFormOnScreen, GLSnapshotWritesTheViewInTheFormatItsNameAsksFor)
{
    TCADCanvas* canvas = form->ActiveCanvas();
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->isValid() && canvas->width() > 1; }));
    const struct {
        const char* Name;
        const char* Format;
    } cases[] = {{"view.png", "png"}, {"view.JPG", "jpeg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        dialogs.FileAnswers = {test::TScriptedDialogs::Chosen(folders.Path(c.Name))};
        EXPECT_TRUE(form->RunVerb("Snapshot"));
        ASSERT_EQ(dialogs.FileRequests.back().Title, "Save Snapshot");
        QImageReader reader(QString::fromStdString(folders.Path(c.Name)));
        EXPECT_EQ(reader.format().toStdString(), c.Format);
        EXPECT_EQ(reader.size(), canvas->size() * canvas->devicePixelRatio());
        EXPECT_EQ(form->StatusBar->Panel(1)->Text(), "Snapshot saved: " + folders.Path(c.Name));
    }
}

} // namespace
} // namespace ordax
