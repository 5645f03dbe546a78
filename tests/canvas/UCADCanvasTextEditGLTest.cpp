// In-place editing of multi-line text on a shown canvas: typing, keys,
// commit and cancel with their undo records, placement of a new text, and
// the ruler's indent and tab-stop drags.

#include "entities/basic/UCADMText.h"
#include "support/CanvasInputTesting.h"

#include <QTimer>

namespace ordax::test {
namespace {

class CanvasTextEditTest : public CanvasInputTest {
protected:
    TCADMText* AddText(const std::string& contents)
    {
        auto text = std::make_unique<TCADMText>(Canvas.get(), TPoint3D{5.0, 20.0, 0.0}, contents);
        text->textHeight = 1.0;
        text->width = 20.0;
        text->RecalcBounds();
        return static_cast<TCADMText*>(Canvas->AddObject(std::move(text)));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Canvas.get(), key, modifiers);
    }
    // One frame, so that the text records its layout for the editor.
    void Frame() { (void)Canvas->grabFramebuffer(); }
    QPoint LocalPixel(const TCADMText& text, double u, double v) const { return Pixel(text.LocalToWorld(u, v)); }
};

TEST_F(CanvasTextEditTest, TypedKeysEditTheTextAndCommitIsOneUndoStep)
{
    TCADMText* text = AddText("Old");
    const int64_t before = Canvas->UndoManager->LastPushSerial();
    Canvas->StartMTextEdit(text, false);
    ASSERT_TRUE(Canvas->IsEditingMText());
    EXPECT_TRUE(text->recordLayout);
    QTest::keyClicks(Canvas.get(), "ab");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(text->content, "Olda");
    Key(Qt::Key_Left);
    QTest::keyClicks(Canvas.get(), "X");
    EXPECT_EQ(text->content, "OldXa");
    EXPECT_EQ(Canvas->UndoManager->LastPushSerial(), before) << "nothing is recorded while the edit lasts";

    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(Canvas->IsEditingMText());
    EXPECT_FALSE(text->recordLayout);
    EXPECT_EQ(text->content, "OldXa");
    EXPECT_GT(Canvas->UndoManager->LastPushSerial(), before);
    Canvas->Undo();
    EXPECT_EQ(text->content, "Old");
    Canvas->Undo(); // the add
    EXPECT_FALSE(Canvas->UndoManager->CanUndo());
}

TEST_F(CanvasTextEditTest, EscapeRestoresTheTextAndRecordsNothing)
{
    TCADMText* text = AddText("Keep");
    const int64_t before = Canvas->UndoManager->LastPushSerial();
    int modified = 0;
    Canvas->OnModified = [&modified](TCADCanvas&) { ++modified; };
    Canvas->StartMTextEdit(text, false);
    QTest::keyClicks(Canvas.get(), "zz");
    Key(Qt::Key_Return);
    EXPECT_NE(text->content, "Keep");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Canvas->IsEditingMText());
    EXPECT_EQ(text->content, "Keep");
    EXPECT_EQ(Canvas->UndoManager->LastPushSerial(), before);
    EXPECT_EQ(modified, 0);
}

TEST_F(CanvasTextEditTest, EscapeHandlerCanKeepTheEditOpen)
{
    TCADMText* text = AddText("T");
    Canvas->OnMTextEditEscape = [](TCADCanvas&, TMTextEscapeAction& action) { action = meaContinue; };
    Canvas->StartMTextEdit(text, false);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Canvas->IsEditingMText());
}

TEST_F(CanvasTextEditTest, CommitWithoutChangeRecordsNothing)
{
    TCADMText* text = AddText("Same");
    const int64_t before = Canvas->UndoManager->LastPushSerial();
    int modified = 0;
    Canvas->OnModified = [&modified](TCADCanvas&) { ++modified; };
    Canvas->StartMTextEdit(text, false);
    Key(Qt::Key_Left);
    Canvas->CommitMTextEdit();
    EXPECT_EQ(Canvas->UndoManager->LastPushSerial(), before);
    EXPECT_EQ(modified, 0);
}

TEST_F(CanvasTextEditTest, CtrlBTogglesBoldAndPlainLettersAreTyped)
{
    TCADMText* text = AddText("");
    Canvas->StartMTextEdit(text, false);
    EXPECT_FALSE(Canvas->MTextEditor->IsBold());
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(Canvas->MTextEditor->IsBold());
    EXPECT_EQ(Canvas->MTextEditor->Document().PlainText(), "") << "Ctrl+B types nothing";
    QTest::keyClicks(Canvas.get(), "b");
    EXPECT_EQ(Canvas->MTextEditor->Document().PlainText(), "b");
    EXPECT_NE(text->content.find("b"), std::string::npos);
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(Canvas->MTextEditor->IsBold());
}

TEST_F(CanvasTextEditTest, ControlCharactersAreSwallowed)
{
    TCADMText* text = AddText("A");
    Canvas->StartMTextEdit(text, false);
    char32_t del = 0x7F, bell = 0x07;
    Canvas->KeyPress(del);
    Canvas->KeyPress(bell);
    EXPECT_EQ(del, 0U);
    EXPECT_EQ(bell, 0U);
    EXPECT_EQ(text->content, "A");
}

