#pragma once

// The preview picture of an embedded OLE object: found in the object's
// compound file (its CONTENTS stream, its native data or a presentation
// stream) and pulled out of the usual presentation formats: PNG, JPEG, GIF
// and BMP files, device-independent bitmaps, EMF with EMF+ images, WMF.
// Nothing here raises for bad data; every routine answers false.

#include "exchange/dxf/UOleCompoundFile.h"

#include <cstdint>
#include <span>
#include <string>

namespace ordax {

struct TOlePicture {
    TOleBytes Bytes;       // a whole PNG, JPEG, GIF or BMP file
    std::string Extension; // ".png", ".jpg", ".gif", ".bmp"
    int32_t Width = 0;     // pixels, 0 when unknown
    int32_t Height = 0;
};

// Pictures larger than this many pixels are not decoded for masking.
inline constexpr int64_t MaxOlePicturePixels = 64LL * 1024 * 1024;

// A picture file by its signature.
bool SniffPicture(std::span<const uint8_t> data, TOlePicture& picture);
// A picture file, a metafile holding a picture, or a packed bitmap.
bool ClassifyPicture(std::span<const uint8_t> data, TOlePicture& picture);
// The preview picture of an OLE payload.
bool ExtractOlePicture(std::span<const uint8_t> payload, TOlePicture& picture);

} // namespace ordax
