#include "core/model/ULinetypes.h"

#include "platform/Exception.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace ordax {

TLinetypeEntry::TLinetypeEntry(const std::string& name, const std::string& desc,
                               const TPatternElementArray& elements, bool builtIn)
    : name(name), desc(desc), IsBuiltIn(builtIn), FElements(elements)
{
    RecalcPattern();
}

std::unique_ptr<TLinetypeEntry> TLinetypeEntry::CreateFromDashes(const std::string& name, const std::string& desc,
                                                                 const std::vector<double>& dashLengths,
                                                                 bool builtIn)
{
    TPatternElementArray elements(dashLengths.size());
    for (size_t i = 0; i < dashLengths.size(); ++i)
        elements[i].len = dashLengths[i];
    return std::make_unique<TLinetypeEntry>(name, desc, elements, builtIn);
}

void TLinetypeEntry::SetElements(const TPatternElementArray& elements)
{
    FElements = elements;
    RecalcPattern();
}

bool TLinetypeEntry::IsComplex() const
{
    return std::any_of(FElements.begin(), FElements.end(),
                       [](const TPatternElement& element) { return element.kind != pekDash; });
}

void TLinetypeEntry::RecalcPattern()
{
    FDashes.clear();
    FPatternLength = 0.0;
    for (const TPatternElement& element : FElements) {
        if (element.kind == pekDash)
            FDashes.push_back(element.len);
        FPatternLength += std::fabs(element.len);
    }
    FDashView.Count = static_cast<int32_t>(FDashes.size());
    FDashView.Data = FDashes.empty() ? nullptr : FDashes.data();
}

int32_t TLinetypeList::IndexOf(const TLinetypeEntry* entry) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == entry)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TLinetypeList::AddEntry(std::unique_ptr<TLinetypeEntry> entry)
{
    if (!entry)
        return -1;
    // Assigning through the existing key keeps the first spelling of the name
    // as the key and makes it refer to the entry added last.
    FNameIndex[entry->name] = entry.get();
    FItems.push_back(std::move(entry));
    return Count() - 1;
}

TLinetypeEntry* TLinetypeList::FindByName(std::string_view name) const
{
    const auto found = FNameIndex.find(name);
    return found == FNameIndex.end() ? nullptr : found->second;
}

void TLinetypeList::Delete(int32_t index)
{
    if (index < 0 || index >= Count())
        throw Exception(fmt::sprintf("Linetype list index %d is out of range (0..%d).", index, Count() - 1));
    const auto position = FItems.begin() + index;
    const TLinetypeEntry* doomed = position->get();
    FNameIndex.erase(doomed->name);
    // An entry renamed without Rename would still be indexed under its old
    // name; that key must not outlive the entry.
    std::erase_if(FNameIndex, [doomed](const auto& item) { return item.second == doomed; });
    FItems.erase(position);
}

void TLinetypeList::Clear()
{
    FNameIndex.clear();
    FItems.clear();
}

bool TLinetypeList::Rename(TLinetypeEntry* entry, const std::string& newName)
{
    if (!entry || IndexOf(entry) < 0)
        return false;
    const TLinetypeEntry* holder = FindByName(newName);
    if (holder && holder != entry)
        return false;
    entry->name = newName;
    RebuildIndex();
    return true;
}

void TLinetypeList::RebuildIndex()
{
    FNameIndex.clear();
    for (const auto& entry : FItems)
        FNameIndex[entry->name] = entry.get();
}

} // namespace ordax
