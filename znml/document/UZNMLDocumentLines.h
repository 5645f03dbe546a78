#pragma once

// A native document as lines: finding lines, the Entities section, and the
// head text that is everything but that section, which the loader, the
// head reader and the damage repair all make the same way.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// The first line at or after start that holds the text anywhere; -1 when
// none does.
int64_t FindLineFrom(const std::vector<std::string>& lines, std::string_view text, int64_t start);

// First holds the section's start tag, Last its end tag; -1 when not found.
struct TEntitiesSection {
    int64_t First = -1;
    int64_t Last = -1;
};

// The first line holding `<Entities count`, else `<Entities>`, and the
// first `</Entities>` after it.
TEntitiesSection LocateEntitiesSection(const std::vector<std::string>& lines);

// The lines outside the section, the start line replaced by `<Entities/>`,
// each followed by a line feed. A section without end is kept whole.
std::string ZNMLHeadText(const std::vector<std::string>& lines, const TEntitiesSection& section);

// The document's lines, plain or compressed by its first two bytes. A
// damaged compressed file raises outside recovery mode; in recovery mode
// the lines before the damage are kept and the damage reported.
void ReadZNMLDocumentLines(const std::string& fileName, std::vector<std::string>& lines);

// Parses a head text; raises "ZNML: empty document" when it has no root
// element and names the file when it is not well-formed.
void ParseZNMLHead(const std::string& text, const std::string& fileName, pugi::xml_document& document);

} // namespace ordax
