#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/ULinetypes.h"
#include "core/model/UTextCompare.h"
#include "core/text/ULinetypeFiles.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>

namespace ordax {

namespace {

constexpr std::string_view LtypeTableHandle = "5";
constexpr std::string_view DefaultShapeFile = "ltypeshp.shx";
constexpr std::string_view StandardStyleName = "Standard";
constexpr std::string_view StandardStyleHandle = "11";

struct TBuiltinLinetype {
    std::string_view Name;
    std::string_view Handle;
    std::string_view Description;
    double PatternLength;
    std::initializer_list<double> Lengths;
};

const std::array<TBuiltinLinetype, 10>& BuiltinLinetypes()
{
    static const std::array<TBuiltinLinetype, 10> linetypes{{
        {"ByBlock", "16", "", 0.0, {}},
        {"ByLayer", "15", "", 0.0, {}},
        {"Continuous", "14", "Solid line", 0.0, {}},
        {"DASHED", "17", "Dashed __ __ __ __ __ __", 0.75, {0.5, -0.25}},
        {"DOT", "18", "Dot . . . . . . . . .", 0.25, {0.0, -0.25}},
        {"DASHDOT", "19", "Dash dot __ . __ . __", 1.0, {0.5, -0.25, 0.0, -0.25}},
        {"DIVIDE", "1A", "Divide ____ . . ____ . . ", 1.25, {0.5, -0.25, 0.0, -0.25, 0.0, -0.25}},
        {"CENTER", "1B", "Center ____ _ ____ _ ____", 2.0, {1.25, -0.25, 0.25, -0.25}},
        {"PHANTOM", "1C", "Phantom ______  __  __  ______", 2.5, {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
        {"HIDDEN", "1D", "Hidden __ __ __ __ __ __", 0.375, {0.25, -0.125}},
    }};
    return linetypes;
}

bool IsBuiltinLinetypeName(std::string_view name)
{
    const auto& builtins = BuiltinLinetypes();
    return std::any_of(builtins.begin(), builtins.end(),
                       [name](const TBuiltinLinetype& builtin) { return SameTextAscii(builtin.Name, name); });
}

// Length of the longest prefix that is well-formed UTF-8 (RFC 3629).
size_t ValidUtf8Prefix(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        if (i + length > text.size())
            return i;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char c = byte(i + k);
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (c < min || c > max)
                return i;
        }
        i += length;
    }
    return i;
}

bool IsShiftJisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsShiftJisTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

} // namespace

std::string RepairDxfText(std::string_view text)
{
    std::string repaired;
    size_t at = 0;
    while (at < text.size()) {
        const size_t valid = ValidUtf8Prefix(text.substr(at));
        repaired.append(text.substr(at, valid));
        at += valid;
        if (at >= text.size())
            break;
        const auto b = static_cast<unsigned char>(text[at]);
        if (at + 1 < text.size() && IsShiftJisLeadByte(b) && IsShiftJisTrailByte(static_cast<unsigned char>(text[at + 1]))) {
            std::string converted;
            const bool ok = ConvertToUtf8(text.substr(at, 2), "cp932", converted) && !converted.empty()
                            && IsValidUtf8(converted);
            repaired += ok ? converted : std::string("?");
            at += 2;
            continue;
        }
        repaired += '?';
        ++at;
    }
    return repaired;
}

int32_t TDXFExporter2018::CountOwnLinetypes() const
{
    if (DrawingVars == nullptr)
        return 0;
    const TLinetypeList& list = DrawingVars->RootLinetypes();
    int32_t count = 0;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TLinetypeEntry* entry = list.Items(i);
        if (entry != nullptr && !entry->name.empty() && !IsBuiltinLinetypeName(entry->name))
            ++count;
    }
    return count;
}

void TDXFExporter2018::WriteLtypeTable()
{
    TDXFWriter& w = *Writer;
    ShapeFileStyles.clear();
    const auto& builtins = BuiltinLinetypes();
    // The count is the number of records that follow, built-in ones included.
    WriteTableHead("LTYPE", LtypeTableHandle, CountOwnLinetypes() + static_cast<int32_t>(builtins.size()));
    for (const TBuiltinLinetype& builtin : builtins) {
        WriteLinetypeRecordHead(std::string(builtin.Handle), std::string(builtin.Name),
                                std::string(builtin.Description), static_cast<int32_t>(builtin.Lengths.size()),
                                builtin.PatternLength);
        for (const double length : builtin.Lengths) {
            w.WriteDouble(49, length);
            w.WriteInteger(74, 0);
        }
    }
    if (DrawingVars != nullptr)
        WriteOwnLinetypes();
    w.WriteString(0, "ENDTAB");
}

