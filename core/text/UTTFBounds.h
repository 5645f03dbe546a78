#pragma once

// How far the glyphs of a string rise above and fall below the base line in a
// TrueType font, read from the font files themselves rather than asked of the
// window system, so that the view, plotting and worker threads all get the
// same answer. The installed fonts are indexed by family name and style once;
// a font's file is read whole on first use and then only indexed.
//
// Only TrueType outlines are measured: an OpenType font with CFF outlines has
// no "glyf" table and counts as not found.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// One font file of the index.
struct TFontPath {
    std::string Path;
};

// The tables of one font file that measuring needs. All offsets are from the
// start of the file; every read is checked against the file's bytes (a read
// that would pass the end yields 0), and glyph and character lookups also
// against the table they belong to.
class TTTFBoundsFont {
public:
    std::vector<uint8_t> Data;
    int32_t LocaOffset = 0;
    int32_t GlyfOffset = 0;
    int32_t GlyfLength = 0;
    // "loca" holds 32-bit offsets; else 16-bit offsets in 2-byte units.
    bool LongLoca = false;
    int32_t NumGlyphs = 0;
    // Offsets of the chosen "cmap" subtables, 0 when none.
    int32_t CmapFormat4 = 0;
    int32_t CmapFormat12 = 0;
    // Measurements are divided by it: the capital height, about.
    double RefHeight = 0.0;
    // Length of the "loca" table: entries beyond it do not exist, whatever
    // "maxp" claims.
    int32_t LocaLength = 0;
    // The "cmap" table: character lookups read nothing outside it.
    int32_t CmapOffset = 0;
    int32_t CmapLength = 0;

    // Reads the file whole and takes its tables (LoadFromData). False when
    // the file cannot be read or is no usable font.
    bool LoadFromFile(const std::string& path);
    // Takes the font's tables from its bytes. False without "head", "maxp",
    // "loca", "glyf" or a Unicode "cmap" subtable, or without a positive
    // reference height.
    bool LoadFromData(std::vector<uint8_t> data);

    // The first table directory entry with the tag: false when there is none
    // or when that table does not lie within the file.
    bool FindTable(std::string_view tag, int32_t& offset, int32_t& length) const;
    // 0 when the character has no glyph.
    int32_t GlyphIndex(uint32_t codePoint) const;
    // The glyph's box in font units, from its "glyf" header. False for glyph
    // 0, glyphs the font does not have and glyphs without an outline.
    bool GlyphYBounds(int32_t glyphId, int32_t& yMin, int32_t& yMax) const;
    // The highest rise and the deepest fall (positive below the base line)
    // of the UTF-8 text's glyphs, in units of RefHeight; 0 and 0 when no
    // character has an outline.
    void MeasureText(std::string_view text, double& ascent, double& descent) const;

private:
    uint16_t ReadU16(int64_t offset) const;
    int16_t ReadS16(int64_t offset) const;
    uint32_t ReadU32(int64_t offset) const;
    void ChooseCmapSubtables();
    int32_t GlyphIndexFormat4(uint32_t codePoint) const;
    int32_t GlyphIndexFormat12(uint32_t codePoint) const;
    // False when the glyph's "loca" entry lies beyond the table.
    bool LocaEntry(int64_t index, int64_t& glyfOffset) const;
    double ComputeRefHeight(int32_t headOffset) const;
};

// The index key of a font file: its family name (UTF-8, lower case), "|",
// the bold bit, "|", the italic bit, as "dejavu sans|1|0". False for a file
// that cannot be read or whose "name" or "head" table is missing or broken.
bool ReadFontKey(const std::string& path, std::string& key);

// The font folders and the fonts found in them, with the fonts loaded so far
// and every answer given. Built lazily on the first request; fonts installed
// later are not seen. Safe to call from several threads: every request runs
// under one lock.
class TTTFBoundsIndex {
public:
    // Folders searched in this order, each to four levels of sub-folders;
    // the first file of a family and style wins.
    explicit TTTFBoundsIndex(std::vector<std::string> folders);
    TTTFBoundsIndex(const TTTFBoundsIndex&) = delete;
    TTTFBoundsIndex& operator=(const TTTFBoundsIndex&) = delete;

    // The vertical extent of the text in the font of that face and style,
    // in units of the font's reference height; ascent and descent stay 0
    // when no font is found. The face name's letter case and surrounding
    // blanks do not matter; a style the family lacks falls back to its
    // regular font.
    bool GetTextYBounds(const std::string& faceName, bool bold, bool italic, std::string_view text,
                        double& ascent, double& descent);
    // The loaded font of that face and style, or null. It lives as long as
    // the index.
    const TTTFBoundsFont* GetBoundsFont(const std::string& faceName, bool bold, bool italic);
    // The file indexed under a key ("family|bold|italic"), empty when none.
    std::string IndexedFile(const std::string& key);

private:
    const TTTFBoundsFont* ResolveFont(const std::string& faceName, bool bold, bool italic);
    const TTTFBoundsFont* LoadedFont(const std::string& path);
    void BuildFontIndex();
    void ScanFontFolder(const std::string& folder, int32_t depth);

    std::mutex FLock;
    std::vector<std::string> FFolders;
    bool FIndexBuilt = false;
    // Key to file.
    std::map<std::string, TFontPath> FFontIndex;
    // File to font; null for a file that failed to load.
    std::map<std::string, std::unique_ptr<TTTFBoundsFont>> FFontsByPath;
    // Requested key to font (not owned); null remembers a miss.
    std::map<std::string, const TTTFBoundsFont*> FResolvedFonts;
};

// The folders of the process-wide index: the system's font folders, the
// per-user fonts folder (LOCALAPPDATA's "fonts") and "resources/fonts"
// beside the program; each folder once.
std::vector<std::string> DefaultFontFolders();

// The process-wide index, created when the program starts and freed when it
// ends; null outside that span.
TTTFBoundsIndex* TTFBoundsIndex();
void CreateTTFBoundsIndex();
void FreeTTFBoundsIndex();

// Through the process-wide index; not found while there is none.
bool GetTextYBounds(const std::string& faceName, bool bold, bool italic, std::string_view text,
                    double& ascent, double& descent);
const TTTFBoundsFont* GetBoundsFont(const std::string& faceName, bool bold, bool italic);

} // namespace ordax
