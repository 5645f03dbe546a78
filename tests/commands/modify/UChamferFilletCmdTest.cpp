// CHAMFER and FILLET typed and clicked through the real registry on a real
// canvas: their settings lines and option prompts, corners between two lines
// by distances, by length and angle and by radius, sharp corners, the trim
// mode, polyline corners, refusals, Multiple and Undo, survey coordinates
// and non-finite lines, and exact undo and redo.

#include "commands/modify/UChamferFilletCmd.h"
#include "commands/modify/UOffsetCmd.h"

#include "EditCommandTesting.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr int32_t Navy = 0x800000;
constexpr int32_t Red = 0xFF;

class CornerCommandTest : public test::EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        Vars.SetValue("TRIMMODE", 1);
        Vars.SetValue("CHAMMODE", 0);
        Vars.SetValue("CHAMFERA", 0);
        Vars.SetValue("CHAMFERB", 0);
        Vars.SetValue("FILLETRAD", 0);
    }

    // Two lines along +x and +y from `corner`, `gap` short of it.
    std::vector<TCADLine*> RightAngle(const TPoint3D& corner = {}, double gap = 0.0)
    {
        return {AddLine({corner.x + gap, corner.y, 0}, {corner.x + 20, corner.y, 0}),
                AddLine({corner.x, corner.y + gap, 0}, {corner.x, corner.y + 20, 0})};
    }
    // Picks the lines of RightAngle near their far ends.
    void PickBoth(const std::vector<TCADLine*>& lines, const TPoint3D& corner = {}, bool shift = false)
    {
        Click({corner.x + 15, corner.y, 0}, lines[0]);
        Click({corner.x, corner.y + 15, 0}, lines[1], shift);
    }
    TCADPolyline* AddPolyline(const TPoint3DArray& points, bool closed, const std::vector<double>& bulges = {})
    {
        auto polyline = std::make_unique<TCADPolyline>(&Canvas);
        polyline->SetVertices(points);
        polyline->Closed = closed;
        for (size_t i = 0; i < bulges.size(); ++i)
            polyline->SetBulge(static_cast<int32_t>(i), bulges[i]);
        auto* added = static_cast<TCADPolyline*>(Canvas.AddObject(std::move(polyline)));
        Canvas.UndoManager->Clear();
        return added;
    }
    const TCADArc& ArcAt(int32_t index) const { return dynamic_cast<const TCADArc&>(*Canvas.Objects->Get(index)); }
};

TEST_F(CornerCommandTest, ShowTheirSettingsLines)
{
    Type("FILLET");
    EXPECT_TRUE(HistoryHas("Current settings: Mode = TRIM, Radius = " + Canvas.FormatDistance(0.0), Navy));
    EXPECT_EQ(CommandLine.PromptText(), "Select first object or [Undo/Polyline/Radius/Trim/Multiple]:");
    Registry->CancelCommand();
    EXPECT_EQ(LastHistory(), "Cancelled.");
    EXPECT_EQ(CommandLine.History().back().Color, Red);
    Type("CHA");
    EXPECT_TRUE(HistoryHas("(TRIM mode) Current chamfer Dist1 = " + Canvas.FormatDistance(0.0) +
                               ", Dist2 = " + Canvas.FormatDistance(0.0),
                           Navy));
    Registry->CancelCommand();
    Vars.SetValue("CHAMMODE", 1);
    Vars.SetValue("TRIMMODE", 0);
    Vars.SetValue("CHAMFERC", 10);
    Vars.SetValue("CHAMFERD", 30);
    Type("CHAMFER");
    EXPECT_TRUE(HistoryHas("(NOTRIM mode) Current chamfer Length = " + Canvas.FormatDistance(10.0) + ", Angle = 30",
                           Navy));
}

