#include "core/text/USupportFileText.h"

#include "core/model/UUnitFormat.h"

#include "platform/Exception.h"
#include "platform/TextEncoding.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace ordax {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
// Greek Windows text is what support files in no Unicode form most often turn
// out to be, so it is the last resort when the chosen code page is unknown.
const char* const FallbackCodePage = "cp1253";

std::filesystem::path PathFromUtf8(const std::string& path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

} // namespace

std::string DecodeSupportFileText(std::string_view bytes, const std::string& codePage)
{
    if (bytes.starts_with(Utf8ByteOrderMark))
        return SanitizeUtf8(bytes.substr(Utf8ByteOrderMark.size()));
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    const std::string source = codePage.empty() ? SystemAnsiCodePage() : codePage;
    std::string text;
    if (ConvertToUtf8(bytes, source, text) || ConvertToUtf8(bytes, FallbackCodePage, text))
        return text;
    return SanitizeUtf8(bytes);
}

bool LoadSupportFileText(const std::string& path, std::string& text)
{
    text.clear();
    const std::filesystem::path file = PathFromUtf8(path);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return false;
    std::ifstream in;
    if (!error && !std::filesystem::is_directory(status))
        in.open(file, std::ios::binary);
    if (!in.is_open())
        throw Exception(fmt::format("The support file \"{}\" cannot be opened.", path));
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (in.bad())
        throw Exception(fmt::format("The support file \"{}\" cannot be read.", path));
    text = DecodeSupportFileText(bytes, std::string());
    return true;
}

std::vector<std::string_view> SplitSupportLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string_view TrimSupportText(std::string_view text)
{
    return TrimBlanks(text);
}

void SplitSupportHeader(std::string_view header, std::string& name, std::string& description)
{
    const size_t comma = header.find(',');
    if (comma == std::string_view::npos) {
        name = TrimSupportText(header);
        description.clear();
    } else {
        name = TrimSupportText(header.substr(0, comma));
        description = TrimSupportText(header.substr(comma + 1));
    }
}

} // namespace ordax
