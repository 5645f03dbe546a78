#include "core/text/UTTFBounds.h"

#include "core/model/UUnitFormat.h"
#include "core/text/UUtf8Characters.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemFolders.h"
#include "platform/TextEncoding.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace ordax {

namespace {

// Font files are addressed with 32-bit offsets; anything larger is no font.
constexpr int64_t MaxFontFileSize = std::numeric_limits<int32_t>::max();
constexpr int32_t HeadMinLength = 54;
constexpr int32_t MaxpMinLength = 6;
constexpr int32_t Os2CapHeightMinLength = 90;
constexpr int32_t TableRecordSize = 16;
constexpr int32_t TableDirectoryStart = 12;
constexpr int32_t MaxIndexedTables = 200;
constexpr int64_t NameMinLength = 6;
constexpr int64_t NameMaxLength = 1048576;
constexpr uint32_t LetterH = 72;
// Sub-folders below a font folder that are still searched.
constexpr int32_t MaxFolderDepth = 4;

// Big-endian reads from a byte range; a read that would pass its end yields
// 0, so that broken offsets read as absent data rather than out of bounds.
struct TByteView {
    const uint8_t* Bytes = nullptr;
    int64_t Size = 0;

    bool Holds(int64_t offset, int64_t length) const
    {
        return offset >= 0 && length >= 0 && offset <= Size && length <= Size - offset;
    }
    uint16_t U16(int64_t offset) const
    {
        return Holds(offset, 2) ? uint16_t((Bytes[offset] << 8) | Bytes[offset + 1]) : 0;
    }
    uint32_t U32(int64_t offset) const
    {
        return Holds(offset, 4) ? (uint32_t(U16(offset)) << 16) | U16(offset + 2) : 0;
    }
};

// The bytes of a loaded font's "cmap" table.
TByteView CmapBytes(const TTTFBoundsFont& font)
{
    return TByteView{font.Data.data() + font.CmapOffset, font.CmapLength};
}

std::string LowerCaseUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toStdString();
}

std::string FontKey(const std::string& lowerFamily, bool bold, bool italic)
{
    return lowerFamily + (bold ? "|1" : "|0") + (italic ? "|1" : "|0");
}

// Reads length bytes at offset of an open file; false when they are not all
// there.
bool ReadAt(std::ifstream& file, int64_t offset, int64_t length, std::vector<uint8_t>& bytes)
{
    bytes.assign(size_t(length), 0);
    file.clear();
    file.seekg(offset);
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(length));
    return bool(file) && file.gcount() == std::streamsize(length);
}

int64_t FileSize(std::ifstream& file)
{
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    return size < 0 ? -1 : int64_t(size);
}

// The family name (name id 1) of a "name" table: the first Windows Unicode
// record, else the first Macintosh record; empty when neither exists.
std::string FamilyName(const TByteView& name)
{
    const uint16_t count = name.U16(2);
    const int64_t storage = name.U16(4);
    std::string macFamily;
    bool macFound = false;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t record = 6 + 12 * i;
        if (!name.Holds(record, 12))
            break;
        const uint16_t platform = name.U16(record);
        const uint16_t encoding = name.U16(record + 2);
        const uint16_t nameId = name.U16(record + 6);
        const int64_t length = name.U16(record + 8);
        const int64_t start = storage + name.U16(record + 10);
        if (nameId != 1 || !name.Holds(start, length))
            continue;
        if (platform == 3 && (encoding == 0 || encoding == 1)) {
            std::u16string units(size_t(length / 2), u'\0');
            for (size_t k = 0; k < units.size(); ++k)
                units[k] = char16_t(name.U16(start + 2 * int64_t(k)));
            return QString::fromStdU16String(units).toStdString();
        }
        if (platform == 1 && !macFound) {
            macFound = true;
            const std::string_view bytes(reinterpret_cast<const char*>(name.Bytes + start),
                                         size_t(length));
            if (!ConvertToUtf8(bytes, SystemAnsiCodePage(), macFamily))
                macFamily = SanitizeUtf8(bytes);
        }
    }
    return macFamily;
}

} // namespace

