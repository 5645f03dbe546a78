#pragma once

// The drawing's civil sites: named containers that parcels, alignments and
// gradings refer to by name, kept in the order they were made.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCivilSite {
public:
    explicit TCivilSite(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::string Description;
};

class TCivilSiteList {
public:
    TCivilSiteList() = default;
    TCivilSiteList(const TCivilSiteList&) = delete;
    TCivilSiteList& operator=(const TCivilSiteList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(Sites.size()); }
    // Null outside the list.
    TCivilSite* GetSite(int32_t index) const;
    void Clear() { Sites.clear(); }
    // The first site of that name, ASCII case ignored; null for an empty name.
    TCivilSite* FindByName(const std::string& name) const;
    // The name is trimmed and an empty one means "Site 1"; the site is made
    // and appended when the list has none of that name.
    TCivilSite* GetOrCreate(const std::string& name);

private:
    std::vector<std::unique_ptr<TCivilSite>> Sites;
};

} // namespace ordax
