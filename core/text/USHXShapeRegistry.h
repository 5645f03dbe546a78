#pragma once

#include "core/text/USHXParser.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ordax {

// Shape files by name for the whole process: complex linetypes and SHAPE
// entities name a shape and the file it comes from (most often
// "ltypeshp.shx"). A file is searched for and loaded once; a file that was
// not found is remembered until the drawing folder changes, so that redraws
// do not touch the disk. Five built-in shapes stand in when no file has the
// shape. Lookups never raise.
class TSHXShapeRegistry {
public:
    // programFolder: the folder of the running program, below which the
    // support folders are searched.
    explicit TSHXShapeRegistry(std::string programFolder);
    TSHXShapeRegistry(const TSHXShapeRegistry&) = delete;
    TSHXShapeRegistry& operator=(const TSHXShapeRegistry&) = delete;

    // The folder of the active drawing, searched before the support folders.
    // Changing it (letter case aside) searches again for files missing so far.
    void SetSearchFolder(const std::string& folder);
    const std::string& SearchFolder() const { return FSearchFolder; }

    // The loaded file of that name, searching and loading it on first request.
    TSHXFile* GetFile(const std::string& fileName);
    // Loads the file at path under its file-name key unless that key is held.
    void LoadFile(const std::string& path);

    // The named shape of the named file; without such a file, the first hit
    // among the loaded files, then the built-in shapes.
    TSHXShape* FindShape(const std::string& shapeName, const std::string& fileName);
    // The shape of that number in the named file, else in the loaded files,
    // else among the built-in shapes.
    TSHXShape* FindShapeByNumber(int32_t number, const std::string& fileName);

    // The path of a shape file by the search order of the support folders;
    // empty when it exists nowhere.
    std::string ResolveShapeFile(const std::string& fileName) const;

private:
    TSHXFile* LoadedFile(const std::string& key) const;

    std::string FProgramFolder;
    // Normalised key to file, in the order loaded.
    std::vector<std::pair<std::string, std::unique_ptr<TSHXFile>>> FFiles;
    std::map<std::string, std::unique_ptr<TSHXShape>> FBuiltinShapes;
    std::set<std::string> FMissingFiles;
    std::string FSearchFolder;
};

// The upper-case key of a requested shape file: its file-name part, with
// ".SHX" when it has no extension; empty for an empty request.
std::string SHXFileKey(const std::string& fileName);

// folder/fileName when that file exists, else the first file of the folder
// whose name equals fileName apart from ASCII letter case; empty when none.
std::string FindFileInFolder(const std::string& folder, const std::string& fileName);

// The process-wide registry, created at start-up and freed at the end of the
// program; null outside that span.
TSHXShapeRegistry* ShapeRegistry();
void CreateShapeRegistry();
void FreeShapeRegistry();

} // namespace ordax
