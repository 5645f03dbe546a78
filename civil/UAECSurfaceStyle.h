#pragma once

// The drawing's library of surface styles (contours, triangles, elevation bands).
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TSurfaceStyleLibrary {
public:
    TSurfaceStyleLibrary() = default;
    TSurfaceStyleLibrary(const TSurfaceStyleLibrary&) = delete;
    TSurfaceStyleLibrary& operator=(const TSurfaceStyleLibrary&) = delete;
};

} // namespace ordax