// ---------------------------------------------------------------------------
// TTTFBoundsFont
// ---------------------------------------------------------------------------

uint16_t TTTFBoundsFont::ReadU16(int64_t offset) const
{
    return TByteView{Data.data(), int64_t(Data.size())}.U16(offset);
}

int16_t TTTFBoundsFont::ReadS16(int64_t offset) const { return int16_t(ReadU16(offset)); }

uint32_t TTTFBoundsFont::ReadU32(int64_t offset) const
{
    return TByteView{Data.data(), int64_t(Data.size())}.U32(offset);
}

bool TTTFBoundsFont::LoadFromFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const int64_t size = FileSize(file);
    if (size < 0 || size > MaxFontFileSize)
        return false;
    std::vector<uint8_t> bytes;
    if (!ReadAt(file, 0, size, bytes))
        return false;
    return LoadFromData(std::move(bytes));
}

bool TTTFBoundsFont::FindTable(std::string_view tag, int32_t& offset, int32_t& length) const
{
    offset = 0;
    length = 0;
    const TByteView file{Data.data(), int64_t(Data.size())};
    const uint16_t numTables = file.U16(4);
    for (int64_t i = 0; i < numTables; ++i) {
        const int64_t record = TableDirectoryStart + TableRecordSize * i;
        if (!file.Holds(record, TableRecordSize))
            return false;
        if (tag.size() != 4 || std::memcmp(Data.data() + record, tag.data(), 4) != 0)
            continue;
        const int64_t start = file.U32(record + 8);
        const int64_t size = file.U32(record + 12);
        if (!file.Holds(start, size))
            return false;
        offset = int32_t(start);
        length = int32_t(size);
        return true;
    }
    return false;
}

bool TTTFBoundsFont::LoadFromData(std::vector<uint8_t> data)
{
    // Nothing of an earlier load may survive a failed one.
    *this = TTTFBoundsFont();
    Data = std::move(data);
    if (int64_t(Data.size()) > MaxFontFileSize)
        return false;
    int32_t head = 0, headLength = 0, maxp = 0, maxpLength = 0;
    if (!FindTable("head", head, headLength) || headLength < HeadMinLength
        || !FindTable("maxp", maxp, maxpLength) || maxpLength < MaxpMinLength
        || !FindTable("cmap", CmapOffset, CmapLength) || !FindTable("loca", LocaOffset, LocaLength)
        || !FindTable("glyf", GlyfOffset, GlyfLength))
        return false;
    LongLoca = ReadS16(head + 50) == 1;
    NumGlyphs = ReadU16(maxp + 4);
    ChooseCmapSubtables();
    if (CmapFormat4 == 0 && CmapFormat12 == 0)
        return false;
    RefHeight = ComputeRefHeight(head);
    return RefHeight > 0.0;
}

void TTTFBoundsFont::ChooseCmapSubtables()
{
    CmapFormat4 = 0;
    CmapFormat12 = 0;
    const TByteView cmap = CmapBytes(*this);
    const uint16_t numTables = cmap.U16(2);
    for (int64_t i = 0; i < numTables; ++i) {
        const int64_t record = 4 + 8 * int64_t(i);
        if (!cmap.Holds(record, 8))
            break;
        const uint16_t platform = cmap.U16(record);
        const uint16_t encoding = cmap.U16(record + 2);
        const int64_t sub = cmap.U32(record + 4);
        if (!cmap.Holds(sub, 2))
            continue;
        const uint16_t format = cmap.U16(sub);
        const int32_t at = CmapOffset + int32_t(sub);
        if (platform == 3 && (encoding == 1 || encoding == 0) && format == 4) {
            if (CmapFormat4 == 0)
                CmapFormat4 = at;
        } else if (platform == 3 && encoding == 10 && format == 12) {
            CmapFormat12 = at;
        } else if (platform == 0 && format == 4) {
            if (CmapFormat4 == 0)
                CmapFormat4 = at;
        }
    }
}

