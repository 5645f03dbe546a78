#pragma once

// Bitmaps as textures of the 3D view: the 2D content of planar entities is
// drawn into a bitmap and laid on a quad in space.

#include <cstdint>
#include <vector>

class QImage;
class QOpenGLFunctions_3_3_Compatibility;

namespace ordax {

// The bitmap's pixels as RGBA bytes, not premultiplied, the bitmap's bottom
// row first, so that its top row lands at the top of a quad whose texture
// v runs upwards.
std::vector<uint8_t> BitmapTexturePixels(const QImage& bitmap);

// A new texture of the bitmap's pixels (linear filters, clamped at the
// edges), left bound to the 2D target.
uint32_t CreateBitmapTexture(QOpenGLFunctions_3_3_Compatibility& gl, const QImage& bitmap);

} // namespace ordax
