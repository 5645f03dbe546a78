#pragma once

#include "core/model/ULinetypes.h"
#include "core/model/UTextCompare.h"
#include "core/text/UHatchPatterns.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ordax {

class TCADTextStyle;
class TSHXFile;

// Measurement of a drawing as the lookups take it: imperial, metric, or not
// known (then no default file is preferred).
enum : int32_t {
    rmUnknown = -1,
    rmImperial = 0,
    rmMetric = 1,
};

// The linetype files of the support folders, each with the linetypes read
// from it, and the built-in "Continuous".
class TLinetypeRegistry {
public:
    void EnsureContinuous();
    // Reads each file not loaded yet; a file that cannot be read is skipped.
    void LoadFiles(const std::vector<std::string>& paths);
    // By full path, else by file name, letter case ignored; -1 when none.
    int32_t IndexOfFile(const std::string& name) const;
    static std::string DefaultLinetypeFileName(bool metric);
    int32_t IndexOfDefaultFile(bool metric) const;
    TLinetypeEntry* FindInDefaultFile(const std::string& name, bool metric) const;
    std::string DefaultFilePath(bool metric) const;
    // Defaults, then the default file of a known measurement, then every file
    // in load order. The entry stays owned by the registry.
    TLinetypeEntry* FindLinetype(const std::string& name, int32_t measurement) const;
    void Clear();

    std::vector<std::pair<std::string, std::unique_ptr<TLinetypeList>>> Files;
    TLinetypeList Defaults;
};

// The hatch pattern files of the support folders and the patterns built in
// for drawings without them.
class THatchPatternRegistry {
public:
    static std::string DefaultPatternFileName(bool metric);
    int32_t IndexOfFile(const std::string& name) const;
    // The loaded default file's patterns, else the built-in ones.
    const THatchPatternList& DefaultPatternList(bool metric) const;
    void AddBuiltinPatterns();
    // Reads each file not loaded yet; a file that cannot be read is skipped.
    void LoadFiles(const std::vector<std::string>& paths);
    THatchPatternDef* FindInFile(const std::string& fileName, const std::string& patternName) const;
    // Definitions stay owned by the registry: hatches take copies.
    THatchPatternDef* FindPattern(const std::string& name, bool metric) const;
    THatchPatternDef* FindPatternAny(const std::string& name, int32_t measurement) const;
    // Every known name once, letter case ignored, first spelling kept.
    std::vector<std::string> ListPatternNames(int32_t measurement) const;
    void Clear();

    std::vector<std::pair<std::string, std::unique_ptr<THatchPatternList>>> Files;
    THatchPatternList Common;
    THatchPatternList Imperial;
    THatchPatternList Metric;

private:
    THatchPatternDef* FindInFiles(const std::string& name) const;
};

// Plot style tables known by name (file name without folder and extension)
// with their full paths; the plot code reads them itself.
class TPlotStyleRegistry {
public:
    void AddFiles(const std::vector<std::string>& paths);
    void Clear() { Tables.clear(); }

    std::map<std::string, std::string, TAsciiCaseLess> Tables;
};

// The SHX files of the support folders, loaded, under their upper-case file
// names without extension.
class TSHXFontRegistry {
public:
    TSHXFontRegistry();
    ~TSHXFontRegistry();
    TSHXFontRegistry(const TSHXFontRegistry&) = delete;
    TSHXFontRegistry& operator=(const TSHXFontRegistry&) = delete;

    // Loads each file whose name is not known yet; one that cannot be opened
    // is skipped.
    void LoadFiles(const std::vector<std::string>& paths);
    std::vector<std::string> FontNames() const;
    void Clear();

    std::map<std::string, std::unique_ptr<TSHXFile>, TAsciiCaseLess> Fonts;
};

// The text styles offered before a drawing has its own: the defaults and one
// per SHX font, under their upper-case names.
class TTextStyleRegistry {
public:
    TTextStyleRegistry();
    ~TTextStyleRegistry();
    TTextStyleRegistry(const TTextStyleRegistry&) = delete;
    TTextStyleRegistry& operator=(const TTextStyleRegistry&) = delete;

    void AddDefaultStyles();
    void AddShxStyles(const TSHXFontRegistry& shxFonts);
    void Clear();

    std::map<std::string, std::unique_ptr<TCADTextStyle>, TAsciiCaseLess> Styles;
};

} // namespace ordax