TEST_F(CornerCommandTest, ChamferMatchesItsOptionsIgnoringBlanks)
{
    const struct {
        const char* Typed;
        std::string Prompt;
    } answers[] = {{" m ", "Select first line or [Undo/Polyline/Distance/Angle/Trim/mEthod/Multiple]:"},
                   {"me", "Enter trim method [Distance/Angle] <Distance>:"},
                   {"meth", "Enter trim method [Distance/Angle] <Distance>:"},
                   {"p", "Select 2D polyline or [Distance/Angle/Method]:"},
                   {"t", "Enter Trim mode option [Trim/No trim] <Trim>:"},
                   {"a", "Specify chamfer length on the first line <" + Canvas.FormatDistance(0.0) + ">:"}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.Typed);
        Type("CHAMFER");
        Type(answer.Typed);
        EXPECT_EQ(CommandLine.PromptText(), answer.Prompt);
        EXPECT_NE(CommandLine.History().back().Color, Red);
        Registry->CancelCommand();
    }
    Type("CHAMFER");
    Type("x");
    EXPECT_EQ(LastHistory(), "Point or option keyword required.");
    Type("T");
    Type("nope");
    EXPECT_EQ(LastHistory(), "Invalid option keyword.");
    Type("No trim");
    EXPECT_EQ(Vars.GetValue("TRIMMODE"), 0.0);
}

TEST_F(CornerCommandTest, ChamferDistanceSetsBothDistancesAndTheDistanceMethod)
{
    Vars.SetValue("CHAMMODE", 1);
    Type("CHAMFER");
    Type("D");
    Type("-1");
    EXPECT_EQ(LastHistory(), "Value must be positive or zero.");
    Type("abc");
    EXPECT_EQ(LastHistory(), "Requires a numeric distance.");
    Type("5");
    EXPECT_EQ(CommandLine.PromptText(), "Specify second chamfer distance <" + Canvas.FormatDistance(5.0) + ">:");
    Type("");
    EXPECT_EQ(Vars.GetValue("CHAMFERA"), 5.0);
    EXPECT_EQ(Vars.GetValue("CHAMFERB"), 5.0);
    EXPECT_EQ(Vars.GetValue("CHAMMODE"), 0.0);
    EXPECT_EQ(CommandLine.PromptText(), "Select first line or [Undo/Polyline/Distance/Angle/Trim/mEthod/Multiple]:");
}

TEST_F(CornerCommandTest, ChamferByLengthAndAngleBevelsPerpendicularLinesWithExactUndo)
{
    const std::vector<TCADLine*> lines = RightAngle({}, 0.0);
    Type("CHAMFER A 10 30");
    EXPECT_EQ(Vars.GetValue("CHAMMODE"), 1.0);
    const std::vector<std::string> before = Snapshot();
    PickBoth(lines);
    const std::vector<std::string> after = Snapshot();
    EXPECT_FALSE(Registry->IsCommandRunning());
    const double d2 = std::sin(std::numbers::pi / 6.0) * 10.0 / std::sin(2.0 * std::numbers::pi / 3.0);
    EXPECT_NEAR(d2, 5.7735, 1e-4);
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    ExpectPointNear(StartOf(0), {10, 0, 0});
    ExpectPointNear(StartOf(1), {0, d2, 0});
    ExpectPointNear(StartOf(2), {10, 0, 0});
    ExpectPointNear(EndOf(2), {0, d2, 0});
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Chamfer");
    Canvas.Undo();
    EXPECT_EQ(Snapshot(), before);
    Canvas.Redo();
    EXPECT_EQ(Snapshot(), after);
}

TEST_F(CornerCommandTest, ZeroDistancesOrShiftMakeASharpCornerEvenWithoutTrimming)
{
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        Vars.SetValue("TRIMMODE", 0);
        Vars.SetValue("CHAMFERA", shift ? 3 : 0);
        Vars.SetValue("CHAMFERB", shift ? 3 : 0);
        const TPoint3D corner{shift ? 100.0 : 0.0, 0, 0};
        const int32_t first = Canvas.Objects->Count();
        const std::vector<TCADLine*> lines = RightAngle(corner, 1.0);
        Type("CHAMFER");
        PickBoth(lines, corner, shift);
        ASSERT_EQ(Canvas.Objects->Count(), first + 2);
        ExpectPointNear(StartOf(first), corner);
        ExpectPointNear(StartOf(first + 1), corner);
    }
}

