// TEXT typed through the real registry: every justification with its codes
// and alignment point, fixed-height styles, Fit and Align, line spacing,
// rotation against the UCS, the style prompt, the refusals, clicks that move
// the next text, Escape, and undo and redo of each text.

#include "commands/draw/UTextCmd.h"

#include "DrawCommandTesting.h"
#include "canvas/UMessageColors.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADTextStyle.h"
#include "core/render/UCADUcs.h"
#include "entities/basic/UCADText.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDrawRefusal;

class TextCommandTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        TextJustification = "Left";
        TextRotation = 0.0;
    }

    const TCADText* TextAt(int32_t index) const { return dynamic_cast<const TCADText*>(Canvas.Objects->Get(index)); }
    const TCADText* NewestText() const
    {
        return Canvas.Objects->Count() > 0 ? TextAt(Canvas.Objects->Count() - 1) : nullptr;
    }
    void AddStyle(const std::string& name, double height)
    {
        auto style = std::make_unique<TCADTextStyle>();
        style->name = name;
        style->height = height;
        style->widthFactor = 0.8;
        Canvas.TextStyleLibrary->Add(std::move(style));
    }
};

struct TJustifyCase {
    const char* Name;
    const char* Script; // the text "A" follows, then Enter
    TTextHAlign Horizontal;
    TTextVAlign Vertical;
    TPoint3D AlignPoint;
};

class TextJustifications : public TextCommandTest, public testing::WithParamInterface<TJustifyCase> {};

TEST_P(TextJustifications, SetTheCodesAndTheAlignmentPoint)
{
    ExpectUndoRedoExact(std::vector<std::string>{std::string(GetParam().Script) + " A", ""});
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    const TCADText* text = NewestText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "A");
    EXPECT_EQ(text->hAlign, GetParam().Horizontal);
    EXPECT_EQ(text->vAlign, GetParam().Vertical);
    ExpectPointNear(text->GetPoint(0), {2, 3, 0});
    ExpectPointNear(text->AlignPt, GetParam().AlignPoint);
    EXPECT_DOUBLE_EQ(text->height, 2.5);
    EXPECT_NEAR(text->rotation, 0.0, 1e-12);
    EXPECT_EQ(text->styleName, "Standard");
}

const TPoint3D Insertion{2, 3, 0};

INSTANTIATE_TEST_SUITE_P(
    Typed, TextJustifications,
    testing::Values(TJustifyCase{"Left", "TEXT 2,3 2.5 0", thaLeft, tvaBaseline, Insertion},
                    TJustifyCase{"CenterAtTheFirstPrompt", "TEXT C 2,3 2.5 0", thaCenter, tvaBaseline, Insertion},
                    TJustifyCase{"Right", "TEXT J R 2,3 2.5 0", thaRight, tvaBaseline, Insertion},
                    TJustifyCase{"Align", "TEXT J A 2,3 12,3", thaAligned, tvaBaseline, {12, 3, 0}},
                    TJustifyCase{"Middle", "TEXT J M 2,3 2.5 0", thaMiddle, tvaBaseline, Insertion},
                    TJustifyCase{"Fit", "TEXT J F 2,3 12,3 2.5", thaFit, tvaBaseline, {12, 3, 0}},
                    TJustifyCase{"TL", "TEXT J TL 2,3 2.5 0", thaLeft, tvaTop, Insertion},
                    TJustifyCase{"TC", "TEXT J TC 2,3 2.5 0", thaCenter, tvaTop, Insertion},
                    TJustifyCase{"TR", "TEXT J TR 2,3 2.5 0", thaRight, tvaTop, Insertion},
                    TJustifyCase{"ML", "TEXT J ML 2,3 2.5 0", thaLeft, tvaMiddle, Insertion},
                    TJustifyCase{"MC", "TEXT MC 2,3 2.5 0", thaCenter, tvaMiddle, Insertion},
                    TJustifyCase{"MR", "TEXT J MR 2,3 2.5 0", thaRight, tvaMiddle, Insertion},
                    TJustifyCase{"BL", "TEXT J BL 2,3 2.5 0", thaLeft, tvaBottom, Insertion},
                    TJustifyCase{"BC", "TEXT J BC 2,3 2.5 0", thaCenter, tvaBottom, Insertion},
                    TJustifyCase{"BR", "TEXT J br 2,3 2.5 0", thaRight, tvaBottom, Insertion}),
    [](const testing::TestParamInfo<TJustifyCase>& info) { return std::string(info.param.Name); });

