#include "core/model/UUndoRecords.h"

#include "core/render/UCADUcs.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

namespace ordax {

namespace {

// Below this a scale record would collapse its entities: it does nothing.
constexpr double MinScaleFactor = 1e-12;
// A vertex closer than this to its target is not moved as a whole first.
constexpr double MoveTolerance = 1e-15;

bool SameCoordinates(const TPoint3DArray& a, const TPoint3DArray& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z)
            return false;
    return true;
}

std::string Snapshot(TDrawObject& obj)
{
    std::ostringstream stream;
    obj.SaveState(stream);
    return std::move(stream).str();
}

void RestoreSnapshot(TDrawObject& obj, const std::string& snapshot)
{
    // Nothing to restore from a state that was never captured.
    if (snapshot.empty())
        return;
    std::istringstream stream(snapshot);
    obj.LoadState(stream);
    obj.NotifyChanged();
}

} // namespace

// ---- Records that put entities into a list or take them out -------------------

TObjectListCommand::TObjectListCommand(TDrawObject* obj, std::unique_ptr<TDrawObject> owned,
                                       TDrawObjectList* list, TObjectNotify onAdded,
                                       TObjectNotify onRemoving)
    : FObject(owned != nullptr ? owned.get() : obj), FList(list), FOwned(std::move(owned)),
      FOnAdded(std::move(onAdded)), FOnRemoving(std::move(onRemoving))
{
}

std::string TObjectListCommand::Describe(const char* verb) const
{
    return std::string(verb) + " " + (FObject != nullptr ? FObject->GetTypeName() : std::string("Object"));
}

bool TObjectListCommand::ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released)
{
    if (obj != FObject)
        return false;
    if (FOwned != nullptr)
        released = std::move(FOwned);
    return true;
}

bool TObjectListCommand::ForgetObjects(const TObjectSet& objects, TReleasedObjects& released)
{
    if (objects.count(FObject) == 0)
        return false;
    if (FOwned != nullptr)
        released.push_back(std::move(FOwned));
    return true;
}

TAddObjectCommand::TAddObjectCommand(TDrawObject* obj, TDrawObjectList* list, TObjectNotify onAdded,
                                     TObjectNotify onRemoving)
    : TObjectListCommand(obj, nullptr, list, std::move(onAdded), std::move(onRemoving))
{
}

TAddObjectCommand::TAddObjectCommand(std::unique_ptr<TDrawObject> obj, TDrawObjectList* list,
                                     TObjectNotify onAdded, TObjectNotify onRemoving)
    : TObjectListCommand(nullptr, std::move(obj), list, std::move(onAdded), std::move(onRemoving))
{
}

void TAddObjectCommand::Execute()
{
    if (FObject == nullptr || FList == nullptr)
        return;
    // Only an entity this record holds can go into the list; one held by
    // someone else is never given a second owner. Holding it means no list
    // owns it, so no search of the list is needed (adds stay constant time).
    if (FOwned != nullptr)
        FList->Add(std::move(FOwned));
    if (FOnAdded)
        FOnAdded(FObject);
}

void TAddObjectCommand::Undo()
{
    if (FObject == nullptr || FList == nullptr)
        return;
    if (FOnRemoving)
        FOnRemoving(FObject);
    if (std::unique_ptr<TDrawObject> removed = FList->Extract(FObject))
        FOwned = std::move(removed);
}

TDeleteObjectCommand::TDeleteObjectCommand(TDrawObject* obj, TDrawObjectList* list,
                                           TObjectNotify onAdded, TObjectNotify onRemoving)
    : TObjectListCommand(obj, nullptr, list, std::move(onAdded), std::move(onRemoving))
{
}

void TDeleteObjectCommand::Execute()
{
    if (FObject == nullptr || FList == nullptr)
        return;
    FIndex = FList->IndexOf(FObject);
    if (FIndex < 0)
        return;
    if (FOnRemoving)
        FOnRemoving(FObject);
    FOwned = FList->Extract(FIndex);
}

void TDeleteObjectCommand::Undo()
{
    // Only the entity this record took out goes back: inserting one that the
    // record does not hold would give it two owners.
    if (FOwned == nullptr || FList == nullptr)
        return;
    FList->Insert(FIndex, std::move(FOwned));
    if (FOnAdded)
        FOnAdded(FObject);
}

