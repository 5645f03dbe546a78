#pragma once

// The drawing's library of corridor assemblies.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TAssemblyLibrary {
public:
    TAssemblyLibrary() = default;
    TAssemblyLibrary(const TAssemblyLibrary&) = delete;
    TAssemblyLibrary& operator=(const TAssemblyLibrary&) = delete;
};

} // namespace ordax
