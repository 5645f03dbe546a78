#include "core/text/UResourceManager.h"

#include "core/model/UTextCompare.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace ordax {

namespace {

std::unique_ptr<TResourceManager> TheResourceManager;

// The folders, or the plain files, of a folder. Directory order is the file
// system's; sorting by name keeps every scan the same from one start to the
// next. Devices and pipes are no support files: reading one could block.
std::vector<fs::path> FolderEntries(const fs::path& folder, bool wantFolders)
{
    std::vector<fs::path> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return entries;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            break;
        std::error_code typeError;
        const bool wanted = wantFolders ? it->is_directory(typeError) : it->is_regular_file(typeError);
        if (wanted && !typeError)
            entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool HasExtension(const fs::path& file, const std::string& extension)
{
    return SameTextAscii(file.extension().string(), extension);
}

std::string NormalizedExtension(const std::string& extension)
{
    std::string result = extension;
    if (result.empty() || result[0] != '.')
        result.insert(result.begin(), '.');
    return result;
}

void SortPathsIgnoringCase(std::vector<std::string>& paths)
{
    std::stable_sort(paths.begin(), paths.end(),
                     [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
}

} // namespace

void TSupportPathScanner::SetRoot(const std::string& root)
{
    const fs::path resources = fs::path(root) / "resources";
    Paths.clear();
    for (const char* folder : {"linetypes", "hatch", "plotstyles", "fonts"})
        Paths.push_back((resources / folder).string());
}

std::vector<std::string> TSupportPathScanner::FindFiles(const std::string& extension) const
{
    const std::string wanted = NormalizedExtension(extension);
    std::vector<std::string> found;
    std::set<std::string, TAsciiCaseLess> takenNames;
    for (const std::string& folder : Paths) {
        for (const fs::path& file : FolderEntries(folder, false)) {
            if (!HasExtension(file, wanted))
                continue;
            if (takenNames.insert(file.filename().string()).second)
                found.push_back(file.string());
        }
    }
    SortPathsIgnoringCase(found);
    return found;
}

void TResourceManager::Initialize(const std::string& programFolder)
{
    if (PathScanner.Paths.empty())
        PathScanner.SetRoot(programFolder);
    KitsFolder = (fs::path(programFolder) / "resources" / "kits").string();
    LoadRegistries();
}

void TResourceManager::Reload()
{
    Linetypes.Clear();
    HatchPatterns.Clear();
    PlotStyles.Clear();
    ShxFonts.Clear();
    TextStyles.Clear();
    LoadRegistries();
}

void TResourceManager::LoadRegistries()
{
    Linetypes.EnsureContinuous();
    LoadLinetypeFiles();
    HatchPatterns.AddBuiltinPatterns();
    HatchPatterns.LoadFiles(PathScanner.FindFiles(".pat"));
    PlotStyles.AddFiles(PathScanner.FindFiles(".ctb"));
    ShxFonts.LoadFiles(PathScanner.FindFiles(".shx"));
    TextStyles.AddDefaultStyles();
    TextStyles.AddShxStyles(ShxFonts);
}

void TResourceManager::LoadLinetypeFiles()
{
    std::vector<std::string> paths = PathScanner.FindFiles(".lin");
    if (!KitsFolder.empty()) {
        for (const fs::path& kit : FolderEntries(KitsFolder, true))
            for (const fs::path& file : FolderEntries(kit / "linetypes", false))
                if (HasExtension(file, ".lin"))
                    paths.push_back(file.string());
    }
    Linetypes.LoadFiles(paths);
}

TResourceManager* ResourceManager()
{
    return TheResourceManager.get();
}

void CreateResourceManager()
{
    TheResourceManager = std::make_unique<TResourceManager>();
}

void FreeResourceManager()
{
    TheResourceManager.reset();
}

} // namespace ordax