double TTTFBoundsFont::ComputeRefHeight(int32_t headOffset) const
{
    int32_t yMin = 0, yMax = 0;
    if (GlyphYBounds(GlyphIndex(LetterH), yMin, yMax) && yMax > 0)
        return yMax;
    int32_t os2 = 0, os2Length = 0;
    if (FindTable("OS/2", os2, os2Length) && os2Length >= Os2CapHeightMinLength
        && ReadU16(os2) >= 2 && ReadS16(os2 + 88) > 0)
        return ReadS16(os2 + 88);
    return ReadU16(headOffset + 18) * 0.7;
}

int32_t TTTFBoundsFont::GlyphIndex(uint32_t codePoint) const
{
    if (CmapFormat4 != 0 && codePoint <= 0xFFFF)
        return GlyphIndexFormat4(codePoint);
    if (CmapFormat12 != 0)
        return GlyphIndexFormat12(codePoint);
    return 0;
}

int32_t TTTFBoundsFont::GlyphIndexFormat4(uint32_t codePoint) const
{
    const TByteView cmap = CmapBytes(*this);
    const int64_t sub = CmapFormat4 - CmapOffset;
    const int64_t segCountX2 = cmap.U16(sub + 6);
    const int64_t segCount = segCountX2 / 2;
    for (int64_t i = 0; i < segCount; ++i) {
        if (cmap.U16(sub + 14 + 2 * i) < codePoint)
            continue;
        const uint16_t startCode = cmap.U16(sub + 16 + segCountX2 + 2 * i);
        if (startCode > codePoint)
            return 0;
        const uint16_t idDelta = cmap.U16(sub + 16 + 2 * segCountX2 + 2 * i);
        const int64_t rangeOffsetAt = sub + 16 + 3 * segCountX2 + 2 * i;
        const uint16_t rangeOffset = cmap.U16(rangeOffsetAt);
        if (rangeOffset == 0)
            return int32_t((codePoint + idDelta) & 0xFFFF);
        const uint16_t glyph = cmap.U16(rangeOffsetAt + rangeOffset + 2 * int64_t(codePoint - startCode));
        return glyph == 0 ? 0 : int32_t((glyph + idDelta) & 0xFFFF);
    }
    return 0;
}

int32_t TTTFBoundsFont::GlyphIndexFormat12(uint32_t codePoint) const
{
    const TByteView cmap = CmapBytes(*this);
    const int64_t firstGroup = CmapFormat12 - CmapOffset + 16;
    // A count larger than the table can hold would read other tables' bytes
    // as groups, or only zeros for a very long time.
    const int64_t fitting = std::max<int64_t>(0, (cmap.Size - firstGroup) / 12);
    const int64_t groups = std::min<int64_t>(cmap.U32(firstGroup - 4), fitting);
    for (int64_t i = 0; i < groups; ++i) {
        const int64_t group = firstGroup + 12 * i;
        const uint32_t startChar = cmap.U32(group);
        const uint32_t endChar = cmap.U32(group + 4);
        if (startChar <= codePoint && codePoint <= endChar) {
            const int64_t glyph = int64_t(cmap.U32(group + 8)) + (codePoint - startChar);
            return glyph > std::numeric_limits<int32_t>::max() ? 0 : int32_t(glyph);
        }
    }
    return 0;
}

bool TTTFBoundsFont::LocaEntry(int64_t index, int64_t& glyfOffset) const
{
    const int64_t entrySize = LongLoca ? 4 : 2;
    if ((index + 1) * entrySize > LocaLength)
        return false;
    const int64_t at = LocaOffset + index * entrySize;
    glyfOffset = LongLoca ? int64_t(ReadU32(at)) : 2 * int64_t(ReadU16(at));
    return true;
}

bool TTTFBoundsFont::GlyphYBounds(int32_t glyphId, int32_t& yMin, int32_t& yMax) const
{
    yMin = 0;
    yMax = 0;
    if (glyphId <= 0 || glyphId >= NumGlyphs)
        return false;
    int64_t start = 0, end = 0;
    if (!LocaEntry(glyphId, start) || !LocaEntry(int64_t(glyphId) + 1, end))
        return false;
    if (start >= end || start + 10 > GlyfLength)
        return false;
    yMin = ReadS16(GlyfOffset + start + 4);
    yMax = ReadS16(GlyfOffset + start + 8);
    return true;
}

