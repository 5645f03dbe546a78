#include "znml/elements/UZNMLStreamValues.h"

#include "civil/UAECC_TunnelSectionLine.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADPolyline.h"
#include "znml/elements/UZNMLValues.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

namespace ordax {

namespace {

constexpr int32_t StreamDecimals = 10;
constexpr int32_t StreamSignificantDigits = 17;
constexpr std::string_view LineEnd = "\r\n";

struct TNamedReference {
    std::string_view Text;
    char Character;
};

constexpr TNamedReference NamedReferences[] = {
    {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}};

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

// "&#xN;" with N a hexadecimal control-character code; the length taken.
size_t DecodeControlReference(std::string_view text, char& c)
{
    if (text.substr(0, 3) != "&#x")
        return 0;
    const size_t end = text.find(';', 3);
    if (end == std::string_view::npos || end == 3 || end > 5)
        return 0;
    int32_t code = 0;
    const auto [ptr, error] = std::from_chars(text.data() + 3, text.data() + end, code, 16);
    if (error != std::errc() || ptr != text.data() + end || code >= 0x20)
        return 0;
    c = static_cast<char>(code);
    return end + 1;
}

// Positions past the 17th significant digit are written as zeros: the
// digits there say nothing about the value.
void ZeroBeyondSignificantDigits(std::string& text)
{
    int32_t significant = 0;
    for (char& c : text) {
        if (c < '0' || c > '9')
            continue;
        if (significant == 0 && c == '0')
            continue;
        if (++significant > StreamSignificantDigits)
            c = '0';
    }
}

// Where " name=\"" starts the attribute's value in the line; npos when missing.
size_t FindLineValue(std::string_view line, std::string_view name)
{
    size_t from = 0;
    while ((from = line.find(name, from)) != std::string_view::npos) {
        const size_t after = from + name.size();
        if (from > 0 && line[from - 1] == ' ' && line.substr(after, 2) == "=\"")
            return after + 2;
        from = after;
    }
    return std::string_view::npos;
}

using TRawValue = std::optional<std::string_view>;

// The raw (still escaped) value of an attribute; none when it is missing.
TRawValue RawValue(std::string_view line, std::string_view name)
{
    const size_t start = FindLineValue(line, name);
    if (start == std::string_view::npos)
        return std::nullopt;
    const size_t end = line.find('"', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

TRawValue RawValue(const TAttrCache& cache, std::string_view name)
{
    for (int32_t i = 0; i < cache.Count; ++i)
        if (cache.Pairs[static_cast<size_t>(i)].first == name)
            return cache.Pairs[static_cast<size_t>(i)].second;
    return std::nullopt;
}

std::string TextOrDefault(TRawValue raw, const std::string& defaultValue)
{
    return raw ? UnescapeXmlText(*raw) : defaultValue;
}

// The value decoded; a value without references (numbers always) is taken
// where it stands, without a copy.
std::string_view Decoded(std::string_view raw, std::string& storage)
{
    if (raw.find('&') == std::string_view::npos)
        return raw;
    storage = UnescapeXmlText(raw);
    return storage;
}

double RealOrDefault(TRawValue raw, double defaultValue)
{
    double value = defaultValue;
    std::string storage;
    return raw && TryParseStreamReal(Decoded(*raw, storage), value) ? value : defaultValue;
}

template <typename T>
T IntegerOrDefault(TRawValue raw, T defaultValue)
{
    T value = defaultValue;
    if (!raw)
        return defaultValue;
    std::string storage;
    const std::string_view text = Decoded(*raw, storage);
    if constexpr (sizeof(T) == sizeof(int64_t))
        return TryParseZNMLInt64(text, value) ? value : defaultValue;
    else
        return TryParseZNMLInt(text, value) ? value : defaultValue;
}

bool BoolOrDefault(TRawValue raw, bool defaultValue)
{
    std::string storage;
    return raw && !raw->empty() ? ParseStreamBool(Decoded(*raw, storage)) : defaultValue;
}

// A blank, the name, "=" and the value, already in its written form, in
// double quotes.
void AppendRawAttr(std::string& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

} // namespace

std::string EscapeXmlText(std::string_view text)
{
    size_t first = 0;
    while (first < text.size() && !IsControl(text[first]) && text[first] != '&' && text[first] != '"' &&
           text[first] != '<' && text[first] != '>')
        ++first;
    if (first == text.size())
        return std::string(text);
    std::string out(text.substr(0, first));
    for (size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            if (IsControl(c))
                out += fmt::format("&#x{:X};", static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
    return out;
}

std::string UnescapeXmlText(std::string_view text)
{
    if (text.find('&') == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        const std::string_view rest = text.substr(i);
        size_t taken = 0;
        char decoded = 0;
        for (const TNamedReference& reference : NamedReferences)
            if (rest.substr(0, reference.Text.size()) == reference.Text) {
                taken = reference.Text.size();
                decoded = reference.Character;
            }
        if (taken == 0)
            taken = DecodeControlReference(rest, decoded);
        if (taken == 0) {
            out += text[i++];
            continue;
        }
        out += decoded;
        i += taken;
    }
    return out;
}

std::string FormatStreamReal(double value)
{
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    std::string text = fmt::format("{:.{}f}", value, StreamDecimals);
    ZeroBeyondSignificantDigits(text);
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A value that rounds to zero keeps no sign.
    return text == "-0" ? "0" : text;
}

bool TryParseStreamReal(std::string_view text, double& value)
{
    const std::string_view trimmed = TrimBlanks(text);
    std::string_view unsigned_ = trimmed;
    const bool negative = !unsigned_.empty() && unsigned_.front() == '-';
    if (!unsigned_.empty() && (unsigned_.front() == '-' || unsigned_.front() == '+'))
        unsigned_.remove_prefix(1);
    if (SameTextAscii(unsigned_, "Inf")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (SameTextAscii(trimmed, "Nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return TryParseZNMLFloat(trimmed, value);
}

bool ParseStreamBool(std::string_view text) { return SameTextAscii(text, "true") || text == "1"; }

TAttrCache ParseAttrCache(std::string_view line)
{
    TAttrCache cache;
    size_t i = line.find(' ');
    const size_t n = line.size();
    while (i != std::string_view::npos && i < n) {
        while (i < n && static_cast<unsigned char>(line[i]) <= ' ')
            ++i;
        if (i >= n || line[i] == '>' || line[i] == '/')
            break;
        const size_t nameStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '>')
            ++i;
        if (i >= n)
            break;
        const std::string_view name = line.substr(nameStart, i - nameStart);
        if (line[i] != '=') {
            ++i;
            continue;
        }
        if (i + 1 >= n || line[i + 1] != '"') {
            i += 2;
            continue;
        }
        const size_t valueStart = i + 2;
        const size_t close = line.find('"', valueStart);
        if (close == std::string_view::npos)
            break;
        if (cache.Count < AttrCacheCapacity)
            cache.Pairs[static_cast<size_t>(cache.Count++)] = {name, line.substr(valueStart, close - valueStart)};
        i = close + 1;
    }
    return cache;
}

bool CacheHasAttr(const TAttrCache& cache, std::string_view name) { return RawValue(cache, name).has_value(); }

std::string CacheAttrStr(const TAttrCache& cache, std::string_view name, const std::string& defaultValue)
{
    return TextOrDefault(RawValue(cache, name), defaultValue);
}

double CacheAttrFloat(const TAttrCache& cache, std::string_view name, double defaultValue)
{
    return RealOrDefault(RawValue(cache, name), defaultValue);
}

int32_t CacheAttrInt(const TAttrCache& cache, std::string_view name, int32_t defaultValue)
{
    return IntegerOrDefault(RawValue(cache, name), defaultValue);
}

int64_t CacheAttrInt64(const TAttrCache& cache, std::string_view name, int64_t defaultValue)
{
    return IntegerOrDefault(RawValue(cache, name), defaultValue);
}

bool CacheAttrBool(const TAttrCache& cache, std::string_view name, bool defaultValue)
{
    return BoolOrDefault(RawValue(cache, name), defaultValue);
}

bool LineHasAttr(std::string_view line, std::string_view name) { return RawValue(line, name).has_value(); }

std::string LineAttrStr(std::string_view line, std::string_view name, const std::string& defaultValue)
{
    return TextOrDefault(RawValue(line, name), defaultValue);
}

double LineAttrFloat(std::string_view line, std::string_view name, double defaultValue)
{
    return RealOrDefault(RawValue(line, name), defaultValue);
}

int32_t LineAttrInt(std::string_view line, std::string_view name, int32_t defaultValue)
{
    return IntegerOrDefault(RawValue(line, name), defaultValue);
}

bool LineAttrBool(std::string_view line, std::string_view name, bool defaultValue)
{
    return BoolOrDefault(RawValue(line, name), defaultValue);
}

void AppendStreamAttr(std::string& out, std::string_view name, std::string_view value)
{
    AppendRawAttr(out, name, EscapeXmlText(value));
}

void AppendStreamReal(std::string& out, std::string_view name, double value)
{
    // A number holds nothing to escape.
    AppendRawAttr(out, name, FormatStreamReal(value));
}

void StreamWritePointChild(std::ostream& out, std::string_view name, const TPoint3D& point)
{
    std::string line = "<";
    line += name;
    AppendStreamReal(line, "x", point.x);
    AppendStreamReal(line, "y", point.y);
    AppendStreamReal(line, "z", point.z);
    line += "/>";
    out << line << LineEnd;
}

TPoint3D StreamReadPointChild(const std::vector<std::string>& lines, std::string_view name)
{
    const std::string marker = "<" + std::string(name) + " ";
    for (const std::string& line : lines)
        if (line.find(marker) != std::string::npos)
            return {LineAttrFloat(line, "x", 0.0), LineAttrFloat(line, "y", 0.0), LineAttrFloat(line, "z", 0.0)};
    return {};
}

bool StreamHasChild(const std::vector<std::string>& lines, std::string_view name)
{
    const std::string marker = "<" + std::string(name) + " ";
    for (const std::string& line : lines)
        if (line.find(marker) != std::string::npos)
            return true;
    return false;
}

void StreamReadPointList(const std::vector<std::string>& lines, TDrawObject& object, bool withBulges)
{
    auto* polyline = dynamic_cast<TCADPolyline*>(&object);
    auto* tunnelLine = dynamic_cast<TAECC_TunnelSectionLine*>(&object);
    bool reading = false;
    int32_t index = 0;
    for (const std::string& line : lines) {
        if (line.find("</Points>") != std::string::npos)
            break;
        if (line.find("<Points") != std::string::npos) {
            if (line.find("/>") != std::string::npos)
                break;
            reading = true;
            continue;
        }
        if (!reading || line.find("<P ") == std::string::npos)
            continue;
        const TPoint3D p{LineAttrFloat(line, "x", 0.0), LineAttrFloat(line, "y", 0.0), LineAttrFloat(line, "z", 0.0)};
        if (polyline)
            polyline->AddVertex(p);
        else
            object.AddPoint(p);
        if (withBulges && polyline)
            polyline->SetBulge(index, LineAttrFloat(line, "b", 0.0));
        else if (withBulges && tunnelLine)
            tunnelLine->SetBulge(index, LineAttrFloat(line, "b", 0.0));
        ++index;
    }
}

} // namespace ordax
