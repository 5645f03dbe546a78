// MTEXT and -MTEXT typed through the real registry: the box and insertion
// point for each justification and rotation, height, width, line spacing,
// style and column settings, the lines -MTEXT reads, the hand-over to the
// in-place editor, the refusals, and undo and redo of the text.

#include "commands/draw/UMTextCmd.h"

#include "DrawCommandTesting.h"
#include "core/model/UCADDrawingVars.h"
#include "entities/basic/UCADMText.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDrawRefusal;

class MTextCommandTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        MTextSettings = TMTextSettings{};
    }
    void TearDown() override { MTextSettings = TMTextSettings{}; }

    const TCADMText* OnlyText() const
    {
        EXPECT_EQ(Canvas.Objects->Count(), 1);
        return Canvas.Objects->Count() == 1 ? dynamic_cast<const TCADMText*>(Canvas.Objects->Get(0)) : nullptr;
    }
};

struct TMTextBoxCase {
    const char* Name;
    std::vector<std::string> Lines; // the last one ends the text
    TPoint3D Insertion;
    double Width;
    TMTextAttachment Attachment;
    double Rotation; // degrees
};

class MTextBoxes : public MTextCommandTest, public testing::WithParamInterface<TMTextBoxCase> {};

TEST_P(MTextBoxes, PlaceOneTextThatUndoAndRedoRestoreExactly)
{
    const TMTextBoxCase& c = GetParam();
    ExpectUndoRedoExact(c.Lines);
    EXPECT_FALSE(Registry->IsCommandRunning());
    const TCADMText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    ExpectPointNear(text->GetPoint(0), c.Insertion, 1e-9);
    EXPECT_NEAR(text->width, c.Width, 1e-9);
    EXPECT_EQ(text->attachment, c.Attachment);
    EXPECT_NEAR(text->rotation, c.Rotation, 1e-9);
    EXPECT_EQ(text->content, "A");
    EXPECT_EQ(text->GetTypeName(), "MText");
}

INSTANTIATE_TEST_SUITE_P(
    Typed, MTextBoxes,
    testing::Values(
        TMTextBoxCase{"TopLeft", {"-MTEXT 0,0 10,-4 A", ""}, {0, 0, 0}, 10, maTopLeft, 0},
        TMTextBoxCase{"DraggedTheOtherWay", {"-T 10,-4 0,0 A", ""}, {0, 0, 0}, 10, maTopLeft, 0},
        TMTextBoxCase{"MiddleCenter", {"-MTEXT 0,0 J MC 10,-4 A", ""}, {5, -2, 0}, 10, maMiddleCenter, 0},
        TMTextBoxCase{"BottomRight", {"-MTEXT 0,0 J br 10,-4 A", ""}, {10, -4, 0}, 10, maBottomRight, 0},
        TMTextBoxCase{"KeepsTheFirstCornersHeight", {"-MTEXT 1,1,7 11,-3 A", ""}, {1, 1, 7}, 10, maTopLeft, 0},
        TMTextBoxCase{"Rotated", {"-MTEXT 0,0 R 90 -4,10 A", ""}, {-4, 0, 0}, 10, maTopLeft, 90},
        TMTextBoxCase{"RotationByAPoint", {"-MTEXT 0,0 R 0,5,0 -4,10 A", ""}, {-4, 0, 0}, 10, maTopLeft, 90},
        TMTextBoxCase{"Width", {"-MTEXT 3,3 W 7 A", ""}, {3, 3, 0}, 7, maTopLeft, 0},
        TMTextBoxCase{"WidthZeroIsAutomatic", {"-MTEXT 3,3 W 0 A", ""}, {3, 3, 0}, 0, maTopLeft, 0}),
    [](const testing::TestParamInfo<TMTextBoxCase>& info) { return std::string(info.param.Name); });

