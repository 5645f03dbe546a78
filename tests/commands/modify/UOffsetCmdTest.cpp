// OFFSET typed and clicked through the real registry on a real canvas: its
// settings line and prompts, distances typed, by two points and through
// points, Multiple, Erase with its single undo step, Layer, Undo by push
// serial (also inside an open undo group), survey coordinates and
// non-finite input.

#include "commands/modify/UOffsetCmd.h"

#include "EditCommandTesting.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADRectangle.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr int32_t Navy = 0x800000;
constexpr int32_t Red = 0xFF;

// A line whose owner locked it against editing.
class TLockedLine : public TCADLine {
public:
    using TCADLine::TCADLine;
    bool IsLocked() const override { return true; }
};

class OffsetCommandTest : public test::EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        Vars.SetValue("OFFSETDIST", 1.0);
        Vars.SetValue("OFFSETERASE", 0);
        OffsetLayerCurrent = false;
    }
    void TearDown() override { OffsetLayerCurrent = false; }

    // OFFSET with the distance typed, the object picked at `pick`.
    void OffsetPicking(const std::string& distance, const TPoint3D& pick, TDrawObject* object)
    {
        Type("OFFSET " + distance);
        Click(pick, object);
    }
    double LineY(int32_t index) const { return StartOf(index).y; }
};

TEST_F(OffsetCommandTest, ShowsItsSettingsAndTheDistancePromptWithTheStoredDefault)
{
    Type("OFFSET");
    EXPECT_TRUE(HistoryHas("Current settings: Erase source=No  Layer=Source  OFFSETGAPTYPE=0", Navy));
    EXPECT_EQ(CommandLine.PromptText(), "Specify offset distance or [Through/Erase/Layer] <" +
                                            Canvas.FormatDistance(1.0) + ">:");
    Registry->CancelCommand();
    EXPECT_EQ(LastHistory(), "Cancelled.");
    Vars.SetValue("OFFSETDIST", -1.0);
    Vars.SetValue("OFFSETERASE", 1);
    Type("OFFSET");
    EXPECT_TRUE(HistoryHas("Current settings: Erase source=Yes  Layer=Source  OFFSETGAPTYPE=0", Navy));
    EXPECT_EQ(CommandLine.PromptText(), "Specify offset distance or [Through/Erase/Layer] <Through>:");
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Select object to offset or [Exit/Undo] <Exit>:");
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    Click({5, 0, 0}, line);
    EXPECT_EQ(CommandLine.PromptText(), "Specify through point or [Exit/Multiple/Undo] <Exit>:");
}

TEST_F(OffsetCommandTest, RefusesBadDistancesAndReadsACommaAsTheDecimalSeparator)
{
    const struct {
        const char* Typed;
        const char* Message;
    } refusals[] = {{"0", "Value must be positive and nonzero."},
                    {"-5", "Value must be positive and nonzero."},
                    {"abc", "Requires numeric distance, second point, or option keyword."},
                    {"nan", "Requires numeric distance, second point, or option keyword."}};
    Type("OFFSET");
    const std::string prompt = CommandLine.PromptText();
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.Typed);
        Type(refusal.Typed);
        EXPECT_EQ(LastHistory(), refusal.Message);
        EXPECT_EQ(CommandLine.History().back().Color, Red);
        EXPECT_EQ(CommandLine.PromptText(), prompt);
    }
    Type("2,5");
    EXPECT_EQ(Vars.GetValue("OFFSETDIST"), 2.5);
    EXPECT_EQ(CommandLine.PromptText(), "Select object to offset or [Exit/Undo] <Exit>:");
}

TEST_F(OffsetCommandTest, TakesADistanceBetweenTwoPicksAndRefusesTheSamePointTwice)
{
    Type("OFFSET");
    Click({1, 1, 0}, nullptr);
    EXPECT_EQ(CommandLine.PromptText(), "Specify second point:");
    Type("abc");
    EXPECT_EQ(LastHistory(), "Invalid point.");
    Click({1, 1, 0}, nullptr);
    EXPECT_EQ(LastHistory(), "Value must be positive and nonzero.");
    Click({1, 1, 0}, nullptr);
    Click({4, 5, 0}, nullptr);
    EXPECT_DOUBLE_EQ(Vars.GetValue("OFFSETDIST"), 5.0);
    EXPECT_EQ(CommandLine.PromptText(), "Select object to offset or [Exit/Undo] <Exit>:");
}

