#pragma once

// DXF bytes of either form read back as group pairs through the reader's
// own tokenizer.

#include "exchange/dxf/UDXFTokenizer.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordax {

inline std::vector<std::pair<int32_t, std::string>> ReadAll(TDXFTokenizer& tokenizer)
{
    std::vector<std::pair<int32_t, std::string>> pairs;
    int32_t code = 0;
    std::string_view value;
    while (tokenizer.ReadPair(code, value))
        pairs.emplace_back(code, std::string(value));
    return pairs;
}

inline std::vector<std::pair<int32_t, std::string>> ReadAll(const std::string& bytes)
{
    std::istringstream stream(bytes);
    return ReadAll(*CreateDxfTokenizer(stream));
}

} // namespace ordax
