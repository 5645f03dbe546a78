#pragma once

// A DXF object kept as its group pairs, in file order, for the routines that
// give those pairs their meaning once every section has been read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

struct TTsPair {
    int32_t Code = 0;
    std::string Value;
};
using TTsPairs = std::vector<TTsPair>;

inline void AppendGroupValue(TTsPairs& pairs, int32_t code, std::string_view value)
{
    pairs.push_back({code, std::string(value)});
}

} // namespace ordax