TEST_F(TextCommandTest, ThePromptsFollowTheJustification)
{
    Type("TEXT");
    EXPECT_EQ(LastHistory(),
              "Current text style:  \"Standard\"  Text height:  2.5000  Annotative:  No  Justify:  Left");
    EXPECT_EQ(CommandLine.History().back().Color, ColorPlain);
    EXPECT_EQ(CommandLine.PromptText(), "Specify start point of text or [Justify/Style]:");
    Type("TR");
    EXPECT_EQ(CommandLine.PromptText(), "Specify top-right point of text:");
    Type("J");
    EXPECT_EQ(CommandLine.PromptText(),
              "Enter an option [Left/Center/Right/Align/Middle/Fit/TL/TC/TR/ML/MC/MR/BL/BC/BR]:");
    Type("Fit");
    EXPECT_EQ(CommandLine.PromptText(), "Specify first endpoint of text baseline:");
    Type("0,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify second endpoint of text baseline:");
    Type("10,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify height <2.5000>:");
}

TEST_F(TextCommandTest, LinesGoOneBelowTheOtherFiveThirdsOfTheHeightApart)
{
    Type("TEXT 0,0 2.5 0");
    Type("A");
    Type("B");
    Type("C and more words");
    Type("12,5"); // text, not a point
    Type("");
    ASSERT_EQ(Canvas.Objects->Count(), 4);
    EXPECT_EQ(TextAt(3)->text, "12,5");
    ExpectPointNear(TextAt(0)->GetPoint(0), {0, 0, 0});
    ExpectPointNear(TextAt(1)->GetPoint(0), {0, -4.1666666666666667, 0});
    ExpectPointNear(TextAt(2)->GetPoint(0), {0, -8.3333333333333333, 0});
    EXPECT_EQ(TextAt(2)->text, "C and more words");
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 4);
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(TextCommandTest, AStyleOfFixedHeightAsksOnlyThePointAndTheRotation)
{
    AddStyle("Fixed", 5.0);
    Type("TEXT S fixed");
    EXPECT_EQ(Canvas.DrawingVars->CurrentTextStyleName, "Fixed");
    Type("1,1");
    EXPECT_EQ(CommandLine.PromptText(), "Specify rotation angle of text <0°>:");
    Type("90 Up");
    const TCADText* text = NewestText();
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->height, 5.0);
    EXPECT_NEAR(text->rotation, 90.0, 1e-9);
    EXPECT_DOUBLE_EQ(text->widthFactor, 0.8);
    EXPECT_EQ(text->styleName, "Fixed");
}

TEST_F(TextCommandTest, FitWithAFixedHeightFollowsTheBaseline)
{
    AddStyle("Fixed", 5.0);
    Canvas.DrawingVars->CurrentTextStyleName = "Fixed";
    Type("TEXT J F 0,0 10,10");
    EXPECT_EQ(CommandLine.PromptText(), "Enter text:");
    Type("Slope");
    ASSERT_NE(NewestText(), nullptr);
    EXPECT_NEAR(NewestText()->rotation, 45.0, 1e-9);
    EXPECT_DOUBLE_EQ(NewestText()->height, 5.0);
}

