// The main window on screen: printable keys typed anywhere in it go to the
// command line unless an edit has the focus, and a typed LINE with its
// points draws lines in the active drawing.

#include "ui/main/UMainForm.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "support/GLTestDisplay.h"
#include "support/MainFormTesting.h"
#include "ui/UDrawingFrame.h"
#include "ui/main/UCADCommandLine.h"
#include "ui/zntabstrip.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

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

} // namespace
} // namespace ordax
