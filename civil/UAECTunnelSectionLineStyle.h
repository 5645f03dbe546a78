#pragma once

// The drawing's library of tunnel section line styles.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TTunnelSectionLineStyleLibrary {
public:
    TTunnelSectionLineStyleLibrary() = default;
    TTunnelSectionLineStyleLibrary(const TTunnelSectionLineStyleLibrary&) = delete;
    TTunnelSectionLineStyleLibrary& operator=(const TTunnelSectionLineStyleLibrary&) = delete;
};

} // namespace ordax