TEST_F(OffsetCommandTest, MultipleStepsOutwardsFromEachResultAndUndoTakesThemBackOneByOne)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    OffsetPicking("2", {5, 0, 0}, line);
    Type("M");
    EXPECT_EQ(CommandLine.PromptText(), "Specify point on side to offset or [Exit/Undo] <next object>:");
    for (int32_t i = 0; i < 3; ++i)
        Type("5,50");
    ASSERT_EQ(Canvas.Objects->Count(), 4);
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_NEAR(LineY(i), 2.0 * i, 1e-12);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 3);
    Type("U");
    EXPECT_EQ(CommandLine.PromptText(), "Select object to offset or [Exit/Undo] <Exit>:");
    Type("U");
    EXPECT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_NEAR(LineY(1), 2.0, 1e-12);
    Type("U");
    Type("U");
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_EQ(LastHistory(), "Command has been completely undone.");
    EXPECT_EQ(CommandLine.History().back().Color, Navy);
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(OffsetCommandTest, ThroughModeWithMultipleOffsetsThePickedObjectThroughEachPoint)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    OffsetPicking("T", {5, 0, 0}, line);
    EXPECT_EQ(Vars.GetValue("OFFSETDIST"), -1.0);
    Type("M");
    Type("5,3");
    Type("5,-7");
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    EXPECT_NEAR(LineY(1), 3.0, 1e-12);
    EXPECT_NEAR(LineY(2), -7.0, 1e-12);
    Type("5,0");
    EXPECT_EQ(LastHistory(), "Through point is on the object. Pick a different point.");
    EXPECT_EQ(Canvas.Objects->Count(), 3);
}

TEST_F(OffsetCommandTest, EraseMakesOneStepThatBringsBackTheSourceExactly)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    Type("OFFSET E Y 2");
    EXPECT_EQ(Vars.GetValue("OFFSETERASE"), 1.0);
    Click({5, 0, 0}, line);
    const std::vector<std::string> before = Snapshot();
    Type("5,5");
    const std::vector<std::string> after = Snapshot();
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_NEAR(LineY(0), 2.0, 1e-12);
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Offset");
    Canvas.Undo();
    EXPECT_EQ(Snapshot(), before);
    Canvas.Redo();
    EXPECT_EQ(Snapshot(), after);
}

TEST_F(OffsetCommandTest, EraseLeavesALockedSourceAndTheStepHoldsTheNewObjectOnly)
{
    Vars.SetValue("OFFSETERASE", 1);
    TDrawObject* locked = Canvas.AddObject(std::make_unique<TLockedLine>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}));
    Canvas.UndoManager->Clear();
    OffsetPicking("2", {5, 0, 0}, locked);
    Type("5,5");
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_EQ(Canvas.Objects->Get(0), locked);
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    Canvas.Undo();
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_EQ(Canvas.Objects->Get(0), locked);
}

TEST_F(OffsetCommandTest, InsideAnOpenUndoGroupAnEarlierRecordStaysItsOwnStep)
{
    Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 20, 0}, TPoint3D{10, 20, 0}));
    const std::string earlier = Canvas.UndoManager->UndoDescription();
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    Vars.SetValue("OFFSETERASE", 1);
    TCADLine* line = static_cast<TCADLine*>(
        Canvas.AddObjectWithoutUndo(std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0})));
    Canvas.BeginUndoGroup("Script");
    OffsetPicking("2", {5, 0, 0}, line);
    Type("5,5");
    Type("");
    Canvas.EndUndoGroup();
    // The group holds the new object; the erasure, which the drawing always
    // records on its own, is the offset's step. The earlier record is
    // neither.
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 3);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Script");
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    Canvas.Undo();
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Offset");
    Canvas.Undo();
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_EQ(Canvas.Objects->Get(1), line);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), earlier);
}

