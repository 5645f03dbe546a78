#include "core/model/UDXFWriter.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UTextCompare.h"
#include "platform/TextEncoding.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace ordax {

namespace {

constexpr int SignificantDigits = 15;
constexpr int LowestPlainExponent = -5;
constexpr int HighestPlainExponent = 14;
constexpr int HandseedDigits = 16;

// Length of the UTF-8 sequence a lead byte starts; 1 for bytes that lead none.
size_t Utf8LeadLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

uint32_t Utf8CodePoint(std::string_view sequence)
{
    static constexpr unsigned char LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t codePoint = static_cast<unsigned char>(sequence[0]) & LeadMask[sequence.size()];
    for (size_t i = 1; i < sequence.size(); ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return codePoint;
}

size_t QuestionMarks(std::string_view text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '?')); }

bool IsNonAscii(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

// Binary chunks travel as hexadecimal digits; a pair that is no hexadecimal
// number becomes a 0 byte.
std::string BytesOfHex(std::string_view hex)
{
    std::string bytes(hex.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint8_t byte = 0;
        const char* digits = hex.data() + 2 * i;
        const auto result = std::from_chars(digits, digits + 2, byte, 16);
        bytes[i] = result.ptr == digits + 2 ? static_cast<char>(byte) : '\0';
    }
    return bytes;
}

constexpr size_t ChunkBytesPerGroup = 127;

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
    PutString(code, Encoding.empty() ? value : EncodeString(value));
    if (PaperSpace && code == 100 && value == "AcDbEntity")
        WriteString(67, "1");
    if (code == 5)
        WriteReactors(value);
}

void TDXFWriter::AddReactor(std::string_view handle, const std::string& reactorHandle)
{
    FReactors[UpperCaseAscii(handle)].push_back(reactorHandle);
}

void TDXFWriter::WriteReactors(const std::string& handle)
{
    if (FReactors.empty())
        return;
    const auto found = FReactors.find(UpperCaseAscii(handle));
    if (found == FReactors.end())
        return;
    WriteString(102, "{ACAD_REACTORS");
    for (const std::string& reactor : found->second)
        WriteString(330, reactor);
    WriteString(102, "}");
}

