#include "znml/document/UZNMLDocumentLines.h"

#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLGzip.h"

#include <fmt/format.h>

#include <algorithm>

namespace ordax {

namespace {

constexpr int64_t StoredSizeMask = 0xFFFFFFFF;

void ReadCompressedLines(const std::string& fileName, std::vector<std::string>& lines)
{
    const TGzipReadResult result = ReadGzipLines(fileName, lines);
    if (!result.Damage.empty()) {
        if (!ZNMLRecoveryMode)
            throw EZNMLReadError("The compressed drawing is damaged; open it with RECOVER.");
        ReportRecoveryMessage(fmt::format("The compressed data is damaged ({}): {} lines could be read.",
                                          result.Damage, lines.size()));
    }
    if (!ZNMLRecoveryMode)
        return;
    const int64_t stored = GzipStoredSize(fileName);
    if (stored != -1 && stored != (result.Bytes & StoredSizeMask))
        ReportRecoveryMessage(fmt::format(
            "The compressed data is cut short or damaged: {} bytes could be read. Check the recovered drawing: "
            "objects read after the damage may be repeated or wrong.",
            result.Bytes));
}

} // namespace

int64_t FindLineFrom(const std::vector<std::string>& lines, std::string_view text, int64_t start)
{
    for (int64_t i = std::max<int64_t>(start, 0); i < static_cast<int64_t>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].find(text) != std::string::npos)
            return i;
    return -1;
}

TEntitiesSection LocateEntitiesSection(const std::vector<std::string>& lines)
{
    TEntitiesSection section;
    section.First = FindLineFrom(lines, "<Entities count", 0);
    if (section.First < 0)
        section.First = FindLineFrom(lines, "<Entities>", 0);
    if (section.First >= 0)
        section.Last = FindLineFrom(lines, "</Entities>", section.First + 1);
    return section;
}

std::string ZNMLHeadText(const std::vector<std::string>& lines, const TEntitiesSection& section)
{
    std::string text;
    for (int64_t i = 0; i < static_cast<int64_t>(lines.size()); ++i) {
        if (section.Last >= 0 && i == section.First)
            text += "<Entities/>";
        else if (section.Last >= 0 && i > section.First && i <= section.Last)
            continue;
        else
            text += lines[static_cast<size_t>(i)];
        text += '\n';
    }
    return text;
}

void ReadZNMLDocumentLines(const std::string& fileName, std::vector<std::string>& lines)
{
    if (IsGzipFile(fileName))
        ReadCompressedLines(fileName, lines);
    else
        ReadPlainLines(fileName, lines);
}

void ParseZNMLHead(const std::string& text, const std::string& fileName, pugi::xml_document& document)
{
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (result.status == pugi::status_no_document_element || (result && !document.document_element()))
        throw EZNMLReadError("ZNML: empty document");
    if (!result)
        throw EZNMLReadError(fmt::format("The drawing file \"{}\" is not well-formed XML: {} (at byte {}).",
                                         fileName, result.description(), result.offset));
}

} // namespace ordax