class MTextRefusals : public MTextCommandTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(MTextRefusals, PrintInRedAndAskAgain) { ExpectRefusal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Typed, MTextRefusals,
    testing::Values(
        TDrawRefusal{"TextAtTheFirstCorner", "-MTEXT abc", "Invalid point.", "Specify first corner:"},
        TDrawRefusal{"WordAtTheOppositeCorner", "-MTEXT 0,0 abc", "Point or option keyword required.",
                     "Specify opposite corner or [Height/Justify/Line spacing/Rotation/Style/Width/Columns]:"},
        TDrawRefusal{"ZeroHeight", "-MTEXT 0,0 H 0", "Value must be positive and nonzero.", "Specify height <2.5000>:"},
        TDrawRefusal{"NegativeWidth", "-MTEXT 0,0 W -1", "Value must not be negative.", "Specify width:"},
        TDrawRefusal{"WidthNotANumber", "-MTEXT 0,0 W abc", "Requires numeric distance or second point.",
                     "Specify width:"},
        TDrawRefusal{"UnknownJustification", "-MTEXT 0,0 J XX", "Invalid option keyword.",
                     "Enter justification [TL/TC/TR/ML/MC/MR/BL/BC/BR] <TL>:"},
        TDrawRefusal{"UnknownSpacingType", "-MTEXT 0,0 L Sometimes", "Invalid option keyword.",
                     "Enter line spacing type [At least/Exactly] <At least>:"},
        TDrawRefusal{"SpacingTooLarge", "-MTEXT 0,0 L A 5x", "Value must be between 0.25x and 4x.",
                     "Enter line spacing factor or distance <1x>:"},
        TDrawRefusal{"SpacingNotANumber", "-MTEXT 0,0 L A abc", "Requires a number, or a number followed by x.",
                     "Enter line spacing factor or distance <1x>:"},
        TDrawRefusal{"RotationNotAnAngle", "-MTEXT 0,0 R abc", "Requires valid numeric angle or second point.",
                     "Specify rotation angle <0°>:"},
        TDrawRefusal{"UnknownColumnType", "-MTEXT 0,0 C Z", "Invalid option keyword.",
                     "Enter column type [Dynamic/Static/No columns] <Dynamic>:"},
        TDrawRefusal{"ZeroTotalWidth", "-MTEXT 0,0 C S 0", "Value must be positive and nonzero.",
                     "Specify total width <103.1250>:"},
        TDrawRefusal{"ZeroColumns", "-MTEXT 0,0 C S 30 0", "Requires an integer of 1 or more.",
                     "Specify number of columns <2>:"},
        TDrawRefusal{"NegativeGutter", "-MTEXT 0,0 C D 12 -1", "Value must not be negative.",
                     "Specify gutter width <3.1250>:"}),
    test::RefusalName);

TEST_F(MTextCommandTest, EnterAtTheOppositeCornerIsRefusedAndAtTheFirstCornerEnds)
{
    Type("-MTEXT 0,0");
    Type("");
    EXPECT_EQ(LastHistory(), "Point or option keyword required.");
    Registry->CancelCommand();
    EXPECT_TRUE(HistoryHas("*Cancel*", 0xFF));
    Type("MTEXT");
    EXPECT_TRUE(HistoryHas("Current text style:  \"Standard\"  Text height:  2.5000  Annotative:  No", 0));
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

TEST_F(MTextCommandTest, TheLinesTypedBecomeTheContents)
{
    Type("-MTEXT 0,0 10,-4");
    EXPECT_EQ(CommandLine.PromptText(), "MText:");
    Type("A");
    Type("LINE"); // a command's name is text here
    Type("two  words");
    Type("");
    const TCADMText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->content, "A\nLINE\ntwo  words");
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);

    Type("-MTEXT 0,0 10,-4");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 1); // an empty text makes nothing
}

TEST_F(MTextCommandTest, HeightAndLineSpacingGoIntoTheText)
{
    Type("-MTEXT 0,0 H 5 L E 2x 10,-10 A");
    Type("");
    const TCADMText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textHeight, 5.0);
    EXPECT_EQ(Canvas.DrawingVars->TextHeight(), 5.0);
    EXPECT_EQ(text->lineSpacingStyle, 2);
    EXPECT_EQ(text->lineSpacing, 2.0);
}

TEST_F(MTextCommandTest, ASpacingDistanceCountsInStepsOfTheTextHeight)
{
    Type("-MTEXT 0,0 L");
    EXPECT_EQ(CommandLine.PromptText(), "Enter line spacing type [At least/Exactly] <At least>:");
    Type("");
    Type("12.5"); // height 2.5: steps of 2.5 * 5 / 3
    EXPECT_DOUBLE_EQ(MTextSettings.LineSpacingFactor, 3.0);
    EXPECT_EQ(MTextSettings.LineSpacingStyle, 1);
    Type("L E 0.75X");
    EXPECT_EQ(MTextSettings.LineSpacingFactor, 0.75);
    Type("L");
    EXPECT_EQ(CommandLine.PromptText(), "Enter line spacing type [At least/Exactly] <Exactly>:");
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Enter line spacing factor or distance <0.75x>:");
}

struct TMTextColumnCase {
    const char* Name;
    std::vector<std::string> Lines;
    int32_t ColumnType;
    int32_t ColumnCount;
    double Width, ColumnWidth, Gutter, DefinedHeight;
};

class MTextColumns : public MTextCommandTest, public testing::WithParamInterface<TMTextColumnCase> {};

