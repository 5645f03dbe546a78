// Editing a multileader's text on a shown canvas: the editor that opens
// after a leader is placed without text, its commit and cancel with their
// undo records, and the double click on a placed leader.

#include "support/CanvasToolTesting.h"

#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADMText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordax {
namespace {

class CanvasMLeaderEditGL : public test::CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Canvas->MLeaderStyleLibrary->FindByName("Standard")->maxPoints = 2;
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Canvas.get(), key, modifiers);
    }
    // The MLEADER tool with no preset text: arrow, then landing.
    TCADMultileader* PlaceWithoutText()
    {
        Canvas->ToolText.clear();
        Canvas->SetCurrentTool(dtMultileader);
        ClickAt({5, 5, 0});
        ClickAt({15, 10, 0});
        return Canvas->Objects->Count() == 1 ? dynamic_cast<TCADMultileader*>(Canvas->Objects->Get(0)) : nullptr;
    }
};

TEST_F(CanvasMLeaderEditGL, LeaderPlacedWithoutTextOpensTheEditorAndCommitIsOneStep)
{
    TCADMultileader* leader = PlaceWithoutText();
    ASSERT_NE(leader, nullptr);
    ASSERT_TRUE(Canvas->IsEditingMText());
    EXPECT_EQ(Canvas->MTextEditHost, leader);
    EXPECT_EQ(Canvas->MTextEditObject, leader->TextEntity.get());
    EXPECT_TRUE(Reported("Editing the MLEADER text: Ctrl+Enter or a click outside the text finishes, Esc cancels."));
    EXPECT_FALSE(Reported("MLEADER completed"));
    EXPECT_EQ(NewUndoSteps(), 0) << "the add record is held while the text is typed";

    QTest::keyClicks(Canvas.get(), "Hi");
    EXPECT_EQ(leader->Text, "Hi") << "each change reaches the leader at once";
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(Canvas->IsEditingMText());
    EXPECT_EQ(leader->Text, "Hi");
    EXPECT_EQ(NewUndoSteps(), 1);

    Canvas->Undo();
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    EXPECT_EQ(NewUndoSteps(), 0);
    Canvas->Redo();
    ASSERT_EQ(Canvas->Objects->Count(), 1);
    EXPECT_EQ(static_cast<TCADMultileader*>(Canvas->Objects->Get(0))->Text, "Hi");
}

TEST_F(CanvasMLeaderEditGL, CancellingTheTextOfANewLeaderRemovesTheLeader)
{
    ASSERT_NE(PlaceWithoutText(), nullptr);
    ASSERT_TRUE(Canvas->IsEditingMText());
    QTest::keyClicks(Canvas.get(), "x");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Canvas->IsEditingMText());
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    EXPECT_EQ(NewUndoSteps(), 0);
}

TEST_F(CanvasMLeaderEditGL, PresetTextPlacesWithoutTheEditor)
{
    Canvas->ToolText = "Fixed";
    Canvas->SetCurrentTool(dtMultileader);
    ClickAt({5, 5, 0});
    ClickAt({15, 10, 0});
    EXPECT_FALSE(Canvas->IsEditingMText());
    EXPECT_FALSE(Canvas->EditTextAfterLeader);
    EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(CanvasMLeaderEditGL, DoubleClickOnALeaderEditsItsTextAsOneStep)
{
    auto made = std::make_unique<TCADMultileader>(Canvas.get(), TPoint3D{5, 5, 0}, TPoint3D{15, 10, 0}, "Old");
    made->RecalcBounds();
    auto* leader = static_cast<TCADMultileader*>(Canvas->AddObject(std::move(made)));
    const int32_t before = Canvas->UndoManager->UndoCount();
    const QPoint onLeader = Pixel({10, 7.5, 0});
    HoverTo(onLeader);
    Click(onLeader);
    Click(onLeader);
    ASSERT_TRUE(Canvas->IsEditingMText());
    EXPECT_EQ(Canvas->MTextEditHost, leader);

    Key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Canvas.get(), "er");
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(leader->Text, "Older");
    EXPECT_EQ(Canvas->UndoManager->UndoCount(), before + 1);
    Canvas->Undo();
    EXPECT_EQ(leader->Text, "Old");
}

TEST_F(CanvasMLeaderEditGL, BlockContentIsNotEditedAsText)
{
    auto made = std::make_unique<TCADMultileader>(Canvas.get(), TPoint3D{5, 5, 0}, TPoint3D{15, 10, 0}, "");
    made->Style->contentType = mctBlock;
    auto* leader = static_cast<TCADMultileader*>(Canvas->AddObject(std::move(made)));
    Canvas->StartMLeaderTextEdit(leader, false);
    EXPECT_FALSE(Canvas->IsEditingMText());
    const QPoint onLeader = Pixel({10, 7.5, 0});
    HoverTo(onLeader);
    Click(onLeader);
    Click(onLeader);
    EXPECT_FALSE(Canvas->IsEditingMText());
}

} // namespace
} // namespace ordax
