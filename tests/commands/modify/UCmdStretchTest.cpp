// STRETCH typed through the real registry on a real canvas, and
// StretchObjects with windows of hand-computed cases: what is stretched, what
// moves whole, what stays, and the one undo step a stretch leaves.

#include "commands/modify/UCmdStretch.h"

#include "EditCommandTesting.h"
#include "canvas/UMessageColors.h"
#include "civil/UAECC_POINT.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class StretchCommandTest : public test::EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        RegisterStretchCommands(*Registry);
        LastStretchDisplacement = TPoint3D{};
    }

    // A crossing window drawn on the screen over the world rectangle.
    void CrossingWindow(const TPoint3D& a, const TPoint3D& b)
    {
        const TPoint p = Canvas.WorldToScreen(a), q = Canvas.WorldToScreen(b);
        Canvas.SelectInRect(TRect{std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X), std::max(p.Y, q.Y)},
                            true, false);
    }
};

TEST_F(StretchCommandTest, VerticesInsideMoveAndObjectsInsideMoveWhole)
{
    const TBoundingBox window{{-1, -1, 0}, {1, 1, 0}};
    const TPoint3D d{5, 2, 0};
    struct TCase {
        const char* Name;
        std::vector<TPoint3D> Before; // a polyline's vertices
        std::vector<TPoint3D> After;
        int32_t Stretched, Moved;
    };
    const TCase cases[] = {
        {"OneVertexInside", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {{5, 2, 0}, {10, 0, 0}, {10, 10, 0}}, 1, 0},
        {"OnTheWindowEdgeCountsAsInside", {{1, 1, 0}, {10, 0, 0}}, {{6, 3, 0}, {10, 0, 0}}, 1, 0},
        {"AllInsideMovesWhole", {{0, 0, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}}, {{5, 2, 0}, {5.5, 2, 0}, {5.5, 2.5, 0}}, 0,
         1},
        {"NoneInsideStays", {{2, 2, 0}, {10, 0, 0}}, {{2, 2, 0}, {10, 0, 0}}, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto polyline = std::make_unique<TCADPolyline>(&Canvas);
        for (const TPoint3D& p : c.Before)
            polyline->AddVertex(p);
        TDrawObject* object = Keep(std::move(polyline));
        const std::vector<std::string> before = Snapshot();
        int32_t stretched = -1, moved = -1;
        EXPECT_EQ(StretchObjects(Canvas, {object}, window, true, d, stretched, moved), c.Stretched + c.Moved);
        EXPECT_EQ(stretched, c.Stretched);
        EXPECT_EQ(moved, c.Moved);
        for (size_t i = 0; i < c.After.size(); ++i)
            ExpectPointNear(object->GetPoint(int32_t(i)), c.After[i], 1e-12);
        EXPECT_EQ(Canvas.UndoManager->UndoCount(), c.Stretched + c.Moved > 0 ? 1 : 0);
        if (c.Stretched + c.Moved > 0) {
            EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Stretch");
            Canvas.Undo();
            EXPECT_EQ(Snapshot(), before);
        }
        Canvas.RemoveObjectForgettingUndo(object);
        Canvas.UndoManager->Clear();
    }
}

TEST_F(StretchCommandTest, CirclesAndOtherKindsMoveOnlyWhole)
{
    TDrawObject* partly = Keep(std::make_unique<TCADCircle>(&Canvas, TPoint3D{5, 0, 0}, 2));
    TDrawObject* centred = Keep(std::make_unique<TCADCircle>(&Canvas, TPoint3D{0, 0, 0}, 3));
    const TBoundingBox window{{-1, -1, 0}, {1, 1, 0}};
    int32_t stretched = 0, moved = 0;
    EXPECT_EQ(StretchObjects(Canvas, {partly, centred}, window, true, {0, 4, 0}, stretched, moved), 1);
    EXPECT_EQ(moved, 1);
    ExpectPointNear(partly->GetPoint(0), {5, 0, 0}, 0.0);
    ExpectPointNear(centred->GetPoint(0), {0, 4, 0}, 1e-12);
    // Without the window everything moves whole.
    EXPECT_EQ(StretchObjects(Canvas, {partly, centred}, window, false, {1, 0, 0}, stretched, moved), 2);
    EXPECT_EQ(stretched, 0);
    ExpectPointNear(partly->GetPoint(0), {6, 0, 0}, 1e-12);
    // Nothing to move by: nothing done, nothing recorded.
    const int32_t steps = Canvas.UndoManager->UndoCount();
    EXPECT_EQ(StretchObjects(Canvas, {partly, centred}, window, false, {1e-13, 0, 0}, stretched, moved), 0);
    EXPECT_EQ(StretchObjects(Canvas, {partly, centred}, window, false,
                             {std::numeric_limits<double>::quiet_NaN(), 0, 0}, stretched, moved),
              0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), steps);
    ExpectPointNear(partly->GetPoint(0), {6, 0, 0}, 1e-12);
}

