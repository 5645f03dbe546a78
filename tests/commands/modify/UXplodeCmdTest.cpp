// XPLODE typed through the real registry on a real canvas: the questions
// asked for one object and for several, each option's effect on the
// pieces, colours from colour books, the refusals, and one undo step for
// the run.

#include "commands/modify/UXplodeCmd.h"

#include "EditCommandTesting.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "core/model/UUndo.h"
#include "core/text/UMTextParser.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADPolyline.h"
#include "support/ColorBookScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

constexpr const char* OptionPrompt =
    "Enter an option [All/Color/LAyer/LType/LWeight/Inherit from parent block/Explode] <Explode>:";
constexpr const char* ColorPrompt = "New color for exploded objects "
                                    "[Red/Yellow/Green/Cyan/Blue/Magenta/White/BYLayer/BYBlock/Truecolor/COlorbook] "
                                    "<BYLAYER>:";
constexpr const char* BookPrompt = "Enter Color Book name:";
constexpr const char* BookColorPrompt = "Enter color name:";
constexpr int32_t Orange = 0x0060C0;
constexpr int32_t Red = 0x0000FF;
constexpr TColor Sand = 250 | (200 << 8) | (100 << 16);
constexpr TColor Coin = 5 | (6 << 8) | (7 << 16);

class XplodeCommandTest : public test::EditCommandTest {
protected:
    // An open polyline of two straight segments, already in the drawing.
    TCADPolyline* AddPolyline(double y)
    {
        auto polyline = std::make_unique<TCADPolyline>(&Canvas);
        for (const TPoint3D& p : {TPoint3D{0, y, 0}, TPoint3D{10, y, 0}, TPoint3D{10, y + 5, 0}})
            polyline->AddVertex(p);
        return Keep(std::move(polyline));
    }
    // The drawing's objects from `first` on.
    std::vector<TDrawObject*> From(int32_t first) const
    {
        std::vector<TDrawObject*> objects;
        for (int32_t i = first; i < Canvas.Objects->Count(); ++i)
            objects.push_back(Canvas.Objects->Get(i));
        return objects;
    }
};

TEST_F(XplodeCommandTest, OneObjectGoesStraightToTheOptionsAndTheRunIsOneUndoStep)
{
    Canvas.SelectObject(AddPolyline(0));
    const std::vector<std::string> before = Snapshot();
    Type("XPLODE");
    EXPECT_TRUE(HistoryHas("1 object found.", 0x20000000));
    EXPECT_EQ(CommandLine.PromptText(), OptionPrompt);
    Type("");
    EXPECT_EQ(LastHistory(), "Exploded 1 object(s) into 2.");
    EXPECT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "XPLODE");
    Canvas.Undo();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(XplodeCommandTest, IndividuallyAsksPerObjectAndOptionsDoNotCarryOver)
{
    for (double y : {0.0, 20.0, 40.0})
        Canvas.SelectObject(AddPolyline(y));
    Type("XPLODE");
    EXPECT_TRUE(HistoryHas("3 objects found.", 0x20000000));
    EXPECT_EQ(CommandLine.PromptText(), "Enter an option [Individually/Globally] <Globally>:");
    Type("I");
    EXPECT_EQ(LastHistory(), "Object 1 of 3: Polyline");
    Answer({"C", "red"});
    EXPECT_EQ(LastHistory(), "Object 2 of 3: Polyline");
    Answer({"", ""});
    EXPECT_EQ(LastHistory(), "Exploded 3 object(s) into 6.");
    const std::vector<TDrawObject*> pieces = From(0);
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[0]->color, AciToColor(1));
    EXPECT_EQ(pieces[1]->color, AciToColor(1));
    for (size_t i = 2; i < 6; ++i)
        EXPECT_EQ(pieces[i]->color, ColorByLayer);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
}

