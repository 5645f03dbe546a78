#pragma once

// The drawing's library of point-cloud section sheet styles.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TAECCPCSectionSheetStyleLibrary {
public:
    TAECCPCSectionSheetStyleLibrary() = default;
    TAECCPCSectionSheetStyleLibrary(const TAECCPCSectionSheetStyleLibrary&) = delete;
    TAECCPCSectionSheetStyleLibrary& operator=(const TAECCPCSectionSheetStyleLibrary&) = delete;
};

} // namespace ordax
