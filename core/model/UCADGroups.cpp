#include "core/model/UCADGroups.h"

#include "core/model/UTextCompare.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace ordax {

int64_t UnnamedGroupNumber(const std::string& name)
{
    if (name.size() < 3 || name[0] != '*' || (name[1] != 'A' && name[1] != 'a'))
        return 0;
    int32_t number = 0;
    const char* first = name.data() + 2;
    const char* last = name.data() + name.size();
    const auto result = std::from_chars(first, last, number);
    if (result.ec != std::errc() || result.ptr != last)
        return 0;
    return number;
}

TCADGroup::TCADGroup(const std::string& groupName)
    : name(groupName)
{
}

bool TCADGroup::Contains(const std::string& handle) const
{
    return std::any_of(members.begin(), members.end(),
                       [&](const std::string& member) { return SameTextAscii(member, handle); });
}

void TCADGroup::AddMember(const std::string& handle)
{
    if (handle.empty() || Contains(handle))
        return;
    members.push_back(handle);
    InvalidateIndex();
}

void TCADGroup::DeleteMember(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= members.size())
        return;
    members.erase(members.begin() + index);
    InvalidateIndex();
}

void TCADGroup::ClearMembers()
{
    members.clear();
    InvalidateIndex();
}

void TCADGroup::Assign(const TCADGroup& other)
{
    name = other.name;
    description = other.description;
    selectable = other.selectable;
    unnamed = other.unnamed;
    members = other.members;
    InvalidateIndex();
}

void TCADGroup::InvalidateIndex()
{
    if (owner)
        owner->InvalidateIndex();
}

TCADGroup* TCADGroupList::Add(const std::string& name)
{
    auto group = std::make_unique<TCADGroup>(name);
    group->owner = this;
    FGroups.push_back(std::move(group));
    InvalidateIndex();
    return FGroups.back().get();
}

void TCADGroupList::Delete(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= FGroups.size())
        return;
    FGroups.erase(FGroups.begin() + index);
    InvalidateIndex();
}

void TCADGroupList::Clear()
{
    FGroups.clear();
    InvalidateIndex();
}

void TCADGroupList::Assign(const TCADGroupList& other)
{
    if (&other == this)
        return;
    Clear();
    for (const auto& group : other.FGroups)
        Add(group->name)->Assign(*group);
}

int32_t TCADGroupList::IndexOfName(const std::string& name) const
{
    for (size_t i = 0; i < FGroups.size(); ++i)
        if (SameTextAscii(FGroups[i]->name, name))
            return static_cast<int32_t>(i);
    return -1;
}

TCADGroup* TCADGroupList::FindByName(const std::string& name) const
{
    const int32_t index = IndexOfName(name);
    return index < 0 ? nullptr : FGroups[static_cast<size_t>(index)].get();
}

void TCADGroupList::BuildIndex()
{
    if (FHandleIndex)
        return;
    auto index = std::make_unique<THandleIndex>();
    for (const auto& group : FGroups)
        for (const std::string& handle : group->members)
            index->emplace_back(handle, group.get());
    std::stable_sort(index->begin(), index->end(), [](const auto& a, const auto& b) {
        return CompareTextAscii(a.first, b.first) < 0;
    });
    FHandleIndex = std::move(index);
}

void TCADGroupList::GroupsContaining(const std::string& handle, std::vector<TCADGroup*>& groups)
{
    groups.clear();
    if (handle.empty() || FGroups.empty())
        return;
    BuildIndex();
    const auto first = std::lower_bound(
        FHandleIndex->begin(), FHandleIndex->end(), handle,
        [](const auto& entry, const std::string& key) { return CompareTextAscii(entry.first, key) < 0; });
    std::unordered_set<const TCADGroup*> holding;
    for (auto it = first; it != FHandleIndex->end() && SameTextAscii(it->first, handle); ++it)
        holding.insert(it->second);
    if (holding.empty())
        return;
    // Report in list order, whatever order the index holds them in.
    for (const auto& group : FGroups)
        if (holding.count(group.get()))
            groups.push_back(group.get());
}

void TCADGroupList::NextUnnamedName(std::string& name) const
{
    int64_t highest = 0;
    for (const auto& group : FGroups)
        highest = std::max(highest, UnnamedGroupNumber(group->name));
    name = "*A" + std::to_string(highest + 1);
}

} // namespace ordax
