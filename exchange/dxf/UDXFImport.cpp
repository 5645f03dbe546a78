// The import of one DXF file: the sections in file order through their
// readers, then what the sections left pending.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/UDebugLog.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADDocumentIndex.h"
#include "entities/paper/UCADLayout.h"
#include "exchange/dxf/UDXFBlockCycles.h"
#include "exchange/dxf/UDXFTokenizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ordax {

namespace {

// An import is no edit the user takes back: its objects enter the drawing
// through the canvas's loading bracket, which lists them on their layers,
// rebuilds the indexes and recalculates bounds once at the end, also when a
// record reader raises.
class TImportScope {
public:
    TImportScope(TCADCanvas& canvas, int64_t fileSize)
        : FCanvas(canvas)
    {
        FCanvas.BeginUpdate();
        FCanvas.BeginLoading();
        FCanvas.ReserveObjects(EstimatedObjectCount(fileSize));
    }
    ~TImportScope()
    {
        FCanvas.EndLoading();
        // Objects of a file without handles get theirs past every handle the file used.
        TDocumentIndex& index = *FCanvas.DocumentIndex;
        for (int32_t i = 0; i < FCanvas.Objects->Count(); ++i) {
            TDrawObject* object = FCanvas.Objects->Get(i);
            if (object->handle.empty()) {
                object->SetHandle(FCanvas.NextHandle());
                index.AddHandle(object);
            }
        }
        FCanvas.EndUpdate();
    }
    TImportScope(const TImportScope&) = delete;
    TImportScope& operator=(const TImportScope&) = delete;

private:
    TCADCanvas& FCanvas;

    // A guess from the size alone, so that the list of a large drawing grows
    // once; kept low (the shortest entity record takes well over a hundred
    // bytes), so a file of text or padding never reserves beyond its objects.
    static int32_t EstimatedObjectCount(int64_t fileSize)
    {
        constexpr int64_t BytesPerObjectAtLeast = 160;
        constexpr int64_t MaxReserve = 16 * 1024 * 1024;
        return static_cast<int32_t>(std::min(fileSize / BytesPerObjectAtLeast, MaxReserve));
    }
};

// Frees the tokenizer and clears the reader's reference also when a record
// reader raises.
class TTokenizerScope {
public:
    TTokenizerScope(TDXFReader2018& reader, std::unique_ptr<TDXFTokenizer> tokenizer)
        : FReader(reader), FTokenizer(std::move(tokenizer))
    {
        FReader.Tokenizer = FTokenizer.get();
    }
    ~TTokenizerScope() { FReader.Tokenizer = nullptr; }
    TTokenizerScope(const TTokenizerScope&) = delete;
    TTokenizerScope& operator=(const TTokenizerScope&) = delete;

private:
    TDXFReader2018& FReader;
    std::unique_ptr<TDXFTokenizer> FTokenizer;
};

std::string EndedEarly(int64_t offset)
{
    return fmt::format("The DXF file ended early at byte {}: the drawing holds only what came before.", offset);
}

} // namespace

bool TDXFReader2018::ImportFile(const std::string& fileName, TCADCanvas& canvas)
{
    std::error_code error;
    const std::filesystem::path path(fileName);
    if (!std::filesystem::is_regular_file(path, error))
        return false;

    ResetCounters();
    ErrorMessage.clear();
    RefusedSelfReferences = 0;
    InitDxfUcsRead(UcsRead);
    FileFolder = std::filesystem::absolute(path, error).parent_path().string() + "/";

    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw EDXFFormatError(fmt::format("The DXF file \"{}\" cannot be opened.", fileName), 0);
    FileSize = static_cast<int64_t>(std::filesystem::file_size(path, error));
    LastProgressPos = 0;

    TImportScope import(canvas, FileSize);
    TTokenizerScope tokenizer(*this, CreateDxfTokenizer(stream));
    DebugLogFmt("DXFImport", "Starting import of %s (stream size=%d)", fileName, FileSize);
    if (OnProgress)
        OnProgress(0, FileSize);

    bool sawEof = false;
    try {
        sawEof = ReadSections(canvas);
    } catch (const EDXFFormatError& cut) {
        ErrorMessage = cut.what();
    }
    if (ErrorMessage.empty() && (stream.bad() || !sawEof))
        ErrorMessage = EndedEarly(Tokenizer->Position());

    // Before the bracket closes, so that its bounds pass sees the references as they stay.
    RefusedSelfReferences = RemoveRecursiveBlockReferences(*canvas.BlockList);
    for (const auto& layout : canvas.Layouts)
        layout->SetPsltScale(PsLtScale);

    if (OnProgress)
        OnProgress(FileSize, FileSize);
    DebugLogFmt("DXFImport", "Import done: %d canvas objects \u2014 %s", canvas.Objects->Count(),
                ImportSummary("DXF import"));
    return true;
}

bool TDXFReader2018::ReadSections(TCADCanvas& canvas)
{
    int32_t code = 0;
    std::string_view value;
    while (NextPair(code, value)) {
        if (code != 0)
            continue;
        const std::string record = UpperCaseAscii(TrimmedDxfValue(value));
        if (record == "EOF")
            return true;
        if (record != "SECTION" || !NextPair(code, value))
            continue;
        if (code != 2)
            continue;
        const std::string section = UpperCaseAscii(TrimmedDxfValue(value));
        if (section == "HEADER")
            ReadHeaderSection(canvas);
        else if (section == "TABLES")
            ReadTablesSection(canvas);
        else if (section == "BLOCKS")
            ReadBlocksSection(canvas);
        else if (section == "ENTITIES")
            ReadEntitiesSection(canvas);
        else if (section == "ACDSDATA")
            ReadAcdsData();
        else
            SkipSection();
    }
    return false;
}

void TDXFReader2018::SkipSection()
{
    for (std::string record = SkipToNextRecord(); !record.empty() && record != "ENDSEC"; record = SkipToNextRecord()) {
    }
}

} // namespace ordax