TEST_F(StretchCommandTest, AnArcWithOneEndInsideKeepsItsIncludedAngle)
{
    // A quarter circle about the origin from (10,0) to (0,10).
    const double half = 10 / std::sqrt(2.0);
    TCADArc* arc = AddArc({10, 0, 0}, {half, half, 0}, {0, 10, 0});
    const double bulge = ArcEntityBulge(arc);
    int32_t stretched = 0, moved = 0;
    EXPECT_EQ(StretchObjects(Canvas, {arc}, {{9, -1, 0}, {11, 1, 0}}, true, {10, 0, 0}, stretched, moved), 1);
    EXPECT_EQ(stretched, 1);
    ExpectPointNear(arc->GetPoint(0), {20, 0, 0}, 1e-12);
    ExpectPointNear(arc->GetPoint(2), {0, 10, 0}, 0.0);
    EXPECT_NEAR(ArcEntityBulge(arc), bulge, 1e-12);
    // The middle point sits on the new arc, half way round it.
    const TPoint3D centre = arc->GetCenter();
    EXPECT_NEAR(std::hypot(arc->GetPoint(1).x - centre.x, arc->GetPoint(1).y - centre.y), arc->GetRadius(), 1e-9);

    // Only the middle point inside: the arc stays and nothing is recorded.
    Canvas.UndoManager->Clear();
    EXPECT_EQ(StretchObjects(Canvas, {arc}, {{arc->GetPoint(1).x - 0.1, arc->GetPoint(1).y - 0.1, 0},
                                             {arc->GetPoint(1).x + 0.1, arc->GetPoint(1).y + 0.1, 0}},
                             true, {3, 3, 0}, stretched, moved),
              0);
    ExpectPointNear(arc->GetPoint(0), {20, 0, 0}, 0.0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(StretchCommandTest, ACrossingWindowDrawnInTheRunStretchesAndPromptsGoInOrder)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    Canvas.ClearSelection();
    Type("STRETCH");
    EXPECT_TRUE(HistoryHas("Select objects to stretch by crossing-window or crossing-polygon...", ColorPlain));
    EXPECT_EQ(CommandLine.PromptText(), "Select objects:");
    CrossingWindow({-2, -2, 0}, {2, 2, 0});
    ASSERT_TRUE(line->Selected);
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Specify base point or [Displacement] <Displacement>:");
    Type("1,1");
    EXPECT_EQ(CommandLine.PromptText(), "Specify second point or <use first point as displacement>:");
    Type("4,5");
    EXPECT_FALSE(Registry->IsCommandRunning());
    ExpectPointNear(line->GetStartPoint(), {3, 4, 0}, 1e-12);
    ExpectPointNear(line->GetEndPoint(), {10, 0, 0}, 0.0);
    EXPECT_TRUE(Canvas.SelectedObjects().empty());
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    Canvas.Undo();
    ExpectPointNear(line->GetStartPoint(), {0, 0, 0}, 0.0);
}

TEST_F(StretchCommandTest, APreselectionMovesWholeAsMoveDoes)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    Canvas.SelectObject(line);
    ExpectUndoRedoExact({"STRETCH", "d", "2,3"});
    ExpectPointNear(line->GetStartPoint(), {2, 3, 0}, 0.0);
    ExpectPointNear(line->GetEndPoint(), {12, 3, 0}, 0.0);
    // Enter at the second point takes the base point as the displacement,
    // and the displacement is offered next time.
    Canvas.SelectObject(line);
    Answer({"STRETCH", "1,0", ""});
    ExpectPointNear(line->GetStartPoint(), {3, 3, 0}, 0.0);
    Canvas.SelectObject(line);
    Answer({"STRETCH", "Displacement"});
    EXPECT_EQ(CommandLine.PromptText(), "Specify displacement <1.0000, 0.0000, 0.0000>:");
    Type("");
    ExpectPointNear(line->GetStartPoint(), {4, 3, 0}, 0.0);
}

