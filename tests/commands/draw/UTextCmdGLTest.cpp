// TEXT on a shown canvas: the insertion point and the rotation clicked, the
// lines typed, and a click at the text prompt moving the next text.

#include "commands/draw/UTextCmd.h"

#include "DrawCommandClicksTesting.h"
#include "entities/basic/UCADText.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::ExpectPointNear;

class TextCommandClicksGL : public test::DrawCommandClicksTest {
protected:
    void SetUp() override
    {
        DrawCommandClicksTest::SetUp();
        TextJustification = "Left";
        TextRotation = 0.0;
    }
    const TCADText* TextAt(int32_t index) const { return dynamic_cast<const TCADText*>(Canvas->Objects->Get(index)); }
};

TEST_F(TextCommandClicksGL, ClickedPointAndRotationThenAClickMovesTheNextText)
{
    Registry->ProcessInputLine("TEXT");
    ClickAt({10, 10, 0});
    Registry->ProcessInputLine("2");
    ClickAt({10, 20, 0}); // the rotation: straight up
    Registry->ProcessInputLine("North");
    ClickAt({30, 10, 0});
    Registry->ProcessInputLine("Moved");
    Registry->ProcessInputLine("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas->Objects->Count(), 2);
    ExpectPointNear(TextAt(0)->GetPoint(0), {10, 10, 0});
    EXPECT_NEAR(TextAt(0)->rotation, 90.0, 1e-9);
    EXPECT_EQ(TextAt(1)->text, "Moved");
    ExpectPointNear(TextAt(1)->GetPoint(0), {30, 10, 0});
    EXPECT_EQ(NewUndoSteps(), 2);
    Canvas->Undo();
    EXPECT_EQ(Canvas->Objects->Count(), 1);
    Canvas->Redo();
    EXPECT_EQ(Canvas->Objects->Count(), 2);
}

} // namespace
} // namespace ordax
