#pragma once

// The undo record kinds of the core: adding and deleting an entity, moving,
// rotating and scaling a set of entities, moving one grip, setting vertex
// positions, whole-entity state snapshots and UCS changes; and the helpers
// with which an editing routine wraps any change of one entity.

#include "core/model/UDrawObject.h"
#include "core/model/UUndo.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace ordax {

class TUcsState;
class TUndoManager;

using TObjectNotify = std::function<void(TDrawObject*)>;

// Base of the records that put an entity into a list or take it out. While
// the entity is out of the list the record owns it.
class TObjectListCommand : public TCommand {
public:
    bool ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released) override;
    bool ForgetObjects(const TObjectSet& objects, TReleasedObjects& released) override;

    TDrawObject* Object() const { return FObject; }
    bool Owned() const { return FOwned != nullptr; }

protected:
    // The entity is `owned` when that is given, else `obj`.
    TObjectListCommand(TDrawObject* obj, std::unique_ptr<TDrawObject> owned, TDrawObjectList* list,
                       TObjectNotify onAdded, TObjectNotify onRemoving);
    std::string Describe(const char* verb) const;

    TDrawObject* FObject;
    TDrawObjectList* FList;
    std::unique_ptr<TDrawObject> FOwned;
    TObjectNotify FOnAdded;
    TObjectNotify FOnRemoving;
};

class TAddObjectCommand : public TObjectListCommand {
public:
    // For an entity the caller has already put into the list.
    TAddObjectCommand(TDrawObject* obj, TDrawObjectList* list, TObjectNotify onAdded = {},
                      TObjectNotify onRemoving = {});
    // For an entity that Execute puts into the list.
    TAddObjectCommand(std::unique_ptr<TDrawObject> obj, TDrawObjectList* list,
                      TObjectNotify onAdded = {}, TObjectNotify onRemoving = {});
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override { return Describe("Add"); }
};

class TDeleteObjectCommand : public TObjectListCommand {
public:
    TDeleteObjectCommand(TDrawObject* obj, TDrawObjectList* list, TObjectNotify onAdded = {},
                         TObjectNotify onRemoving = {});
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override { return Describe("Delete"); }

    // The entity's position when it was removed, -1 until executed.
    int32_t Index() const { return FIndex; }

private:
    int32_t FIndex = -1;
};

// Takes several entities out of the list in one pass and puts them back at
// their old positions in one pass, so that erasing many objects of a large
// drawing stays linear. While they are out the record owns them.
class TDeleteObjectsCommand : public TCommand {
public:
    TDeleteObjectsCommand(const TDrawObjectRefList& objects, TDrawObjectList* list, std::string description,
                          TObjectNotify onAdded = {}, TObjectNotify onRemoving = {});
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override { return FDescription; }
    // Discarded when no entity is left.
    bool ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released) override;
    bool ForgetObjects(const TObjectSet& objects, TReleasedObjects& released) override;
    int32_t Count() const { return static_cast<int32_t>(FMembers.size()); }

private:
    std::unordered_set<const TDrawObject*> FMembers;
    TDrawObjectList* FList;
    std::string FDescription;
    TObjectNotify FOnAdded;
    TObjectNotify FOnRemoving;
    // While executed: the entities taken out and their former indexes, ascending.
    std::vector<std::unique_ptr<TDrawObject>> FTaken;
    std::vector<int32_t> FPositions;
};

// Base of the records that act on a private, referring copy of a set of
// entities: forgetting an entity drops it from the set.
class TObjectSetCommand : public TCommand {
public:
    bool ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released) override;
    bool ForgetObjects(const TObjectSet& objects, TReleasedObjects& released) override;
    int32_t ObjectCount() const { return static_cast<int32_t>(FObjects.size()); }

protected:
    explicit TObjectSetCommand(const TDrawObjectRefList& objects);
    // Called with the index of an entity that was dropped from the set.
    virtual void ObjectDropped(int32_t index);
    void ForEachObject(const std::function<void(TDrawObject&)>& action) const;
    std::string CountDescription(const char* verb) const;
    // Each entity's state before the edit and, on undo, back to it bit for
    // bit, where the inverse transform would leave rounding behind.
    void CaptureStates();
    void RestoreStates();

    TDrawObjectRefList FObjects;

