#include "ui/main/UDrawingFiles.h"

#include "exchange/dxf/UDXFReader2018.h"
#include "platform/Exception.h"
#include "znml/document/UZNMLDocumentLoader.h"
#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLDocumentWriter.h"

#include <algorithm>
#include <filesystem>

namespace ordax {

namespace {

// The native reader reports through a process-wide hook: it points at the
// caller's progress for exactly as long as one load, also when it raises.
class TNativeProgressScope {
public:
    explicit TNativeProgressScope(const TFileProgress& progress) : FSaved(ZNMLProgressHook)
    {
        if (progress)
            ZNMLProgressHook = [progress](int32_t done, int32_t total) { progress(done, total); };
    }
    ~TNativeProgressScope() { ZNMLProgressHook = FSaved; }
    TNativeProgressScope(const TNativeProgressScope&) = delete;
    TNativeProgressScope& operator=(const TNativeProgressScope&) = delete;

private:
    std::function<void(int32_t, int32_t)> FSaved;
};

} // namespace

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

TDrawingLoad LoadDrawingFile(TCADCanvas& canvas, const std::string& path, const TFileProgress& progress)
{
    switch (DrawingFileKind(path)) {
    case dfDxf: {
        TDXFReader2018 reader;
        reader.OnProgress = progress;
        if (!reader.ImportFile(path, canvas))
            throw Exception("DXF import failed: the file " + path + " cannot be read.");
        TDrawingLoad result;
        result.Report = reader.ImportSummary("DXF import");
        return result;
    }
    case dfDwg:
    case dfDwt:
        // TODO: DWG and DWT open through the DWG backend cascade, which is not built yet.
        throw Exception("DWG drawings cannot be opened yet: this build has no DWG reader.");
    case dfNative:
    case dfTemplate: {
        const TNativeProgressScope hook(progress);
        // Compressed or plain, whatever the name says.
        const TZNMLLoadResult loaded = ReadZNMLDocument(canvas, path);
        TDrawingLoad result;
        result.ViewRestored = loaded.ViewRestored;
        result.ViewLeft = loaded.ViewLeft;
        result.ViewRight = loaded.ViewRight;
        result.ViewBottom = loaded.ViewBottom;
        result.ViewTop = loaded.ViewTop;
        result.ActiveLayout = loaded.ActiveLayout;
        return result;
    }
    }
    return {};
}

void SaveDrawingFile(TCADCanvas& canvas, const std::string& path, const TFileProgress& progress)
{
    const TNativeProgressScope hook(progress);
    WriteZNMLDocument(canvas, path);
}

} // namespace ordax
