#pragma once

// The drawing's library of alignment styles, which also serves the alignment labels.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TAlignmentStyleLibrary {
public:
    TAlignmentStyleLibrary() = default;
    TAlignmentStyleLibrary(const TAlignmentStyleLibrary&) = delete;
    TAlignmentStyleLibrary& operator=(const TAlignmentStyleLibrary&) = delete;
};

} // namespace ordax
