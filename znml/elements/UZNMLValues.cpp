#include "znml/elements/UZNMLValues.h"

#include "civil/UAECC_TunnelSectionLine.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADPolyline.h"

#include <QGuiApplication>
#include <QPalette>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ordax {

bool ZNMLOldLineweightUnit = false;

namespace {

constexpr int32_t SignificantDigits = 15;
constexpr int32_t PlainExponentMin = -5;
constexpr int32_t PlainExponentMax = 14;

// from_chars also reads "inf" and "nan" and refuses a leading "+"; the format
// allows only digits, one sign, one separator and an exponent.
bool HasOnlyNumberCharacters(std::string_view text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return false;
    return true;
}

std::string_view DropPlusSign(std::string_view text)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

template <typename T>
bool ParseWholeInteger(std::string_view text, T& value)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    text = DropPlusSign(text);
    T result{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    value = result;
    return true;
}

// Digits without the separator from the decimal exponent: digits "15",
// exponent -6 is 1.5E-6.
std::string PlainDecimal(const std::string& digits, int32_t exponent)
{
    const int32_t count = static_cast<int32_t>(digits.size());
    if (exponent < 0)
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (exponent + 1 >= count)
        return digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(exponent + 1));
}

constexpr uint32_t SystemColorFlag = 0x80000000u;
constexpr uint32_t SystemColorIndexMask = 0xFFu;

// Palette indices of the system colours the program uses.
QPalette::ColorRole SystemColorRole(int32_t index)
{
    switch (index) {
    case 5: return QPalette::Base;           // window background
    case 8: return QPalette::Text;           // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;        // button face
    case 18: return QPalette::ButtonText;
    default: return QPalette::Window;
    }
}

// A system colour (bit 31 set, palette index in the low byte) as the
// desktop shows it now; other colours unchanged.
int32_t ResolveSystemColor(int32_t color)
{
    if ((static_cast<uint32_t>(color) & ~SystemColorIndexMask) != SystemColorFlag)
        return color;
    const QColor c = QGuiApplication::palette().color(SystemColorRole(color & 0xFF));
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

int32_t HexPair(std::string_view pair)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
    return (error != std::errc() || end != pair.data() + pair.size()) ? 0 : value;
}

} // namespace

std::string FormatZNMLFloat(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0.0)
        return "0";
    // Scientific form with 15 significant digits does the rounding once.
    const std::string sci = fmt::format("{:.{}e}", std::fabs(value), SignificantDigits - 1);
    const size_t ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    const int32_t exponent = std::atoi(sci.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string text = value < 0 ? "-" : "";
    if (exponent >= PlainExponentMin && exponent <= PlainExponentMax)
        return text + PlainDecimal(digits, exponent);
    text += digits.substr(0, 1);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    return text + "E" + std::to_string(exponent);
}

