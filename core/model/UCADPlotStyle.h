#pragma once

// Plot styles and the colour helpers that plotting, the DXF and DWG writers
// and the colour dialogs share.

#include <cstdint>

namespace ordax {

// The AutoCAD Color Index (1..255) nearest to an RGB colour (red in the low
// byte; the byte above blue is ignored): 7 for black and ByLayer, the index
// of an exact match among the nine basic colours, else the index with the
// least squared RGB distance, the lower index on a tie.
int32_t NearestACIColor(int32_t color);

} // namespace ordax
