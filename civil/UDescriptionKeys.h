#pragma once

// The drawing's description key sets, which style COGO points by their raw description.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TDescriptionKeySetLibrary {
public:
    TDescriptionKeySetLibrary() = default;
    TDescriptionKeySetLibrary(const TDescriptionKeySetLibrary&) = delete;
    TDescriptionKeySetLibrary& operator=(const TDescriptionKeySetLibrary&) = delete;
};

} // namespace ordax
