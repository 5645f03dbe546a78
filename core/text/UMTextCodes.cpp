#include "core/text/UMTextCodes.h"

#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <charconv>

namespace ordax {

std::vector<std::string_view> SplitCodeItems(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

void ParseFontSpec(std::string_view spec, std::string& name, int32_t& bold, int32_t& italic)
{
    const std::vector<std::string_view> parts = SplitCodeItems(spec, '|');
    name = std::string(parts.front());
    bold = -1;
    italic = -1;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part.size() < 2)
            continue;
        if (part.front() == 'b' || part.front() == 'B')
            bold = CodeArgumentToInt(part.substr(1), 0);
        else if (part.front() == 'i' || part.front() == 'I')
            italic = CodeArgumentToInt(part.substr(1), 0);
    }
}

std::string BuildFontSpec(std::string_view spec, const std::string& name, int32_t bold,
                          int32_t italic)
{
    std::vector<std::string> parts;
    if (spec.empty())
        parts.push_back(name);
    else
        for (std::string_view part : SplitCodeItems(spec, '|'))
            parts.emplace_back(part);
    parts.front() = name;
    bool hasBold = false;
    bool hasItalic = false;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string& part = parts[i];
        if (!part.empty() && (part.front() == 'b' || part.front() == 'B')) {
            hasBold = true;
            if (bold >= 0)
                part = "b" + std::to_string(bold);
        } else if (!part.empty() && (part.front() == 'i' || part.front() == 'I')) {
            hasItalic = true;
            if (italic >= 0)
                part = "i" + std::to_string(italic);
        }
    }
    std::string result = parts.front();
    if (!hasBold && bold >= 0)
        result += "|b" + std::to_string(bold);
    if (!hasItalic && italic >= 0)
        result += "|i" + std::to_string(italic);
    for (size_t i = 1; i < parts.size(); ++i)
        result += "|" + parts[i];
    return result;
}

void SplitStackedFraction(std::string_view argument, std::string& top, std::string& bottom,
                          char& type)
{
    std::string collected;
    bool separated = false;
    type = '/';
    for (size_t i = 0; i < argument.size(); ++i) {
        const char c = argument[i];
        if (c == '\\' && i + 1 < argument.size()) {
            collected += argument[++i];
        } else if (!separated && (c == '#' || c == '/' || c == '^')) {
            top = std::move(collected);
            collected.clear();
            type = c;
            separated = true;
        } else {
            collected += c;
        }
    }
    if (separated) {
        bottom = std::move(collected);
    } else {
        top = std::move(collected);
        bottom.clear();
    }
}

bool StartsMTextCode(std::string_view text, size_t pos)
{
    if (pos >= text.size() || text[pos] != '\\')
        return false;
    size_t before = 0;
    while (before < pos && text[pos - before - 1] == '\\')
        ++before;
    return before % 2 == 0;
}

size_t FindMTextCode(std::string_view text, std::string_view letters, size_t from)
{
    for (size_t i = from; i + 1 < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        if (letters.find(text[i + 1]) != std::string_view::npos)
            return i;
        ++i; // the byte after a backslash never starts a code
    }
    return std::string_view::npos;
}

std::string_view ReadCodeArgument(std::string_view text, size_t& pos)
{
    pos = std::min(pos, text.size());
    const size_t end = text.find(';', pos);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    const std::string_view argument = text.substr(pos, stop - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    return argument;
}

int32_t CodeArgumentToInt(std::string_view argument, int32_t fallback)
{
    argument = TrimBlanks(argument);
    if (argument.size() > 1 && argument.front() == '+' && argument[1] != '-')
        argument.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    if (argument.empty() || error != std::errc() || end != argument.data() + argument.size())
        return fallback;
    return value;
}

std::string_view PercentCodeChar(char letter)
{
    switch (letter) {
    case 'C':
    case 'c':
        return "\u00D8";
    case 'D':
    case 'd':
        return "\u00B0";
    case 'P':
    case 'p':
        return "\u00B1";
    default:
        return {};
    }
}

int32_t Utf8CharLength(unsigned char leadByte)
{
    if (leadByte >= 0xC0 && leadByte <= 0xDF)
        return 2;
    if (leadByte >= 0xE0 && leadByte <= 0xEF)
        return 3;
    if (leadByte >= 0xF0 && leadByte <= 0xF7)
        return 4;
    return 1;
}

std::vector<std::string> SplitUtf8(std::string_view text)
{
    std::vector<std::string> characters;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = std::min<size_t>(Utf8CharLength(static_cast<unsigned char>(text[pos])),
                                               text.size() - pos);
        characters.emplace_back(text.substr(pos, length));
        pos += length;
    }
    return characters;
}

std::string CodePointToUtf8(int32_t codePoint)
{
    if (codePoint < 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = 0xFFFD;
    const auto byte = [](int32_t value) { return static_cast<char>(value); };
    if (codePoint < 0x80)
        return std::string(1, byte(codePoint));
    if (codePoint < 0x800)
        return {byte(0xC0 | (codePoint >> 6)), byte(0x80 | (codePoint & 0x3F))};
    if (codePoint <= 0xFFFF)
        return {byte(0xE0 | (codePoint >> 12)), byte(0x80 | ((codePoint >> 6) & 0x3F)),
                byte(0x80 | (codePoint & 0x3F))};
    return {byte(0xF0 | (codePoint >> 18)), byte(0x80 | ((codePoint >> 12) & 0x3F)),
            byte(0x80 | ((codePoint >> 6) & 0x3F)), byte(0x80 | (codePoint & 0x3F))};
}

} // namespace ordax
