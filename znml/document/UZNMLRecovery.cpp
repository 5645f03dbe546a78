#include "znml/document/UZNMLRecovery.h"

#include "znml/document/UZNMLDocumentLines.h"
#include "znml/document/UZNMLDocumentState.h"

#include <fmt/format.h>

namespace ordax {

namespace {

constexpr int64_t NotFound = -1;

// The line without the blanks and control characters it starts with.
std::string_view Trimmed(std::string_view line)
{
    size_t start = 0;
    while (start < line.size() && static_cast<unsigned char>(line[start]) < 33)
        ++start;
    return line.substr(start);
}

bool IsNameEnd(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '/' || c == '>'; }

// The position after the tag's closing ">", which a ">" inside a quoted
// attribute value is not; npos when the text ends first.
size_t TagEnd(std::string_view text, size_t from)
{
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The position after the end marker; npos when the text ends first.
size_t After(std::string_view text, size_t from, std::string_view marker)
{
    const size_t found = text.find(marker, from);
    return found == std::string_view::npos ? found : found + marker.size();
}

std::string_view TrimBoth(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

// The section's start line as the repair looks for it: block definitions
// hold Entities lists of their own, so a bare `<Entities>` counts only
// after the blocks.
int64_t RepairSectionStart(const std::vector<std::string>& lines)
{
    const int64_t counted = FindLineFrom(lines, "<Entities count", 0);
    if (counted != NotFound)
        return counted;
    const int64_t blocksEnd = FindLineFrom(lines, "</Blocks>", 0);
    if (FindLineFrom(lines, "<Blocks", 0) != NotFound && blocksEnd == NotFound)
        return NotFound;
    return FindLineFrom(lines, "<Entities>", blocksEnd == NotFound ? 0 : blocksEnd + 1);
}

// Keeps the complete elements of a section the end of the file cut; the
// index of the section's new end line.
int64_t CloseCutSection(std::vector<std::string>& lines, int64_t first)
{
    int64_t lastComplete = first;
    int32_t complete = 0;
    bool inElement = false;
    for (int64_t i = first + 1; i < static_cast<int64_t>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        if (!inElement) {
            if (line.find("<Entity ") == std::string::npos)
                continue;
            inElement = line.find("/>") == std::string::npos;
        } else if (line.find("</Entity>") != std::string::npos) {
            inElement = false;
        } else {
            continue;
        }
        if (!inElement) {
            ++complete;
            lastComplete = i;
        }
    }
    const int64_t dropped = static_cast<int64_t>(lines.size()) - 1 - lastComplete;
    ReportRecoveryMessage(fmt::format("The file ends inside the entities section: {} entities were read, {} incomplete "
                                      "line(s) at the end were dropped. Layouts, which are stored after the entities, "
                                      "are lost.",
                                      complete, dropped));
    lines.resize(static_cast<size_t>(lastComplete + 1));
    lines.emplace_back("</Entities>");
    return static_cast<int64_t>(lines.size()) - 1;
}

// Cuts the lines where the head text stops being well-formed.
void DropFromDamage(std::vector<std::string>& lines, const TEntitiesSection& section, const std::string& head,
                    size_t cutPosition)
{
    const int64_t headLine = std::count(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(cutPosition), '\n');
    const size_t lineStart = head.rfind('\n', cutPosition == 0 ? 0 : cutPosition - 1);
    const size_t keepFrom = lineStart == std::string::npos || cutPosition == 0 ? 0 : lineStart + 1;
    const size_t keep = cutPosition - keepFrom;
    int64_t index = headLine;
    if (section.First != NotFound && section.First < headLine)
        index += section.Last - section.First;
    if (index < 0 || index >= static_cast<int64_t>(lines.size()))
        return;
    ReportRecoveryMessage(fmt::format("The file is damaged at line {}: {} line(s) from there on were dropped.",
                                      index + 1, static_cast<int64_t>(lines.size()) - index));
    std::string& damaged = lines[static_cast<size_t>(index)];
    damaged.resize(std::min(keep, damaged.size()));
    lines.resize(static_cast<size_t>(index + 1));
}

void CloseOpenElements(std::vector<std::string>& lines, const std::vector<std::string>& stack, bool sectionFound)
{
    ReportRecoveryMessage(fmt::format("{} element(s) left open at the end of the file were closed ({}).", stack.size(),
                                      stack.back()));
    for (size_t i = stack.size() - 1; i > 0; --i)
        lines.push_back("</" + stack[i] + ">");
    if (!sectionFound) {
        ReportRecoveryMessage(
            "The file ends before the entities section: no entity could be read, only what is stored ahead of them.");
        lines.emplace_back("<Entities count=\"0\">");
        lines.emplace_back("</Entities>");
    }
    lines.push_back("</" + stack.front() + ">");
}

} // namespace

void LoadZNMLHead(const std::string& fileName, pugi::xml_document& document)
{
    std::vector<std::string> lines;
    ReadZNMLDocumentLines(fileName, lines);
    std::string head;
    bool inSection = false;
    for (const std::string& line : lines) {
        const std::string_view t = Trimmed(line);
        if (inSection) {
            inSection = !t.starts_with("</Entities>");
            continue;
        }
        if (t.starts_with("<Entities") && line.find("/>") == std::string::npos) {
            head += "<Entities/>\n";
            inSection = true;
            continue;
        }
        head += line;
        head += '\n';
    }
    ParseZNMLHead(head, fileName, document);
}

bool ScanOpenElements(std::string_view text, std::vector<std::string>& stack, size_t& cutPosition)
{
    stack.clear();
    cutPosition = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        cutPosition = i;
        const std::string_view rest = text.substr(i);
        size_t next = std::string_view::npos;
        if (rest.starts_with("<?")) {
            next = After(text, i + 2, "?>");
        } else if (rest.starts_with("<!--")) {
            next = After(text, i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            next = After(text, i + 9, "]]>");
        } else if (rest.starts_with("<!")) {
            next = After(text, i + 2, ">");
        } else if (rest.starts_with("</")) {
            next = After(text, i + 2, ">");
            if (next == std::string_view::npos)
                return false;
            const std::string_view name = TrimBoth(text.substr(i + 2, next - 1 - (i + 2)));
            if (stack.empty() || stack.back() != name)
                return false;
            stack.pop_back();
        } else {
            size_t nameEnd = i + 1;
            while (nameEnd < text.size() && !IsNameEnd(text[nameEnd]))
                ++nameEnd;
            next = TagEnd(text, nameEnd);
            if (next != std::string_view::npos && text[next - 2] != '/')
                stack.emplace_back(text.substr(i + 1, nameEnd - i - 1));
        }
        if (next == std::string_view::npos)
            return false;
        i = next;
    }
    cutPosition = text.size();
    return true;
}

void RepairEntitySections(std::vector<std::string>& lines)
{
    TEntitiesSection section;
    section.First = RepairSectionStart(lines);
    if (section.First != NotFound)
        section.Last = FindLineFrom(lines, "</Entities>", section.First + 1);
    if (section.First != NotFound && section.Last == NotFound)
        section.Last = CloseCutSection(lines, section.First);

    const std::string head = ZNMLHeadText(lines, section);
    std::vector<std::string> stack;
    size_t cutPosition = 0;
    if (!ScanOpenElements(head, stack, cutPosition))
        DropFromDamage(lines, section, head, cutPosition);
    if (!stack.empty())
        CloseOpenElements(lines, stack, section.First != NotFound);
}

} // namespace ordax