TEST_F(XplodeCommandTest, AllAsksColorLayerLinetypeAndLineweightInTurn)
{
    TLayer* marks = Canvas.DrawingVars->GetOrAddLayer("Marks");
    Canvas.SelectObject(AddPolyline(0));
    Answer({"XPLODE", "A"});
    EXPECT_EQ(CommandLine.PromptText(), ColorPrompt);
    Type("10,20,30");
    EXPECT_EQ(LastHistory(), "Object exploded with color 10,20,30.");
    EXPECT_EQ(CommandLine.PromptText(), "Enter new layer name for exploded objects <0>:");
    Type("Marks");
    EXPECT_EQ(LastHistory(), "Object exploded onto layer Marks.");
    EXPECT_EQ(CommandLine.PromptText(), "Enter new linetype name for exploded objects <BYLAYER>:");
    Type("dashed");
    EXPECT_EQ(CommandLine.PromptText(), "Enter new lineweight <BYLAYER>:");
    Type("0.25");
    EXPECT_EQ(LastHistory(), "Exploded 1 object(s) into 2.");
    for (TDrawObject* piece : From(0)) {
        EXPECT_EQ(piece->color, 10 | (20 << 8) | (30 << 16));
        EXPECT_EQ(piece->GetLayer(), marks);
        EXPECT_EQ(piece->lineType, ltDashed);
        EXPECT_EQ(piece->lineWidth, 25);
    }
}

TEST_F(XplodeCommandTest, BadAnswersAreRefusedAndAskedAgain)
{
    struct TCase {
        std::vector<const char*> Script;
        const char* Message;
        const char* Prompt;
    };
    const TCase cases[] = {
        {{"C", "BYBlock"}, "Ordax objects have no ByBlock color.", ColorPrompt},
        {{"C", "300"}, "A color is BYLAYER, a name (red, yellow, green, cyan, blue, magenta, white), a number from 1 "
                       "to 255, or red,green,blue.",
         ColorPrompt},
        {{"LA", "Nope"}, "Cannot find layer \"Nope\".", "Enter new layer name for exploded objects <0>:"},
        {{"LT", "Wiggly"}, "Linetype \"Wiggly\" not found. Use LINETYPE to load it.",
         "Enter new linetype name for exploded objects <BYLAYER>:"},
        {{"LW", "3"}, "A lineweight is ByLayer, ByBlock, Default or a value in millimetres from 0 to 2.11.",
         "Enter new lineweight <BYLAYER>:"},
        {{"Q"}, "Invalid option keyword.", OptionPrompt},
    };
    TCADPolyline* polyline = AddPolyline(0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        Canvas.SelectObject(polyline);
        Type("XPLODE");
        for (const char* line : c.Script)
            Type(line);
        EXPECT_EQ(LastHistory(), c.Message);
        EXPECT_EQ(CommandLine.PromptText(), c.Prompt);
        Registry->CancelCommand();
        EXPECT_EQ(Canvas.Objects->Count(), 1);
        EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    }
}

TEST_F(XplodeCommandTest, InheritGivesByBlockPiecesOnLayerZeroTheReferencesProperties)
{
    TLayer* road = Canvas.DrawingVars->GetOrAddLayer("Road");
    auto block = std::make_unique<TCADBlock>("Sign", TPoint3D{0, 0, 0});
    auto line = std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0});
    line->color = ColorByBlock;
    line->lineWidth = LineweightByBlock;
    line->SetLayer(Canvas.DrawingVars->FindLayer("0"));
    line->SetLinetypeScale(2.0);
    block->AddObject(std::move(line));
    Canvas.BlockList->Add(std::move(block));
    TCADInsert* insert = Keep(std::make_unique<TCADInsert>(&Canvas, TPoint3D{5, 5, 0}, "Sign"));
    insert->color = AciToColor(3);
    insert->lineWidth = 50;
    insert->SetLayer(road);
    Canvas.SelectObject(insert);
    Answer({"XPLODE", "I"});
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    const TDrawObject* piece = Canvas.Objects->Get(0);
    EXPECT_EQ(piece->color, AciToColor(3));
    EXPECT_EQ(piece->lineWidth, 50);
    EXPECT_EQ(piece->GetLayer(), road);
    EXPECT_DOUBLE_EQ(piece->ltScale, 2.0);
}

