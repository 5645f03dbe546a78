// Adding, removing and erasing objects through the canvas: handles, layers
// and linetype scales of new objects, undo groups with entity snapshots,
// bulk removal inside a group, the erase record, loading brackets, undo
// floors of reference editing and the draw order.

#include "support/ConcreteEntity.h"
#include "support/DocumentCanvasTesting.h"

#include "civil/UAECC_PARCEL.h"
#include "civil/UAECC_POINT.h"
#include "civil/UCivilSites.h"
#include "civil/alignments/UAECC_ALIGNMENT.h"
#include "civil/corridors/UAECC_CORRIDOR.h"
#include "civil/USurveyDatabase.h"
#include "civil/grading/UAECC_GRADING.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace ordax {
namespace {

class CanvasObjects : public test::DocumentCanvasTest {
protected:
    // A line generated as a part of the corridor: locked against erasing.
    TCADLine* AddCorridorPart(const TDrawObject* corridor, const TPoint3D& a, const TPoint3D& b)
    {
        auto part = std::make_unique<TCADLine>(&Canvas, a, b);
        part->provider = "CORRIDOR_PART";
        part->providerArgs = corridor->handle;
        return static_cast<TCADLine*>(Canvas.AddObject(std::move(part)));
    }
};

TEST_F(CanvasObjects, NewObjectsGetHandlesFromTheCounterAndTheCurrentLayer)
{
    const TCADLine* first = AddLine({0, 0, 0}, {1, 0, 0});
    const TCADLine* second = AddLine({0, 1, 0}, {1, 1, 0});
    EXPECT_EQ(first->handle, "8000");
    EXPECT_EQ(second->handle, "8001");
    EXPECT_EQ(first->GetLayer(), Canvas.GetCurrentLayer());
    EXPECT_EQ(Canvas.FindObjectByHandle("8001"), second);
    EXPECT_EQ(Canvas.FindObjectByHandle(""), nullptr);
}

TEST_F(CanvasObjects, LinetypeScaleOfANewObjectFollowsCeltscaleOnlyFromOneAndNotWhileLoading)
{
    Canvas.SetCELTScale(3.0);
    struct TCase {
        const char* Name;
        double Own;
        bool Loading;
        double Expected;
    };
    for (const TCase& c : {TCase{"unit scale", 1.0, false, 3.0}, TCase{"own scale", 0.5, false, 0.5},
                           TCase{"unit while loading", 1.0, true, 1.0},
                           TCase{"own while loading", 0.5, true, 0.5}}) {
        SCOPED_TRACE(c.Name);
        auto line = std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0});
        line->SetLinetypeScale(c.Own);
        if (c.Loading)
            Canvas.BeginLoading();
        const TDrawObject* added = Canvas.AddObject(std::move(line));
        if (c.Loading)
            Canvas.EndLoading();
        EXPECT_DOUBLE_EQ(added->ltScale, c.Expected);
    }
}

TEST_F(CanvasObjects, AGroupIsOneUndoRecordThatRevertsAddsAndStateChanges)
{
    TCADLine* existing = AddLine({0, 0, 0}, {10, 0, 0});
    Canvas.UndoManager->Clear();
    Canvas.BeginUndoGroup("EDIT");
    AddLine({0, 5, 0}, {10, 5, 0});
    AddLine({0, 6, 0}, {10, 6, 0});
    Canvas.RecordEntityState(existing);
    existing->Move({0, 2, 0});
    // A second snapshot of the same object keeps the first before-state.
    Canvas.RecordEntityState(existing);
    existing->Move({0, 2, 0});
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    const int64_t serial = Canvas.EndUndoGroup();
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(serial, Canvas.UndoManager->LastPushSerial());
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "EDIT");

    Canvas.Undo();
    EXPECT_EQ(Handles(), std::vector<std::string>{existing->handle});
    EXPECT_DOUBLE_EQ(existing->GetPoint(0).y, 0.0);
    Canvas.Redo();
    EXPECT_EQ(Handles(), (std::vector<std::string>{"8000", "8001", "8002"}));
    EXPECT_DOUBLE_EQ(existing->GetPoint(0).y, 4.0);
}

