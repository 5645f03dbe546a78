#pragma once

// The raster image an embedded OLE object shows: its preview picture placed
// on the object's frame. The DXF and DWG readers both build it.

#include <cstdint>
#include <memory>
#include <span>

namespace ordax {

class TCADCanvas;
class TCADImage;

// The frame comes from the payload's own four corners; when they are not
// usable, from the given corners (x1, y1) and (x2, y2) when
// `useGivenCorners`, else there is no image. Null as well without a
// picture or with a frame of no size. The attributes are kept unchanged.
std::unique_ptr<TCADImage> CreateOleFrameImage(TCADCanvas& canvas, std::span<const uint8_t> payload,
                                               bool useGivenCorners, double x1, double y1, double x2, double y2,
                                               uint16_t attribute1, uint16_t attribute2, uint8_t attribute3);

} // namespace ordax
