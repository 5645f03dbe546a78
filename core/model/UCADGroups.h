#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ordax {

class TCADGroupList;

// The number of an unnamed group's name ("*A12" gives 12), 0 for any other name.
int64_t UnnamedGroupNumber(const std::string& name);

// A named set of objects, held by their handles. Handles compare ASCII
// case-insensitively.
class TCADGroup {
public:
    explicit TCADGroup(const std::string& groupName);

    int32_t Count() const { return static_cast<int32_t>(members.size()); }
    // The index must lie in 0..Count-1.
    const std::string& MemberHandle(int32_t index) const { return members.at(static_cast<size_t>(index)); }
    bool Contains(const std::string& handle) const;
    // An empty handle or one already held changes nothing.
    void AddMember(const std::string& handle);
    // An index outside the list is ignored.
    void DeleteMember(int32_t index);
    void ClearMembers();
    // Takes name, description, flags and members; keeps its own owner.
    void Assign(const TCADGroup& other);
    // Members changed: the owner's handle index is stale.
    void InvalidateIndex();

    TCADGroupList* owner = nullptr; // set by TCADGroupList::Add
    std::string name;
    std::string description;
    bool selectable = true; // selecting one member selects the group
    bool unnamed = false; // named "*A" and a number
    // Change through the operations above, so that the owner's index follows.
    std::vector<std::string> members;
};

// The object groups of a drawing in creation order, with a handle-to-group
// index built on demand for selection.
class TCADGroupList {
public:
    TCADGroupList() = default;
    TCADGroupList(const TCADGroupList&) = delete;
    TCADGroupList& operator=(const TCADGroupList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FGroups.size()); }
    // The index must lie in 0..Count-1.
    TCADGroup* GetGroup(int32_t index) const { return FGroups.at(static_cast<size_t>(index)).get(); }
    // Appends a new group; names are not checked for duplicates.
    TCADGroup* Add(const std::string& name);
    // An index outside the list is ignored.
    void Delete(int32_t index);
    void Clear();
    void Assign(const TCADGroupList& other);
    // First group of that name (ASCII case-insensitive), -1 or null when none.
    int32_t IndexOfName(const std::string& name) const;
    TCADGroup* FindByName(const std::string& name) const;
    // The groups holding the handle, in list order, each once.
    void GroupsContaining(const std::string& handle, std::vector<TCADGroup*>& groups);
    // "*A" and one more than the highest number of an unnamed group.
    void NextUnnamedName(std::string& name) const;
    void InvalidateIndex() { FHandleIndex.reset(); }
    void BuildIndex();

private:
    using THandleIndex = std::vector<std::pair<std::string, TCADGroup*>>;

    std::vector<std::unique_ptr<TCADGroup>> FGroups;
    std::unique_ptr<THandleIndex> FHandleIndex; // null = to be rebuilt
};

} // namespace ordax
