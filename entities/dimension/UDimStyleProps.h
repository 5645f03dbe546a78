#pragma once

// Dimension style settings reached by their stable property names
// ("ArrowSize", "TextColor", "Prefix" ...), as the override map, the file
// readers and writers and the style tools address them, and the dimension
// post texts split at and joined around their value markers.
//
// Names are matched exactly, letter case included. Each routine answers true
// when it knows the name and has read or written the setting; otherwise it
// changes nothing and a read gives 0 or the empty text.

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

class TCADDimStyle;

// "JogAngleDeg" is the jog angle in degrees.
bool SetDimStyleReal(TCADDimStyle& style, std::string_view name, double value);
bool GetDimStyleReal(const TCADDimStyle& style, std::string_view name, double& value);

// Integers, lineweights and Booleans (any non-zero value is true; Booleans
// read back as 0 or 1). "DecimalSeparator" takes a character code from 1 to
// 127 (others are ignored and still accepted); "LegacyTextFill" sets
// TextFill; "LegacyFit" translates the old fit code; "LegacyDimUnit" is
// accepted and ignored. Reading "SAH" tells whether the arrowheads differ.
bool SetDimStyleInt(TCADDimStyle& style, std::string_view name, int64_t value);
bool GetDimStyleInt(const TCADDimStyle& style, std::string_view name, int64_t& value);

bool SetDimStyleColor(TCADDimStyle& style, std::string_view name, int32_t value);
bool GetDimStyleColor(const TCADDimStyle& style, std::string_view name, int32_t& value);

bool SetDimStyleString(TCADDimStyle& style, std::string_view name, const std::string& value);
bool GetDimStyleString(const TCADDimStyle& style, std::string_view name, std::string& value);

// At the first marker: before and after it; without the marker before is
// empty and after is the whole text.
void SplitAtMarker(std::string_view text, std::string_view marker, std::string& before, std::string& after);
// before + marker + after, or after alone when before is empty.
std::string JoinAtMarker(std::string_view before, std::string_view after, std::string_view marker);

// The primary post text around "<>" and the alternate one around "[]".
void SplitDimPrefixSuffix(std::string_view text, std::string& prefix, std::string& suffix);
std::string JoinDimPrefixSuffix(std::string_view prefix, std::string_view suffix);
void SplitDimPostText(std::string_view text, std::string& prefix, std::string& suffix);
std::string JoinDimPostText(std::string_view prefix, std::string_view suffix);

} // namespace ordax
