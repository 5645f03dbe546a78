#include "core/text/USHXShapeRegistry.h"

#include "core/model/UDebugLog.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// Drawings made on Windows name files with backslashes; both separators count.
size_t FileNameStart(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? 0 : separator + 1;
}

std::string FileNamePart(const std::string& path)
{
    return path.substr(FileNameStart(path));
}

std::string FolderPart(const std::string& path)
{
    const size_t start = FileNameStart(path);
    if (start <= 1)
        return path.substr(0, start); // none, or the root folder itself
    return path.substr(0, start - 1);
}

bool HasExtension(const std::string& path)
{
    return FileNamePart(path).find('.') != std::string::npos;
}

std::string Trimmed(const std::string& text)
{
    return std::string(TrimBlanks(text));
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder + name;
    return folder + "/" + name;
}

bool IsFile(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isFile();
}

std::unique_ptr<TSHXShape> MakeBuiltin(const char* name, int32_t number, std::vector<std::pair<double, double>> points)
{
    auto shape = std::make_unique<TSHXShape>();
    shape->Number = number;
    shape->Name = name;
    for (const auto& [x, y] : points)
        shape->Vertices.push_back({x, y, !shape->Vertices.empty()});
    return shape;
}

// steps + 1 points of the unit circle from angle 0 in steps of pi/8.
std::vector<std::pair<double, double>> UnitCirclePoints(int32_t steps)
{
    std::vector<std::pair<double, double>> points;
    for (int32_t k = 0; k <= steps; ++k)
        points.emplace_back(std::cos(k * std::numbers::pi / 8), std::sin(k * std::numbers::pi / 8));
    return points;
}

std::unique_ptr<TSHXShapeRegistry>& ProcessShapeRegistry()
{
    static std::unique_ptr<TSHXShapeRegistry> registry;
    return registry;
}

} // namespace

std::string SHXFileKey(const std::string& fileName)
{
    std::string key = UpperCaseAscii(FileNamePart(Trimmed(fileName)));
    if (!key.empty() && !HasExtension(key))
        key += ".SHX";
    return key;
}

std::string FindFileInFolder(const std::string& folder, const std::string& fileName)
{
    const std::string direct = JoinPath(folder, fileName);
    if (IsFile(direct))
        return direct;
    const QDir dir(QString::fromStdString(folder));
    if (folder.empty() || !dir.exists())
        return {};
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        const std::string name = entry.toStdString();
        if (SameTextAscii(name, fileName))
            return JoinPath(folder, name);
    }
    return {};
}

TSHXShapeRegistry::TSHXShapeRegistry(std::string programFolder) : FProgramFolder(std::move(programFolder))
{
    const auto add = [this](std::unique_ptr<TSHXShape> shape) {
        std::string name = shape->Name;
        FBuiltinShapes.emplace(std::move(name), std::move(shape));
    };
    add(MakeBuiltin("TRACK1", 130, {{0, -1}, {0, 1}}));
    add(MakeBuiltin("ZIG", 131, {{0, 0}, {0.5, 1}, {1, 0}}));
    add(MakeBuiltin("BOX", 132, {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}}));
    add(MakeBuiltin("CIRC1", 133, UnitCirclePoints(16)));
    add(MakeBuiltin("BAT", 134, UnitCirclePoints(8)));
}

void TSHXShapeRegistry::SetSearchFolder(const std::string& folder)
{
    if (SameTextAscii(folder, FSearchFolder))
        return;
    FSearchFolder = folder;
    FMissingFiles.clear();
}

TSHXFile* TSHXShapeRegistry::LoadedFile(const std::string& key) const
{
    for (const auto& [fileKey, file] : FFiles)
        if (fileKey == key)
            return file.get();
    return nullptr;
}

std::string TSHXShapeRegistry::ResolveShapeFile(const std::string& fileName) const
{
    std::string name = Trimmed(fileName);
    if (name.empty())
        return {};
    if (!HasExtension(name))
        name += ".shx";
    if (IsFile(name))
        return name;
    const std::string file = FileNamePart(name);
    std::vector<std::string> folders;
    if (!FolderPart(name).empty())
        folders.push_back(FolderPart(name));
    if (!FSearchFolder.empty())
        folders.push_back(FSearchFolder);
    const std::string resources = JoinPath(FProgramFolder, "resources");
    folders.push_back(JoinPath(FProgramFolder, "linetypes"));
    folders.push_back(JoinPath(resources, "linetypes"));
    const QDir kits(QString::fromStdString(JoinPath(resources, "kits")));
    for (const QString& kit : kits.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folders.push_back(JoinPath(JoinPath(JoinPath(resources, "kits"), kit.toStdString()), "linetypes"));
    folders.push_back(JoinPath(resources, "fonts"));
    folders.push_back(JoinPath(FProgramFolder, "fonts"));
    folders.push_back(FProgramFolder);
    for (const std::string& folder : folders) {
        std::string path = FindFileInFolder(folder, file);
        if (!path.empty())
            return path;
    }
    return {};
}

void TSHXShapeRegistry::LoadFile(const std::string& path)
{
    std::string key = UpperCaseAscii(FileNamePart(path));
    if (LoadedFile(key))
        return;
    auto file = std::make_unique<TSHXFile>();
    file->LoadFromFile(path);
    FFiles.emplace_back(std::move(key), std::move(file));
}

TSHXFile* TSHXShapeRegistry::GetFile(const std::string& fileName)
{
    const std::string key = SHXFileKey(fileName);
    if (key.empty())
        return nullptr;
    if (TSHXFile* file = LoadedFile(key))
        return file;
    if (FMissingFiles.count(key))
        return nullptr;
    const std::string path = ResolveShapeFile(fileName);
    TSHXFile* file = nullptr;
    if (!path.empty()) {
        try {
            LoadFile(path);
        } catch (const std::exception& error) {
            DebugLog("SHXParser", "shape file not loaded: " + path + " (" + error.what() + ")");
        }
        file = LoadedFile(key);
        if (!file)
            file = LoadedFile(UpperCaseAscii(FileNamePart(path)));
    }
    if (!file)
        FMissingFiles.insert(key);
    return file;
}

TSHXShape* TSHXShapeRegistry::FindShape(const std::string& shapeName, const std::string& fileName)
{
    if (TSHXFile* file = GetFile(fileName))
        return file->FindShapeByName(shapeName);
    for (const auto& [key, file] : FFiles)
        if (TSHXShape* shape = file->FindShapeByName(shapeName))
            return shape;
    const auto builtin = FBuiltinShapes.find(UpperCaseAscii(shapeName));
    return builtin == FBuiltinShapes.end() ? nullptr : builtin->second.get();
}

TSHXShape* TSHXShapeRegistry::FindShapeByNumber(int32_t number, const std::string& fileName)
{
    if (TSHXFile* file = GetFile(fileName))
        if (TSHXShape* shape = file->FindShapeByNumber(number))
            return shape;
    for (const auto& [key, file] : FFiles)
        if (TSHXShape* shape = file->FindShapeByNumber(number))
            return shape;
    for (const auto& [name, shape] : FBuiltinShapes)
        if (shape->Number == number)
            return shape.get();
    return nullptr;
}

TSHXShapeRegistry* ShapeRegistry()
{
    return ProcessShapeRegistry().get();
}

void CreateShapeRegistry()
{
    if (!ProcessShapeRegistry())
        ProcessShapeRegistry() = std::make_unique<TSHXShapeRegistry>(ProgramFolder());
}

void FreeShapeRegistry()
{
    ProcessShapeRegistry().reset();
}

} // namespace ordax
