// LINE started through the registry and drawn with real mouse clicks on a
// shown canvas: the registry's hooks turn the presses into points, a right
// click ends the command, and the canvas's own handlers come back.

#include "commands/draw/ULineCmd.h"

#include "DrawCommandClicksTesting.h"
#include "entities/basic/UCADLine.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::ExpectPointNear;

class LineCommandClicksGL : public test::DrawCommandClicksTest {
protected:
    void SetUp() override
    {
        DrawCommandClicksTest::SetUp();
        HasLastLineEnd = false;
    }
};

TEST_F(LineCommandClicksGL, ClicksChainSegmentsAndARightClickEndsLine)
{
    Registry->ProcessInputLine("LINE");
    ClickAt({5, 5, 0});
    ClickAt({15, 5, 0});
    ClickAt({15, 20, 0});
    RightClickAt({15, 20, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas->Objects->Count(), 2);
    const auto* first = dynamic_cast<const TCADLine*>(Canvas->Objects->Get(0));
    const auto* second = dynamic_cast<const TCADLine*>(Canvas->Objects->Get(1));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    ExpectPointNear(first->GetStartPoint(), {5, 5, 0});
    ExpectPointNear(first->GetEndPoint(), {15, 5, 0});
    ExpectPointNear(second->GetEndPoint(), {15, 20, 0});
    EXPECT_EQ(NewUndoSteps(), 2);
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_FALSE(Canvas->OnMouseDown); // the registry's hooks are gone
    Canvas->Undo();
    EXPECT_EQ(Canvas->Objects->Count(), 1);
    Canvas->Redo();
    EXPECT_EQ(Canvas->Objects->Count(), 2);
}

TEST_F(LineCommandClicksGL, TypedWordsAndClicksMix)
{
    Registry->ProcessInputLine("LINE 0,0");
    ClickAt({10, 0, 0});
    Registry->ProcessInputLine("@0,10");
    Registry->ProcessInputLine("C");
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas->Objects->Count(), 3);
    const auto* closing = dynamic_cast<const TCADLine*>(Canvas->Objects->Get(2));
    ASSERT_NE(closing, nullptr);
    ExpectPointNear(closing->GetStartPoint(), {10, 10, 0});
    ExpectPointNear(closing->GetEndPoint(), {0, 0, 0});
}

} // namespace
} // namespace ordax
