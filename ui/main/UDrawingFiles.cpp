#include "ui/main/UDrawingFiles.h"

#include "exchange/dxf/UDXFReader2018.h"
#include "platform/Exception.h"
#include "znml/document/UZNMLDocumentLoader.h"
#include "znml/document/UZNMLDocumentWriter.h"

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
        // Compressed or plain, whatever the name says.
        ReadZNMLDocument(canvas, path);
        return {};
    }
    return {};
}

void SaveDrawingFile(TCADCanvas& canvas, const std::string& path) { WriteZNMLDocument(canvas, path); }

} // namespace ordax
