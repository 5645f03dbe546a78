#pragma once

// The bits of MText syntax that the editable document and the run
// parser read alike: code arguments, font specs, stacked fractions, the "%%"
// specials, decoration switches, and the UTF-8 handling of the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// The parts of a code argument between separators ("|" in font specs, ","
// in paragraph codes), empty parts included.
std::vector<std::string_view> SplitCodeItems(std::string_view text, char separator);

// Font specs: a name followed by "|" flags of a letter and a number ("b" bold,
// "i" italic, others kept). Bold and Italic are -1 when not given.
void ParseFontSpec(std::string_view spec, std::string& name, int32_t& bold, int32_t& italic);
// `spec` with the name and the bold and italic flags (when >= 0) replaced,
// missing flags added after the name and other flags kept in order.
std::string BuildFontSpec(std::string_view spec, const std::string& name, int32_t bold,
                          int32_t italic);

// The argument of a "\S" code split at its first unescaped "#", "/" or "^"
// (which becomes the type); a backslash makes the next byte literal. Without
// a separator everything is the top part and the type is "/".
void SplitStackedFraction(std::string_view argument, std::string& top, std::string& bottom,
                          char& type);

// Arguments of character-format codes longer than this are not applied: no
// real font name or factor comes near it, and every item carries a copy of
// its formatting, so an endless argument would multiply memory use.
inline constexpr size_t MaxFormatArgumentLength = 256;

// A backslash starts a code only after an even number of backslashes: "\\"
// is an escaped backslash, so in "\\P" the P is text. These helpers are the
// one place scans for single codes make that distinction.
//
// True when the backslash at `pos` starts a code.
bool StartsMTextCode(std::string_view text, size_t pos);
// The position of the backslash of the next code at or after `from` whose
// letter is one of `letters`, or npos. `from` must not fall between an
// escaping backslash and the byte it escapes (0, or just past a code, is safe).
size_t FindMTextCode(std::string_view text, std::string_view letters, size_t from = 0);

// The argument of a code that starts at `pos`: the bytes up to the next ";"
// or the end. `pos` moves past the ";".
std::string_view ReadCodeArgument(std::string_view text, size_t& pos);
// The argument as a decimal integer (an optional sign and digits, blanks
// around them allowed), or `fallback` when it is not one or does not fit.
int32_t CodeArgumentToInt(std::string_view argument, int32_t fallback);

// "\L", "\O" and "\K" switch underline, overline and strike-through on,
// their small letters off; any other letter changes nothing.
template <class TDecorated>
void SwitchDecoration(TDecorated& state, char letter)
{
    const bool on = letter >= 'A' && letter <= 'Z';
    switch (letter) {
    case 'L': case 'l': state.Underline = on; break;
    case 'O': case 'o': state.Overline = on; break;
    case 'K': case 'k': state.Strikeout = on; break;
    default: break;
    }
}

// The character of the special "%%" + letter codes ("c" diameter, "d" degree,
// "p" plus-minus, either case); empty for any other letter.
std::string_view PercentCodeChar(char letter);

// Length of the UTF-8 sequence that starts with `leadByte`; 1 for bytes that
// cannot start one.
int32_t Utf8CharLength(unsigned char leadByte);
// The text cut into UTF-8 sequences; the last one may be cut short.
std::vector<std::string> SplitUtf8(std::string_view text);
// Code points that are not Unicode scalar values (surrogates, above U+10FFFF,
// negative) give U+FFFD, so that the text stays well-formed UTF-8.
std::string CodePointToUtf8(int32_t codePoint);

} // namespace ordax