TDeleteObjectsCommand::TDeleteObjectsCommand(const TDrawObjectRefList& objects, TDrawObjectList* list,
                                             std::string description, TObjectNotify onAdded,
                                             TObjectNotify onRemoving)
    : FMembers(objects.begin(), objects.end()), FList(list), FDescription(std::move(description)),
      FOnAdded(std::move(onAdded)), FOnRemoving(std::move(onRemoving))
{
    FMembers.erase(nullptr);
}

void TDeleteObjectsCommand::Execute()
{
    if (FList == nullptr || !FTaken.empty())
        return;
    if (FOnRemoving)
        for (int32_t i = 0; i < FList->Count(); ++i)
            if (TDrawObject* obj = FList->Get(i); FMembers.count(obj) != 0)
                FOnRemoving(obj);
    FPositions.clear();
    FTaken = FList->ExtractIf([this](const TDrawObject* obj) { return FMembers.count(obj) != 0; }, &FPositions);
}

void TDeleteObjectsCommand::Undo()
{
    if (FList == nullptr || FTaken.empty())
        return;
    TDrawObjectRefList back;
    back.reserve(FTaken.size());
    for (const std::unique_ptr<TDrawObject>& obj : FTaken)
        back.push_back(obj.get());
    FList->InsertAtPositions(std::move(FTaken), FPositions);
    FTaken.clear();
    FPositions.clear();
    if (FOnAdded)
        for (TDrawObject* obj : back)
            FOnAdded(obj);
}

bool TDeleteObjectsCommand::ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released)
{
    TReleasedObjects taken;
    const bool done = ForgetObjects(TObjectSet{obj}, taken);
    if (!taken.empty())
        released = std::move(taken.front());
    return done;
}

bool TDeleteObjectsCommand::ForgetObjects(const TObjectSet& objects, TReleasedObjects& released)
{
    if (FMembers.empty())
        return false;
    const size_t before = FMembers.size();
    std::erase_if(FMembers, [&objects](const TDrawObject* obj) { return objects.count(obj) != 0; });
    if (FMembers.size() == before)
        return false;
    // The taken entities that go are handed over; the places of the others
    // close up over them.
    size_t kept = 0;
    int32_t dropped = 0;
    for (size_t i = 0; i < FTaken.size(); ++i) {
        if (objects.count(FTaken[i].get()) != 0) {
            released.push_back(std::move(FTaken[i]));
            ++dropped;
            continue;
        }
        FPositions[kept] = FPositions[i] - dropped;
        FTaken[kept++] = std::move(FTaken[i]);
    }
    FTaken.resize(kept);
    FPositions.resize(kept);
    return FMembers.empty();
}

// ---- Records over a set of entities -----------------------------------------------------

TObjectSetCommand::TObjectSetCommand(const TDrawObjectRefList& objects) : FObjects(objects) {}

bool TObjectSetCommand::ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>&)
{
    bool removedAny = false;
    for (auto i = static_cast<int32_t>(FObjects.size()) - 1; i >= 0; --i) {
        if (FObjects[i] == obj) {
            FObjects.erase(FObjects.begin() + i);
            if (size_t(i) < FStates.size())
                FStates.erase(FStates.begin() + i);
            ObjectDropped(i);
            removedAny = true;
        }
    }
    return removedAny && FObjects.empty();
}

bool TObjectSetCommand::ForgetObjects(const TObjectSet& objects, TReleasedObjects&)
{
    bool removedAny = false;
    for (auto i = static_cast<int32_t>(FObjects.size()) - 1; i >= 0; --i) {
        if (objects.count(FObjects[i]) != 0) {
            FObjects.erase(FObjects.begin() + i);
            if (size_t(i) < FStates.size())
                FStates.erase(FStates.begin() + i);
            ObjectDropped(i);
            removedAny = true;
        }
    }
    return removedAny && FObjects.empty();
}

void TObjectSetCommand::ObjectDropped(int32_t) {}

void TObjectSetCommand::CaptureStates()
{
    FStates.clear();
    FStates.reserve(FObjects.size());
    for (TDrawObject* obj : FObjects)
        FStates.push_back(obj != nullptr ? Snapshot(*obj) : std::string());
}

