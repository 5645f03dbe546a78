#pragma once

// The drawing's grading groups.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TGradingGroupLibrary {
public:
    TGradingGroupLibrary() = default;
    TGradingGroupLibrary(const TGradingGroupLibrary&) = delete;
    TGradingGroupLibrary& operator=(const TGradingGroupLibrary&) = delete;
};

} // namespace ordax
