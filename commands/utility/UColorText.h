#pragma once

// Colours as the command line takes and shows them: ByLayer, the seven
// named index colours, an index, red,green,blue or a colour-book colour
// written "Book$Colour", with the error sentences the commands print when
// a typed colour or colour book is refused. They keep a namespace of their
// own because the inspector spells colours differently under the same name.

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax::commandcolor {

// BYLAYER, RED ... WHITE (index colours 1 to 7), an index 1 to 255, three
// numbers 0 to 255 as r,g,b, or Book$Colour of a loaded colour book; any
// letter case, blanks around parts ignored. False for anything else.
bool ParseColorValue(std::string_view text, int32_t& color);
// An empty name only checks that some colour book is loaded.
bool ValidateColorBook(const std::string& name, std::string& error);
bool ResolveColorBookColor(const std::string& book, const std::string& name, int32_t& color, std::string& error);
// What went wrong with a typed Book$Colour; `general` for every other text
// and for a book colour that resolves.
std::string ColorErrorText(std::string_view text, const std::string& general);
// "BYLAYER", the capital name of index colours 1 to 7, the index of 8 to
// 255, otherwise r,g,b.
std::string ColorToText(int32_t color);

} // namespace ordax::commandcolor
