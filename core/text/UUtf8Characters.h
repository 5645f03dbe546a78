#pragma once

// Walking UTF-8 text character by character, tolerant of broken text: text
// from drawings and files is not always well-formed, and every byte must
// still count for something.

#include <cstddef>
#include <string_view>

namespace ordax {

// The character at pos, advancing pos past it. A byte that starts no
// well-formed sequence (a stray continuation byte, a truncated, overlong or
// surrogate sequence, a value above U+10FFFF) is a character of its own
// value, so every step moves at least one byte. pos must be below the size.
char32_t NextUtf8Character(std::string_view text, size_t& pos);

} // namespace ordax
