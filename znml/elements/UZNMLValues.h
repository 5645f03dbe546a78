#pragma once

// The value forms every element of a native drawing shares: numbers in a
// locale-free general format, integers, booleans, colours and lineweights in
// attributes, point children, the generic vertex list `Points`, and the
// lookup of child elements. Readers never fail: an absent, empty or malformed
// value gives the caller's default.

#include "core/model/UGeometry.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

class TAECC_TunnelSectionLine;
class TCADPolyline;
class TDrawObject;

// Colour values beside plain RGB (red in the low byte).
inline constexpr int32_t ZNMLColorByLayer = 0x1000000;
inline constexpr int32_t ZNMLColorByBlock = 0x2000000;
inline constexpr int32_t ZNMLColorNone = 0x1FFFFFFF;

// True while a drawing is read whose lineweights are in tenths of a
// millimetre; the document and clipboard readers set and clear it.
extern bool ZNMLOldLineweightUnit;

// Shortest general form with at most 15 significant digits, "." as the
// separator, plain notation for decimal exponents -5 .. 14, otherwise a
// mantissa, "E" and the exponent ("1.5E-6", "2E15"); -0 gives "0".
std::string FormatZNMLFloat(double value);
// The whole text (surrounding blanks ignored) as one decimal number.
bool TryParseZNMLFloat(std::string_view text, double& value);
// A complete signed decimal integer; leading blanks are skipped.
bool TryParseZNMLInt(std::string_view text, int32_t& value);
bool TryParseZNMLInt64(std::string_view text, int64_t& value);
// "true"/"false" in any letter case, or a number (0 is false); else the default.
bool ParseZNMLBoolean(std::string_view text, bool defaultValue);

void WriteAttr(pugi::xml_node element, const char* name, const std::string& text);
void WriteFloatAttr(pugi::xml_node element, const char* name, double value);
void WriteIntAttr(pugi::xml_node element, const char* name, int32_t value);
void WriteInt64Attr(pugi::xml_node element, const char* name, int64_t value);
void WriteBoolAttr(pugi::xml_node element, const char* name, bool flag);
// "True"/"False": the spelling a few flags (bold and italic of texts and
// text styles) have always had.
void WriteCapitalBoolAttr(pugi::xml_node element, const char* name, bool flag);

bool HasAttr(pugi::xml_node element, const char* name);
// The default when the attribute is absent or its text is empty.
std::string ReadAttr(pugi::xml_node element, const char* name, const std::string& defaultValue);
double ReadFloatAttr(pugi::xml_node element, const char* name, double defaultValue);
int32_t ReadIntAttr(pugi::xml_node element, const char* name, int32_t defaultValue);
int64_t ReadInt64Attr(pugi::xml_node element, const char* name, int64_t defaultValue);
// Only "true" and "false" (any letter case) count.
bool ReadBoolAttr(pugi::xml_node element, const char* name, bool defaultValue);
// Either spelling of true and false, or a number (ParseZNMLBoolean).
bool ReadGeneralBoolAttr(pugi::xml_node element, const char* name, bool defaultValue);

std::string ColorToZNML(int32_t color);
int32_t ZNMLToColor(std::string_view text);
int32_t LineweightFromZNML(int32_t value);

void WritePointAttrs(pugi::xml_node element, const TPoint3D& point);
void WritePointChild(pugi::xml_node parent, const char* name, const TPoint3D& point);
TPoint3D ReadPointAttrs(pugi::xml_node element);
// The first child element of exactly that name; an empty node when none.
pugi::xml_node FindChildElement(pugi::xml_node parent, const char* name);
// (0, 0, 0) when the child is missing.
TPoint3D ReadPointChild(pugi::xml_node parent, const char* name);

// The bulges of an object's vertices: a polyline's or a tunnel section
// line's own, 0 for every other class.
class TVertexBulges {
public:
    explicit TVertexBulges(const TDrawObject& object);
    double Get(int32_t index) const;

private:
    const TCADPolyline* FPolyline;
    const TAECC_TunnelSectionLine* FTunnelLine;
};

// The object's vertices as a `Points` child of `P` elements; withBulges adds
// each vertex's bulge "b" (0 for classes without bulges).
void WriteZNMLPoints(pugi::xml_node parent, const TDrawObject& object, bool withBulges);
// Appends the vertices of the `Points` child to the object.
void ReadZNMLPoints(pugi::xml_node element, TDrawObject& object, bool withBulges);

} // namespace ordax
