#include "platform/TextEncoding.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <mutex>

namespace ordax {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// Owns an iconv descriptor for the length of one conversion.
class TIconv {
public:
    TIconv(const std::string& from) : FHandle(iconv_open("UTF-8", from.c_str())) {}
    ~TIconv()
    {
        if (IsOpen())
            iconv_close(FHandle);
    }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    bool IsOpen() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return FHandle; }

private:
    iconv_t FHandle;
};

} // namespace

namespace {

// Length of the well-formed UTF-8 sequence at p, or 0 when it is ill-formed.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char lead = *p;
    if (lead < 0x80)
        return 1;
    size_t follow;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        follow = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        follow = 2;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        follow = 3;
        if (lead == 0xF0)
            low = 0x90; // overlong
        else if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else
        return 0;
    if (static_cast<size_t>(end - p) <= follow)
        return 0;
    if (p[1] < low || p[1] > high)
        return 0;
    for (size_t i = 2; i <= follow; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return follow + 1;
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const size_t length = Utf8SequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view bytes)
{
    std::string result;
    result.reserve(bytes.size());
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = begin + bytes.size();
    for (const auto* p = begin; p < end;) {
        const size_t length = Utf8SequenceLength(p, end);
        if (length == 0) {
            result += ReplacementCharacter;
            ++p;
        } else {
            result.append(reinterpret_cast<const char*>(p), length);
            p += length;
        }
    }
    return result;
}

std::string RepairUtf8(std::string text)
{
    if (IsValidUtf8(text))
        return text;
    return SanitizeUtf8(text);
}

namespace {

std::mutex AnsiCodePageLock;
std::string AnsiCodePageSetting;

std::string NormalCodePageName(const std::string& name)
{
    std::string normal;
    for (char c : name)
        if (c != '-' && c != '_')
            normal += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    return normal;
}

std::string LocaleCharacterSet()
{
    // The process locale is only set once Qt (or setlocale) has run; before
    // that "C" reports ASCII, which AnsiCodePageFor maps like an empty answer.
    const char* codeSet = nl_langinfo(CODESET);
    return codeSet ? std::string(codeSet) : std::string();
}

} // namespace

std::string AnsiCodePageFor(const std::string& reported)
{
    const std::string normal = NormalCodePageName(reported);
    if (normal.empty() || normal == "utf8" || normal == "cp65001" || normal == "ascii"
        || normal == "usascii" || normal == "ansix3.41968")
        return "cp1253";
    return reported;
}

std::string SystemAnsiCodePage()
{
    std::string setting;
    {
        std::lock_guard<std::mutex> guard(AnsiCodePageLock);
        setting = AnsiCodePageSetting;
    }
    return AnsiCodePageFor(setting.empty() ? LocaleCharacterSet() : setting);
}

void SetSystemAnsiCodePage(const std::string& codePage)
{
    std::lock_guard<std::mutex> guard(AnsiCodePageLock);
    AnsiCodePageSetting = codePage;
}

bool ConvertToUtf8(std::string_view bytes, const std::string& codePage, std::string& utf8)
{
    utf8.clear();
    TIconv converter(codePage);
    if (!converter.IsOpen())
        return false;
    // A single-byte code page needs at most three UTF-8 bytes per byte; the
    // loop below also copes with wider encodings by growing the buffer.
    std::string out(bytes.size() * 3 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    size_t written = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + written;
        size_t outLeft = out.size() - written;
        const size_t rc = iconv(converter.Handle(), &in, &inLeft, &outPtr, &outLeft);
        written = out.size() - outLeft;
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {
            // Undefined or truncated input: mark it and go on after that byte.
            if (out.size() - written < ReplacementCharacter.size())
                out.resize(out.size() * 2);
            out.replace(written, ReplacementCharacter.size(), ReplacementCharacter);
            written += ReplacementCharacter.size();
            ++in;
            --inLeft;
            iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    out.resize(written);
    utf8 = RepairUtf8(std::move(out));
    return true;
}

} // namespace ordax
