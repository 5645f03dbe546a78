#include "exchange/dxf/UDXFTokenizer.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UTextCompare.h"
#include "platform/TextEncoding.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>

namespace ordax {

namespace {

// Codes beyond these are no DXF group code: a flipped or shifted byte has
// made them, and reading on would turn the rest of the file into garbage.
constexpr int32_t LowestGroupCode = -5;
constexpr int32_t HighestGroupCode = 1079;

bool IsGroupCode(int32_t code) { return code >= LowestGroupCode && code <= HighestGroupCode; }

bool ParseGroupCode(std::string_view line, int32_t& code)
{
    if (!line.empty() && line.front() == '+')
        line.remove_prefix(1);
    if (line.empty() || line.front() == '+')
        return false;
    const auto result = std::from_chars(line.data(), line.data() + line.size(), code);
    return result.ec == std::errc() && result.ptr == line.data() + line.size() && IsGroupCode(code);
}

bool IsAscii(std::string_view bytes)
{
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

void AppendUtf8(std::string& out, uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

constexpr uint32_t ReplacementCodePoint = 0xFFFD;
constexpr size_t EscapeLength = 7; // \U+XXXX

template <typename T>
T LittleEndian(const char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace

std::string DxfCodePageName(std::string_view dwgCodePage)
{
    const std::string name = UpperCaseAscii(TrimmedDxfValue(dwgCodePage));
    const std::string_view view(name);
    if (view.empty() || view == "UTF-8" || view == "UTF8" || view == "65001")
        return {};
    if (view.size() > 5 && view.starts_with("ANSI_"))
        return "cp" + std::string(view.substr(5));
    if (view.size() >= 3 && view.starts_with("CP"))
        return LowerCaseAscii(view);
    if (view.size() > 8 && view.starts_with("WINDOWS-"))
        return "cp" + std::string(view.substr(8));
    if (view.size() >= 5 && view.starts_with("ISO-"))
        return LowerCaseAscii(view);
    return {};
}

std::string DecodeUnicodeEscapes(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    size_t i = 0;
    while (i < value.size()) {
        uint32_t codePoint = 0;
        if (value[i] == '\\' && i + EscapeLength <= value.size() && value.substr(i + 1, 2) == "U+") {
            const char* digits = value.data() + i + 3;
            const auto result = std::from_chars(digits, digits + 4, codePoint, 16);
            if (result.ec == std::errc() && result.ptr == digits + 4) {
                const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
                AppendUtf8(out, surrogate ? ReplacementCodePoint : codePoint);
                i += EscapeLength;
                continue;
            }
        }
        out += value[i++];
    }
    return out;
}

std::string_view TDXFTokenizer::TextValue(std::string_view bytes)
{
    const bool ascii = IsAscii(bytes);
    const bool escapes = !CodePage.empty() && bytes.find("\\U+") != std::string_view::npos;
    if (ascii && !escapes)
        return bytes;
    std::string text;
    if (ascii)
        text.assign(bytes);
    else if (CodePage.empty() || !ConvertToUtf8(bytes, CodePage, text))
        text = RepairUtf8(std::string(bytes));
    FText = escapes ? DecodeUnicodeEscapes(text) : std::move(text);
    return FText;
}

void TDXFTokenizer::ThrowEndedEarly() const
{
    const int64_t end = FInput.Position() + static_cast<int64_t>(FInput.Available());
    throw EDXFFormatError(fmt::format("The DXF file ended early at byte {}.", end), end);
}

bool TDXFAsciiTokenizer::ReadLine(std::string_view& line)
{
    size_t scanFrom = 0;
    for (;;) {
        const char* data = FInput.Data();
        const size_t available = FInput.Available();
        const char* lf = static_cast<const char*>(std::memchr(data + scanFrom, '\n', available - scanFrom));
        const size_t end = lf ? static_cast<size_t>(lf - data) : available;
        const char* cr = static_cast<const char*>(std::memchr(data + scanFrom, '\r', end - scanFrom));
        if (cr) {
            const size_t at = static_cast<size_t>(cr - data);
            // A CR that ends the buffer may be the first half of a CR LF.
            if (at + 1 == available && FInput.ReadMore()) {
                scanFrom = at;
                continue;
            }
            const char* after = FInput.Data();
            const bool pair = at + 1 < FInput.Available() && after[at + 1] == '\n';
            line = std::string_view(after, at);
            FInput.Consume(at + (pair ? 2 : 1));
            ++FLine;
            return true;
        }
        if (lf) {
            line = std::string_view(data, end);
            FInput.Consume(end + 1);
            ++FLine;
            return true;
        }
        scanFrom = available;
        if (!FInput.ReadMore()) {
            if (available == 0)
                return false;
            // The last line of a file without a final line end.
            line = std::string_view(FInput.Data(), available);
            FInput.Consume(available);
            ++FLine;
            return true;
        }
    }
}

bool TDXFAsciiTokenizer::ReadPair(int32_t& code, std::string_view& value)
{
    value = {};
    const int64_t lineStart = Position();
    std::string_view line;
    if (!ReadLine(line))
        return false;
    const int64_t codeLine = FLine;
    const std::string_view codeText = TrimmedDxfValue(line);
    if (!ParseGroupCode(codeText, code)) {
        // Blank lines behind the last pair end the file; anywhere else they
        // stand where a group code belongs.
        bool blankToTheEnd = codeText.empty();
        while (blankToTheEnd && ReadLine(line))
            blankToTheEnd = TrimmedDxfValue(line).empty();
        if (blankToTheEnd)
            return false;
        throw EDXFFormatError(
            fmt::format("Line {} of the DXF file (byte {}) holds no group code.", codeLine, lineStart), lineStart);
    }
    if (!ReadLine(line))
        ThrowEndedEarly();
    value = IsDxfTextValueCode(code) ? TextValue(line) : line;
    return true;
}

TDXFBinaryTokenizer::TDXFBinaryTokenizer(TDXFBlockReader&& input)
    : TDXFTokenizer(std::move(input))
{
    // Files of R12 and older give group codes one byte: their first pair,
    // 0 "SECTION", starts with a single zero byte instead of two.
    FOneByteCodes = FInput.Require(2) >= 2 && FInput.Data()[0] == 0 && FInput.Data()[1] != 0;
}

bool TDXFBinaryTokenizer::ReadPair(int32_t& code, std::string_view& value)
{
    code = 0;
    value = {};
    const int64_t codeStart = Position();
    if (FInput.Require(1) == 0)
        return false;
    constexpr uint8_t WideCodeEscape = 255;
    if (!FOneByteCodes || static_cast<uint8_t>(FInput.Data()[0]) == WideCodeEscape) {
        const size_t skip = FOneByteCodes ? 1 : 0;
        if (FInput.Require(skip + 2) < skip + 2)
            ThrowEndedEarly();
        code = LittleEndian<int16_t>(FInput.Data() + skip);
        FInput.Consume(skip + 2);
    } else {
        code = static_cast<uint8_t>(FInput.Data()[0]);
        FInput.Consume(1);
    }
    if (!IsGroupCode(code))
        throw EDXFFormatError(fmt::format("The DXF file holds no group code at byte {}.", codeStart), codeStart);

    const auto fixed = [&](size_t size) {
        if (FInput.Require(size) < size)
            ThrowEndedEarly();
        const char* bytes = FInput.Data();
        FInput.Consume(size);
        return bytes;
    };
    const auto number = [&](auto integer) {
        FText.resize(24);
        const auto result = std::to_chars(FText.data(), FText.data() + FText.size(), integer);
        FText.resize(static_cast<size_t>(result.ptr - FText.data()));
        value = FText;
    };
    switch (DxfValueKind(code)) {
    case dvkChunk: {
        const size_t length = static_cast<uint8_t>(*fixed(1));
        const char* bytes = fixed(length);
        static constexpr char Hex[] = "0123456789ABCDEF";
        FText.resize(2 * length);
        for (size_t i = 0; i < length; ++i) {
            FText[2 * i] = Hex[static_cast<uint8_t>(bytes[i]) >> 4];
            FText[2 * i + 1] = Hex[static_cast<uint8_t>(bytes[i]) & 0x0F];
        }
        value = FText;
        break;
    }
    case dvkDouble:
        FText = FormatDxfReal(LittleEndian<double>(fixed(8)), InvariantFormat);
        value = FText;
        break;
    case dvkInt16:
        number(LittleEndian<int16_t>(fixed(2)));
        break;
    case dvkInt32:
        number(LittleEndian<int32_t>(fixed(4)));
        break;
    case dvkInt64:
        number(LittleEndian<int64_t>(fixed(8)));
        break;
    case dvkBool:
        number(static_cast<uint8_t>(*fixed(1)));
        break;
    case dvkText: {
        size_t scanFrom = 0;
        const char* nul = nullptr;
        while (!(nul = static_cast<const char*>(
                     std::memchr(FInput.Data() + scanFrom, 0, FInput.Available() - scanFrom)))) {
            scanFrom = FInput.Available();
            if (!FInput.ReadMore())
                ThrowEndedEarly();
        }
        const std::string_view bytes(FInput.Data(), static_cast<size_t>(nul - FInput.Data()));
        FInput.Consume(bytes.size() + 1);
        value = TextValue(bytes);
        break;
    }
    }
    return true;
}

std::unique_ptr<TDXFTokenizer> CreateDxfTokenizer(std::istream& stream)
{
    TDXFBlockReader input(stream);
    const size_t size = DxfBinarySentinel.size();
    if (input.Require(size) >= size && std::string_view(input.Data(), size) == DxfBinarySentinel) {
        input.Consume(size);
        return std::make_unique<TDXFBinaryTokenizer>(std::move(input));
    }
    return std::make_unique<TDXFAsciiTokenizer>(std::move(input));
}

} // namespace ordax
