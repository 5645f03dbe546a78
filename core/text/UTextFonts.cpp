#include "core/text/UTextFonts.h"

#include "core/text/USHXFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ordax {

namespace {

// A text height is 0.72 of the font's em height.
constexpr double TextHeightPerEm = 0.72;

constexpr std::string_view SansFace = "Liberation Sans";
constexpr std::string_view SerifFace = "Liberation Serif";
constexpr std::string_view MonoFace = "Liberation Mono";

struct TFallbackFace {
    std::string_view ShxKey; // as SHXFontKey gives it
    std::string_view Face;
};

constexpr std::array<TFallbackFace, 14> FallbackFaces{{
    {"TXT", SansFace},      {"SIMPLEX", SansFace},  {"ISO", SansFace},     {"ISOCP", SansFace},
    {"ISOCP2", SansFace},   {"ISOCP3", SansFace},   {"ISOCPEUR", SansFace}, {"ISOCT", SansFace},
    {"ISOCTEUR", SansFace}, {"ROMANS", SerifFace},  {"ROMANC", SerifFace}, {"ROMAND", SerifFace},
    {"ROMANT", SerifFace},  {"MONOTXT", MonoFace},
}};

} // namespace

int32_t FontHeightForSize(int32_t pixels)
{
    const double emHeight = std::nearbyint(static_cast<double>(pixels) / TextHeightPerEm);
    // Heights beyond the 32-bit range stay at its end.
    return -static_cast<int32_t>(std::clamp(emHeight, 1.0, double(std::numeric_limits<int32_t>::max())));
}

std::string ShxToTrueTypeFallback(std::string_view fontName)
{
    const std::string key = SHXFontKey(fontName);
    for (const TFallbackFace& entry : FallbackFaces)
        if (entry.ShxKey == key)
            return std::string(entry.Face);
    return std::string(SansFace);
}

std::string ResolveFontName(const std::string& fontName) { return fontName; }

bool IsShxFontName(std::string_view fontName)
{
    constexpr std::string_view extension = ".shx";
    if (fontName.size() < 5)
        return false;
    const std::string_view tail = fontName.substr(fontName.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

} // namespace ordax
