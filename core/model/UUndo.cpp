#include "core/model/UUndo.h"

#include "core/model/UDrawObject.h"

#include <algorithm>

namespace ordax {

namespace {

int64_t GUndoStepCounter = 0;

void NextUndoStep() { ++GUndoStepCounter; }

} // namespace

int64_t UndoStepCounter() { return GUndoStepCounter; }

bool TCommand::ForgetObject(TDrawObject*, std::unique_ptr<TDrawObject>&) { return false; }

bool TCommand::ForgetObjects(const TObjectSet& objects, TReleasedObjects& released)
{
    bool done = false;
    for (const TDrawObject* obj : objects) {
        std::unique_ptr<TDrawObject> one;
        done = ForgetObject(const_cast<TDrawObject*>(obj), one) || done;
        if (one != nullptr)
            released.push_back(std::move(one));
    }
    return done;
}

// ---- TCompositeCommand ---------------------------------------------------------

TCompositeCommand::TCompositeCommand(std::string description) : FDescription(std::move(description)) {}

void TCompositeCommand::Execute()
{
    for (const auto& member : FMembers)
        member->Execute();
}

void TCompositeCommand::Undo()
{
    for (auto it = FMembers.rbegin(); it != FMembers.rend(); ++it)
        (*it)->Undo();
}

bool TCompositeCommand::ForgetObject(TDrawObject* obj, std::unique_ptr<TDrawObject>& released)
{
    bool removedAny = false;
    for (auto i = static_cast<int32_t>(FMembers.size()) - 1; i >= 0; --i) {
        if (FMembers[i]->ForgetObject(obj, released)) {
            FMembers.erase(FMembers.begin() + i);
            removedAny = true;
        }
    }
    return removedAny && FMembers.empty();
}

bool TCompositeCommand::ForgetObjects(const TObjectSet& objects, TReleasedObjects& released)
{
    const size_t before = FMembers.size();
    std::erase_if(FMembers, [&](const std::unique_ptr<TCommand>& member) {
        return member->ForgetObjects(objects, released);
    });
    return FMembers.size() < before && FMembers.empty();
}

void TCompositeCommand::Add(std::unique_ptr<TCommand> record)
{
    if (record != nullptr)
        FMembers.push_back(std::move(record));
}

void TCompositeCommand::Insert(int32_t position, std::unique_ptr<TCommand> record)
{
    if (record == nullptr)
        return;
    position = std::clamp(position, 0, Count());
    FMembers.insert(FMembers.begin() + position, std::move(record));
}

TCommand* TCompositeCommand::Get(int32_t index) const
{
    return index >= 0 && index < Count() ? FMembers[index].get() : nullptr;
}

// ---- TUndoManager ------------------------------------------------------------------

TUndoManager::~TUndoManager()
{
    FRedo.clear();
    FUndo.clear();
}

int64_t TUndoManager::Push(std::unique_ptr<TCommand> record)
{
    const int64_t serial = ++FPushSerial;
    FUndo.push_back({serial, std::move(record)});
    FRedo.clear();
    TrimToLimit();
    return serial;
}

int64_t TUndoManager::Execute(std::unique_ptr<TCommand> record)
{
    if (record == nullptr)
        return 0;
    NextUndoStep();
    record->Execute();
    NextUndoStep();
    return Push(std::move(record));
}

int64_t TUndoManager::AddExecuted(std::unique_ptr<TCommand> record)
{
    if (record == nullptr)
        return 0;
    NextUndoStep();
    return Push(std::move(record));
}

void TUndoManager::RunNewest(TEntryList& from, TEntryList& to, bool undo)
{
    if (from.empty())
        return;
    TEntry entry = std::move(from.back());
    from.pop_back();
    NextUndoStep();
    if (undo)
        entry.Record->Undo();
    else
        entry.Record->Execute();
    NextUndoStep();
    to.push_back(std::move(entry));
}

void TUndoManager::Undo() { RunNewest(FUndo, FRedo, true); }

void TUndoManager::Redo() { RunNewest(FRedo, FUndo, false); }

std::unique_ptr<TCommand> TUndoManager::PopUndo()
{
    if (FUndo.empty())
        return nullptr;
    std::unique_ptr<TCommand> record = std::move(FUndo.back().Record);
    FUndo.pop_back();
    return record;
}

TCommandList TUndoManager::TakeSince(int64_t serial)
{
    TCommandList taken;
    TEntryList kept;
    for (TEntry& entry : FUndo) {
        if (entry.Serial > serial)
            taken.push_back(std::move(entry.Record));
        else
            kept.push_back(std::move(entry));
    }
    FUndo = std::move(kept);
    return taken;
}

bool TUndoManager::FoldSince(int64_t serial, const std::string& description)
{
    const auto newer = std::count_if(FUndo.begin(), FUndo.end(),
                                     [serial](const TEntry& entry) { return entry.Serial > serial; });
    if (newer < 2)
        return false;
    auto composite = std::make_unique<TCompositeCommand>(description);
    for (auto& record : TakeSince(serial))
        composite->Add(std::move(record));
    AddExecuted(std::move(composite));
    return true;
}

bool TUndoManager::FoldNewest(const std::vector<int64_t>& serials, const std::string& description)
{
    if (serials.size() < 2 || serials.size() > FUndo.size())
        return false;
    const size_t first = FUndo.size() - serials.size();
    for (size_t i = 0; i < serials.size(); ++i)
        if (FUndo[first + i].Serial != serials[i])
            return false;
    return FoldSince(FUndo[first].Serial - 1, description);
}

void TUndoManager::ForgetIn(TEntryList& list, TDrawObject* obj, std::unique_ptr<TDrawObject>& released)
{
    for (auto i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i)
        if (list[i].Record->ForgetObject(obj, released))
            list.erase(list.begin() + i);
}

std::unique_ptr<TDrawObject> TUndoManager::ForgetObject(TDrawObject* obj)
{
    std::unique_ptr<TDrawObject> released;
    if (obj == nullptr)
        return released;
    ForgetIn(FUndo, obj, released);
    ForgetIn(FRedo, obj, released);
    return released;
}

TReleasedObjects TUndoManager::ForgetObjects(const TObjectSet& objects)
{
    TReleasedObjects released;
    if (objects.empty())
        return released;
    for (TEntryList* list : {&FUndo, &FRedo})
        std::erase_if(*list, [&](const TEntry& entry) { return entry.Record->ForgetObjects(objects, released); });
    return released;
}

std::string TUndoManager::UndoDescription() const
{
    return FUndo.empty() ? std::string() : FUndo.back().Record->GetDescription();
}

std::string TUndoManager::RedoDescription() const
{
    return FRedo.empty() ? std::string() : FRedo.back().Record->GetDescription();
}

void TUndoManager::Clear()
{
    FRedo.clear();
    FUndo.clear();
}

void TUndoManager::TrimToLimit()
{
    const size_t limit = static_cast<size_t>(std::max(UndoLimit, 0));
    if (FUndo.size() > limit)
        FUndo.erase(FUndo.begin(), FUndo.begin() + static_cast<std::ptrdiff_t>(FUndo.size() - limit));
}

} // namespace ordax
