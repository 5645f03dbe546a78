#include "core/model/UDrawingHost.h"

namespace ordax {

namespace {

// Constant-initialised, so that it is set before and whatever the order in
// which the registration objects run.
TDrawingHostOf HostOf = nullptr;

} // namespace

void SetDrawingHostOf(TDrawingHostOf hostOf) { HostOf = hostOf; }

TDrawingHost* DrawingHostOf(TCADCanvas* canvas)
{
    return canvas != nullptr && HostOf != nullptr ? HostOf(canvas) : nullptr;
}

} // namespace ordax
