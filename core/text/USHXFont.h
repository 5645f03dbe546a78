#pragma once

#include "core/model/UTextCompare.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TSHXFile;
class TSHXShape;

// How one character code of an SHX font moves the pen and how far it reaches
// above and below the base line, in shape units.
struct TSHXGlyphMetrics {
    double Advance = 8.0;
    double Top = 12.0;     // at least 0
    double Bottom = 0.0;   // at most 0
    bool Defined = false;  // measured from a shape; always true for the space
};

// A loaded SHX file used as a font of 256 character codes. The metrics are
// measured once, when the font is made; afterwards the font is read-only and
// may be read from any thread.
class TSHXFont {
public:
    // The font owns the file.
    TSHXFont(std::unique_ptr<TSHXFile> file, std::string name);
    // The file belongs to someone else and outlives the font.
    TSHXFont(const TSHXFile& file, std::string name);
    ~TSHXFont();
    TSHXFont(const TSHXFont&) = delete;
    TSHXFont& operator=(const TSHXFont&) = delete;

    const TSHXFile& File() const { return *FFile; }
    bool OwnsFile() const { return FOwnedFile != nullptr; }
    // The name the font was asked for by.
    const std::string& Name() const { return FName; }
    // Shape units from the base line to the top of the capitals: text of
    // height H draws the shapes scaled by H / Ascent.
    double Ascent() const { return FAscent; }
    // The lowest point of the measured characters, 0 or below.
    double Descent() const { return FDescent; }

    // The shape that draws the code (reduced to 0..255), or null.
    const TSHXShape* GetShape(int32_t code) const;
    TSHXGlyphMetrics GetGlyphInfo(int32_t code) const;
    // The advance of the whole UTF-8 text at that height, characters taken
    // by CharCode.
    double TextWidth(std::string_view text, double height, double widthFactor) const;

    // The font code (0..255) of the UTF-8 character at position (counting
    // from 1); position moves past it, by at least one byte. Code points above
    // 255 give "?" (63), a byte that starts no valid sequence stands for
    // itself, an overlong sequence gives 0.
    static int32_t CharCode(std::string_view text, int32_t& position);

private:
    void BuildMetrics();

    std::unique_ptr<TSHXFile> FOwnedFile;
    const TSHXFile* FFile;
    std::string FName;
    double FAscent = 0;
    double FDescent = 0;
    std::array<TSHXGlyphMetrics, 256> FGlyphs;
};

// SHX fonts by name for the whole run: a font file is searched for in the
// program's support folders and the user's support folders, loaded on the
// first request and kept. A font that cannot be found is searched for again
// on every request, so that a font installed during the run is picked up.
class TSHXFontCache {
public:
    // programFolder: the folder of the running program, below which the
    // "resources" folders are searched.
    explicit TSHXFontCache(std::string programFolder);
    ~TSHXFontCache();
    TSHXFontCache(const TSHXFontCache&) = delete;
    TSHXFontCache& operator=(const TSHXFontCache&) = delete;

    // The font of that name (a file name, with or without folder and
    // extension, in any letter case), or null when it cannot be found.
    const TSHXFont* GetFont(const std::string& name);
    // A new font from the file FindFontFile gives, or null.
    std::unique_ptr<TSHXFont> LoadFont(const std::string& name) const;
    // The path of the font file of that name by the search order, or empty.
    std::string FindFontFile(const std::string& name) const;

    // An extra folder searched after the program's own (user support folders).
    void AddSearchPath(const std::string& folder);
    const std::vector<std::string>& SearchPaths() const { return FSearchPaths; }
    int32_t FontCount() const { return static_cast<int32_t>(FFonts.size()); }

private:
    std::string FProgramFolder;
    std::map<std::string, std::unique_ptr<TSHXFont>, TAsciiCaseLess> FFonts;
    std::vector<std::string> FSearchPaths;
};

// The cache key of a requested font: its file name without folder and
// extension, in ASCII upper case.
std::string SHXFontKey(std::string_view name);

// The process-wide cache, created at start-up and freed at the end of the
// program; null outside that span, when callers treat every font as missing.
TSHXFontCache* ShxFontCache();
void CreateShxFontCache();
void FreeShxFontCache();

} // namespace ordax
