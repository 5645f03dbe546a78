#pragma once

// The command line's text rules that need no widget: the colour a history
// line is drawn in, the built-in aliases and their completion, and the parts
// of a suggestion entry.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordax {

// Colours are 0x00BBGGRR; black, the default colour and the system colours
// (values above 24 bits) all mean the command line's own text colour.
bool IsCommandLineTextColor(int32_t color);
int32_t ColorLuma(int32_t color);
// The colour a line is drawn in: a dark colour on a dark background is
// lightened halfway to white so that it stays readable.
int32_t ReadableLineColor(int32_t color, int32_t background, int32_t defaultColor);

using TCommandAliases = std::vector<std::pair<std::string, std::string>>; // name, value; upper case

TCommandAliases BuiltInCommandAliases();
// The text trimmed and upper-cased, or the value of the alias it names.
std::string ResolveAlias(const TCommandAliases& aliases, std::string_view text);
// Names and values beginning with the partial text, names before their
// values, each once.
std::vector<std::string> AliasCandidates(const TCommandAliases& aliases, std::string_view partial);
// The items joined by commas; an item holding a blank, a comma or a quote is
// put in double quotes.
std::string CommaText(const std::vector<std::string>& items);

// "NAME|ALIASES|Description", split at the first two bars; an entry without
// a bar is all description.
struct TSuggestionParts {
    std::string Name;
    std::string Aliases;
    std::string Description;
};
TSuggestionParts SplitSuggestion(std::string_view entry);

std::string TrimmedCommandText(std::string_view text);

} // namespace ordax
