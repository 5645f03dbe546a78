#include "ui/main/UCADCommandLineText.h"

#include "commands/framework/UCommandLineInterface.h"
#include "core/model/UTextCompare.h"

#include <algorithm>

namespace ordax {

namespace {

int32_t Red(int32_t color) { return color & 0xFF; }
int32_t Green(int32_t color) { return (color >> 8) & 0xFF; }
int32_t Blue(int32_t color) { return (color >> 16) & 0xFF; }

} // namespace

bool IsCommandLineTextColor(int32_t color)
{
    return color == 0 || color == CommandLineDefaultColor || (static_cast<uint32_t>(color) & 0xFF000000u) != 0;
}

int32_t ColorLuma(int32_t color) { return (30 * Red(color) + 59 * Green(color) + 11 * Blue(color)) / 100; }

int32_t ReadableLineColor(int32_t color, int32_t background, int32_t defaultColor)
{
    if (IsCommandLineTextColor(color))
        return defaultColor;
    if (ColorLuma(background) > 127 || ColorLuma(color) > 127)
        return color;
    const auto lighten = [](int32_t value) { return (value + 255) / 2; };
    return lighten(Red(color)) | (lighten(Green(color)) << 8) | (lighten(Blue(color)) << 16);
}

TCommandAliases BuiltInCommandAliases() { return {{"U", "UNDO"}, {"Z", "ZOOM"}, {"CLEAR", "CLEAR"}}; }

std::string TrimmedCommandText(std::string_view text)
{
    // Every control character counts as a blank here, as typed input may carry them.
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33)
        text.remove_suffix(1);
    return std::string(text);
}


std::string ResolveAlias(const TCommandAliases& aliases, std::string_view text)
{
    const std::string upper = UpperCaseAscii(TrimmedCommandText(text));
    for (const auto& [name, value] : aliases)
        if (name == upper)
            return value;
    return upper;
}

std::vector<std::string> AliasCandidates(const TCommandAliases& aliases, std::string_view partial)
{
    std::vector<std::string> candidates;
    const std::string wanted = UpperCaseAscii(TrimmedCommandText(partial));
    if (wanted.empty())
        return candidates;
    const auto collect = [&](const std::string& candidate) {
        if (UpperCaseAscii(candidate).starts_with(wanted) &&
            std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
            candidates.push_back(candidate);
    };
    for (const auto& [name, value] : aliases) {
        collect(name);
        collect(value);
    }
    return candidates;
}

std::string CommaText(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty())
            text += ',';
        if (item.find_first_of(" ,\"") == std::string::npos) {
            text += item;
            continue;
        }
        text += '"';
        for (const char c : item)
            text += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text;
}

TSuggestionParts SplitSuggestion(std::string_view entry)
{
    TSuggestionParts parts;
    const size_t firstBar = entry.find('|');
    if (firstBar == std::string_view::npos) {
        parts.Description = std::string(entry);
        return parts;
    }
    parts.Name = std::string(entry.substr(0, firstBar));
    const std::string_view rest = entry.substr(firstBar + 1);
    const size_t secondBar = rest.find('|');
    if (secondBar == std::string_view::npos) {
        parts.Aliases = std::string(rest);
        return parts;
    }
    parts.Aliases = std::string(rest.substr(0, secondBar));
    parts.Description = std::string(rest.substr(secondBar + 1));
    return parts;
}

} // namespace ordax
