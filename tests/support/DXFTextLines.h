#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ordax::test {

// The lines of DXF text output, split at CR LF; a trailing piece without its
// CR LF is kept as the last line so that a missing line end shows up.
inline std::vector<std::string> DXFTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The group pairs of DXF text output: code lines read as numbers.
inline std::vector<std::pair<int32_t, std::string>> DXFTextPairs(const std::string& text)
{
    const std::vector<std::string> lines = DXFTextLines(text);
    std::vector<std::pair<int32_t, std::string>> pairs;
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        pairs.emplace_back(std::stoi(lines[i]), lines[i + 1]);
    return pairs;
}

} // namespace ordax::test
