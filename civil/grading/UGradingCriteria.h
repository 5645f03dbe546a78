#pragma once

// The drawing's library of grading criteria.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TGradingCriteriaLibrary {
public:
    TGradingCriteriaLibrary() = default;
    TGradingCriteriaLibrary(const TGradingCriteriaLibrary&) = delete;
    TGradingCriteriaLibrary& operator=(const TGradingCriteriaLibrary&) = delete;
};

} // namespace ordax