TEST_F(CanvasTextEditTest, NewTextLeftEmptyIsDiscardedAndTypedOneIsOneUndoStep)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "empty");
        Canvas->PlaceMText(TPoint3D{5.0, 10.0, 0.0});
        Canvas->PlaceMText(TPoint3D{25.0, 20.0, 0.0});
        ASSERT_TRUE(Canvas->IsEditingMText());
        EXPECT_TRUE(Canvas->MTextEditIsNew);
        EXPECT_EQ(Canvas->Objects->Count(), 1);
        EXPECT_NEAR(Canvas->MTextEditObject->width, 20.0, 1e-9);
        EXPECT_NEAR(Canvas->MTextEditObject->GetPoint(0).y, 20.0, 1e-9);
        EXPECT_FALSE(Canvas->UndoManager->CanUndo()) << "the add record is held";
        if (typed)
            QTest::keyClicks(Canvas.get(), "new");
        Key(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(Canvas->IsEditingMText());
        EXPECT_EQ(Canvas->Objects->Count(), typed ? 1 : 0);
        EXPECT_EQ(Canvas->UndoManager->CanUndo(), typed);
        if (typed) {
            Canvas->Undo();
            EXPECT_EQ(Canvas->Objects->Count(), 0);
            EXPECT_FALSE(Canvas->UndoManager->CanUndo()) << "one step, not two";
        }
    }
}

TEST_F(CanvasTextEditTest, ClickOutsideCommitsAndNearClickMovesTheCaret)
{
    TCADMText* text = AddText("Hello world");
    Canvas->StartMTextEdit(text, false);
    Frame();
    ASSERT_FALSE(text->lineBoxes.empty());
    QTest::keyClicks(Canvas.get(), "!");
    Key(Qt::Key_Home);
    const int32_t start = Canvas->MTextEditor->Caret();
    // Within 6 pixels left of the frame: still the text.
    Click(LocalPixel(*text, -0.3, 0.5));
    EXPECT_TRUE(Canvas->IsEditingMText());
    EXPECT_EQ(Canvas->MTextEditor->Caret(), start);
    Click(LocalPixel(*text, 5.0, 0.5));
    EXPECT_TRUE(Canvas->IsEditingMText());
    EXPECT_GT(Canvas->MTextEditor->Caret(), start);
    // Middle presses pass (the view pans); right presses are eaten.
    EXPECT_FALSE(Canvas->MTextEditMouseDown(mbMiddle, 0, 10, 10));
    EXPECT_TRUE(Canvas->MTextEditMouseDown(mbRight, 0, 10, 10));
    EXPECT_TRUE(Canvas->IsEditingMText());

    Click(Pixel(TPoint3D{35.0, 2.0, 0.0}));
    EXPECT_FALSE(Canvas->IsEditingMText());
    EXPECT_EQ(text->content, "Hello world!");
    Canvas->Undo();
    EXPECT_EQ(text->content, "Hello world");
}

TEST_F(CanvasTextEditTest, CaretBlinksEvery530Ms)
{
    Canvas->StartMTextEdit(AddText("x"), false);
    ASSERT_TRUE(Canvas->CaretTimer);
    EXPECT_EQ(Canvas->CaretTimer->interval(), 530);
    EXPECT_TRUE(Canvas->CaretTimer->isActive());
    EXPECT_TRUE(Canvas->CaretVisible);
    Canvas->CancelMTextEdit();
    EXPECT_FALSE(Canvas->CaretTimer->isActive());
}

TEST_F(CanvasTextEditTest, RulerDragOfTheLeftIndentKeepsTheFirstLineAndIsOneEditorStep)
{
    TCADMText* text = AddText("Indented paragraph");
    Canvas->StartMTextEdit(text, false);
    Frame();
    ASSERT_FALSE(text->lineBoxes.empty());
    // 10 pixels per unit: the ruler is 1.6 units high; its lower half holds
    // the left-indent marker at 0.
    const double r = 1.6;
    Drag(LocalPixel(*text, 0.0, -0.25 * r), {LocalPixel(*text, 2.0, -0.25 * r), LocalPixel(*text, 4.0, -0.25 * r)});
    const TMTextParaProps para = Canvas->MTextEditor->GetCurrentParagraphProps();
    EXPECT_NEAR(para.IndentLeft, 4.0, 0.11);
    EXPECT_NEAR(para.IndentLeft + para.IndentFirst, 0.0, 1e-9) << "the first line stays";
    EXPECT_EQ(Canvas->RulerDragKind, 0) << "the release ends the drag";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NEAR(Canvas->MTextEditor->GetCurrentParagraphProps().IndentLeft, 0.0, 1e-9);
}

TEST_F(CanvasTextEditTest, RulerPressAddsATabStopAndDraggingItDownRemovesIt)
{
    TCADMText* text = AddText("Tabs");
    Canvas->StartMTextEdit(text, false);
    Frame();
    const double r = 1.6;
    Click(LocalPixel(*text, 10.0, -0.5 * r));
    TMTextParaProps para = Canvas->MTextEditor->GetCurrentParagraphProps();
    ASSERT_EQ(para.Tabs.size(), 1U);
    EXPECT_NEAR(para.Tabs[0].Position, 10.0, 0.11);
    EXPECT_EQ(para.Tabs[0].Kind, 'l');
    Drag(LocalPixel(*text, 10.0, -0.5 * r), {LocalPixel(*text, 10.0, 3.0 * r)});
    EXPECT_TRUE(Canvas->MTextEditor->GetCurrentParagraphProps().Tabs.empty());
}

TEST_F(CanvasTextEditTest, WidthHandleNeverGoesBelowTheTextHeight)
{
    TCADMText* text = AddText("Width");
    Canvas->StartMTextEdit(text, false);
    Frame();
    const double r = 1.6;
    Drag(LocalPixel(*text, 20.0, -0.5 * r), {LocalPixel(*text, 10.0, -0.5 * r), LocalPixel(*text, -3.0, -0.5 * r)});
    EXPECT_NEAR(text->width, 1.0, 1e-9);
    Canvas->CommitMTextEdit();
    Canvas->Undo();
    EXPECT_NEAR(text->width, 20.0, 1e-9) << "a width drag counts as a change";
}

} // namespace
} // namespace ordax::test
