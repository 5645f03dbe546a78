#pragma once

// Small fixtures of entity tests: a plain view with round numbers and the
// DXF text an entity writes.

#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "support/DXFTextLines.h"

#include <sstream>
#include <string>
#include <vector>

namespace ordax::test {

// World 0..10 in both directions on 100 x 100 pixels: a world point (x, y)
// lands on the pixel (10 x, 100 - 10 y).
inline TViewportParams TenPixelView()
{
    TViewportParams vp;
    vp.Right = 10;
    vp.Top = 10;
    vp.ScaleX = 10;
    vp.ScaleY = 10;
    return vp;
}

// The lines of the entity's own DXF record, written alone.
inline std::vector<std::string> EntityDXFLines(TDrawObject& entity)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    entity.WriteDXF(writer);
    return DXFTextLines(out.str());
}

} // namespace ordax::test