TEST_P(MTextColumns, GiveTheTextItsColumns)
{
    const TMTextColumnCase& c = GetParam();
    for (const std::string& line : c.Lines)
        Type(line);
    const TCADMText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->columnType, c.ColumnType);
    EXPECT_EQ(text->columnCount, c.ColumnCount);
    EXPECT_NEAR(text->width, c.Width, 1e-12);
    EXPECT_NEAR(text->columnWidth, c.ColumnWidth, 1e-12);
    EXPECT_NEAR(text->columnGutter, c.Gutter, 1e-12);
    EXPECT_NEAR(text->definedHeight, c.DefinedHeight, 1e-12);
    EXPECT_TRUE(text->columnAutoHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, MTextColumns,
    testing::Values(
        // Column height left at 20 text heights of 2.5.
        TMTextColumnCase{"StaticWithAutomaticWidth", {"-MTEXT 0,0 C S 30 3 1.5", "", "W 0 A", ""}, 1, 3, 30, 9, 1.5,
                         50},
        TMTextColumnCase{"StaticInADraggedBox",
                         {"-MTEXT 0,0 C S 30 3 1.5", "", "20,-10 A", ""},
                         1,
                         3,
                         20,
                         (20.0 - 3.0) / 3.0,
                         1.5,
                         10},
        TMTextColumnCase{"DynamicInADraggedBox", {"-MTEXT 0,0 C D 12 1 40 20,-10 A", ""}, 2, 1, 20, 20, 1, 10},
        TMTextColumnCase{"DynamicWithAutomaticWidth", {"-MTEXT 0,0 C D 12 1 40 W 0 A", ""}, 2, 1, 12, 12, 1, 40}),
    [](const testing::TestParamInfo<TMTextColumnCase>& info) { return std::string(info.param.Name); });

TEST_F(MTextCommandTest, ColumnSettingsAndRotationStayForTheNextText)
{
    Type("-MTEXT 0,0 R 30 C S 30 4 2 7");
    Registry->CancelCommand();
    EXPECT_EQ(MTextSettings.ColumnType, 1);
    EXPECT_EQ(MTextSettings.ColumnCount, 4);
    EXPECT_EQ(MTextSettings.Gutter, 2.0);
    EXPECT_EQ(MTextSettings.ColumnHeight, 7.0);
    EXPECT_NEAR(MTextSettings.Rotation, 30.0, 1e-9);
    Type("-MTEXT 0,0 C");
    EXPECT_EQ(CommandLine.PromptText(), "Enter column type [Dynamic/Static/No columns] <Static>:");
    Type("N");
    EXPECT_EQ(MTextSettings.ColumnType, 0);
    Type("5,-5 A");
    Type("");
    const TCADMText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->columnType, mpcNone);
    EXPECT_NEAR(text->rotation, 30.0, 1e-9);
}

TEST_F(MTextCommandTest, AStyleThatIsMissingIsNamedAndTheQuestionGoesOn)
{
    Type("-MTEXT 0,0 S Nope");
    EXPECT_TRUE(HistoryHas("Cannot find text style \"Nope\".", 0xFF));
    EXPECT_EQ(CommandLine.PromptText(),
              "Specify opposite corner or [Height/Justify/Line spacing/Rotation/Style/Width/Columns]:");
    Type("S ?");
    EXPECT_TRUE(HistoryHas("Text styles:", 0));
    EXPECT_TRUE(HistoryHas("  Standard", 0));
    EXPECT_EQ(CommandLine.PromptText(), "Enter style name or [?] <Standard>:");
    Type("standard");
    EXPECT_EQ(Canvas.DrawingVars->CurrentTextStyleName, "Standard");
}

TEST_F(MTextCommandTest, MTextHandsTheNewTextToTheInPlaceEditor)
{
    Type("MT 0,0 J MC");
    const auto* preview = Canvas.PreviewCallback(TPoint3D{10, -4, 0});
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->PointCount(), 4);
    ExpectPointNear(preview->GetPoint(2), {10, -4, 0}, 1e-12);
    Type("10,-4");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_NE(CommandLine.PromptText(), "Command:");
    EXPECT_TRUE(Canvas.IsEditingMText());
    const TCADMText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    ExpectPointNear(text->GetPoint(0), {5, -2, 0}, 1e-12);
    EXPECT_EQ(Canvas.PendingMTextAttachment, static_cast<int32_t>(maMiddleCenter));
    Canvas.CancelMTextEdit();
}

TEST_F(MTextCommandTest, AliasesReachBothForms)
{
    EXPECT_EQ(Registry->FindCommand("T")->Name, "MTEXT");
    EXPECT_EQ(Registry->FindCommand("MT")->Name, "MTEXT");
    EXPECT_EQ(Registry->FindCommand("-T")->Name, "-MTEXT");
}

} // namespace
} // namespace ordax
