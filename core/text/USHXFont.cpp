#include "core/text/USHXFont.h"

#include "core/model/UDebugLog.h"
#include "core/model/UTextCompare.h"
#include "core/text/USHXParser.h"
#include "core/text/USHXShapeRegistry.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <exception>

namespace ordax {

namespace {

constexpr double FallbackAscent = 12.0;
constexpr int32_t QuestionMark = 63;

// Font names come from drawings made on Windows too: both separators count.
std::string_view FileNamePart(std::string_view path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// The file name's extension with its dot, or empty.
std::string_view ExtensionOf(std::string_view fileName)
{
    const size_t dot = fileName.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
}

std::unique_ptr<TSHXFontCache>& ProcessFontCache()
{
    static std::unique_ptr<TSHXFontCache> cache;
    return cache;
}

} // namespace

TSHXFont::TSHXFont(std::unique_ptr<TSHXFile> file, std::string name)
    : FOwnedFile(std::move(file)), FFile(FOwnedFile.get()), FName(std::move(name))
{
    BuildMetrics();
}

TSHXFont::TSHXFont(const TSHXFile& file, std::string name) : FFile(&file), FName(std::move(name))
{
    BuildMetrics();
}

TSHXFont::~TSHXFont() = default;

void TSHXFont::BuildMetrics()
{
    FGlyphs.fill(TSHXGlyphMetrics());
    FGlyphs[' '].Defined = true;
    for (int32_t code = ' '; code < 256; ++code) {
        const TSHXShape* shape = FFile->FindShapeByNumber(code);
        if (!shape || shape->Vertices.empty())
            continue;
        TSHXGlyphMetrics& glyph = FGlyphs[code];
        glyph.Advance = shape->Vertices.back().X;
        if (code == ' ')
            continue;
        // Pen-up moves count too: the box is what the shape's path reaches.
        double top = 0;
        double bottom = 0;
        for (const TSHXVertex& vertex : shape->Vertices) {
            top = std::max(top, vertex.Y);
            bottom = std::min(bottom, vertex.Y);
        }
        glyph.Top = top;
        glyph.Bottom = bottom;
        // Codes above ASCII are measured and advance the pen like the others,
        // but accented capitals and symbols do not set the font's scale.
        glyph.Defined = true;
        if (code <= 126) {
            FAscent = std::max(FAscent, top);
            FDescent = std::min(FDescent, bottom);
        }
    }
    if (FFile->Above > 0)
        FAscent = FFile->Above;
    if (FAscent < 1)
        FAscent = FallbackAscent;
}

const TSHXShape* TSHXFont::GetShape(int32_t code) const
{
    return FFile->FindShapeByNumber(static_cast<uint8_t>(code));
}

TSHXGlyphMetrics TSHXFont::GetGlyphInfo(int32_t code) const
{
    return FGlyphs[static_cast<uint8_t>(code)];
}

double TSHXFont::TextWidth(std::string_view text, double height, double widthFactor) const
{
    if (text.empty() || FAscent == 0)
        return 0;
    const double scale = height / FAscent;
    double width = 0;
    int32_t position = 1;
    while (static_cast<size_t>(position) <= text.size())
        width += FGlyphs[CharCode(text, position)].Advance * scale * widthFactor;
    return width;
}

int32_t TSHXFont::CharCode(std::string_view text, int32_t& position)
{
    if (position < 1 || static_cast<size_t>(position) > text.size()) {
        ++position;
        return 0;
    }
    const size_t start = static_cast<size_t>(position) - 1;
    const auto byteAt = [&text](size_t index) { return static_cast<uint8_t>(text[index]); };
    const uint8_t lead = byteAt(start);
    size_t follow;
    uint32_t value;
    uint32_t minimum;
    if (lead >= 0xC0 && lead <= 0xDF) {
        follow = 1;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        follow = 2;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        follow = 3;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // ASCII, or a byte that cannot start a sequence: the byte itself.
        ++position;
        return lead;
    }
    if (text.size() - start <= follow) {
        ++position;
        return lead;
    }
    for (size_t i = 1; i <= follow; ++i) {
        const uint8_t next = byteAt(start + i);
        if ((next & 0xC0u) != 0x80u) {
            // Not UTF-8 after all (Latin-1 text, say): the lead byte alone.
            ++position;
            return lead;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    position += static_cast<int32_t>(follow) + 1;
    if (value < minimum)
        return 0;
    return value > 255 ? QuestionMark : static_cast<int32_t>(value);
}

std::string SHXFontKey(std::string_view name)
{
    std::string_view fileName = FileNamePart(name);
    fileName.remove_suffix(ExtensionOf(fileName).size());
    return UpperCaseAscii(fileName);
}

TSHXFontCache::TSHXFontCache(std::string programFolder) : FProgramFolder(std::move(programFolder)) {}

TSHXFontCache::~TSHXFontCache() = default;

const TSHXFont* TSHXFontCache::GetFont(const std::string& name)
{
    const std::string key = SHXFontKey(name);
    if (key.empty())
        return nullptr;
    if (const auto found = FFonts.find(key); found != FFonts.end())
        return found->second.get();
    std::unique_ptr<TSHXFont> font = LoadFont(key);
    if (!font) {
        DebugLogFmt("SHX", "GetFont: FAILED to load \"%s\"", key);
        return nullptr;
    }
    DebugLogFmt("SHX", "GetFont: LOADED \"%s\" ascent=%.1f glyphs=%d", key, font->Ascent(),
                font->File().ShapeCount());
    return FFonts.emplace(key, std::move(font)).first->second.get();
}

std::unique_ptr<TSHXFont> TSHXFontCache::LoadFont(const std::string& name) const
{
    const std::string path = FindFontFile(name);
    if (path.empty())
        return nullptr;
    try {
        auto file = std::make_unique<TSHXFile>();
        file->LoadFromFile(path);
        return std::make_unique<TSHXFont>(std::move(file), name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string TSHXFontCache::FindFontFile(const std::string& name) const
{
    // Only the file name counts: a folder in the request is never searched,
    // and a name cannot reach outside the support folders.
    std::string fileName = LowerCaseAscii(FileNamePart(name));
    if (fileName.empty())
        return {};
    if (ExtensionOf(fileName) != ".shx")
        fileName += ".shx";
    std::vector<std::string> folders = {FProgramFolder + "/resources/fonts", FProgramFolder + "/resources/linetypes",
                                        FProgramFolder + "/fonts"};
    folders.insert(folders.end(), FSearchPaths.begin(), FSearchPaths.end());
    for (const std::string& folder : folders) {
        // Letter case is ignored as on the systems the drawings come from.
        std::string path = FindFileInFolder(folder, fileName);
        if (!path.empty())
            return path;
    }
    DebugLogFmt("SHX", "FindFontFile: NOT FOUND \"%s\"", fileName);
    return {};
}

void TSHXFontCache::AddSearchPath(const std::string& folder)
{
    // An empty folder would stand for the current working folder.
    if (folder.empty() || std::find(FSearchPaths.begin(), FSearchPaths.end(), folder) != FSearchPaths.end())
        return;
    FSearchPaths.push_back(folder);
}

TSHXFontCache* ShxFontCache()
{
    return ProcessFontCache().get();
}

void CreateShxFontCache()
{
    if (!ProcessFontCache())
        ProcessFontCache() = std::make_unique<TSHXFontCache>(ProgramFolder());
}

void FreeShxFontCache()
{
    ProcessFontCache().reset();
}

} // namespace ordax