TEST_F(CanvasObjects, AnEmptyGroupLeavesNoRecordButStillNotifies)
{
    int32_t modified = 0;
    Canvas.OnModified = [&modified](TCADCanvas&) { ++modified; };
    Canvas.BeginUndoGroup("NOTHING");
    Canvas.BeginUndoGroup("NESTED"); // ignored: groups do not nest
    EXPECT_EQ(Canvas.EndUndoGroup(), 0);
    EXPECT_EQ(Canvas.EndUndoGroup(), 0); // no group open: ignored
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    EXPECT_EQ(modified, 1);
}

TEST_F(CanvasObjects, BulkRemovalInsideAGroupTakesTheGroupsRecordsOfTheFreedObjects)
{
    TCADLine* kept = AddLine({0, 0, 0}, {10, 0, 0});
    TCADLine* doomed = AddLine({0, 1, 0}, {10, 1, 0});
    Canvas.BeginUndoGroup("IMPORT");
    TCADLine* added = AddLine({0, 2, 0}, {10, 2, 0});
    Canvas.RecordEntityState(doomed);
    Canvas.RecordEntityState(kept);
    kept->Move({0, 3, 0});
    Canvas.RemoveObjects({doomed, added});
    Canvas.EndUndoGroup();
    EXPECT_EQ(Handles(), std::vector<std::string>{kept->handle});
    // Only the kept line's change is left to undo; nothing refers to the
    // freed lines any more.
    Canvas.Undo();
    EXPECT_EQ(Handles(), std::vector<std::string>{kept->handle});
    EXPECT_DOUBLE_EQ(kept->GetPoint(0).y, 0.0);
    Canvas.Redo();
    EXPECT_DOUBLE_EQ(kept->GetPoint(0).y, 3.0);
}

TEST_F(CanvasObjects, RemoveObjectsKeepsTheOrderOfTheRestAndItsIndexes)
{
    std::vector<TDrawObject*> lines;
    for (int i = 0; i < 6; ++i)
        lines.push_back(AddLine({0, double(i), 0}, {10, double(i), 0}));
    Canvas.Selection->Add(lines[1]);
    Canvas.RemoveObjects({lines[1], lines[4]});
    EXPECT_EQ(Handles(), (std::vector<std::string>{"8000", "8002", "8003", "8005"}));
    EXPECT_EQ(Canvas.FindObjectByHandle("8004"), nullptr);
    EXPECT_EQ(Canvas.GetLines().size(), 4u);
    EXPECT_TRUE(Canvas.SelectedObjects().empty());
    // Undo finds nothing of the removed lines.
    while (Canvas.UndoManager->CanUndo())
        Canvas.Undo();
    EXPECT_TRUE(Handles().empty());
}

TEST_F(CanvasObjects, RemoveObjectOutsideAGroupForgetsItsUndoRecords)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    Canvas.RemoveObject(line);
    EXPECT_TRUE(Handles().empty());
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(CanvasObjects, RemoveObjectInsideAGroupIsUndoneWithTheGroup)
{
    TCADLine* line = AddLine({0, 0, 0}, {10, 0, 0});
    Canvas.BeginUndoGroup("DEL");
    Canvas.RemoveObject(line);
    Canvas.EndUndoGroup();
    EXPECT_TRUE(Handles().empty());
    Canvas.Undo();
    EXPECT_EQ(Handles(), std::vector<std::string>{"8000"});
}

TEST_F(CanvasObjects, AddWithoutUndoMakesNoRecordOutsideAGroupButOneInside)
{
    Canvas.AddObjectWithoutUndo(std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}));
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
    Canvas.BeginUndoGroup("G");
    Canvas.AddObjectWithoutUndo(std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 1, 0}, TPoint3D{1, 1, 0}));
    Canvas.EndUndoGroup();
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
    // The flag is down again: the next add is recorded.
    AddLine({0, 2, 0}, {1, 2, 0});
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 2);
}

