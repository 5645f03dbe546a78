#include "entities/basic/UEntitySnapshot.h"

#include "core/model/UDrawObject.h"
#include "core/model/UEntityStream.h"

#include <fmt/format.h>

#include <sstream>

namespace ordax {

void LoadEntityState(TDrawObject& entity, std::istream& stream, const std::function<void(std::istream&)>& readOwn)
{
    std::stringstream before;
    entity.TDrawObject::SaveState(before);
    try {
        entity.TDrawObject::LoadState(stream);
        readOwn(stream);
    } catch (...) {
        entity.TDrawObject::LoadState(before);
        throw;
    }
}

int32_t ReadStreamCount(std::istream& stream, const char* what)
{
    const int32_t count = ReadStreamInt32(stream);
    if (count < 0)
        throw EReadError(fmt::format("The snapshot holds a negative {} count ({}).", what, count));
    return count;
}

int32_t ReadStreamInt32InRange(std::istream& stream, const char* what, int32_t low, int32_t high)
{
    const int32_t value = ReadStreamInt32(stream);
    if (value < low || value > high)
        throw EReadError(
            fmt::format("The snapshot holds {} as its {}, which must lie between {} and {}.", value, what, low, high));
    return value;
}

void WriteStreamDoubles(std::ostream& stream, const std::vector<double>& values)
{
    WriteStreamInt32(stream, static_cast<int32_t>(values.size()));
    for (const double value : values)
        WriteStreamDouble(stream, value);
}

std::vector<double> ReadStreamDoubles(std::istream& stream, const char* what)
{
    const int32_t count = ReadStreamCount(stream, what);
    std::vector<double> values;
    for (int32_t i = 0; i < count; ++i)
        values.push_back(ReadStreamDouble(stream));
    return values;
}

} // namespace ordax