void TObjectSetCommand::RestoreStates()
{
    for (size_t i = 0; i < FStates.size() && i < FObjects.size(); ++i)
        if (FObjects[i] != nullptr)
            RestoreSnapshot(*FObjects[i], FStates[i]);
    FStates.clear();
}

void TObjectSetCommand::ForEachObject(const std::function<void(TDrawObject&)>& action) const
{
    for (TDrawObject* obj : FObjects)
        if (obj != nullptr)
            action(*obj);
}

std::string TObjectSetCommand::CountDescription(const char* verb) const
{
    return fmt::format("{} {} object(s)", verb, FObjects.size());
}

TMoveCommand::TMoveCommand(const TDrawObjectRefList& objects, const TPoint3D& delta)
    : TObjectSetCommand(objects), FDelta(delta)
{
    // A caller may move the entities itself and record the move as applied.
    CaptureStates();
}

void TMoveCommand::Execute()
{
    CaptureStates();
    ForEachObject([this](TDrawObject& obj) { obj.Move(FDelta); });
}

void TMoveCommand::Undo() { RestoreStates(); }

std::string TMoveCommand::GetDescription() const { return CountDescription("Move"); }

TRotateCommand::TRotateCommand(const TDrawObjectRefList& objects, const TPoint3D& centre, double angle)
    : TObjectSetCommand(objects), FCentre(centre), FAngle(angle)
{
}

void TRotateCommand::Execute()
{
    CaptureStates();
    ForEachObject([this](TDrawObject& obj) { obj.Rotate(FCentre, FAngle); });
}

void TRotateCommand::Undo() { RestoreStates(); }

std::string TRotateCommand::GetDescription() const { return CountDescription("Rotate"); }

TScaleCommand::TScaleCommand(const TDrawObjectRefList& objects, const TPoint3D& centre, double factor)
    : TObjectSetCommand(objects), FCentre(centre), FFactor(factor)
{
}

void TScaleCommand::Execute()
{
    if (std::fabs(FFactor) < MinScaleFactor)
        return;
    CaptureStates();
    ForEachObject([this](TDrawObject& obj) { obj.Scale(FCentre, FFactor); });
}

void TScaleCommand::Undo() { RestoreStates(); }

std::string TScaleCommand::GetDescription() const { return CountDescription("Scale"); }

// ---- TGripMoveCommand ---------------------------------------------------------------------

TGripMoveCommand::TGripMoveCommand(TDrawObject* obj, int32_t gripIndex, const TPoint3D& oldPoint,
                                   const TPoint3D& newPoint)
    : FObject(obj), FGripIndex(gripIndex), FOldPoint(oldPoint), FNewPoint(newPoint)
{
}

void TGripMoveCommand::Execute()
{
    if (FObject != nullptr)
        FObject->MoveGripPoint(FGripIndex, FNewPoint);
}

void TGripMoveCommand::Undo()
{
    if (FObject != nullptr)
        FObject->MoveGripPoint(FGripIndex, FOldPoint);
}

std::string TGripMoveCommand::GetDescription() const { return "Move Grip"; }

bool TGripMoveCommand::ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>&)
{
    return obj == FObject;
}

bool TGripMoveCommand::ForgetObjects(const TObjectSet& objects, TReleasedObjects&)
{
    return objects.count(FObject) != 0;
}

// ---- TSetPositionsCommand ------------------------------------------------------------------

TSetPositionsCommand::TSetPositionsCommand(const TDrawObjectRefList& objects)
    : TObjectSetCommand(objects), FOldPositions(objects.size()), FNewPositions(objects.size())
{
}

void TSetPositionsCommand::CaptureOld()
{
    for (size_t i = 0; i < FObjects.size(); ++i)
        FOldPositions[i] = FObjects[i] != nullptr ? FObjects[i]->Points : TPoint3DArray();
}

void TSetPositionsCommand::CaptureNew()
{
    for (size_t i = 0; i < FObjects.size(); ++i)
        FNewPositions[i] = FObjects[i] != nullptr ? FObjects[i]->Points : TPoint3DArray();
}