bool TryParseZNMLFloat(std::string_view text, double& value)
{
    text = DropPlusSign(TrimBlanks(text));
    if (text.empty() || !HasOnlyNumberCharacters(text))
        return false;
    double result = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

bool TryParseZNMLInt(std::string_view text, int32_t& value) { return ParseWholeInteger(text, value); }
bool TryParseZNMLInt64(std::string_view text, int64_t& value) { return ParseWholeInteger(text, value); }

bool ParseZNMLBoolean(std::string_view text, bool defaultValue)
{
    const std::string_view trimmed = TrimBlanks(text);
    if (SameTextAscii(trimmed, "true"))
        return true;
    if (SameTextAscii(trimmed, "false"))
        return false;
    double number = 0.0;
    if (TryParseZNMLFloat(trimmed, number))
        return number != 0.0;
    return defaultValue;
}

void WriteAttr(pugi::xml_node element, const char* name, const std::string& text)
{
    pugi::xml_attribute attr = element.attribute(name);
    if (!attr)
        attr = element.append_attribute(name);
    attr.set_value(text.c_str());
}

void WriteFloatAttr(pugi::xml_node element, const char* name, double value)
{
    WriteAttr(element, name, FormatZNMLFloat(value));
}

void WriteIntAttr(pugi::xml_node element, const char* name, int32_t value)
{
    WriteAttr(element, name, std::to_string(value));
}

void WriteInt64Attr(pugi::xml_node element, const char* name, int64_t value)
{
    WriteAttr(element, name, std::to_string(value));
}

void WriteBoolAttr(pugi::xml_node element, const char* name, bool flag)
{
    WriteAttr(element, name, flag ? "true" : "false");
}

void WriteCapitalBoolAttr(pugi::xml_node element, const char* name, bool flag)
{
    WriteAttr(element, name, flag ? "True" : "False");
}

bool HasAttr(pugi::xml_node element, const char* name)
{
    return static_cast<bool>(element.attribute(name));
}

std::string ReadAttr(pugi::xml_node element, const char* name, const std::string& defaultValue)
{
    const char* text = element.attribute(name).as_string("");
    return *text ? std::string(text) : defaultValue;
}

double ReadFloatAttr(pugi::xml_node element, const char* name, double defaultValue)
{
    double value = defaultValue;
    return TryParseZNMLFloat(element.attribute(name).as_string(""), value) ? value : defaultValue;
}

int32_t ReadIntAttr(pugi::xml_node element, const char* name, int32_t defaultValue)
{
    int32_t value = defaultValue;
    return TryParseZNMLInt(element.attribute(name).as_string(""), value) ? value : defaultValue;
}

int64_t ReadInt64Attr(pugi::xml_node element, const char* name, int64_t defaultValue)
{
    int64_t value = defaultValue;
    return TryParseZNMLInt64(element.attribute(name).as_string(""), value) ? value : defaultValue;
}

bool ReadBoolAttr(pugi::xml_node element, const char* name, bool defaultValue)
{
    const std::string_view text = element.attribute(name).as_string("");
    if (SameTextAscii(text, "true"))
        return true;
    if (SameTextAscii(text, "false"))
        return false;
    return defaultValue;
}

bool ReadGeneralBoolAttr(pugi::xml_node element, const char* name, bool defaultValue)
{
    return ParseZNMLBoolean(element.attribute(name).as_string(""), defaultValue);
}

std::string ColorToZNML(int32_t color)
{
    switch (color) {
    case ZNMLColorByLayer: return "ByLayer";
    case ZNMLColorByBlock: return "ByBlock";
    case ZNMLColorNone: return "None";
    default: break;
    }
    const uint32_t rgb = static_cast<uint32_t>(ResolveSystemColor(color));
    return fmt::format("{:02X}{:02X}{:02X}", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

int32_t ZNMLToColor(std::string_view text)
{
    if (SameTextAscii(text, "ByLayer"))
        return ZNMLColorByLayer;
    if (SameTextAscii(text, "ByBlock"))
        return ZNMLColorByBlock;
    if (SameTextAscii(text, "None"))
        return ZNMLColorNone;
    if (text.size() != 6)
        return 0;
    return HexPair(text.substr(0, 2)) + HexPair(text.substr(2, 2)) * 256 + HexPair(text.substr(4, 2)) * 65536;
}

int32_t LineweightFromZNML(int32_t value)
{
    constexpr int32_t OldUnitMax = 21;
    if (ZNMLOldLineweightUnit && value >= 1 && value <= OldUnitMax)
        value *= 10;
    return NearestStandardLineweight(value);
}

void WritePointAttrs(pugi::xml_node element, const TPoint3D& point)
{
    WriteFloatAttr(element, "x", point.x);
    WriteFloatAttr(element, "y", point.y);
    WriteFloatAttr(element, "z", point.z);
}

void WritePointChild(pugi::xml_node parent, const char* name, const TPoint3D& point)
{
    WritePointAttrs(parent.append_child(name), point);
}

TPoint3D ReadPointAttrs(pugi::xml_node element)
{
    return {ReadFloatAttr(element, "x", 0.0), ReadFloatAttr(element, "y", 0.0), ReadFloatAttr(element, "z", 0.0)};
}

pugi::xml_node FindChildElement(pugi::xml_node parent, const char* name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && std::string_view(child.name()) == name)
            return child;
    return {};
}

TPoint3D ReadPointChild(pugi::xml_node parent, const char* name)
{
    const pugi::xml_node child = FindChildElement(parent, name);
    return child ? ReadPointAttrs(child) : TPoint3D{};
}

TVertexBulges::TVertexBulges(const TDrawObject& object)
    : FPolyline(dynamic_cast<const TCADPolyline*>(&object)),
      FTunnelLine(dynamic_cast<const TAECC_TunnelSectionLine*>(&object))
{
}

double TVertexBulges::Get(int32_t index) const
{
    if (FPolyline)
        return FPolyline->GetBulge(index);
    return FTunnelLine ? FTunnelLine->GetBulge(index) : 0.0;
}

void WriteZNMLPoints(pugi::xml_node parent, const TDrawObject& object, bool withBulges)
{
    pugi::xml_node points = parent.append_child("Points");
    const TVertexBulges bulges(object);
    for (int32_t i = 0; i < object.PointCount(); ++i) {
        pugi::xml_node p = points.append_child("P");
        WritePointAttrs(p, object.GetPoint(i));
        if (withBulges)
            WriteFloatAttr(p, "b", bulges.Get(i));
    }
}

void ReadZNMLPoints(pugi::xml_node element, TDrawObject& object, bool withBulges)
{
    const pugi::xml_node points = FindChildElement(element, "Points");
    if (!points)
        return;
    auto* polyline = dynamic_cast<TCADPolyline*>(&object);
    auto* tunnelLine = dynamic_cast<TAECC_TunnelSectionLine*>(&object);
    int32_t n = 0;
    for (pugi::xml_node p = points.first_child(); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element || std::string_view(p.name()) != "P")
            continue;
        // A polyline keeps its per-vertex arrays in step with the vertices.
        if (polyline)
            polyline->AddVertex(ReadPointAttrs(p));
        else
            object.AddPoint(ReadPointAttrs(p));
        if (withBulges && polyline)
            polyline->SetBulge(n, ReadFloatAttr(p, "b", 0.0));
        else if (withBulges && tunnelLine)
            tunnelLine->SetBulge(n, ReadFloatAttr(p, "b", 0.0));
        ++n;
    }
}

} // namespace ordax
