#pragma once

// The `Thumbnail` element after `Settings`: a PNG picture of the drawing's
// view in Base64, for file browsers and the template manager's preview.

#include <pugixml.hpp>

#include <cstdint>

namespace ordax {

class TCADCanvas;

inline constexpr int32_t ZNMLThumbnailWidth = 256;
inline constexpr int32_t ZNMLThumbnailHeight = 192;

void WriteZNMLThumbnail(pugi::xml_node root, TCADCanvas& canvas);

} // namespace ordax
