#include "core/model/UDXFWriter.h"

#include "core/model/UTextCompare.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace ordax {

namespace {

constexpr int SignificantDigits = 15;
constexpr int LowestPlainExponent = -5;
constexpr int HighestPlainExponent = 14;

} // namespace

std::string FormatDxfReal(double value, const TNumberFormat& settings)
{
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    if (value == 0.0)
        return "0";

    // Scientific notation rounds to 15 significant digits for us and, unlike
    // printf, ignores the C locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, SignificantDigits - 1);
    const std::string text(buffer, result.ptr);

    std::string out;
    size_t pos = 0;
    if (text[pos] == '-') {
        out += '-';
        ++pos;
    }
    const size_t exponentAt = text.find('e', pos);
    std::string digits;
    for (size_t i = pos; i < exponentAt; ++i)
        if (text[i] != '.')
            digits += text[i];
    const int exponent = std::atoi(text.c_str() + exponentAt + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    if (exponent >= LowestPlainExponent && exponent <= HighestPlainExponent) {
        if (exponent < 0) {
            out += '0';
            out += settings.DecimalSeparator;
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const size_t integerDigits = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                out += digits;
                out.append(integerDigits - digits.size(), '0');
            } else {
                out.append(digits, 0, integerDigits);
                out += settings.DecimalSeparator;
                out.append(digits, integerDigits, std::string::npos);
            }
        }
        return out;
    }

    out += digits[0];
    if (digits.size() > 1) {
        out += settings.DecimalSeparator;
        out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

void TNameHandleList::Set(std::string_view name, const std::string& handle)
{
    FItems[UpperCaseAscii(name)] = handle;
}

std::string TNameHandleList::Find(std::string_view name) const
{
    if (name.empty())
        return {};
    const auto found = FItems.find(UpperCaseAscii(name));
    return found != FItems.end() ? found->second : std::string();
}

TDXFWriter::TDXFWriter(std::ostream& stream)
    : Stream(&stream)
{
}

void TDXFWriter::WriteString(int32_t code, const std::string& value)
{
    ++FGroupsWritten;
    PutString(code, value);
}

void TDXFWriter::WriteDouble(int32_t code, double value)
{
    ++FGroupsWritten;
    PutDouble(code, value);
}

void TDXFWriter::WriteInteger(int32_t code, int32_t value)
{
    ++FGroupsWritten;
    PutInteger(code, value);
}

void TDXFWriter::PutDouble(int32_t code, double value)
{
    PutString(code, FormatDxfReal(value, FormatSettings));
}

void TDXFWriter::PutInteger(int32_t code, int32_t value)
{
    PutString(code, std::to_string(value));
}

std::string TDXFWriter::NextHandle()
{
    ++LastHandle;
    return fmt::format("{:X}", LastHandle);
}

void TDXFAsciiWriter::PutString(int32_t code, const std::string& value)
{
    *Stream << fmt::format("{:3d}\r\n", code) << value << "\r\n";
}

} // namespace ordax
