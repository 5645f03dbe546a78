#pragma once

// Small TrueType font files made in the tests: a table directory with the
// tables glyph measuring reads ("head", "maxp", "cmap", "loca", "glyf",
// "name", optionally "OS/2"), glyphs that are only a 10-byte header with their
// box, and helpers to break them afterwards.

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ordax::test {

struct TTestGlyphBox {
    int16_t YMin = 0;
    int16_t YMax = 0;
};

struct TTestFont {
    std::string Family = "Ordax Test";
    // Write the family as a Macintosh (platform 1) name instead of a Windows
    // one.
    bool MacFamilyName = false;
    bool Bold = false;
    bool Italic = false;
    uint16_t UnitsPerEm = 1000;
    bool LongLoca = false;
    // Glyph 0 first; a glyph without a box has no outline (a space).
    std::vector<std::optional<TTestGlyphBox>> Glyphs;
    // Character to glyph.
    std::map<uint32_t, uint16_t> Characters;
    bool Format4 = true;
    bool Format12 = false;
    // An OS/2 table of version 2 with this capital height, when set.
    std::optional<int16_t> CapHeight;
};

// Where a table landed in a built file.
struct TTestTable {
    uint32_t Offset = 0;
    uint32_t Length = 0;
    // Offset of the table's directory record.
    uint32_t Record = 0;
};

class TTestFontFile {
public:
    std::vector<uint8_t> Bytes;
    std::map<std::string, TTestTable> Tables;

    void PutU16(size_t offset, uint16_t value)
    {
        Bytes.at(offset) = uint8_t(value >> 8);
        Bytes.at(offset + 1) = uint8_t(value);
    }
    void PutU32(size_t offset, uint32_t value)
    {
        PutU16(offset, uint16_t(value >> 16));
        PutU16(offset + 2, uint16_t(value));
    }
    uint16_t U16(size_t offset) const { return uint16_t((Bytes.at(offset) << 8) | Bytes.at(offset + 1)); }
    void Save(const std::string& path) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    }
};

namespace detail {

inline void AppendU16(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

inline void AppendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    AppendU16(bytes, value >> 16);
    AppendU16(bytes, value & 0xFFFF);
}

inline std::vector<uint8_t> HeadTable(const TTestFont& font)
{
    std::vector<uint8_t> head(54, 0);
    head[18] = uint8_t(font.UnitsPerEm >> 8);
    head[19] = uint8_t(font.UnitsPerEm);
    const uint16_t macStyle = (font.Bold ? 1 : 0) | (font.Italic ? 2 : 0);
    head[44] = uint8_t(macStyle >> 8);
    head[45] = uint8_t(macStyle);
    head[51] = font.LongLoca ? 1 : 0;
    return head;
}

inline std::vector<uint8_t> MaxpTable(const TTestFont& font)
{
    std::vector<uint8_t> maxp;
    AppendU32(maxp, 0x00005000);
    AppendU16(maxp, uint32_t(font.Glyphs.size()));
    return maxp;
}

inline void GlyfAndLoca(const TTestFont& font, std::vector<uint8_t>& glyf, std::vector<uint8_t>& loca)
{
    const auto entry = [&](size_t offset) {
        if (font.LongLoca)
            AppendU32(loca, uint32_t(offset));
        else
            AppendU16(loca, uint32_t(offset / 2));
    };
    for (const auto& box : font.Glyphs) {
        entry(glyf.size());
        if (!box)
            continue;
        AppendU16(glyf, 1); // one contour
        AppendU16(glyf, 0);
        AppendU16(glyf, uint16_t(box->YMin));
        AppendU16(glyf, 500);
        AppendU16(glyf, uint16_t(box->YMax));
    }
    entry(glyf.size());
}

// A format 4 subtable with one segment per character (glyph by idDelta) and
// the closing 0xFFFF segment.
inline std::vector<uint8_t> Format4Subtable(const TTestFont& font)
{
    std::vector<std::pair<uint32_t, uint16_t>> segments;
    for (const auto& [character, glyph] : font.Characters)
        if (character < 0xFFFF)
            segments.emplace_back(character, glyph);
    segments.emplace_back(0xFFFF, 0);
    const uint32_t segCount = uint32_t(segments.size());
    std::vector<uint8_t> sub;
    AppendU16(sub, 4);
    AppendU16(sub, 16 + 8 * segCount);
    AppendU16(sub, 0);
    AppendU16(sub, 2 * segCount);
    AppendU16(sub, 0);
    AppendU16(sub, 0);
    AppendU16(sub, 0);
    for (const auto& segment : segments)
        AppendU16(sub, segment.first);
    AppendU16(sub, 0);
    for (const auto& segment : segments)
        AppendU16(sub, segment.first);
    for (const auto& segment : segments)
        AppendU16(sub, segment.first == 0xFFFF ? 1 : (segment.second - segment.first) & 0xFFFF);
    for (size_t i = 0; i < segments.size(); ++i)
        AppendU16(sub, 0);
    return sub;
}

inline std::vector<uint8_t> Format12Subtable(const TTestFont& font)
{
    std::vector<uint8_t> sub;
    AppendU16(sub, 12);
    AppendU16(sub, 0);
    AppendU32(sub, 16 + 12 * uint32_t(font.Characters.size()));
    AppendU32(sub, 0);
    AppendU32(sub, uint32_t(font.Characters.size()));
    for (const auto& [character, glyph] : font.Characters) {
        AppendU32(sub, character);
        AppendU32(sub, character);
        AppendU32(sub, glyph);
    }
    return sub;
}

inline std::vector<uint8_t> CmapTable(const TTestFont& font)
{
    std::vector<std::pair<std::pair<uint16_t, uint16_t>, std::vector<uint8_t>>> subtables;
    if (font.Format4)
        subtables.push_back({{3, 1}, Format4Subtable(font)});
    if (font.Format12)
        subtables.push_back({{3, 10}, Format12Subtable(font)});
    std::vector<uint8_t> cmap;
    AppendU16(cmap, 0);
    AppendU16(cmap, uint32_t(subtables.size()));
    uint32_t offset = 4 + 8 * uint32_t(subtables.size());
    for (const auto& [id, bytes] : subtables) {
        AppendU16(cmap, id.first);
        AppendU16(cmap, id.second);
        AppendU32(cmap, offset);
        offset += uint32_t(bytes.size());
    }
    for (const auto& subtable : subtables)
        cmap.insert(cmap.end(), subtable.second.begin(), subtable.second.end());
    return cmap;
}

inline std::vector<uint8_t> NameTable(const TTestFont& font)
{
    std::vector<uint8_t> text;
    if (font.MacFamilyName) {
        text.assign(font.Family.begin(), font.Family.end());
    } else {
        for (const char c : font.Family)
            AppendU16(text, static_cast<unsigned char>(c));
    }
    std::vector<uint8_t> name;
    AppendU16(name, 0);
    AppendU16(name, 1);
    AppendU16(name, 6 + 12);
    AppendU16(name, font.MacFamilyName ? 1 : 3);
    AppendU16(name, font.MacFamilyName ? 0 : 1);
    AppendU16(name, font.MacFamilyName ? 0 : 0x409);
    AppendU16(name, 1);
    AppendU16(name, uint32_t(text.size()));
    AppendU16(name, 0);
    name.insert(name.end(), text.begin(), text.end());
    return name;
}

inline std::vector<uint8_t> Os2Table(int16_t capHeight)
{
    std::vector<uint8_t> os2(96, 0);
    os2[1] = 2;
    os2[88] = uint8_t(uint16_t(capHeight) >> 8);
    os2[89] = uint8_t(capHeight);
    return os2;
}

} // namespace detail

