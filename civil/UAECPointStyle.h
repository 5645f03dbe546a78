#pragma once

// The drawing's library of COGO point styles (marker and label of a point).
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TAECPointStyleLibrary {
public:
    TAECPointStyleLibrary() = default;
    TAECPointStyleLibrary(const TAECPointStyleLibrary&) = delete;
    TAECPointStyleLibrary& operator=(const TAECPointStyleLibrary&) = delete;
};

} // namespace ordax
