#include "civil/UCivilSites.h"

#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

namespace ordax {

namespace {

constexpr const char* DefaultSiteName = "Site 1";

} // namespace

TCivilSite* TCivilSiteList::GetSite(int32_t index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return Sites[static_cast<size_t>(index)].get();
}

TCivilSite* TCivilSiteList::FindByName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (const std::unique_ptr<TCivilSite>& site : Sites)
        if (SameTextAscii(site->Name, name))
            return site.get();
    return nullptr;
}

TCivilSite* TCivilSiteList::GetOrCreate(const std::string& name)
{
    std::string trimmed(TrimBlanks(name));
    if (trimmed.empty())
        trimmed = DefaultSiteName;
    if (TCivilSite* site = FindByName(trimmed))
        return site;
    Sites.push_back(std::make_unique<TCivilSite>(std::move(trimmed)));
    return Sites.back().get();
}

} // namespace ordax