bool TSetPositionsCommand::HasChanges() const
{
    if (FOldPositions.size() != FNewPositions.size())
        return true;
    for (size_t i = 0; i < FOldPositions.size(); ++i)
        if (!SameCoordinates(FOldPositions[i], FNewPositions[i]))
            return true;
    return false;
}

void TSetPositionsCommand::ApplyPositions(const TPoint3DArrayOfArray& positions)
{
    for (size_t i = 0; i < FObjects.size(); ++i) {
        TDrawObject* obj = FObjects[i];
        if (obj == nullptr || obj->PointCount() == 0 || FOldPositions[i].empty() ||
            FNewPositions[i].empty())
            continue;
        const TPoint3DArray& target = positions[i];
        // The whole entity moves first, so that what follows its position
        // (annotation representations and the like) moves with it.
        const TPoint3D delta = SubPoints(target[0], obj->GetPoint(0));
        if (std::fabs(delta.x) > MoveTolerance || std::fabs(delta.y) > MoveTolerance ||
            std::fabs(delta.z) > MoveTolerance)
            obj->Move(delta);
        obj->SetPoints(target);
    }
}

void TSetPositionsCommand::Execute() { ApplyPositions(FNewPositions); }
void TSetPositionsCommand::Undo() { ApplyPositions(FOldPositions); }
std::string TSetPositionsCommand::GetDescription() const { return CountDescription("Move"); }

void TSetPositionsCommand::ObjectDropped(int32_t index)
{
    FOldPositions.erase(FOldPositions.begin() + index);
    FNewPositions.erase(FNewPositions.begin() + index);
}

// ---- TEntityStateCommand ---------------------------------------------------------------------

TEntityStateCommand::TEntityStateCommand(TDrawObject* obj) : FObject(obj) {}

void TEntityStateCommand::CaptureBefore()
{
    if (FObject != nullptr)
        FBefore = Snapshot(*FObject);
}

void TEntityStateCommand::CaptureAfter()
{
    if (FObject != nullptr)
        FAfter = Snapshot(*FObject);
}

void TEntityStateCommand::Restore(const std::string& snapshot)
{
    if (FObject != nullptr)
        RestoreSnapshot(*FObject, snapshot);
}

void TEntityStateCommand::Execute() { Restore(FAfter); }
void TEntityStateCommand::Undo() { Restore(FBefore); }
std::string TEntityStateCommand::GetDescription() const
{
    return FObject != nullptr ? "Modify " + FObject->GetTypeName() : "Modify Entity";
}

bool TEntityStateCommand::ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>&)
{
    return obj == FObject;
}

bool TEntityStateCommand::ForgetObjects(const TObjectSet& objects, TReleasedObjects&)
{
    return objects.count(FObject) != 0;
}

// ---- TUcsChangeCommand -------------------------------------------------------------------------

TUcsChangeCommand::TUcsChangeCommand(const TUcsState& before, const TUcsState& after, TApplyUcs applyUcs)
    : FBefore(std::make_unique<TUcsState>()), FAfter(std::make_unique<TUcsState>()),
      FApplyUcs(std::move(applyUcs))
{
    FBefore->Assign(before);
    FAfter->Assign(after);
}

TUcsChangeCommand::~TUcsChangeCommand() = default;

void TUcsChangeCommand::Execute()
{
    if (FApplyUcs)
        FApplyUcs(*FAfter);
}

void TUcsChangeCommand::Undo()
{
    if (FApplyUcs)
        FApplyUcs(*FBefore);
}

std::string TUcsChangeCommand::GetDescription() const { return "UCS"; }

// ---- Entity edit helpers -------------------------------------------------------------------------

std::unique_ptr<TEntityStateCommand> BeginEntityEdit(TDrawObject* obj)
{
    if (obj == nullptr)
        return nullptr;
    auto record = std::make_unique<TEntityStateCommand>(obj);
    record->CaptureBefore();
    return record;
}

void CommitEntityEdit(TUndoManager* undoManager, std::unique_ptr<TEntityStateCommand> record)
{
    if (record == nullptr || undoManager == nullptr)
        return;
    record->CaptureAfter();
    undoManager->AddExecuted(std::move(record));
}

void CancelEntityEdit(std::unique_ptr<TEntityStateCommand> record)
{
    if (record != nullptr)
        record->Undo();
}

} // namespace ordax