TEST_F(CanvasObjects, EraseKeepsLockedObjectsAndDescribesWhatItErased)
{
    auto corridor = std::make_unique<test::TConcrete<TAECC_CORRIDOR>>(&Canvas);
    const TDrawObject* road = Canvas.AddObject(std::move(corridor));
    TCADLine* a = AddLine({0, 0, 0}, {10, 0, 0});
    TCADLine* b = AddLine({0, 1, 0}, {10, 1, 0});
    TCADLine* part = AddCorridorPart(road, {0, 2, 0}, {10, 2, 0});
    const std::vector<std::string> before = Handles();
    for (TDrawObject* obj : {static_cast<TDrawObject*>(a), static_cast<TDrawObject*>(part),
                             static_cast<TDrawObject*>(b)})
        Canvas.Selection->Add(obj);
    Canvas.EraseSelected();
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back(), "1 locked object(s) not erased - unlock in Properties to edit.");
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Delete 2 objects");
    EXPECT_EQ(Handles(), (std::vector<std::string>{road->handle, part->handle}));
    Canvas.Undo();
    EXPECT_EQ(Handles(), before); // at their old positions

    Canvas.Selection->Add(a);
    Canvas.EraseSelected();
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Delete Line");
}

TEST_F(CanvasObjects, LoadingFromFiveThousandObjectsSwitchesRetainedGeometryOn)
{
    for (const int32_t count : {4999, 5000}) {
        SCOPED_TRACE(count);
        TCADCanvas canvas;
        canvas.RetainedGeometry = false;
        canvas.BeginLoading();
        canvas.ReserveObjects(count);
        for (int32_t i = 0; i < count; ++i)
            canvas.AddObject(std::make_unique<TCADLine>(&canvas, TPoint3D{0, double(i), 0}, TPoint3D{1, double(i), 0}));
        EXPECT_EQ(canvas.UndoManager->UndoCount(), 0);
        canvas.EndLoading();
        canvas.SyncHandleCounter();
        EXPECT_EQ(canvas.RetainedGeometry, count >= 5000);
        EXPECT_EQ(int32_t(canvas.GetLines().size()), count);
        EXPECT_FALSE(IsBoxEmpty(canvas.Objects->Get(count - 1)->Bounds));
        // Handles go on past the loaded ones.
        EXPECT_EQ(canvas.NextHandle(), fmt::format("{:X}", 0x8000 + count));
    }
}

TEST_F(CanvasObjects, UndoNeverGoesBelowTheReferenceEditFloor)
{
    AddLine({0, 0, 0}, {1, 0, 0});
    Canvas.RefEditBlockName = "DOOR";
    Canvas.RefEditUndoFloor = Canvas.UndoManager->UndoCount();
    AddLine({0, 1, 0}, {1, 1, 0});
    Canvas.Undo();
    Canvas.Undo();
    EXPECT_EQ(Handles(), std::vector<std::string>{"8000"});
    Canvas.RefEditBlockName.clear();
    Canvas.Undo();
    EXPECT_TRUE(Handles().empty());
}

TEST_F(CanvasObjects, UpdateBracketsDeferModifiedToTheOutermostEnd)
{
    int32_t modified = 0;
    Canvas.OnModified = [&modified](TCADCanvas&) { ++modified; };
    Canvas.BeginUpdate();
    Canvas.BeginUpdate();
    Canvas.NotifyModified();
    Canvas.NotifyModified();
    Canvas.EndUpdate();
    EXPECT_EQ(modified, 0);
    Canvas.EndUpdate();
    EXPECT_EQ(modified, 1);
    Canvas.EndUpdate(); // unbalanced: stays at 0
    EXPECT_EQ(Canvas.UpdateCount, 0);
}

TEST_F(CanvasObjects, DrawOrderOperations)
{
    TCADLine* a = AddLine({0, 0, 0}, {1, 0, 0});
    TCADLine* b = AddLine({0, 1, 0}, {1, 1, 0});
    TCADLine* c = AddLine({0, 2, 0}, {1, 2, 0});
    Canvas.MoveToTop(a);
    EXPECT_EQ(Handles(), (std::vector<std::string>{"8001", "8002", "8000"}));
    Canvas.MoveToBottom(a);
    EXPECT_EQ(Handles(), (std::vector<std::string>{"8000", "8001", "8002"}));
    Canvas.PlaceObjectAbove(a, b);
    EXPECT_EQ(Handles(), (std::vector<std::string>{"8001", "8000", "8002"}));
    Canvas.PlaceObjectBelow(c, b);
    EXPECT_EQ(Handles(), (std::vector<std::string>{"8002", "8001", "8000"}));
    Canvas.Selection->Add(c);
    Canvas.Selection->Add(a);
    Canvas.BringSelectionToFront();
    EXPECT_EQ(Handles(), (std::vector<std::string>{"8001", "8002", "8000"}));
    Canvas.SendSelectionToBack();
    EXPECT_EQ(Handles(), (std::vector<std::string>{"8002", "8000", "8001"}));
}

