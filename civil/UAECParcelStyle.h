#pragma once

// The drawing's library of parcel styles.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TParcelStyleLibrary {
public:
    TParcelStyleLibrary() = default;
    TParcelStyleLibrary(const TParcelStyleLibrary&) = delete;
    TParcelStyleLibrary& operator=(const TParcelStyleLibrary&) = delete;
};

} // namespace ordax