void TTTFBoundsFont::MeasureText(std::string_view text, double& ascent, double& descent) const
{
    int32_t maxY = 0, maxDown = 0;
    for (size_t pos = 0; pos < text.size();) {
        int32_t yMin = 0, yMax = 0;
        if (!GlyphYBounds(GlyphIndex(NextUtf8Character(text, pos)), yMin, yMax))
            continue;
        maxY = std::max(maxY, yMax);
        maxDown = std::max(maxDown, -yMin);
    }
    ascent = maxY / RefHeight;
    descent = maxDown / RefHeight;
}

// ---------------------------------------------------------------------------
// Font keys
// ---------------------------------------------------------------------------

bool ReadFontKey(const std::string& path, std::string& key)
{
    key.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const int64_t size = FileSize(file);
    std::vector<uint8_t> header;
    if (size < TableDirectoryStart || !ReadAt(file, 0, TableDirectoryStart, header))
        return false;
    const uint16_t numTables = TByteView{header.data(), int64_t(header.size())}.U16(4);
    const int64_t directoryEnd = TableDirectoryStart + TableRecordSize * int64_t(numTables);
    std::vector<uint8_t> directory;
    if (numTables < 1 || numTables > MaxIndexedTables || directoryEnd > size
        || !ReadAt(file, 0, directoryEnd, directory))
        return false;
    const TByteView tables{directory.data(), int64_t(directory.size())};
    int64_t name = -1, nameLength = 0, head = -1, headLength = 0;
    for (int64_t i = 0; i < numTables; ++i) {
        const int64_t record = TableDirectoryStart + TableRecordSize * i;
        if (std::memcmp(directory.data() + record, "name", 4) == 0) {
            name = tables.U32(record + 8);
            nameLength = tables.U32(record + 12);
        } else if (std::memcmp(directory.data() + record, "head", 4) == 0) {
            head = tables.U32(record + 8);
            headLength = tables.U32(record + 12);
        }
    }
    const TByteView wholeFile{nullptr, size};
    if (name < 0 || nameLength < NameMinLength || nameLength > NameMaxLength || head < 0
        || headLength < HeadMinLength || !wholeFile.Holds(name, nameLength)
        || !wholeFile.Holds(head, headLength))
        return false;
    std::vector<uint8_t> headBytes, nameBytes;
    if (!ReadAt(file, head, HeadMinLength, headBytes) || !ReadAt(file, name, nameLength, nameBytes))
        return false;
    const uint16_t macStyle = TByteView{headBytes.data(), int64_t(headBytes.size())}.U16(44);
    const std::string family = FamilyName(TByteView{nameBytes.data(), int64_t(nameBytes.size())});
    if (family.empty())
        return false;
    key = FontKey(LowerCaseUtf8(family), (macStyle & 1) != 0, (macStyle & 2) != 0);
    return true;
}

// ---------------------------------------------------------------------------
// TTTFBoundsIndex
// ---------------------------------------------------------------------------

TTTFBoundsIndex::TTTFBoundsIndex(std::vector<std::string> folders) : FFolders(std::move(folders)) {}

bool TTTFBoundsIndex::GetTextYBounds(const std::string& faceName, bool bold, bool italic,
                                     std::string_view text, double& ascent, double& descent)
{
    ascent = 0.0;
    descent = 0.0;
    const std::lock_guard<std::mutex> hold(FLock);
    const TTTFBoundsFont* font = ResolveFont(faceName, bold, italic);
    if (font)
        font->MeasureText(text, ascent, descent);
    return font != nullptr;
}

const TTTFBoundsFont* TTTFBoundsIndex::GetBoundsFont(const std::string& faceName, bool bold,
                                                     bool italic)
{
    const std::lock_guard<std::mutex> hold(FLock);
    return ResolveFont(faceName, bold, italic);
}