inline TTestFontFile BuildTestFont(const TTestFont& font)
{
    std::vector<uint8_t> glyf, loca;
    detail::GlyfAndLoca(font, glyf, loca);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> tables{
        {"cmap", detail::CmapTable(font)}, {"glyf", std::move(glyf)},
        {"head", detail::HeadTable(font)}, {"loca", std::move(loca)},
        {"maxp", detail::MaxpTable(font)}, {"name", detail::NameTable(font)}};
    if (font.CapHeight)
        tables.push_back({"OS/2", detail::Os2Table(*font.CapHeight)});

    TTestFontFile file;
    std::vector<uint8_t>& bytes = file.Bytes;
    detail::AppendU32(bytes, 0x00010000);
    detail::AppendU16(bytes, uint32_t(tables.size()));
    for (int i = 0; i < 3; ++i)
        detail::AppendU16(bytes, 0);
    uint32_t offset = 12 + 16 * uint32_t(tables.size());
    for (const auto& [tag, data] : tables) {
        file.Tables[tag] = TTestTable{offset, uint32_t(data.size()), uint32_t(bytes.size())};
        bytes.insert(bytes.end(), tag.begin(), tag.end());
        detail::AppendU32(bytes, 0);
        detail::AppendU32(bytes, offset);
        detail::AppendU32(bytes, uint32_t(data.size()));
        offset += uint32_t((data.size() + 3) & ~size_t(3));
    }
    for (const auto& table : tables) {
        bytes.insert(bytes.end(), table.second.begin(), table.second.end());
        bytes.resize((bytes.size() + 3) & ~size_t(3), 0);
    }
    return file;
}

// A font of glyphs 0 (".notdef"), 1 "H" (0..700), 2 "g" (-200..500),
// 3 " " (no outline), 4 "É" (0..900).
inline TTestFont SampleTestFont()
{
    TTestFont font;
    font.Glyphs = {TTestGlyphBox{0, 700}, TTestGlyphBox{0, 700}, TTestGlyphBox{-200, 500},
                   std::nullopt, TTestGlyphBox{0, 900}};
    font.Characters = {{'H', 1}, {'g', 2}, {' ', 3}, {0xC9, 4}};
    return font;
}

} // namespace ordax::test
