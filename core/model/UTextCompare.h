#pragma once

#include <string>
#include <string_view>

namespace ordax {

// Name comparisons of the drawing tables and support files ignore letter case
// for ASCII letters only, so that lookups do not depend on the user's locale.

std::string UpperCaseAscii(std::string_view text);
std::string LowerCaseAscii(std::string_view text);

// Below zero, zero or above zero as `a` sorts before, with or after `b` when
// ASCII letters are compared as upper case.
int CompareTextAscii(std::string_view a, std::string_view b);

inline bool SameTextAscii(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareTextAscii(a, b) == 0;
}

// Ordering for sorted name indexes that hold each name once whatever its case.
struct TAsciiCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareTextAscii(a, b) < 0; }
};

// The value of an ASCII hexadecimal digit in either letter case; -1 for any
// other character.
int HexDigitValue(char c);

} // namespace ordax
