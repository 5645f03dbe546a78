#pragma once

// The drawing's civil sites, which group parcels, alignments and gradings.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TCivilSiteList {
public:
    TCivilSiteList() = default;
    TCivilSiteList(const TCivilSiteList&) = delete;
    TCivilSiteList& operator=(const TCivilSiteList&) = delete;
};

} // namespace ordax
