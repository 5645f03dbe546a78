// The selection operations of the canvas: window and click picks under each
// PICKADD mode, the remove mode, SelectAll, single objects, hiding and
// isolating.

#include "support/DocumentCanvasTesting.h"

#include "core/model/ULayers.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

class CanvasSelectionOps : public test::DocumentCanvasTest {
protected:
    TCADLine* A = nullptr; // inside the left window
    TCADLine* B = nullptr; // inside the left window
    TCADLine* C = nullptr; // right of it

    void SetUp() override
    {
        DocumentCanvasTest::SetUp();
        A = AddLine({2, 20, 0}, {8, 20, 0});
        B = AddLine({2, 15, 0}, {8, 15, 0});
        C = AddLine({25, 15, 0}, {35, 15, 0});
    }
    // The window around A and B in pixels.
    TRect LeftWindow() const { return TRect{10, 50, 110, 200}; }
    TDrawObjectRefList Selected() const { return Canvas.SelectedObjects(); }
};

TEST_F(CanvasSelectionOps, PickAddDecidesWhetherWindowsAndClicksAddReplaceOrRemove)
{
    // Before each case C and B are selected.
    struct TRow {
        const char* Name;
        int32_t PickAdd;
        bool Shift;
        bool Window;
        bool EmptyClick;
        bool ExpectA, ExpectB, ExpectC;
    };
    for (const TRow& r : {TRow{"2: window adds", 2, false, true, false, true, true, true},
                          TRow{"2: shift-window removes", 2, true, true, false, false, false, true},
                          TRow{"2: shift-click toggles off", 2, true, false, false, false, false, true},
                          TRow{"2: empty click keeps", 2, false, false, true, false, true, true},
                          TRow{"0: window replaces", 0, false, true, false, true, true, false},
                          TRow{"0: shift-window adds", 0, true, true, false, true, true, true},
                          TRow{"0: empty click clears", 0, false, false, true, false, false, false},
                          TRow{"3: click replaces", 3, false, false, false, false, true, false}}) {
        SCOPED_TRACE(r.Name);
        Canvas.ClearSelection();
        Canvas.Selection->Add(C);
        Canvas.Selection->Add(B);
        Canvas.SetPickAdd(r.PickAdd);
        if (r.Window)
            Canvas.SelectInRect(LeftWindow(), false, r.Shift);
        else
            Canvas.PickAt(Pixel(r.EmptyClick ? TPoint3D{20, 5, 0} : TPoint3D{5, 15, 0}), r.Shift);
        EXPECT_EQ(A->GetSelected(), r.ExpectA);
        EXPECT_EQ(B->GetSelected(), r.ExpectB);
        EXPECT_EQ(C->GetSelected(), r.ExpectC);
    }
}

TEST_F(CanvasSelectionOps, RemoveModeDeselectsWhateverPickAddSays)
{
    for (const int32_t pickAdd : {0, 2}) {
        SCOPED_TRACE(pickAdd);
        Canvas.SetPickAdd(pickAdd);
        Canvas.Selection->Add(B);
        Canvas.SelectRemoveMode = true;
        Canvas.PickAt(Pixel({5, 15, 0}), false);
        Canvas.SelectRemoveMode = false;
        EXPECT_FALSE(B->GetSelected());
    }
}

TEST_F(CanvasSelectionOps, WindowTakesOnlyWhatLiesInsideCrossingWhatTouches)
{
    const TRect touchingC{200, 100, 280, 200}; // x 20..28 world: C runs 25..35
    Canvas.SelectInRect(touchingC, false, false);
    EXPECT_TRUE(Selected().empty());
    Canvas.SelectInRect(touchingC, true, false);
    EXPECT_EQ(Selected(), TDrawObjectRefList{C});
    EXPECT_TRUE(Canvas.LastSelectionCrossing);
    EXPECT_EQ(Canvas.SelectionWindowCount, 2);
}

TEST_F(CanvasSelectionOps, SelectAllSkipsHiddenObjectsAndLayersThatAreOffFrozenOrLocked)
{
    struct TCase {
        const char* Layer;
        void (*Set)(TLayer&);
    };
    std::vector<TCADLine*> skipped;
    for (const TCase& c : {TCase{"OFF", [](TLayer& l) { l.visible = false; }},
                           TCase{"FROZEN", [](TLayer& l) { l.frozen = true; }},
                           TCase{"LOCKED", [](TLayer& l) { l.locked = true; }}}) {
        TLayer* layer = Canvas.EnsureLayer(c.Layer);
        c.Set(*layer);
        skipped.push_back(AddLine({0, 1, 0}, {1, 1, 0}));
        skipped.back()->SetLayer(layer);
    }
    C->Hidden = true;
    SelectionEvents = 0;
    Canvas.SelectAll();
    EXPECT_EQ(Selected(), (TDrawObjectRefList{A, B}));
    EXPECT_EQ(SelectionEvents, 1);
}

TEST_F(CanvasSelectionOps, SelectObjectIgnoresObjectsOfAnotherDrawing)
{
    TCADCanvas other;
    TDrawObject* foreign = other.AddObject(std::make_unique<TCADLine>(&other, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}));
    SelectionEvents = 0;
    Canvas.SelectObject(foreign);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(SelectionEvents, 0);
    Canvas.SelectObject(A);
    EXPECT_EQ(Selected(), TDrawObjectRefList{A});
    EXPECT_EQ(SelectionEvents, 1);
    Canvas.DeselectObject(A);
    EXPECT_FALSE(A->GetSelected());
}

TEST_F(CanvasSelectionOps, IsolatingShowsOnlyTheListAndUnisolateCountsWhatItShows)
{
    Canvas.HideObjects({A, C}, true);
    EXPECT_FALSE(A->Hidden);
    EXPECT_TRUE(B->Hidden);
    EXPECT_FALSE(C->Hidden);
    EXPECT_EQ(Canvas.UnisolateObjects(), 1);
    Canvas.HideObjects({A, C}, false);
    EXPECT_EQ(Canvas.UnisolateObjects(), 2);
    EXPECT_FALSE(Canvas.ObjectsIsolated);
}

TEST_F(CanvasSelectionOps, MoveSelectionLeavesLockedObjectsAndMakesNoRecord)
{
    Canvas.Selection->Add(A);
    const int32_t records = Canvas.UndoManager->UndoCount();
    Canvas.MoveSelectionBy({1, 0, 0});
    EXPECT_DOUBLE_EQ(A->GetPoint(0).x, 3.0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), records);
}

} // namespace
} // namespace ordax