std::string TDXFWriter::EncodeString(const std::string& value) const
{
    if (Encoding.empty() || !IsNonAscii(value))
        return value;
    // Most texts convert whole; only those with characters the code page
    // lacks take the character-by-character path.
    std::string converted;
    if (ConvertFromUtf8(value, Encoding, converted) && QuestionMarks(converted) == QuestionMarks(value))
        return converted;
    std::string result;
    for (size_t i = 0; i < value.size();) {
        const size_t length = std::min(Utf8LeadLength(static_cast<unsigned char>(value[i])), value.size() - i);
        const std::string_view sequence(value.data() + i, length);
        i += length;
        if (length == 1 && static_cast<unsigned char>(sequence[0]) <= 127) {
            result += sequence[0];
        } else if (ConvertFromUtf8(sequence, Encoding, converted) && !converted.empty()
                   && converted.find('?') == std::string::npos) {
            result += converted;
        } else if (length == 1) {
            result += '?';
        } else {
            result += fmt::format("\\U+{:04X}", Utf8CodePoint(sequence));
        }
    }
    return result;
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

std::string CaretEncoded(const std::string& value)
{
    constexpr char Caret = '^';
    constexpr unsigned char FirstPrintable = 0x20;
    constexpr char ControlOffset = 0x40;
    const auto needsCaret = [](char c) { return c == Caret || static_cast<unsigned char>(c) < FirstPrintable; };
    if (std::none_of(value.begin(), value.end(), needsCaret))
        return value;
    std::string encoded;
    encoded.reserve(value.size() + 8);
    for (const char c : value) {
        if (!needsCaret(c)) {
            encoded += c;
            continue;
        }
        encoded += Caret;
        encoded += c == Caret ? ' ' : static_cast<char>(c + ControlOffset);
    }
    return encoded;
}

void TDXFAsciiWriter::PutString(int32_t code, const std::string& value)
{
    *Stream << fmt::format("{:3d}\r\n", code) << CaretEncoded(value) << "\r\n";
}

void TDXFWriter::BeginStreamHandseed()
{
    WriteString(9, "$HANDSEED");
    HandseedPos = static_cast<int64_t>(Stream->tellp());
    PutString(5, std::string(HandseedDigits, '0'));
}

void TDXFWriter::FinishStreamHandseed()
{
    if (HandseedPos <= 0)
        return;
    const std::string seed = fmt::format("{:0{}X}", static_cast<uint64_t>(LastHandle) + 1, HandseedDigits);
    const std::streampos end = Stream->tellp();
    Stream->seekp(HandseedPos);
    PutString(5, seed);
    Stream->seekp(end);
}

void TDXFBinaryWriter::WriteSentinel()
{
    Stream->write(DxfBinarySentinel.data(), static_cast<std::streamsize>(DxfBinarySentinel.size()));
}

template <typename T>
void TDXFBinaryWriter::PutRaw(T value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    Stream->write(bytes, sizeof bytes);
}

void TDXFBinaryWriter::PutCode(int32_t code) { PutRaw(static_cast<int16_t>(code)); }

void TDXFBinaryWriter::PutString(int32_t code, const std::string& value)
{
    switch (DxfValueKind(code)) {
    case dvkChunk: {
        const std::string bytes = BytesOfHex(value);
        size_t start = 0;
        do {
            const size_t length = std::min(ChunkBytesPerGroup, bytes.size() - start);
            PutCode(code);
            PutRaw(static_cast<uint8_t>(length));
            Stream->write(bytes.data() + start, static_cast<std::streamsize>(length));
            start += length;
        } while (start < bytes.size());
        return;
    }
    case dvkText: {
        PutCode(code);
        const std::string encoded = CaretEncoded(value);
        Stream->write(encoded.c_str(), static_cast<std::streamsize>(encoded.size() + 1));
        return;
    }
    case dvkDouble:
        PutDouble(code, DxfReal(value));
        return;
    case dvkInt64:
        PutCode(code);
        PutRaw(DxfInteger(value));
        return;
    case dvkInt16:
    case dvkInt32:
    case dvkBool:
        PutInteger(code, static_cast<int32_t>(DxfInteger(value)));
        return;
    }
}

// A reader takes the value's form from the code alone, so a number written
// under a code of another class is stored in that class's form: anything
// else would put the rest of the file out of step.
void TDXFBinaryWriter::PutDouble(int32_t code, double value)
{
    switch (DxfValueKind(code)) {
    case dvkDouble:
        PutCode(code);
        PutRaw(value);
        return;
    case dvkChunk:
    case dvkText:
        PutString(code, FormatDxfReal(value, FormatSettings));
        return;
    case dvkInt16:
    case dvkInt32:
    case dvkInt64:
    case dvkBool:
        PutInteger(code, std::isfinite(value) ? static_cast<int32_t>(std::clamp(std::nearbyint(value), -2147483648.0,
                                                                                 2147483647.0))
                                              : 0);
        return;
    }
}

void TDXFBinaryWriter::PutInteger(int32_t code, int32_t value)
{
    const TDxfValueKind kind = DxfValueKind(code);
    if (kind == dvkDouble) {
        PutDouble(code, value);
        return;
    }
    if (kind == dvkText || kind == dvkChunk) {
        PutString(code, std::to_string(value));
        return;
    }
    PutCode(code);
    if (kind == dvkInt32)
        PutRaw(value);
    else if (kind == dvkInt64)
        PutRaw(static_cast<int64_t>(value));
    else if (kind == dvkBool)
        PutRaw(static_cast<uint8_t>(value));
    else
        PutRaw(static_cast<int16_t>(value));
}

} // namespace ordax