TEST_F(CanvasObjects, DuplicateSelectionAddsMovedCopiesAndSelectsThem)
{
    TCADLine* a = AddLine({0, 0, 0}, {1, 0, 0});
    Canvas.Selection->Add(a);
    Canvas.DuplicateSelection();
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    const TDrawObject* copy = Canvas.Objects->Get(1);
    EXPECT_EQ(copy->handle, "8001");
    EXPECT_DOUBLE_EQ(copy->GetPoint(0).x, 10.0);
    EXPECT_EQ(Canvas.SelectedObjects(), TDrawObjectRefList{const_cast<TDrawObject*>(copy)});
    EXPECT_FALSE(a->GetSelected());
}

// The names of the drawing's sites in the order they were made.
std::vector<std::string> SiteNames(const TCADCanvas& canvas)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < canvas.SiteList->Count(); ++i)
        names.push_back(canvas.SiteList->GetSite(i)->Name);
    return names;
}

TEST_F(CanvasObjects, ParcelsAndGradingsAlwaysJoinASiteAlignmentsOnlyANamedOne)
{
    auto unnamedAlignment = std::make_unique<test::TConcrete<TAECC_ALIGNMENT>>(&Canvas);
    Canvas.AddObject(std::move(unnamedAlignment));
    EXPECT_TRUE(SiteNames(Canvas).empty());

    auto parcel = std::make_unique<test::TConcrete<TAECC_PARCEL>>(&Canvas);
    const auto* addedParcel = static_cast<const TAECC_PARCEL*>(Canvas.AddObject(std::move(parcel)));
    EXPECT_EQ(addedParcel->SiteName, "Site 1");

    auto grading = std::make_unique<test::TConcrete<TAECC_GRADING>>(&Canvas);
    grading->SiteName = "North";
    Canvas.AddObject(std::move(grading));
    auto alignment = std::make_unique<test::TConcrete<TAECC_ALIGNMENT>>(&Canvas);
    alignment->SiteName = "East";
    Canvas.AddObject(std::move(alignment));
    auto sameSite = std::make_unique<test::TConcrete<TAECC_GRADING>>(&Canvas);
    sameSite->SiteName = "north";
    Canvas.AddObject(std::move(sameSite));
    EXPECT_EQ(SiteNames(Canvas), (std::vector<std::string>{"Site 1", "North", "East"}));
}

TEST_F(CanvasObjects, EnsureSiteTrimsTheNameAndFindsAnExistingSite)
{
    TCivilSite* north = Canvas.EnsureSite("  North ");
    EXPECT_EQ(north->Name, "North");
    EXPECT_EQ(Canvas.EnsureSite("NORTH"), north);
    EXPECT_EQ(Canvas.EnsureSite("")->Name, "Site 1");
    EXPECT_EQ(Canvas.SiteList->FindByName(""), nullptr);
    EXPECT_EQ(SiteNames(Canvas), (std::vector<std::string>{"North", "Site 1"}));
}

// A point that has no record yet, as a pasted or duplicated one arrives.
TAECC_POINT* AddUnlinkedPoint(TCADCanvas& canvas, const TPoint3D& at, bool locked)
{
    auto point = TAECC_POINT::CreateAt(&canvas, at);
    point->DbLinked = false;
    point->LockPoint = locked;
    return static_cast<TAECC_POINT*>(canvas.AddObject(std::move(point)));
}

