#pragma once

// The drawing's library of corridor section styles.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TCorridorSectionStyleLibrary {
public:
    TCorridorSectionStyleLibrary() = default;
    TCorridorSectionStyleLibrary(const TCorridorSectionStyleLibrary&) = delete;
    TCorridorSectionStyleLibrary& operator=(const TCorridorSectionStyleLibrary&) = delete;
};

} // namespace ordax