TEST_F(XplodeCommandTest, APieceWithLinetypeScaleOneKeepsItWhereExplodeTakesTheCurrentScale)
{
    Canvas.SetCELTScale(3.0);
    for (const char* command : {"XPLODE", "EXPLODE"}) {
        SCOPED_TRACE(command);
        TCADPolyline* polyline = AddPolyline(0);
        polyline->ltScale = 1.0;
        Canvas.SelectObject(polyline);
        Answer({command, ""});
        ASSERT_GE(Canvas.Objects->Count(), 2);
        const double expected = std::string(command) == "XPLODE" ? 1.0 : 3.0;
        EXPECT_DOUBLE_EQ(Canvas.Objects->Get(Canvas.Objects->Count() - 1)->ltScale, expected);
        Canvas.Undo();
        Canvas.UndoManager->Clear();
    }
}

TEST_F(XplodeCommandTest, AllTakesAColourFromAColourBookAndGoesOnToTheLayer)
{
    const test::ColorBookScope books{{{"Earth", {{"Sand", Sand}, {"Price $5", Coin}}}}};
    Canvas.SelectObject(AddPolyline(0));
    Answer({"XPLODE", "A", "CO"});
    EXPECT_EQ(CommandLine.PromptText(), BookPrompt);
    Type("Sky");
    EXPECT_TRUE(HistoryHas("Color book \"Sky\" not found.", Red));
    EXPECT_EQ(CommandLine.PromptText(), BookPrompt);
    Type("earth");
    EXPECT_EQ(CommandLine.PromptText(), BookColorPrompt);
    Type("Clay");
    EXPECT_TRUE(HistoryHas("Color \"Clay\" not found in color book \"earth\".", Red));
    EXPECT_EQ(CommandLine.PromptText(), BookColorPrompt);
    Type("price $5");
    EXPECT_EQ(LastHistory(), "Object exploded with color 5,6,7.");
    EXPECT_EQ(CommandLine.PromptText(), "Enter new layer name for exploded objects <0>:");
    Answer({"", "", ""});
    EXPECT_EQ(LastHistory(), "Exploded 1 object(s) into 2.");
    for (TDrawObject* piece : From(0))
        EXPECT_EQ(piece->color, Coin);
}

TEST_F(XplodeCommandTest, AnEmptyBookOrColourNameGoesBackToTheColourQuestion)
{
    const test::ColorBookScope books{{{"Earth", {{"Sand", Sand}}}}};
    Canvas.SelectObject(AddPolyline(0));
    for (const std::vector<const char*>& script :
         {std::vector<const char*>{"XPLODE", "C", "CO", ""}, std::vector<const char*>{"XPLODE", "C", "CO", "Earth", ""}}) {
        SCOPED_TRACE(script.size());
        for (const char* line : script)
            Type(line);
        EXPECT_EQ(CommandLine.PromptText(), ColorPrompt);
        Type("Earth$Sand");
        EXPECT_EQ(LastHistory(), "Exploded 1 object(s) into 2.");
        for (TDrawObject* piece : From(0))
            EXPECT_EQ(piece->color, Sand);
        Canvas.UndoManager->Undo();
        ASSERT_EQ(Canvas.Objects->Count(), 1);
        Canvas.SelectObject(Canvas.Objects->Get(0));
    }
}

TEST_F(XplodeCommandTest, ColourBookAnswersAreRefusedWithTheirReason)
{
    struct TCase {
        bool BooksLoaded;
        std::vector<const char*> Script;
        const char* Message;
        int32_t Color;
    };
    const TCase cases[] = {
        {false, {"C", "CO"}, "No color books are loaded.", Orange},
        {true, {"C", "Earth$Clay"}, "Color \"Clay\" not found in color book \"Earth\".", Red},
        {true, {"C", "Sky$Sand"}, "Color book \"Sky\" not found.", Red},
        {false, {"C", "Earth$Sand"}, "No color books are loaded.", Red},
    };
    TCADPolyline* polyline = AddPolyline(0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        const test::ColorBookScope books{c.BooksLoaded ? test::TBookSet{{"Earth", {{"Sand", Sand}}}} : test::TBookSet{}};
        Canvas.SelectObject(polyline);
        Type("XPLODE");
        for (const char* line : c.Script)
            Type(line);
        EXPECT_EQ(LastHistory(), c.Message);
        EXPECT_EQ(CommandLine.History().back().Color, c.Color);
        EXPECT_EQ(CommandLine.PromptText(), ColorPrompt);
        Registry->CancelCommand();
        EXPECT_EQ(Canvas.Objects->Count(), 1);
    }
}

} // namespace
} // namespace ordax