TEST_F(CanvasObjects, AddedCogoPointsGetARecordThatErasingTakesOutAndUndoRestores)
{
    TSurveyDatabase& database = *Canvas.SurveyDatabase;
    database.NextNumber = 7;
    TAECC_POINT* point = AddUnlinkedPoint(Canvas, {100.0, 200.0, 3.5}, true);
    ASSERT_EQ(point->PointNumber, 7);
    const TCivilPoint* record = database.FindPoint(7);
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->Easting, 100.0);
    EXPECT_DOUBLE_EQ(record->Northing, 200.0);
    EXPECT_TRUE(record->Locked);

    // Unlocked first so that erasing takes it; the record keeps its lock.
    point->LockPoint = false;
    Canvas.Selection->Add(point);
    Canvas.EraseSelected();
    EXPECT_EQ(database.FindPoint(7), nullptr);
    Canvas.Undo();
    ASSERT_NE(database.FindPoint(7), nullptr);
    EXPECT_EQ(point->PointNumber, 7);
    EXPECT_TRUE(database.FindPoint(7)->Locked);

    // Undoing the add takes the record out; a number taken meanwhile sends the
    // returning point to the next free one.
    Canvas.Undo();
    EXPECT_EQ(database.PointCount(), 0);
    database.AddPoint(0.0, 0.0, 0.0, "TAKEN", 7);
    Canvas.Redo();
    EXPECT_EQ(point->PointNumber, 8);
    EXPECT_EQ(database.FindPoint(7)->RawDescription, "TAKEN");
    ASSERT_NE(database.FindPoint(8), nullptr);
}

TEST_F(CanvasObjects, ErasingOneOfTwoPointsSharingANumberLeavesTheRecord)
{
    TAECC_POINT* first = AddUnlinkedPoint(Canvas, {1.0, 1.0, 0.0}, false);
    auto twin = TAECC_POINT::CreateAt(&Canvas, {2.0, 2.0, 0.0});
    twin->PointNumber = first->PointNumber;
    Canvas.AddObject(std::move(twin));
    Canvas.Selection->Add(first);
    Canvas.EraseSelected();
    EXPECT_NE(Canvas.SurveyDatabase->FindPoint(first->PointNumber), nullptr);
    EXPECT_FALSE(first->HasStash);
}

TEST_F(CanvasObjects, LoadingEndsWithACurrentDimensionStyleTheLibraryHolds)
{
    struct TCase {
        const char* Name;
        std::vector<std::string> Library;
        std::string Current;
        std::string Expected;
    };
    for (const TCase& c : {TCase{"present", {"Standard", "Mine"}, "Mine", "Mine"},
                           TCase{"empty library", {}, "Mine", "ISO-25"},
                           TCase{"missing, Standard held", {"Mine", "Standard"}, "Gone", "Standard"},
                           TCase{"missing, no Standard", {"Mine", "Other"}, "Gone", "Mine"}}) {
        SCOPED_TRACE(c.Name);
        Canvas.DimStyleLibrary->Clear();
        for (const std::string& name : c.Library)
            Canvas.DimStyleLibrary->Add(std::make_unique<TCADDimStyle>(name));
        Canvas.DrawingVars->SetCurrentDimStyleName(c.Current);
        Canvas.BeginLoading();
        Canvas.EndLoading();
        EXPECT_EQ(Canvas.DrawingVars->CurrentDimStyleName(), c.Expected);
        EXPECT_NE(Canvas.DimStyleLibrary->FindByName(c.Expected), nullptr);
    }
}

TEST_F(CanvasObjects, ForcedDimensionStyleRepairMakesTheIsoStyleItNames)
{
    Canvas.DimStyleLibrary->Clear();
    Canvas.DimStyleLibrary->Add(std::make_unique<TCADDimStyle>("Standard"));
    Canvas.DrawingVars->SetCurrentDimStyleName("ISO-25");
    Canvas.DrawingVars->SetDimTxt(0.18);
    Canvas.EnsureDefaultDimStyle(true);
    EXPECT_EQ(Canvas.DrawingVars->CurrentDimStyleName(), "ISO-25");
    const TCADDimStyle* iso = Canvas.DimStyleLibrary->FindByName("ISO-25");
    ASSERT_NE(iso, nullptr);
    TCADDimStyle metric("ISO-25");
    metric.ApplyIsoDefaults();
    EXPECT_DOUBLE_EQ(iso->dimTxt, metric.dimTxt);
    EXPECT_DOUBLE_EQ(Canvas.DrawingVars->DimTxt(), metric.dimTxt);
}

} // namespace
} // namespace ordax
