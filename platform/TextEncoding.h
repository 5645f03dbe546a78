#pragma once

#include <string>
#include <string_view>

namespace ordax {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF). Empty text is valid.
bool IsValidUtf8(std::string_view bytes);

// The bytes with every ill-formed UTF-8 sequence replaced by U+FFFD, so that
// text read from a file is safe to store and write out again.
std::string SanitizeUtf8(std::string_view bytes);

// The code page that text without an encoding mark is taken to be in: the
// Windows "ANSI" code page. Linux has no such setting, so Western European
// Windows-1252 stands in for it.
std::string SystemAnsiCodePage();

// Converts bytes in the named code page (an iconv name such as "cp1253") to
// UTF-8. Bytes the code page leaves undefined become U+FFFD, so that one stray
// byte does not lose the rest of the text. False, with `utf8` empty, when the
// code page is unknown.
bool ConvertToUtf8(std::string_view bytes, const std::string& codePage, std::string& utf8);

} // namespace ordax
