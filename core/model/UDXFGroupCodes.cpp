#include "core/model/UDXFGroupCodes.h"

#include <charconv>
#include <cstdint>

namespace ordax {

namespace {

bool InRange(int32_t code, int32_t low, int32_t high) { return code >= low && code <= high; }

template <typename T>
bool TryParse(std::string_view value, T& parsed)
{
    value = TrimmedDxfValue(value);
    T number{};
    const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size())
        return false;
    parsed = number;
    return true;
}

template <typename T>
T ParsedOr(std::string_view value, T fallback)
{
    TryParse(value, fallback);
    return fallback;
}

} // namespace

std::string_view TrimmedDxfValue(std::string_view value)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!value.empty() && blank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && blank(value.back()))
        value.remove_suffix(1);
    return value;
}

int64_t DxfInteger(std::string_view value, int64_t fallback) { return ParsedOr(value, fallback); }

int32_t DxfInt32(std::string_view value, int32_t fallback)
{
    const int64_t parsed = DxfInteger(value, fallback);
    return parsed >= INT32_MIN && parsed <= INT32_MAX ? static_cast<int32_t>(parsed) : fallback;
}

double DxfReal(std::string_view value, double fallback) { return ParsedOr(value, fallback); }

bool TryDxfReal(std::string_view value, double& result) { return TryParse(value, result); }

bool IsDxfStringCode(int32_t code)
{
    return InRange(code, 0, 9) || code == 100 || code == 102 || code == 105 || InRange(code, 300, 309)
        || InRange(code, 1000, 1009);
}

bool IsDxfHandleCode(int32_t code)
{
    return code == 5 || code == 105 || InRange(code, 320, 339) || InRange(code, 390, 399);
}

bool IsDxfDoubleCode(int32_t code)
{
    return InRange(code, 10, 59) || InRange(code, 110, 149) || InRange(code, 210, 239)
        || InRange(code, 460, 469) || InRange(code, 1010, 1059);
}

bool IsDxfInt16Code(int32_t code)
{
    return InRange(code, 60, 79) || InRange(code, 170, 179) || InRange(code, 270, 289)
        || InRange(code, 370, 389) || InRange(code, 400, 409) || InRange(code, 1060, 1070)
        || InRange(code, 1072, 1079);
}

bool IsDxfInt32Code(int32_t code)
{
    return InRange(code, 90, 99) || InRange(code, 420, 429) || InRange(code, 440, 459) || code == 1071;
}

bool IsDxfInt64Code(int32_t code) { return InRange(code, 160, 169); }

bool IsDxfBoolCode(int32_t code) { return InRange(code, 290, 299); }

bool IsDxfBinaryChunkCode(int32_t code) { return InRange(code, 310, 319) || code == 1004; }

TDxfValueKind DxfValueKind(int32_t code)
{
    if (IsDxfBinaryChunkCode(code))
        return dvkChunk;
    if (IsDxfHandleCode(code) || IsDxfStringCode(code))
        return dvkText;
    if (IsDxfDoubleCode(code))
        return dvkDouble;
    if (IsDxfInt16Code(code))
        return dvkInt16;
    if (IsDxfInt32Code(code))
        return dvkInt32;
    if (IsDxfInt64Code(code))
        return dvkInt64;
    if (IsDxfBoolCode(code))
        return dvkBool;
    return dvkText;
}

} // namespace ordax
