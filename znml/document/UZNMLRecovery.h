#pragma once

// Reading a document's head alone, and the damage repair of the recovery
// command: a section cut short by the end of the file is closed, the text
// is cut where it stops being well-formed, the elements left open are
// closed, and every mend is reported to the recovery log.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// The head of the file with every Entities section (block contents too)
// made empty. Raises "ZNML: empty document" when there is no root element,
// and the errors of reading and parsing.
void LoadZNMLHead(const std::string& fileName, pugi::xml_document& document);

// Walks the text as markup. True when the whole text was walked; stack
// receives the elements still open where the walk stopped (outermost
// first) and cutPosition the bytes before that point.
bool ScanOpenElements(std::string_view text, std::vector<std::string>& stack, size_t& cutPosition);

// Mends the lines in place; never raises on damaged content.
void RepairEntitySections(std::vector<std::string>& lines);

} // namespace ordax
