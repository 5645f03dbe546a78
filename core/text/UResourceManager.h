#pragma once

#include "core/text/UResourceRegistries.h"

#include <string>
#include <vector>

namespace ordax {

// The support folders and the search for support files in them.
class TSupportPathScanner {
public:
    // The program's own support folders: "linetypes", "hatch", "plotstyles"
    // and "fonts" inside "resources" under root, in this order.
    void SetRoot(const std::string& root);
    // Full paths of the files with that extension (letter case ignored) in
    // the folders that exist; a file name met in an earlier folder hides the
    // same name in later ones. Sorted by path, letter case ignored.
    std::vector<std::string> FindFiles(const std::string& extension) const;

    std::vector<std::string> Paths;
};

// Finds the support files once at start-up, loads them all and answers the
// lookups by name from memory afterwards.
class TResourceManager {
public:
    // The caller may have put the user's support folders into PathScanner;
    // without any, the program's own folders are used.
    void Initialize(const std::string& programFolder);
    // Empties and refills every registry from PathScanner's current folders.
    void Reload();
    // The support folders' .lin files, then those of every kit.
    void LoadLinetypeFiles();

    TSupportPathScanner PathScanner;
    TLinetypeRegistry Linetypes;
    THatchPatternRegistry HatchPatterns;
    TPlotStyleRegistry PlotStyles;
    TSHXFontRegistry ShxFonts;
    TTextStyleRegistry TextStyles;
    std::string KitsFolder;

private:
    void LoadRegistries();
};

// The process-wide instance: created when the program starts, before the main
// window, and freed when it ends. Null outside that time.
TResourceManager* ResourceManager();
void CreateResourceManager();
void FreeResourceManager();

} // namespace ordax
