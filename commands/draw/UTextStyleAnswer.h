#pragma once

// Answers to the "Enter style name or [?]" question that the text commands
// share: the list of the drawing's text styles and the lookup of a typed
// name.

#include <string>

namespace ordax {

class TCADCommand;
class TCADTextStyle;

// Prints "Text styles:" and every style name after two blanks, in black.
void PrintTextStyleNames(const TCADCommand& command);
// The drawing's style of that name (letter case ignored); null after saying
// in red that there is none.
const TCADTextStyle* FindTypedTextStyle(const TCADCommand& command, const std::string& name);

} // namespace ordax