std::string TTTFBoundsIndex::IndexedFile(const std::string& key)
{
    const std::lock_guard<std::mutex> hold(FLock);
    BuildFontIndex();
    const auto entry = FFontIndex.find(key);
    return entry == FFontIndex.end() ? std::string() : entry->second.Path;
}

const TTTFBoundsFont* TTTFBoundsIndex::ResolveFont(const std::string& faceName, bool bold,
                                                   bool italic)
{
    const std::string base = LowerCaseUtf8(std::string(TrimBlanks(faceName)));
    if (base.empty())
        return nullptr;
    const std::string key = FontKey(base, bold, italic);
    if (const auto resolved = FResolvedFonts.find(key); resolved != FResolvedFonts.end())
        return resolved->second;
    BuildFontIndex();
    auto entry = FFontIndex.find(key);
    if (entry == FFontIndex.end())
        entry = FFontIndex.find(FontKey(base, false, false));
    const TTTFBoundsFont* font = entry == FFontIndex.end() ? nullptr : LoadedFont(entry->second.Path);
    FResolvedFonts.emplace(key, font);
    return font;
}

const TTTFBoundsFont* TTTFBoundsIndex::LoadedFont(const std::string& path)
{
    if (const auto loaded = FFontsByPath.find(path); loaded != FFontsByPath.end())
        return loaded->second.get();
    auto font = std::make_unique<TTTFBoundsFont>();
    if (!font->LoadFromFile(path))
        font.reset();
    return FFontsByPath.emplace(path, std::move(font)).first->second.get();
}

void TTTFBoundsIndex::BuildFontIndex()
{
    if (FIndexBuilt)
        return;
    FIndexBuilt = true;
    for (const std::string& folder : FFolders)
        ScanFontFolder(folder, 0);
}

void TTTFBoundsIndex::ScanFontFolder(const std::string& folder, int32_t depth)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Sorted, so that which of two files of one family wins does not depend
    // on the order the file system lists them in.
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                  return a.path().filename() < b.path().filename();
              });
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_directory(error)) {
            if (depth < MaxFolderDepth)
                ScanFontFolder(entry.path().string(), depth + 1);
            continue;
        }
        const std::string extension = LowerCaseUtf8(entry.path().extension().string());
        if ((extension != ".ttf" && extension != ".otf") || !entry.is_regular_file(error))
            continue;
        std::string key;
        if (ReadFontKey(entry.path().string(), key))
            FFontIndex.try_emplace(key, TFontPath{entry.path().string()});
    }
}

// ---------------------------------------------------------------------------
// The process-wide index
// ---------------------------------------------------------------------------

namespace {

std::unique_ptr<TTTFBoundsIndex>& ProcessIndex()
{
    static std::unique_ptr<TTTFBoundsIndex> index;
    return index;
}

} // namespace

std::vector<std::string> DefaultFontFolders()
{
    std::vector<std::string> folders = SystemFontFolders();
    folders.push_back(LocalAppDataFolder() + "/fonts");
    folders.push_back(ProgramFolder() + "/resources/fonts");
    std::vector<std::string> unique;
    for (const std::string& folder : folders)
        if (std::find(unique.begin(), unique.end(), folder) == unique.end())
            unique.push_back(folder);
    return unique;
}

TTTFBoundsIndex* TTFBoundsIndex() { return ProcessIndex().get(); }

void CreateTTFBoundsIndex() { ProcessIndex() = std::make_unique<TTTFBoundsIndex>(DefaultFontFolders()); }

void FreeTTFBoundsIndex() { ProcessIndex().reset(); }

bool GetTextYBounds(const std::string& faceName, bool bold, bool italic, std::string_view text,
                    double& ascent, double& descent)
{
    ascent = 0.0;
    descent = 0.0;
    TTTFBoundsIndex* index = TTFBoundsIndex();
    return index && index->GetTextYBounds(faceName, bold, italic, text, ascent, descent);
}

const TTTFBoundsFont* GetBoundsFont(const std::string& faceName, bool bold, bool italic)
{
    TTTFBoundsIndex* index = TTFBoundsIndex();
    return index ? index->GetBoundsFont(faceName, bold, italic) : nullptr;
}

} // namespace ordax
