// Picking on a canvas: the pick tolerance, the order of candidates, weak
// hits inside outlines, locked layers, forced and typed picks, corridor
// parts, the prompt filter, hover candidates and the pick explanation.

#include "support/ConcreteEntity.h"
#include "support/DocumentCanvasTesting.h"

#include "civil/corridors/UAECC_CORRIDOR.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADText.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

class CanvasPicking : public test::DocumentCanvasTest {
protected:
    TDrawObject* First(const TPoint3D& world) { return Canvas.FirstObjectAtScreen(Pixel(world), 5); }
    TDrawObject* AddCorridor()
    {
        return Canvas.AddObject(std::make_unique<test::TConcrete<TAECC_CORRIDOR>>(&Canvas));
    }
    TCADLine* AddPart(const TDrawObject* corridor, const TPoint3D& a, const TPoint3D& b)
    {
        TCADLine* part = AddLine(a, b);
        part->provider = "CORRIDOR_PART";
        part->providerArgs = corridor->handle;
        return part;
    }
};

TEST_F(CanvasPicking, ToleranceScalesThePickBoxWithTheScreenDensity)
{
    struct TCase {
        int32_t PickBox, Dpi, Expected;
    };
    for (const TCase& c : {TCase{10, 96, 10}, TCase{10, 144, 15}, TCase{0, 144, 1}, TCase{3, 192, 6}}) {
        SCOPED_TRACE(testing::Message() << c.PickBox << " at " << c.Dpi);
        EXPECT_EQ(TCADCanvas::PickToleranceAt(c.PickBox, c.Dpi), c.Expected);
    }
}

TEST_F(CanvasPicking, ACircleIsPickedAtItsRimNotAtItsCentre)
{
    TCADCircle* circle = AddCircle({20, 15, 0}, 5);
    EXPECT_EQ(First({25, 15, 0}), circle);
    EXPECT_EQ(First({20, 15, 0}), nullptr);
}

TEST_F(CanvasPicking, NewestOrTopmostFirstAsSortentsSays)
{
    TCADLine* older = AddLine({0, 10, 0}, {40, 10, 0});
    TCADLine* newer = AddLine({0, 10, 0}, {40, 10, 0});
    // The older one drawn last.
    Canvas.MoveToTop(older);
    Canvas.DrawingVars->SortEnts = 0;
    EXPECT_EQ(First({20, 10, 0}), newer);
    Canvas.DrawingVars->SortEnts = 1;
    EXPECT_EQ(First({20, 10, 0}), older);
}

TEST_F(CanvasPicking, LockedLayersAreNotFoundButAreHoverCandidatesWhenThePreviewAllows)
{
    TLayer* layer = Canvas.EnsureLayer("LOCKED");
    layer->locked = true;
    TCADLine* line = AddLine({0, 10, 0}, {40, 10, 0});
    line->SetLayer(layer);
    EXPECT_EQ(Canvas.FindObjectAtScreen(Pixel({20, 10, 0}), 5), nullptr);
    EXPECT_FALSE(Canvas.IsObjectEditable(line));
    Canvas.PreviewFilter = 0;
    Canvas.UpdateHoverCandidates(Pixel({20, 10, 0}));
    EXPECT_EQ(Canvas.HoverCandidates, TDrawObjectRefList{line});
    // Never the hovered answer of a pick.
    EXPECT_EQ(Canvas.CurrentHoverCandidate(Pixel({20, 10, 0})), nullptr);
    Canvas.PreviewFilter = 1;
    Canvas.UpdateHoverCandidates(Pixel({21, 10, 0}));
    EXPECT_TRUE(Canvas.HoverCandidates.empty());
}

TEST_F(CanvasPicking, ForcedPickAnswersEveryPickThatItsClassPasses)
{
    TCADLine* line = AddLine({0, 10, 0}, {40, 10, 0});
    Canvas.ForcedPick = line;
    EXPECT_EQ(Canvas.FindObjectAtScreen(Pixel({5, 25, 0}), 5), line);
    EXPECT_EQ(Canvas.FindObjectAtScreen(Pixel({5, 25, 0}), 5, {IsObjectOf<TCADLine>}, 0), line);
    EXPECT_EQ(Canvas.FindObjectAtScreen(Pixel({5, 25, 0}), 5, {IsObjectOf<TCADCircle>}, 0), nullptr);
    EXPECT_TRUE(Canvas.ClickHandled);
}

TEST_F(CanvasPicking, ClassFilterAndCallbackChooseAmongTheHits)
{
    TCADLine* line = AddLine({0, 15, 0}, {40, 15, 0});
    TCADCircle* circle = AddCircle({20, 20, 0}, 5);
    const TPoint at = Pixel({20, 15, 0});
    EXPECT_EQ(Canvas.FindObjectAtScreen(at, 5, {IsObjectOf<TCADLine>}, 0), line);
    EXPECT_EQ(Canvas.FindObjectAtScreen(at, 5, {IsObjectOf<TCADCircle>}, 0), circle);
    EXPECT_EQ(Canvas.FindObjectAtScreen(at, 5, {}, -1, [line](TDrawObject* o) { return o != line; }), circle);
}