private:
    std::vector<std::string> FStates; // by FObjects index, from the last CaptureStates
};

// Made before its entities move, whether it moves them (Execute) or they are
// moved by the caller and it is recorded as applied: undo gives back the
// states they had then.
class TMoveCommand : public TObjectSetCommand {
public:
    TMoveCommand(const TDrawObjectRefList& objects, const TPoint3D& delta);
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override;

private:
    TPoint3D FDelta;
};

// Both give back on undo the states the entities had when they ran.
class TRotateCommand : public TObjectSetCommand {
public:
    // Angle in radians.
    TRotateCommand(const TDrawObjectRefList& objects, const TPoint3D& centre, double angle);
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override;

private:
    TPoint3D FCentre;
    double FAngle;
};

// Does nothing either way for a factor below 1e-12 in magnitude.
class TScaleCommand : public TObjectSetCommand {
public:
    TScaleCommand(const TDrawObjectRefList& objects, const TPoint3D& centre, double factor);
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override;

private:
    TPoint3D FCentre;
    double FFactor;
};

class TGripMoveCommand : public TCommand {
public:
    TGripMoveCommand(TDrawObject* obj, int32_t gripIndex, const TPoint3D& oldPoint,
                     const TPoint3D& newPoint);
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override;
    bool ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released) override;
    bool ForgetObjects(const TObjectSet& objects, TReleasedObjects& released) override;

private:
    TDrawObject* FObject;
    int32_t FGripIndex;
    TPoint3D FOldPoint;
    TPoint3D FNewPoint;
};

using TPoint3DArrayOfArray = std::vector<TPoint3DArray>;

// Vertex positions of a set of entities before and after an edit.
class TSetPositionsCommand : public TObjectSetCommand {
public:
    explicit TSetPositionsCommand(const TDrawObjectRefList& objects);
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override;

    void CaptureOld();
    void CaptureNew();
    // Exact comparison; a NaN counts as a difference.
    bool HasChanges() const;

protected:
    void ObjectDropped(int32_t index) override;

private:
    TPoint3DArrayOfArray FOldPositions;
    TPoint3DArrayOfArray FNewPositions;

    void ApplyPositions(const TPoint3DArrayOfArray& positions);
};

// Whole-entity snapshots (TDrawObject::SaveState) before and after an edit.
class TEntityStateCommand : public TCommand {
public:
    explicit TEntityStateCommand(TDrawObject* obj);
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override;
    bool ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released) override;
    bool ForgetObjects(const TObjectSet& objects, TReleasedObjects& released) override;

    void CaptureBefore();
    void CaptureAfter();
    TDrawObject* Object() const { return FObject; }

private:
    TDrawObject* FObject;
    std::string FBefore;
    std::string FAfter;

    void Restore(const std::string& snapshot);
};

using TApplyUcs = std::function<void(const TUcsState&)>;

class TUcsChangeCommand : public TCommand {
public:
    // Keeps copies of both states.
    TUcsChangeCommand(const TUcsState& before, const TUcsState& after, TApplyUcs applyUcs);
    ~TUcsChangeCommand() override;
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override;

private:
    std::unique_ptr<TUcsState> FBefore;
    std::unique_ptr<TUcsState> FAfter;
    TApplyUcs FApplyUcs;
};

// Wrapping an arbitrary change of one entity: take the snapshot before the
// change, then either record the change or cancel it (restoring the entity).
std::unique_ptr<TEntityStateCommand> BeginEntityEdit(TDrawObject* obj);
// Without an undo manager the record is dropped and the entity stays edited.
void CommitEntityEdit(TUndoManager* undoManager, std::unique_ptr<TEntityStateCommand> record);
void CancelEntityEdit(std::unique_ptr<TEntityStateCommand> record);

} // namespace ordax