TEST_F(StretchCommandTest, BadAnswersAreRefusedAndAskedAgain)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    const std::vector<test::TEditRefusal> refusals = {
        {{"STRETCH", "disp"}, "Invalid point or option keyword.",
         "Specify base point or [Displacement] <Displacement>:"},
        {{"STRETCH", "0,0", "abc"}, "Invalid point.", "Specify second point or <use first point as displacement>:"},
        {{"STRETCH", "D", "@1,2"}, "A displacement is x,y or x,y,z.", "Specify displacement <0.0000, 0.0000, 0.0000>:"},
        {{"STRETCH", "D", "1,2,3,4"}, "A displacement is x,y or x,y,z.",
         "Specify displacement <0.0000, 0.0000, 0.0000>:"},
    };
    ExpectRefusals(refusals, {line});
}

TEST_F(StretchCommandTest, NothingSelectedNothingToMoveAndARightClickEndTheCommand)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    Canvas.ClearSelection();
    Answer({"STRETCH", ""});
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_TRUE(HistoryHas("No objects selected.", 0xFF));

    Canvas.SelectObject(line);
    Answer({"STRETCH", "D", "0,0"});
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(LastHistory(),
              "STRETCH: nothing to stretch - no vertex of the selected objects is inside the crossing window.");
    EXPECT_EQ(CommandLine.History().back().Color, 0x008080);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);

    Canvas.SelectObject(line);
    Type("STRETCH");
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(LastHistory(), "*Cancel*");
}

TEST_F(StretchCommandTest, LockedObjectsNeverReachTheStretch)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    auto point = TAECC_POINT::CreateAt(&Canvas, {1, 1, 0});
    point->LockPoint = true;
    TDrawObject* locked = Keep(std::move(point));
    Canvas.SelectObject(line);
    Canvas.SelectObject(locked);
    Answer({"STRETCH", "D", "5,0"});
    EXPECT_TRUE(HistoryHas("1 locked object(s) left unchanged - unlock in Properties to edit.", 0xFF));
    ExpectPointNear(line->GetStartPoint(), {5, 0, 0}, 0.0);
    ExpectPointNear(locked->GetPoint(0), {1, 1, 0}, 0.0);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Stretch");
}

TEST_F(StretchCommandTest, EachEditingCommandAndAliasIsRegistered)
{
    struct TRow {
        const char* Name;
        const char* Aliases;
        const char* Description;
    };
    const TRow rows[] = {
        {"MOVE", "M", "Move selected objects"},
        {"COPY", "CO,CP", "Copy selected objects"},
        {"ROTATE", "RO", "Rotate selected objects"},
        {"SCALE", "SC", "Scale selected objects"},
        {"MIRROR", "MI", "Mirror selected objects"},
        {"TRIM", "TR", "Trim object to edge"},
        {"EXTEND", "EX", "Extend object to edge"},
        {"STRETCH", "S", "Stretch objects crossed by a selection window"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TCADCommandInfo* info = Registry->FindCommand(row.Name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Aliases, row.Aliases);
        EXPECT_EQ(info->Group, "Edit");
        EXPECT_EQ(info->Description, row.Description);
        std::stringstream aliases(row.Aliases);
        for (std::string alias; std::getline(aliases, alias, ',');)
            EXPECT_EQ(Registry->FindCommand(alias), info) << alias;
    }
}

} // namespace
} // namespace ordax
