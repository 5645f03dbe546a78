#pragma once

// Values of the streamed Entities section, which is written and read as text
// lines without a DOM: the escaping of attribute values, the streamed number
// form, the attribute cache of one element head line, the getters on a head
// line, on the cache and on the lines of one element, and the point child
// and point list lines.

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordax {

class TDrawObject;

// "&", the double quote, "<", ">", tab, line feed, carriage return and every
// other control character become character references; anything else passes.
std::string EscapeXmlText(std::string_view text);
// The inverse in one pass: a decoded "&" never starts another reference;
// unknown references stay as they are.
std::string UnescapeXmlText(std::string_view text);

// Fixed notation with up to 10 decimals and at most 17 significant digits,
// trailing zeros dropped; zero (either sign, or rounded to zero) is "0";
// "Nan", "+Inf", "-Inf" for the non-finite values.
std::string FormatStreamReal(double value);
// A whole decimal number (blanks around it ignored), or Inf/Nan in any case.
bool TryParseStreamReal(std::string_view text, double& value);
// "true" in any case or "1" is true; any other text false.
bool ParseStreamBool(std::string_view text);

inline constexpr int32_t AttrCacheCapacity = 128;

// The attributes of one head line, values still escaped as in the file.
struct TAttrCache {
    std::array<std::pair<std::string_view, std::string_view>, AttrCacheCapacity> Pairs;
    int32_t Count = 0;
};

// The cache refers into the line, which must outlive it. Pairs beyond the
// capacity are dropped.
TAttrCache ParseAttrCache(std::string_view line);

bool CacheHasAttr(const TAttrCache& cache, std::string_view name);
// The unescaped value; the default when the attribute is missing (an empty
// value stays empty).
std::string CacheAttrStr(const TAttrCache& cache, std::string_view name, const std::string& defaultValue);
// Missing, empty or unreadable values give the default.
double CacheAttrFloat(const TAttrCache& cache, std::string_view name, double defaultValue);
int32_t CacheAttrInt(const TAttrCache& cache, std::string_view name, int32_t defaultValue);
int64_t CacheAttrInt64(const TAttrCache& cache, std::string_view name, int64_t defaultValue);
bool CacheAttrBool(const TAttrCache& cache, std::string_view name, bool defaultValue);

// The same getters on one line: the first blank, name, "=" and quote.
bool LineHasAttr(std::string_view line, std::string_view name);
std::string LineAttrStr(std::string_view line, std::string_view name, const std::string& defaultValue);
double LineAttrFloat(std::string_view line, std::string_view name, double defaultValue);
int32_t LineAttrInt(std::string_view line, std::string_view name, int32_t defaultValue);
bool LineAttrBool(std::string_view line, std::string_view name, bool defaultValue);

// One attribute as it goes into a head line: a blank, the name, "=" and the
// escaped value in double quotes.
void AppendStreamAttr(std::string& out, std::string_view name, std::string_view value);
void AppendStreamReal(std::string& out, std::string_view name, double value);

// One line <Name x=".." y=".." z=".."/> ended by CR LF.
void StreamWritePointChild(std::ostream& out, std::string_view name, const TPoint3D& point);
// The first line holding "<Name " gives the point; (0, 0, 0) when none does.
TPoint3D StreamReadPointChild(const std::vector<std::string>& lines, std::string_view name);
bool StreamHasChild(const std::vector<std::string>& lines, std::string_view name);
// The <P> lines between <Points and </Points> become vertices; withBulges
// also reads each vertex's "b" into a polyline or tunnel section line.
void StreamReadPointList(const std::vector<std::string>& lines, TDrawObject& object, bool withBulges);

} // namespace ordax
