#include "core/model/UUndoRecords.h"

#include "core/render/UCADUcs.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ordax {
namespace {

using test::TTestEntity;

// Every test starts from a fresh drawing list and checks that each entity it
// made is freed exactly once.
class UndoRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { aliveAtStart = TTestEntity::Alive; }
    void TearDown() override
    {
        manager.Clear();
        drawing.Clear();
        EXPECT_EQ(TTestEntity::Alive, aliveAtStart);
    }

    TTestEntity* AddToDrawing(std::initializer_list<TPoint3D> points = {{0, 0, 0}})
    {
        auto entity = std::make_unique<TTestEntity>(points);
        TTestEntity* raw = entity.get();
        drawing.Add(std::move(entity));
        return raw;
    }

    int aliveAtStart = 0;
    TDrawObjectList drawing;
    TUndoManager manager;
};

TEST_F(UndoRecordsTest, AddRecordHoldsTheEntityWhileItIsUndone)
{
    std::vector<std::string> events;
    auto entity = std::make_unique<TTestEntity>();
    TTestEntity* raw = entity.get();
    manager.Execute(std::make_unique<TAddObjectCommand>(
        std::move(entity), &drawing, [&](TDrawObject*) { events.push_back("added"); },
        [&](TDrawObject*) { events.push_back("removing"); }));
    EXPECT_EQ(drawing.IndexOf(raw), 0);
    EXPECT_EQ(manager.UndoDescription(), "Add TestEntity");

    manager.Undo();
    EXPECT_EQ(drawing.Count(), 0);
    EXPECT_EQ(TTestEntity::Alive, aliveAtStart + 1);
    manager.Redo();
    EXPECT_EQ(drawing.Get(0), raw);
    manager.Undo();
    EXPECT_EQ(events, (std::vector<std::string>{"added", "removing", "added", "removing"}));

    // A new push discards the redo list and with it the entity.
    manager.AddExecuted(std::make_unique<TAddObjectCommand>(AddToDrawing(), &drawing));
    EXPECT_EQ(TTestEntity::Alive, aliveAtStart + 1);
}

TEST_F(UndoRecordsTest, AddRecordOfAnAddedEntityLeavesItToTheList)
{
    TTestEntity* raw = AddToDrawing();
    manager.AddExecuted(std::make_unique<TAddObjectCommand>(raw, &drawing));
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(drawing.IndexOf(raw), 0);
    manager.Clear();
    EXPECT_EQ(TTestEntity::Alive, aliveAtStart + 1);
    EXPECT_EQ(TAddObjectCommand(nullptr, &drawing).GetDescription(), "Add Object");
}

TEST_F(UndoRecordsTest, DeleteRecordReinsertsAtTheOldPosition)
{
    AddToDrawing();
    TTestEntity* middle = AddToDrawing();
    AddToDrawing();
    manager.Execute(std::make_unique<TDeleteObjectCommand>(middle, &drawing));
    EXPECT_EQ(drawing.Count(), 2);
    EXPECT_EQ(manager.UndoDescription(), "Delete TestEntity");
    manager.Undo();
    EXPECT_EQ(drawing.IndexOf(middle), 1);

    // When the list has become shorter than the old position, it is appended.
    manager.Redo();
    drawing.Delete(1);
    drawing.Delete(0);
    manager.Undo();
    EXPECT_EQ(drawing.IndexOf(middle), 0);
}

TEST_F(UndoRecordsTest, SeveralDeletesTakeEntitiesOutAndBackAtTheirPositions)
{
    std::vector<TDrawObject*> all;
    for (int i = 0; i < 6; ++i)
        all.push_back(AddToDrawing({{double(i), 0, 0}}));
    std::vector<TDrawObject*> removing, added;
    manager.Execute(std::make_unique<TDeleteObjectsCommand>(
        TDrawObjectRefList{all[4], all[0], all[2]}, &drawing, "Delete 3 objects",
        [&added](TDrawObject* obj) { added.push_back(obj); },
        [&removing](TDrawObject* obj) { removing.push_back(obj); }));
    EXPECT_EQ(drawing.Refs(), (TDrawObjectRefList{all[1], all[3], all[5]}));
    EXPECT_EQ(removing, (std::vector<TDrawObject*>{all[0], all[2], all[4]}));
    EXPECT_EQ(manager.UndoDescription(), "Delete 3 objects");
    manager.Undo();
    EXPECT_EQ(drawing.Refs(), TDrawObjectRefList(all.begin(), all.end()));
    EXPECT_EQ(added, (std::vector<TDrawObject*>{all[0], all[2], all[4]}));

    // Forgetting an entity that is out hands it over; the rest still undo.
    manager.Redo();
    std::unique_ptr<TDrawObject> released = manager.ForgetObject(all[2]);
    EXPECT_EQ(released.get(), all[2]);
    released.reset();
    manager.Undo();
    EXPECT_EQ(drawing.Refs(), (TDrawObjectRefList{all[0], all[1], all[3], all[4], all[5]}));
}