TEST_F(TextCommandTest, TheHeightBecomesTheDrawingsTextSize)
{
    Type("TEXT 0,0 4 0 A");
    EXPECT_DOUBLE_EQ(Canvas.DrawingVars->TextHeight(), 4.0);
    Type("");
    Type("TEXT 0,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify height <4.0000>:");
    Type("@0,3"); // a point gives the height as its distance
    EXPECT_DOUBLE_EQ(Canvas.DrawingVars->TextHeight(), 3.0);
}

TEST_F(TextCommandTest, ARememberedRotationIsTakenFromTheUcs)
{
    TextRotation = 30.0;
    Canvas.UcsState->SetCurrent(MakePlanUcsFrame(TPoint3D{}, 10.0 * RadiansPerDegree), false);
    Type("TEXT 0,0 1");
    Type("");
    Type("A");
    ASSERT_NE(NewestText(), nullptr);
    EXPECT_NEAR(NewestText()->rotation, 40.0, 1e-9);
    Type("");
    Type("TEXT 0,0 1 40 B");
    EXPECT_NEAR(NewestText()->rotation, 40.0, 1e-9); // a typed rotation is the text's own
    EXPECT_NEAR(TextRotation, 30.0, 1e-9);
}

TEST_F(TextCommandTest, AClickAtTheTextPromptMovesTheNextText)
{
    Type("TEXT 0,0 2 0 First");
    Canvas.CursorWorld = TPoint3D{50, 50, 0};
    Canvas.OnMouseDown(Canvas, mbLeft, 0, 5, 5);
    EXPECT_TRUE(Registry->IsCommandRunning());
    EXPECT_EQ(CommandLine.PromptText(), "Enter text:");
    Type("Second");
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    ExpectPointNear(TextAt(1)->GetPoint(0), {50, 50, 0});
}

TEST_F(TextCommandTest, TheStylePromptListsAndRefusesUnknownStyles)
{
    Type("TEXT S ?");
    EXPECT_TRUE(HistoryHas("Text styles:", ColorPlain));
    EXPECT_TRUE(HistoryHas("  Standard", ColorPlain));
    EXPECT_TRUE(HistoryHas("Current text style:  Standard", ColorPlain));
    EXPECT_EQ(CommandLine.PromptText(), "Specify start point of text or [Justify/Style]:");
}

TEST_F(TextCommandTest, EscapeKeepsTheTextsAlreadyPlaced)
{
    Type("TEXT 0,0 2 0 Kept");
    Registry->CancelCommand();
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 1);
}

class TextRefusals : public TextCommandTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(TextRefusals, PrintInRedAndAskAgain) { ExpectRefusal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Typed, TextRefusals,
    testing::Values(
        TDrawRefusal{"ZeroHeight", "TEXT 0,0 0", "Value must be positive and nonzero.", "Specify height <2.5000>:"},
        TDrawRefusal{"NegativeHeight", "TEXT 0,0 -2", "Value must be positive and nonzero.",
                     "Specify height <2.5000>:"},
        TDrawRefusal{"HeightByThePointItself", "TEXT 0,0 @0,0", "Value must be positive and nonzero.",
                     "Specify height <2.5000>:"},
        TDrawRefusal{"WordForARotation", "TEXT 0,0 2 abc", "Requires valid numeric angle or second point.",
                     "Specify rotation angle of text <0°>:"},
        TDrawRefusal{"UnknownJustification", "TEXT J XX", "Invalid option keyword.",
                     "Enter an option [Left/Center/Right/Align/Middle/Fit/TL/TC/TR/ML/MC/MR/BL/BC/BR]:"},
        TDrawRefusal{"UnknownStyle", "TEXT S Nowhere", "Cannot find text style \"Nowhere\".",
                     "Enter style name or [?] <Standard>:"},
        TDrawRefusal{"WordAtTheFirstPrompt", "TEXT xyz", "Point or option keyword required.",
                     "Specify start point of text or [Justify/Style]:"}),
    test::RefusalName);

} // namespace
} // namespace ordax