TEST_F(CornerCommandTest, FilletRadiusTwoEndsTheLinesAndPutsTheArcOnTheBisector)
{
    const std::vector<TCADLine*> lines = RightAngle();
    Type("FILLET R 2");
    EXPECT_EQ(Vars.GetValue("FILLETRAD"), 2.0);
    const std::vector<std::string> before = Snapshot();
    PickBoth(lines);
    const std::vector<std::string> after = Snapshot();
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    ExpectPointNear(StartOf(0), {2, 0, 0});
    ExpectPointNear(StartOf(1), {0, 2, 0});
    const TCADArc& arc = ArcAt(2);
    const double middle = (2.0 * std::sqrt(2.0) - 2.0) / std::sqrt(2.0);
    ExpectPointNear(arc.GetPoint(0), {2, 0, 0});
    ExpectPointNear(arc.GetPoint(1), {middle, middle, 0});
    ExpectPointNear(arc.GetPoint(2), {0, 2, 0});
    EXPECT_NEAR(arc.GetRadius(), 2.0, 1e-9);
    EXPECT_EQ(arc.GetLayer(), lines[0]->GetLayer());
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Fillet");
    Canvas.Undo();
    EXPECT_EQ(Snapshot(), before);
    Canvas.Redo();
    EXPECT_EQ(Snapshot(), after);
}

TEST_F(CornerCommandTest, FilletWithoutTrimmingAddsOnlyTheArcAtSurveyCoordinates)
{
    const TPoint3D corner{4.5e6, 7.25e6, 0};
    Vars.SetValue("TRIMMODE", 0);
    Vars.SetValue("FILLETRAD", 2);
    const std::vector<TCADLine*> lines = RightAngle(corner, 0.0);
    Type("F");
    PickBoth(lines, corner);
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    ExpectPointNear(StartOf(0), corner);
    ExpectPointNear(StartOf(1), corner);
    ExpectPointNear(ArcAt(2).GetPoint(0), {corner.x + 2, corner.y, 0}, 1e-6);
    ExpectPointNear(ArcAt(2).GetPoint(2), {corner.x, corner.y + 2, 0}, 1e-6);
}

TEST_F(CornerCommandTest, RefusalsLeaveTheDrawingAsItWas)
{
    auto* arc = static_cast<TCADArc*>(Canvas.AddObject(std::make_unique<TCADArc>(&Canvas)));
    for (const TPoint3D& p : {TPoint3D{50, 0, 0}, TPoint3D{55, 5, 0}, TPoint3D{60, 0, 0}})
        arc->AddPoint(p);
    const std::vector<TCADLine*> lines = RightAngle();
    TCADLine* parallel = AddLine({0, 5, 0}, {20, 5, 0});
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    TCADLine* broken = AddLine({NaN, 0, 0}, {3, 3, 0});
    Vars.SetValue("FILLETRAD", 50);
    Type("FILLET");
    Click({1, 1, 0}, nullptr);
    EXPECT_EQ(LastHistory(), "No object found at that point.");
    Click({55, 5, 0}, arc);
    EXPECT_EQ(LastHistory(), "Only lines can be filleted here; use Polyline for a 2D polyline.");
    Click({15, 0, 0}, lines[0]);
    Click({16, 0, 0}, lines[0]);
    EXPECT_EQ(LastHistory(), "Select a different line.");
    Click({10, 5, 0}, parallel);
    EXPECT_EQ(LastHistory(), "Lines are parallel.");
    PickBoth(lines);
    EXPECT_EQ(LastHistory(), "Radius is too large.");
    Click({15, 0, 0}, lines[0]);
    Click({1, 1, 0}, broken);
    EXPECT_EQ(LastHistory(), "Lines are parallel.");
    EXPECT_EQ(CommandLine.PromptText(), "Select first object or [Undo/Polyline/Radius/Trim/Multiple]:");
    Registry->CancelCommand();
    Vars.SetValue("CHAMFERA", 30);
    Type("CHAMFER");
    PickBoth(lines);
    EXPECT_EQ(LastHistory(), "Distance is too large.");
    Type("A 10 170");
    PickBoth(lines);
    EXPECT_EQ(LastHistory(), "The chamfer angle is too large for these lines.");
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    EXPECT_EQ(Canvas.Objects->Count(), 5);
}