TEST_F(UndoRecordsTest, ForgettingManyEntitiesAtOnceHandsOverWhatTheRecordsHeld)
{
    TTestEntity* a = AddToDrawing();
    TTestEntity* b = AddToDrawing();
    TTestEntity* c = AddToDrawing();
    auto group = std::make_unique<TCompositeCommand>("Add 3");
    for (TDrawObject* obj : {static_cast<TDrawObject*>(a), static_cast<TDrawObject*>(b), static_cast<TDrawObject*>(c)})
        group->Add(std::make_unique<TAddObjectCommand>(obj, &drawing));
    manager.AddExecuted(std::move(group));
    manager.Undo(); // the records hold all three
    EXPECT_EQ(drawing.Count(), 0);
    TReleasedObjects released = manager.ForgetObjects(TObjectSet{a, b});
    EXPECT_EQ(released.size(), 2u);
    released.clear();
    manager.Redo();
    EXPECT_EQ(drawing.Refs(), TDrawObjectRefList{c});
    // A group left empty goes altogether.
    released = manager.ForgetObjects(TObjectSet{c});
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(UndoRecordsTest, DeletedEntityIsFreedWithItsRecord)
{
    TTestEntity* raw = AddToDrawing();
    manager.Execute(std::make_unique<TDeleteObjectCommand>(raw, &drawing));
    EXPECT_EQ(TTestEntity::Alive, aliveAtStart + 1);
    manager.UndoLimit = 0;
    manager.TrimToLimit();
    EXPECT_EQ(TTestEntity::Alive, aliveAtStart);
}

TEST_F(UndoRecordsTest, DeleteRecordOfAnEntityOutsideTheListTouchesNothing)
{
    TTestEntity outsider;
    TDeleteObjectCommand record(&outsider, &drawing);
    record.Execute();
    EXPECT_EQ(record.Index(), -1);
    EXPECT_FALSE(record.Owned());
    // The list never owned it: putting it in would give it two owners.
    record.Undo();
    EXPECT_EQ(drawing.Count(), 0);
}

TEST_F(UndoRecordsTest, MoveRotateAndScaleRecords)
{
    TTestEntity* a = AddToDrawing({{1, 0, 0}});
    TTestEntity* b = AddToDrawing({{0, 1, 0}});
    const TDrawObjectRefList both = {a, b};

    manager.Execute(std::make_unique<TMoveCommand>(both, TPoint3D{2, 0, 0}));
    EXPECT_EQ(manager.UndoDescription(), "Move 2 object(s)");
    EXPECT_DOUBLE_EQ(b->GetPoint(0).x, 2);

    manager.Execute(std::make_unique<TRotateCommand>(both, TPoint3D{0, 0, 0}, std::numbers::pi));
    EXPECT_NEAR(a->GetPoint(0).x, -3, 1e-12);
    EXPECT_EQ(manager.UndoDescription(), "Rotate 2 object(s)");

    manager.Execute(std::make_unique<TScaleCommand>(TDrawObjectRefList{a}, TPoint3D{0, 0, 0}, 2));
    EXPECT_NEAR(a->GetPoint(0).x, -6, 1e-12);
    EXPECT_EQ(manager.UndoDescription(), "Scale 1 object(s)");

    manager.Undo();
    manager.Undo();
    manager.Undo();
    EXPECT_NEAR(a->GetPoint(0).x, 1, 1e-12);
    EXPECT_NEAR(b->GetPoint(0).y, 1, 1e-12);

    const int32_t revision = a->Revision;
    TScaleCommand zero({a}, {0, 0, 0}, 0);
    zero.Execute();
    zero.Undo();
    EXPECT_EQ(a->Revision, revision);
}

TEST_F(UndoRecordsTest, RotateAndScaleUndoGiveBackTheExactCoordinates)
{
    // Survey coordinates: turning back by the negative angle, or scaling by
    // the reciprocal, would not land on the same doubles.
    const TPoint3D start{2345678.123, 6789012.987, 101.5};
    TTestEntity* a = AddToDrawing({start});
    TTestEntity* gone = AddToDrawing({{1, 1, 0}});
    const TDrawObjectRefList both = {gone, a};
    const std::vector<std::unique_ptr<TCommand>> records = [&] {
        std::vector<std::unique_ptr<TCommand>> made;
        made.push_back(std::make_unique<TRotateCommand>(both, TPoint3D{2345000.7, 6789000.3, 0}, 0.6457718232379019));
        made.push_back(std::make_unique<TScaleCommand>(both, TPoint3D{2345000.7, 6789000.3, 0}, 0.3));
        return made;
    }();
    for (const std::unique_ptr<TCommand>& record : records) {
        record->Execute();
        const TPoint3D moved = a->GetPoint(0);
        EXPECT_NE(moved.x, start.x);
        record->Undo();
        EXPECT_EQ(a->GetPoint(0).x, start.x);
        EXPECT_EQ(a->GetPoint(0).y, start.y);
        record->Execute();
        EXPECT_EQ(a->GetPoint(0).x, moved.x);
        // An entity the record forgets takes its state with it: the others
        // keep theirs.
        std::unique_ptr<TDrawObject> released;
        record->ForgetObject(gone, released);
        record->Undo();
        EXPECT_EQ(a->GetPoint(0).x, start.x);
        EXPECT_EQ(a->GetPoint(0).y, start.y);
    }
}

TEST_F(UndoRecordsTest, GripAndPositionRecords)
{
    TTestEntity* e = AddToDrawing({{0, 0, 0}, {1, 0, 0}});
    manager.Execute(std::make_unique<TGripMoveCommand>(e, 1, TPoint3D{1, 0, 0}, TPoint3D{1, 5, 0}));
    EXPECT_EQ(manager.UndoDescription(), "Move Grip");
    EXPECT_DOUBLE_EQ(e->GetPoint(1).y, 5);
    manager.Undo();
    EXPECT_DOUBLE_EQ(e->GetPoint(1).y, 0);

    e->MakeAnnotative("1:1", 1);
    e->AddAnnoScale("1:2", 2);
    auto positions = std::make_unique<TSetPositionsCommand>(TDrawObjectRefList{e});
    positions->CaptureOld();
    positions->CaptureNew();
    EXPECT_FALSE(positions->HasChanges());
    e->Points = {{10, 0, 0}, {11, 1, 0}};
    e->RecalcBounds();
    positions->CaptureNew();
    EXPECT_TRUE(positions->HasChanges());
    EXPECT_EQ(positions->GetDescription(), "Move 1 object(s)");
    manager.AddExecuted(std::move(positions));

    manager.Undo();
    EXPECT_DOUBLE_EQ(e->GetPoint(0).x, 0);
    EXPECT_DOUBLE_EQ(e->GetPoint(1).y, 0);
    // The other representation moved with the entity.
    EXPECT_DOUBLE_EQ(e->GetAnnoReps()->Items[1].Position.x, -10);
    manager.Redo();
    EXPECT_DOUBLE_EQ(e->GetPoint(1).x, 11);
    EXPECT_DOUBLE_EQ(e->GetAnnoReps()->Items[1].Position.x, 0);
}

TEST_F(UndoRecordsTest, PositionsWithANaNCountAsChanged)
{
    TTestEntity* e = AddToDrawing({{0, 0, 0}});
    TSetPositionsCommand record({e});
    e->Points[0].x = std::nan("");
    record.CaptureOld();
    record.CaptureNew();
    EXPECT_TRUE(record.HasChanges());
}

TEST_F(UndoRecordsTest, EntityEditsAreCommittedOrCancelled)
{
    TTestEntity* e = AddToDrawing({{1, 1, 0}});
    std::unique_ptr<TEntityStateCommand> edit = BeginEntityEdit(e);
    e->color = 0x00FF00;
    e->Points.push_back({5, 5, 0});
    e->RecalcBounds();
    CommitEntityEdit(&manager, std::move(edit));
    EXPECT_EQ(manager.UndoDescription(), "Modify TestEntity");

    const int32_t revision = e->Revision;
    manager.Undo();
    EXPECT_EQ(e->color, 0x1000000);
    EXPECT_EQ(e->PointCount(), 1);
    EXPECT_EQ(e->Revision, revision + 1);
    manager.Redo();
    EXPECT_EQ(e->color, 0x00FF00);
    EXPECT_DOUBLE_EQ(e->Bounds.Max.x, 5);

    edit = BeginEntityEdit(e);
    e->color = 0x0000FF;
    CancelEntityEdit(std::move(edit));
    EXPECT_EQ(e->color, 0x00FF00);

    edit = BeginEntityEdit(e);
    e->name = "kept";
    CommitEntityEdit(nullptr, std::move(edit));
    EXPECT_EQ(e->name, "kept");
    EXPECT_EQ(manager.UndoCount(), 1);

    EXPECT_EQ(BeginEntityEdit(nullptr), nullptr);
    CommitEntityEdit(&manager, nullptr);
    CancelEntityEdit(nullptr);
}

TEST_F(UndoRecordsTest, ForgetObjectDropsEveryReference)
{
    TTestEntity* gone = AddToDrawing();
    TTestEntity* other = AddToDrawing();

    auto onlyGone = std::make_unique<TCompositeCommand>("only gone");
    onlyGone->Add(std::make_unique<TAddObjectCommand>(gone, &drawing));
    onlyGone->Add(BeginEntityEdit(gone));
    manager.AddExecuted(std::move(onlyGone));

    auto mixed = std::make_unique<TCompositeCommand>("mixed");
    mixed->Add(std::make_unique<TAddObjectCommand>(gone, &drawing));
    // Made before the move, which is then recorded as applied.
    mixed->Add(std::make_unique<TMoveCommand>(TDrawObjectRefList{gone, other}, TPoint3D{1, 0, 0}));
    gone->Move({1, 0, 0});
    other->Move({1, 0, 0});
    manager.AddExecuted(std::move(mixed));
    manager.AddExecuted(std::make_unique<TGripMoveCommand>(gone, 0, TPoint3D{}, TPoint3D{1, 1, 0}));

    EXPECT_EQ(manager.ForgetObject(gone), nullptr); // the drawing still owns it
    ASSERT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.UndoDescription(), "mixed");
    drawing.Delete(drawing.IndexOf(gone));

    // The kept move runs against the remaining entity only.
    manager.Undo();
    EXPECT_DOUBLE_EQ(other->GetPoint(0).x, 0);
    EXPECT_EQ(manager.ForgetObject(nullptr), nullptr);
}

TEST_F(UndoRecordsTest, ForgetObjectHandsOverAnEntityARecordHeld)
{
    TTestEntity* raw = AddToDrawing();
    manager.Execute(std::make_unique<TDeleteObjectCommand>(raw, &drawing));
    std::unique_ptr<TDrawObject> released = manager.ForgetObject(raw);
    EXPECT_EQ(released.get(), raw);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(TTestEntity::Alive, aliveAtStart + 1);
}

TEST_F(UndoRecordsTest, UcsRecordAppliesCopiesOfBothStates)
{
    TUcsState before;
    TUcsState after;
    after.SetCurrent(MakePlanUcsFrame({5, 0, 0}, 0), true);
    std::vector<double> applied;
    TUcsChangeCommand record(before, after, [&](const TUcsState& state) {
        applied.push_back(state.Current.Origin.x);
    });
    after.SetCurrent(MakePlanUcsFrame({9, 0, 0}, 0), true); // the record kept its own copy
    record.Execute();
    record.Undo();
    EXPECT_EQ(applied, (std::vector<double>{5, 0}));
    EXPECT_EQ(record.GetDescription(), "UCS");
}

} // namespace
} // namespace ordax
