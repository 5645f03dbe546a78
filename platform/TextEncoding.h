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

// The text itself when it is well-formed UTF-8, else SanitizeUtf8 of it: the
// check every conversion's output passes, since a converter may hand on
// sequences that are no UTF-8 (code points above U+10FFFF, five-byte forms).
std::string RepairUtf8(std::string text);

// The code page that text without an encoding mark is taken to be in (the
// Windows "ANSI" code page): the one set by SetSystemAnsiCodePage, else the
// locale's character set. A UTF-8 or unnamed answer is no single-byte code page
// at all, and Greek Windows-1253 stands in for it (see AnsiCodePageFor).
std::string SystemAnsiCodePage();

// Sets the ANSI code page every reader of unmarked 8-bit text uses; an empty
// name returns to the locale's character set.
void SetSystemAnsiCodePage(const std::string& codePage);

// The ANSI code page for a system that reports `reported`: that name, except
// "cp1253" when it names UTF-8 ("utf8" or "cp65001" once lower-cased without
// hyphens or underscores), plain ASCII (the "C" locale), or nothing.
std::string AnsiCodePageFor(const std::string& reported);

// Converts bytes in the named code page (an iconv name such as "cp1253") to
// UTF-8. Bytes the code page leaves undefined become U+FFFD, so that one stray
// byte does not lose the rest of the text, and the result is always
// well-formed. False, with `utf8` empty, when the code page is unknown.
bool ConvertToUtf8(std::string_view bytes, const std::string& codePage, std::string& utf8);

} // namespace ordax
