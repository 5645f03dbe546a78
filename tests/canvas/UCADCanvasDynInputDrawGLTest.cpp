// The dynamic-input row of a shown canvas read back from its frame buffer:
// the command line's prompt leads it in its own box.

#include "support/CanvasInputTesting.h"
#include "support/FramePixels.h"

#include "ui/main/UCADCommandLine.h"

#include <QImage>
#include <gtest/gtest.h>

namespace ordax {
namespace {

class CanvasDynInputDrawGL : public test::CanvasInputTest {
protected:
    TCADCommandLine CommandLine;
    TDraftingSettings Saved;

    void SetUp() override
    {
        CanvasInputTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Saved = Canvas->DrawingVars->GetDraftingSettings();
        // The canvas's messages reach the command line through its helper.
        Canvas->SetCommandLine(&CommandLine);
        Canvas->OsnapEnabled = false;
        test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) {
            s.dynMode = 3;
            s.dynPrompt = 1;
            s.dynPiVis = 1;
            s.autoSnap = 0;
        });
    }
    void TearDown() override
    {
        if (Canvas) {
            Canvas->DrawingVars->SetDraftingSettings(Saved); // process-wide preference fields
            Canvas->SetCommandLine(nullptr);
        }
        CanvasInputTest::TearDown();
    }
    // Pixels in the prompt box's colour (0.2 grey) where the row starts.
    int PromptBoxPixels(const TPoint3D& cursor)
    {
        const QPoint at = Pixel(cursor);
        const QRect row(at.x() + 14, at.y() + 26, 80, 20);
        return test::CountPixels(Canvas->grabFramebuffer(), row,
                                 [](QRgb p) { return qRed(p) == 51 && qGreen(p) == 51 && qBlue(p) == 51; });
    }
};

TEST_F(CanvasDynInputDrawGL, ThePromptLeadsTheRowWhileAPointIsTaken)
{
    Canvas->SetCurrentTool(dtLine);
    EXPECT_EQ(CommandLine.PromptText(), "Specify start point:");
    HoverTo(TPoint3D{8, 20, 0});
    EXPECT_GT(PromptBoxPixels({8, 20, 0}), 100);

    // With DYNPROMPT 0 the row starts with the coordinate fields instead.
    test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) { s.dynPrompt = 0; });
    EXPECT_EQ(PromptBoxPixels({8, 20, 0}), 0);
}

TEST_F(CanvasDynInputDrawGL, TheIdlePromptIsNotShown)
{
    ASSERT_TRUE(CommandLine.AtCommandPrompt());
    HoverTo(TPoint3D{8, 20, 0});
    EXPECT_EQ(PromptBoxPixels({8, 20, 0}), 0);
}

} // namespace
} // namespace ordax
