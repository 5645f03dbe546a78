#pragma once

// Which face and which font height text is measured and drawn with. Text
// heights are cap heights in pixels; the window system's fonts are sized by
// their em height, of which a text height takes 0.72.

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

// The font height (negative: a character height) that gives text of that
// many pixels: -max(1, round(pixels / 0.72)).
int32_t FontHeightForSize(int32_t pixels);

// The TrueType face that measures and stands in for an SHX font, chosen by
// the font's file name without folder and extension.
std::string ShxToTrueTypeFallback(std::string_view fontName);

// The face used for a font name that is not an SHX file: the name itself.
std::string ResolveFontName(const std::string& fontName);

// True for a name of at least 5 characters ending in ".shx", letter case
// ignored: such a font is drawn as SHX strokes.
bool IsShxFontName(std::string_view fontName);

} // namespace ordax
