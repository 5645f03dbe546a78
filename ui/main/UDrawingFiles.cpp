#include "ui/main/UDrawingFiles.h"

#include "exchange/dxf/UDXFReader2018.h"
#include "platform/Exception.h"

#include <algorithm>
#include <filesystem>

namespace ordax {

std::string LowerExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    return extension;
}

std::string ChangeFileExtension(const std::string& path, const std::string& extension)
{
    return std::filesystem::path(path).replace_extension(extension).string();
}

TDrawingFileKind DrawingFileKind(const std::string& path)
{
    const std::string extension = LowerExtension(path);
    if (extension == ".znt")
        return dfTemplate;
    if (extension == ".dxf")
        return dfDxf;
    if (extension == ".dwg")
        return dfDwg;
    if (extension == ".dwt")
        return dfDwt;
    return dfNative;
}

bool IsDwgFile(const std::string& path)
{
    const TDrawingFileKind kind = DrawingFileKind(path);
    return kind == dfDwg || kind == dfDwt;
}

std::string LoadDrawingFile(TCADCanvas& canvas, const std::string& path, const TFileProgress& progress)
{
    switch (DrawingFileKind(path)) {
    case dfDxf: {
        TDXFReader2018 reader;
        reader.OnProgress = progress;
        if (!reader.ImportFile(path, canvas))
            throw Exception("DXF import failed: the file " + path + " cannot be read.");
        return reader.ImportSummary("DXF import");
    }
    case dfDwg:
    case dfDwt:
        // TODO: DWG and DWT open through the DWG backend cascade, which is not built yet.
        throw Exception("DWG drawings cannot be opened yet: this build has no DWG reader.");
    case dfNative:
    case dfTemplate:
        // TODO: native drawings and templates open through the ZNML document
        // reader, which is not built yet.
        throw Exception("Ordax drawings (.znz, .znxml, .znt) cannot be opened yet: this build has no ZNML reader.");
    }
    return {};
}

void SaveDrawingFile(TCADCanvas&, const std::string&)
{
    // TODO: the ZNML document writer saves here once it is built.
    throw Exception("Ordax drawings cannot be written yet: this build has no ZNML writer.");
}

} // namespace ordax
