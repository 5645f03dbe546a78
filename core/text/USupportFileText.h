#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// Text support files (.pat, .lin) come from many editors and code pages; this
// module turns their bytes into UTF-8 lines the same way for every reader.

// UTF-8 after a byte-order mark; valid UTF-8 unchanged; anything else converted
// from `codePage`, or, when that is empty, from the system ANSI code page (a
// system that reports UTF-8 or nothing gives Windows-1253). An unknown code
// page falls back to Windows-1253. Never fails.
std::string DecodeSupportFileText(std::string_view bytes, const std::string& codePage);

// Reads a whole support file and decodes it. False when the file does not
// exist; throws Exception when an existing file cannot be opened or read.
bool LoadSupportFileText(const std::string& path, std::string& text);

// The lines of a text, split at CR, LF or CR LF.
std::vector<std::string_view> SplitSupportLines(std::string_view text);

// Removes spaces and control characters from both ends.
std::string_view TrimSupportText(std::string_view text);

// The header line of a definition, after its "*": name before the first comma,
// description after it, both trimmed.
void SplitSupportHeader(std::string_view header, std::string& name, std::string& description);

} // namespace ordax
