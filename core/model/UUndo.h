#pragma once

// Undo and redo: every change to a drawing is an undo record that can apply
// its edit, revert it and describe itself. Each drawing owns one undo manager
// with an undo list and a redo list.
//
// Records are known by identity: every record pushed onto the undo list gets
// a push serial that grows with each push, so that a routine can take back
// exactly the records it pushed (TakeSince) however many the list holds or
// has dropped at its limit.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace ordax {

class TDrawObject;

using TObjectSet = std::unordered_set<const TDrawObject*>;
using TReleasedObjects = std::vector<std::unique_ptr<TDrawObject>>;

class TCommand {
public:
    virtual ~TCommand() = default;
    // Applies or re-applies the edit.
    virtual void Execute() = 0;
    virtual void Undo() = 0;
    virtual std::string GetDescription() const = 0;
    // The entity is about to go away for good: a record that refers to it
    // stops doing so. A record that owned it hands it over in `released`.
    // True when the record has nothing left to do and is to be discarded.
    virtual bool ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released);
    // ForgetObject for every entity of the set at once; the entities the
    // record held are appended to `released`. The base asks ForgetObject for
    // each entity of the set; records that know their entities look them up
    // in the set instead, so that forgetting many entities stays linear.
    virtual bool ForgetObjects(const TObjectSet& objects, TReleasedObjects& released);
};

using TCommandList = std::vector<std::unique_ptr<TCommand>>;

// Runs its members first to last and reverts them last to first.
class TCompositeCommand : public TCommand {
public:
    explicit TCompositeCommand(std::string description);
    void Execute() override;
    void Undo() override;
    std::string GetDescription() const override { return FDescription; }
    // Discarded when forgetting the entity emptied it.
    bool ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released) override;
    bool ForgetObjects(const TObjectSet& objects, TReleasedObjects& released) override;

    // Both ignore a null record.
    void Add(std::unique_ptr<TCommand> record);
    void Insert(int32_t position, std::unique_ptr<TCommand> record);
    int32_t Count() const { return static_cast<int32_t>(FMembers.size()); }
    TCommand* Get(int32_t index) const;

private:
    TCommandList FMembers;
    std::string FDescription;
};

// Process-wide: grows by two for every step the undo manager runs (before and
// after) and by one for every record recorded as already applied. Entities
// read it to tell whether a change reached them within the current step.
int64_t UndoStepCounter();

class TUndoManager {
public:
    static constexpr int32_t DefaultUndoLimit = 100;

    // The largest number of records kept on the undo list; raised while an
    // MCP tool runs and during in-place block editing.
    int32_t UndoLimit = DefaultUndoLimit;

    TUndoManager() = default;
    TUndoManager(const TUndoManager&) = delete;
    TUndoManager& operator=(const TUndoManager&) = delete;
    ~TUndoManager();

    // Runs the record and records it; the redo list is discarded. A record
    // whose Execute fails is not recorded. Result: its push serial (0 for a
    // null record).
    int64_t Execute(std::unique_ptr<TCommand> record);
    // Records a record whose edit the caller has already applied.
    int64_t AddExecuted(std::unique_ptr<TCommand> record);
    void Undo();
    void Redo();
    // Takes the newest undo record off the list without undoing it.
    std::unique_ptr<TCommand> PopUndo();

    // The serial of the newest push so far (0 before the first). A routine
    // notes it before its edits and later takes its own records with TakeSince.
    int64_t LastPushSerial() const { return FPushSerial; }
    // The push serial of the record the next Undo takes back; 0 when the undo
    // list is empty. A routine undoes its own record only while it is this one.
    int64_t NewestUndoSerial() const { return FUndo.empty() ? 0 : FUndo.back().Serial; }
    // Takes off the undo list, oldest first and without undoing them, the
    // records pushed after `serial` that are still on it.
    TCommandList TakeSince(int64_t serial);
    // Replaces two or more records pushed after `serial` by one composite of
    // that description (recorded as applied). True when it folded.
    bool FoldSince(int64_t serial, const std::string& description);
    // Replaces the records of these push serials (two or more, oldest first)
    // by one composite of that description, when they are exactly the newest
    // records of the undo list; otherwise leaves the list as it is. True when
    // it folded.
    bool FoldNewest(const std::vector<int64_t>& serials, const std::string& description);

    // Drops every reference of both lists to the entity. When an undo record
    // held the entity out of the drawing, the entity is handed to the caller.
    std::unique_ptr<TDrawObject> ForgetObject(TDrawObject* obj);
    // ForgetObject for many entities in one pass over the records.
    TReleasedObjects ForgetObjects(const TObjectSet& objects);

    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    int32_t UndoCount() const { return static_cast<int32_t>(FUndo.size()); }
    int32_t RedoCount() const { return static_cast<int32_t>(FRedo.size()); }
    std::string UndoDescription() const;
    std::string RedoDescription() const;
    void Clear();
    // Frees the oldest records beyond UndoLimit (all of them for a limit of 0
    // or less).
    void TrimToLimit();

private:
    struct TEntry {
        int64_t Serial = 0;
        std::unique_ptr<TCommand> Record;
    };
    using TEntryList = std::vector<TEntry>;

    TEntryList FUndo; // oldest first
    TEntryList FRedo; // in the order undone: the next to redo is last
    int64_t FPushSerial = 0;

    int64_t Push(std::unique_ptr<TCommand> record);
    // Takes the newest record of `from`, runs it one way and appends it to `to`.
    static void RunNewest(TEntryList& from, TEntryList& to, bool undo);
    static void ForgetIn(TEntryList& list, TDrawObject* obj, std::unique_ptr<TDrawObject>& released);
};

} // namespace ordax