TEST_F(OffsetCommandTest, LayerCurrentPutsTheOffsetOnTheCurrentLayer)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    Type("OFFSET L");
    EXPECT_EQ(CommandLine.PromptText(), "Enter layer option for offset objects [Current/Source] <Source>:");
    Type("x");
    EXPECT_EQ(LastHistory(), "Invalid option keyword.");
    Type("C");
    EXPECT_TRUE(OffsetLayerCurrent);
    TLayer* source = Canvas.EnsureLayer("Source");
    line->SetLayer(source);
    Type("2");
    Click({5, 0, 0}, line);
    Type("5,5");
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_EQ(Canvas.Objects->Get(1)->GetLayer(), Canvas.GetCurrentLayer());
    EXPECT_NE(Canvas.GetCurrentLayer(), source);
}

TEST_F(OffsetCommandTest, RefusesWhatCannotBeOffsetWithoutAddingAnything)
{
    auto* rectangle = static_cast<TCADRectangle*>(
        Canvas.AddObject(std::make_unique<TCADRectangle>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{10, 4, 0})));
    TDrawObject* point = Canvas.AddObject(std::make_unique<TCADPoint>(&Canvas, TPoint3D{30, 30, 0}));
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    TCADLine* broken = AddLine({NaN, 0, 0}, {10, 0, 0});
    Canvas.UndoManager->Clear();
    OffsetPicking("3", {0, 2, 0}, rectangle);
    Type("5,2");
    EXPECT_EQ(LastHistory(), "Cannot offset: the distance leaves no rectangle on that side.");
    EXPECT_EQ(CommandLine.PromptText(), "Select object to offset or [Exit/Undo] <Exit>:");
    Click({30, 30, 0}, point);
    EXPECT_EQ(LastHistory(), "No object to offset at that point.");
    Click({5, 0, 0}, broken);
    Type("5,5");
    EXPECT_EQ(LastHistory(), "Cannot offset this entity type (" + broken->GetTypeName() + ").");
    Type("x");
    EXPECT_EQ(LastHistory(), "Point or option keyword required.");
    EXPECT_EQ(Canvas.Objects->Count(), 3);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(OffsetCommandTest, OffsetsCirclesAtSurveyCoordinatesWithExactUndoAndRedo)
{
    const TPoint3D centre{3.25e6, 6.5e6, 12.0};
    auto* circle = static_cast<TCADCircle*>(Canvas.AddObject(std::make_unique<TCADCircle>(&Canvas, centre, 5.0)));
    Canvas.UndoManager->Clear();
    OffsetPicking("2", {centre.x + 5, centre.y, 0}, circle);
    const std::vector<std::string> before = Snapshot();
    Type("3250020,6500000");
    const std::vector<std::string> after = Snapshot();
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    const auto& made = dynamic_cast<const TCADCircle&>(*Canvas.Objects->Get(1));
    EXPECT_NEAR(made.Radius, 7.0, 1e-9);
    ExpectPointNear(made.GetCenter(), centre);
    Canvas.Undo();
    EXPECT_EQ(Snapshot(), before);
    Canvas.Redo();
    EXPECT_EQ(Snapshot(), after);
}

TEST_F(OffsetCommandTest, PreviewsTheOffsetForTheCursorOnlyWhileAskingForTheSide)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    OffsetPicking("2", {5, 0, 0}, line);
    ASSERT_TRUE(Canvas.PreviewCallback);
    TDrawObject* shown = Canvas.PreviewCallback(TPoint3D{5, -9, 0});
    ASSERT_NE(shown, nullptr);
    ExpectPointNear(shown->GetPoint(0), {0, -2, 0});
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    Type("M");
    Type("x");
    Type("nan,5");
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    Type("U");
    EXPECT_FALSE(Canvas.IsPreviewActive());
    Registry->CancelCommand();
    EXPECT_EQ(LastHistory(), "Cancelled.");
    EXPECT_EQ(CommandLine.History().back().Color, Red);
}

TEST_F(OffsetCommandTest, RegisteredAfterScaleWithItsAlias)
{
    Type("O");
    EXPECT_TRUE(Registry->IsCommandRunning());
    EXPECT_TRUE(HistoryHas("Current settings: Erase source=No  Layer=Source  OFFSETGAPTYPE=0", Navy));
}

} // namespace
} // namespace ordax