TEST_F(CornerCommandTest, MultipleKeepsGoingAndUndoTakesBackTheLastCorner)
{
    const std::vector<TCADLine*> first = RightAngle();
    const std::vector<TCADLine*> second = RightAngle({100, 0, 0});
    Vars.SetValue("FILLETRAD", 1);
    Type("FILLET M");
    PickBoth(first);
    const std::vector<std::string> afterFirst = Snapshot();
    PickBoth(second, {100, 0, 0});
    EXPECT_TRUE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 6);
    Type("U");
    EXPECT_EQ(Snapshot(), afterFirst);
    Type("U");
    Type("U");
    EXPECT_EQ(LastHistory(), "Command has been completely undone.");
    EXPECT_EQ(Canvas.Objects->Count(), 4);
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(CornerCommandTest, FilletingAClosedSquareUsesUpTheSidesOfEveryOtherCorner)
{
    TCADPolyline* square = AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    square->SetConstantWidth(0.5);
    Vars.SetValue("FILLETRAD", 6);
    Type("FILLET P");
    Click({10, 5, 0}, square);
    EXPECT_TRUE(HistoryHas("2 lines were filleted", Navy));
    EXPECT_TRUE(HistoryHas("2 were too short", Navy));
    const TPoint3DArray expected{{0, 6, 0}, {6, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 10, 0}, {0, 10, 0}};
    ASSERT_EQ(square->PointCount(), 6);
    for (int32_t i = 0; i < 6; ++i)
        ExpectPointNear(square->GetPoint(i), expected[i]);
    const double quarter = std::tan(std::numbers::pi / 8.0);
    EXPECT_NEAR(square->GetBulge(0), quarter, 1e-12);
    EXPECT_NEAR(square->GetBulge(1), 0.0, 1e-12);
    EXPECT_NEAR(square->GetBulge(3), quarter, 1e-12);
    double width = 0.0;
    EXPECT_TRUE(square->GetConstantWidth(width));
    EXPECT_EQ(width, 0.5);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(CornerCommandTest, ChamferingAPolylineLeavesCornersNextToArcsAlone)
{
    TCADPolyline* withArc = AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}}, false, {0, 0.5, 0, 0});
    Vars.SetValue("CHAMFERA", 1);
    Vars.SetValue("CHAMFERB", 1);
    Type("CHAMFER P");
    const std::vector<std::string> before = Snapshot();
    Click({5, 0, 0}, withArc);
    EXPECT_EQ(LastHistory(), "0 lines were chamfered");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    TCADPolyline* open = AddPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
    Type("P");
    Click({5, 0, 0}, open);
    EXPECT_EQ(LastHistory(), "1 lines were chamfered");
    ASSERT_EQ(open->PointCount(), 4);
    ExpectPointNear(open->GetPoint(1), {9, 0, 0});
    ExpectPointNear(open->GetPoint(2), {10, 1, 0});
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(CornerCommandTest, NamesAndAliasesStartOffsetChamferAndFillet)
{
    const struct {
        const char* Typed;
        bool (*IsKind)(const TCADCommand*);
    } rows[] = {
        {"OFFSET", [](const TCADCommand* c) { return dynamic_cast<const TOffsetCmd*>(c) != nullptr; }},
        {"o", [](const TCADCommand* c) { return dynamic_cast<const TOffsetCmd*>(c) != nullptr; }},
        {"CHAMFER", [](const TCADCommand* c) { return dynamic_cast<const TChamferCmd*>(c) != nullptr; }},
        {"cha", [](const TCADCommand* c) { return dynamic_cast<const TChamferCmd*>(c) != nullptr; }},
        {"FILLET", [](const TCADCommand* c) { return dynamic_cast<const TFilletCmd*>(c) != nullptr; }},
        {"f", [](const TCADCommand* c) { return dynamic_cast<const TFilletCmd*>(c) != nullptr; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Typed);
        Type(row.Typed);
        ASSERT_TRUE(Registry->IsCommandRunning());
        EXPECT_TRUE(row.IsKind(Registry->Running()));
        Registry->CancelCommand();
    }
}

TEST_F(CornerCommandTest, FilletTrimOptionAndRadiusFromTheSecondPick)
{
    const std::vector<TCADLine*> lines = RightAngle();
    Type("FILLET T N");
    EXPECT_EQ(Vars.GetValue("TRIMMODE"), 0.0);
    Type("T");
    Type("x");
    EXPECT_EQ(LastHistory(), "Invalid option keyword.");
    Type("T");
    EXPECT_EQ(Vars.GetValue("TRIMMODE"), 1.0);
    Click({15, 0, 0}, lines[0]);
    Type("R");
    Type("-2");
    EXPECT_EQ(LastHistory(), "Value must be positive or zero.");
    Type("1");
    EXPECT_EQ(CommandLine.PromptText(), "Select second object or shift-select to apply corner or [Radius]:");
    Click({0, 15, 0}, lines[1]);
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    ExpectPointNear(StartOf(0), {1, 0, 0});
    EXPECT_NEAR(ArcAt(2).GetRadius(), 1.0, 1e-9);
}

} // namespace
} // namespace ordax
