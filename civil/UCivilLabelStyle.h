#pragma once

// The drawing's library of civil label styles.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TCivilLabelStyleLibrary {
public:
    TCivilLabelStyleLibrary() = default;
    TCivilLabelStyleLibrary(const TCivilLabelStyleLibrary&) = delete;
    TCivilLabelStyleLibrary& operator=(const TCivilLabelStyleLibrary&) = delete;
};

} // namespace ordax
