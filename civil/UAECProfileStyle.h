#pragma once

// The drawing's library of profile styles.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TProfileStyleLibrary {
public:
    TProfileStyleLibrary() = default;
    TProfileStyleLibrary(const TProfileStyleLibrary&) = delete;
    TProfileStyleLibrary& operator=(const TProfileStyleLibrary&) = delete;
};

} // namespace ordax