void TDXFExporter2018::WriteLinetypeRecordHead(const std::string& handle, const std::string& name,
                                               const std::string& description, int32_t elementCount,
                                               double patternLength)
{
    TDXFWriter& w = *Writer;
    constexpr int32_t AlignmentA = 65;
    WriteTableRecordHead("LTYPE", handle, LtypeTableHandle, "AcDbLinetypeTableRecord");
    w.WriteString(2, name);
    w.WriteInteger(70, 0);
    w.WriteString(3, description);
    w.WriteInteger(72, AlignmentA);
    w.WriteInteger(73, elementCount);
    w.WriteDouble(40, patternLength);
}

void TDXFExporter2018::WriteOwnLinetypes()
{
    const TLinetypeList& list = DrawingVars->RootLinetypes();
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TLinetypeEntry* entry = list.Items(i);
        if (entry == nullptr || entry->name.empty() || IsBuiltinLinetypeName(entry->name))
            continue;
        const TPatternElementArray merged = MergeEmbeddedElements(entry->Elements());
        double patternLength = 0.0;
        for (const TPatternElement& element : merged)
            patternLength += std::fabs(element.len);
        std::string handle;
        NextHandle(handle);
        LinetypeHandles.Set(entry->name, handle);
        WriteLinetypeRecordHead(handle, entry->name, RepairDxfText(entry->desc), static_cast<int32_t>(merged.size()),
                                patternLength);
        for (const TPatternElement& element : merged)
            WriteLinetypeElement(element);
    }
}

void TDXFExporter2018::WriteLinetypeElement(const TPatternElement& element)
{
    TDXFWriter& w = *Writer;
    w.WriteDouble(49, element.len);
    w.WriteInteger(74, LinetypeElementFlags(element));
    if (element.kind == pekDash)
        return;
    if (element.kind == pekShape) {
        w.WriteInteger(75, ElementShapeNumber(element));
        w.WriteString(340, ShapeFileStyleHandle(element.shapeFile));
    } else {
        w.WriteInteger(75, 0);
        w.WriteString(340, TextStyleHandleByName(element.style));
    }
    w.WriteDouble(46, element.scale);
    w.WriteDouble(50, element.rot);
    w.WriteDouble(44, element.ox);
    w.WriteDouble(45, element.oy);
    if (element.kind == pekText)
        w.WriteString(9, RepairDxfText(element.text));
}

std::string TDXFExporter2018::ShapeFileStyleHandle(const std::string& shapeFile)
{
    // Shape files may come with a path of either system's separators.
    const std::string_view path = TrimmedDxfValue(shapeFile);
    const size_t separator = path.find_last_of("/\\");
    std::string file(separator == std::string_view::npos ? path : path.substr(separator + 1));
    if (file.empty())
        file = DefaultShapeFile;
    if (!std::filesystem::path(file).has_extension())
        file += ".shx";
    for (const std::string& entry : ShapeFileStyles) {
        const size_t equals = entry.find('=');
        if (equals != std::string::npos && SameTextAscii(std::string_view(entry).substr(equals + 1), file))
            return entry.substr(0, equals);
    }
    std::string handle;
    NextHandle(handle);
    ShapeFileStyles.push_back(handle + "=" + file);
    return handle;
}

std::string TDXFExporter2018::TextStyleHandleByName(const std::string& styleName)
{
    const TCADTextStyle* style = nullptr;
    if (TextStyles != nullptr && TextStyles->Count() > 0) {
        style = TextStyles->FindByName(styleName);
        if (style == nullptr)
            style = TextStyles->FindByName(std::string(StandardStyleName));
        if (style == nullptr)
            style = TextStyles->GetStyle(0);
    }
    if (style == nullptr || (style->handle.empty() && SameTextAscii(style->name, StandardStyleName)))
        return std::string(StandardStyleHandle);
    if (!style->handle.empty())
        return style->handle;
    std::string handle = TextStyleHandles.Find(style->name);
    if (handle.empty()) {
        NextHandle(handle);
        TextStyleHandles.Set(style->name, handle);
    }
    return handle;
}

} // namespace ordax