TEST_F(CanvasPicking, CorridorPartsPickTheirCorridorUnlessPickPartsIsSet)
{
    TDrawObject* corridor = AddCorridor();
    TCADLine* part = AddPart(corridor, {0, 10, 0}, {40, 10, 0});
    EXPECT_EQ(First({20, 10, 0}), corridor);
    Canvas.PickParts = true;
    EXPECT_EQ(First({20, 10, 0}), part);
    EXPECT_TRUE(Canvas.IsSelectionLockedObject(part));
}

TEST_F(CanvasPicking, DeselectLockedObjectsCountsWhatItTookOut)
{
    TDrawObject* corridor = AddCorridor();
    TCADLine* part = AddPart(corridor, {0, 10, 0}, {40, 10, 0});
    TCADLine* free = AddLine({0, 5, 0}, {40, 5, 0});
    Canvas.Selection->Add(part);
    Canvas.Selection->Add(free);
    EXPECT_EQ(Canvas.DeselectLockedObjects(), 1);
    EXPECT_EQ(Canvas.SelectedObjects(), TDrawObjectRefList{free});
    EXPECT_EQ(Canvas.DeselectLockedObjects(), 0);
}

TEST_F(CanvasPicking, ThePromptFilterRefusesWithItsMessageInRed)
{
    TCADLine* line = AddLine({0, 10, 0}, {40, 10, 0});
    Canvas.SetPickFilter({IsObjectOf<TCADCircle>}, 0, {}, "Object is not a circle.");
    EXPECT_FALSE(Canvas.PassesPickFilter(line));
    EXPECT_TRUE(Canvas.RejectByPickFilter(line));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Object is not a circle.");
    // A click on it selects nothing.
    EXPECT_TRUE(Canvas.PickAt(Pixel({20, 10, 0}), false));
    EXPECT_TRUE(Canvas.SelectedObjects().empty());
    Canvas.ClearPickFilter();
    EXPECT_FALSE(Canvas.RejectByPickFilter(line));
}

TEST_F(CanvasPicking, HoverCyclingPicksTheCandidateTheUserCycledTo)
{
    TCADLine* a = AddLine({0, 10, 0}, {40, 10, 0});
    TCADLine* b = AddLine({0, 10, 0}, {40, 10, 0});
    const TPoint at = Pixel({20, 10, 0});
    Canvas.UpdateHoverCandidates(at);
    ASSERT_EQ(Canvas.HoverCandidates, (TDrawObjectRefList{b, a}));
    EXPECT_TRUE(Canvas.CycleHoverCandidate());
    EXPECT_EQ(Canvas.FindObjectAtScreen(at, 5), a);
    Canvas.PickTyped = true; // typed picks take the topmost
    EXPECT_EQ(Canvas.FindObjectAtScreen(at, 5), b);
}

TEST_F(CanvasPicking, SelectionCyclingIsClampedAndOffClearsTheBadge)
{
    const int32_t saved = Canvas.SelectionCycling();
    Canvas.SetSelectionCycling(5);
    EXPECT_EQ(Canvas.SelectionCycling(), 2);
    Canvas.HoverCountShown = 3;
    Canvas.SetSelectionCycling(-1);
    EXPECT_EQ(Canvas.SelectionCycling(), -1);
    EXPECT_EQ(Canvas.HoverCountShown, 0);
    Canvas.SetSelectionCycling(saved);
}

TEST_F(CanvasPicking, ExplainPickTellsWhyEachObjectWasOrWasNotPicked)
{
    TCADLine* hit = AddLine({0, 10, 0}, {40, 10, 0});
    TLayer* off = Canvas.EnsureLayer("OFF");
    off->visible = false;
    TCADLine* hidden = AddLine({0, 10.2, 0}, {40, 10.2, 0});
    hidden->SetLayer(off);
    std::vector<std::string> lines;
    Canvas.ExplainPick(Pixel({20, 10, 0}), 5, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Line  handle 8001  layer OFF - skipped: layer off or frozen");
    EXPECT_EQ(lines[1], "Line  handle 8000  layer 0 - picked: visible linework under the pick box");
    (void)hit;
}

TEST_F(CanvasPicking, AnObjectTheIndexDoesNotKnowIsExplainedAsStale)
{
    TCADLine* moved = AddLine({30, 28, 0}, {31, 28, 0});
    // Small far-apart objects spread the index's grid over many cells.
    for (int i = 0; i < 40; ++i)
        AddLine({double(i), 0, 0}, {double(i) + 0.1, 0.1, 0})->SetLayer(Canvas.EnsureLayer("OFF"));
    Canvas.EnsureLayer("OFF")->visible = false;
    std::vector<std::string> lines;
    Canvas.ExplainPick(Pixel({20, 10, 0}), 5, lines); // builds the index
    EXPECT_TRUE(lines.empty());
    // Moved behind the index's back.
    moved->Points[0] = {19, 10, 0};
    moved->Points[1] = {21, 10, 0};
    moved->RecalcBounds();
    Canvas.ExplainPick(Pixel({20, 10, 0}), 5, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Line  handle 8000  layer 0 - skipped: outside the spatial query (stale index; REGEN "
                        "rebuilds it)");
}

} // namespace
} // namespace ordax
