#include "znml/document/UZNMLEntitySection.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDrawObject.h"
#include "core/model/UParallelFor.h"
#include "core/render/UCADDocumentIndex.h"
#include "znml/document/UZNMLDocumentLoader.h"
#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLEntityKinds.h"
#include "znml/elements/UZNMLStreamEntityBase.h"
#include "znml/elements/UZNMLStreamValues.h"
#include "znml/elements/UZNMLWarnings.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>

namespace ordax {

namespace {

constexpr std::string_view ElementStart = "<Entity ";
constexpr std::string_view ElementEnd = "</Entity>";
constexpr std::string_view SelfClosing = "/>";

bool Holds(const std::string& line, std::string_view text) { return line.find(text) != std::string::npos; }

// What an element leaves for the main thread besides its object; most
// elements leave nothing.
struct TBlockNote {
    // The kind reads on the main thread only; the element is not read yet.
    bool Deferred = false;
    std::string Type;
    // The layer named, when the cache did not hold it at the start.
    std::string LayerName;
    // Warnings of the reader, in the order it gave them.
    std::string Warnings;
    // The reader's exception; the handle and message for the recovery log.
    std::exception_ptr Error;
    std::string Handle;
    std::string Failure;
};

// One complete element: its lines, and what reading it gave.
struct TBlockRead {
    int64_t First = 0;
    int64_t Count = 0;
    TLayer* Layer = nullptr;
    std::unique_ptr<TDrawObject> Object;
    std::unique_ptr<TBlockNote> Note;

    TBlockNote& Noted()
    {
        if (!Note)
            Note = std::make_unique<TBlockNote>();
        return *Note;
    }
};

// The lines from Begin to End are the chunk's: it reads the elements that
// start there, which may run on past End.
struct TChunk {
    int64_t Begin = 0;
    int64_t End = 0;
    std::vector<TBlockRead> Blocks;
};

// The number of lines of the complete element whose head line is at start;
// 0 when another element starts, or the section ends, before its end line.
int64_t ElementLineCount(const std::vector<std::string>& lines, int64_t start, int64_t sectionEnd)
{
    if (Holds(lines[static_cast<size_t>(start)], SelfClosing))
        return 1;
    for (int64_t i = start + 1; i < sectionEnd; ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        if (Holds(line, ElementStart))
            return 0;
        if (Holds(line, ElementEnd))
            return i - start + 1;
    }
    return 0;
}

// Takes an element's lines out of the document's lines for its reader; they
// go when the reader is done, so that memory falls as objects come, unless
// they are given back for the main thread.
class TTakenLines {
public:
    TTakenLines(std::vector<std::string>& all, const TBlockRead& block, std::vector<std::string>& taken)
        : FAll(all), FFirst(block.First), FTaken(taken)
    {
        FTaken.resize(static_cast<size_t>(block.Count));
        for (size_t i = 0; i < FTaken.size(); ++i)
            FTaken[i].swap(FAll[static_cast<size_t>(FFirst) + i]);
    }
    ~TTakenLines() { FTaken.clear(); }
    TTakenLines(const TTakenLines&) = delete;
    TTakenLines& operator=(const TTakenLines&) = delete;

    void GiveBack()
    {
        for (size_t i = 0; i < FTaken.size(); ++i)
            FTaken[i].swap(FAll[static_cast<size_t>(FFirst) + i]);
    }

private:
    std::vector<std::string>& FAll;
    const int64_t FFirst;
    std::vector<std::string>& FTaken;
};

std::string DroppedEntity(std::string_view type, const char* reason)
{
    return fmt::format("dropping entity type=\"{}\": {}", type, reason);
}

class TSectionReader {
public:
    TSectionReader(std::vector<std::string>& lines, const TEntitiesSection& section, TCADCanvas& canvas,
                   std::vector<TDrawObject*>& unhandled)
        : FLines(lines), FSectionEnd(section.Last), FCanvas(canvas), FUnhandled(unhandled)
    {
        FAnnounced = LineAttrInt(lines[static_cast<size_t>(section.First)], "count", 0);
        // The count is a hint; the file cannot hold more objects than lines.
        const int64_t linesHeld = section.Last - section.First - 1;
        if (FAnnounced >= 1) {
            const int32_t room = static_cast<int32_t>(std::min<int64_t>(FAnnounced, linesHeld));
            canvas.ReserveObjects(room);
            canvas.DocumentIndex->ReserveHandles(room);
        }
        FLayers.Build(canvas);
    }

    void Read(int64_t first, int64_t chunkLines)
    {
        CutIntoChunks(first, chunkLines);
        const int32_t last = static_cast<int32_t>(FChunks.size()) - 1;
        ParallelFor(0, last, [](int32_t index, void* self) { static_cast<TSectionReader*>(self)->FindBlocks(index); },
                    this);
        ParallelFor(0, last, [](int32_t index, void* self) { static_cast<TSectionReader*>(self)->ReadBlocks(index); },
                    this);
        for (TChunk& chunk : FChunks) {
            for (TBlockRead& block : chunk.Blocks)
                AddInOrder(block);
            // Each chunk's objects are the drawing's now; its records go.
            std::vector<TBlockRead>().swap(chunk.Blocks);
        }
    }

private:
    std::vector<std::string>& FLines;
    const int64_t FSectionEnd;
    TCADCanvas& FCanvas;
    std::vector<TDrawObject*>& FUnhandled;
    TStreamLayerCache FLayers;
    int32_t FAnnounced = 0;
    int32_t FCount = 0;
    std::vector<TChunk> FChunks;

    void CutIntoChunks(int64_t first, int64_t chunkLines)
    {
        const int64_t total = FSectionEnd - first;
        if (total <= 0)
            return;
        const int64_t maxChunks = std::numeric_limits<int32_t>::max();
        const int64_t size = std::min(total, std::max({chunkLines, int64_t(1), (total + maxChunks - 1) / maxChunks}));
        for (int64_t begin = first; begin < FSectionEnd; begin += std::min(size, FSectionEnd - begin)) {
            TChunk& chunk = FChunks.emplace_back();
            chunk.Begin = begin;
            chunk.End = begin + std::min(size, FSectionEnd - begin);
        }
    }

    // Only looks at lines: the chunks find their elements before any chunk
    // takes the lines of one away.
    void FindBlocks(int32_t index)
    {
        TChunk& chunk = FChunks[static_cast<size_t>(index)];
        for (int64_t i = chunk.Begin; i < chunk.End; ++i) {
            if (!Holds(FLines[static_cast<size_t>(i)], ElementStart))
                continue;
            const int64_t count = ElementLineCount(FLines, i, FSectionEnd);
            if (count == 0)
                continue;
            TBlockRead block;
            block.First = i;
            block.Count = count;
            chunk.Blocks.push_back(std::move(block));
            // No line inside a complete element starts another one.
            i += count - 1;
        }
    }

    void ReadBlocks(int32_t index)
    {
        std::vector<std::string> lines;
        for (TBlockRead& block : FChunks[static_cast<size_t>(index)].Blocks) {
            ReadBlock(block, lines, false);
            // Outside recovery mode the load ends at the first failure; what
            // follows it is never added.
            if (block.Note && block.Note->Error && !ZNMLRecoveryMode)
                return;
        }
    }

    // Reads one element and frees its lines; an element left for the main
    // thread keeps them.
    void ReadBlock(TBlockRead& block, std::vector<std::string>& lines, bool onMainThread)
    {
        TTakenLines taken(FLines, block, lines);
        const TAttrCache cache = ParseAttrCache(lines.front());
        const std::string type = CacheAttrStr(cache, "type", "");
        const TZNMLEntityKind* kind = ZNMLKindOfType(type);
        if (kind == nullptr)
            return;
        if (!kind->ReadsOnAnyThread && !onMainThread) {
            taken.GiveBack();
            block.Noted().Deferred = true;
            return;
        }
        std::string warnings;
        {
            TZNMLWarningCapture capture(warnings);
            ReadObject(block, *kind, cache, lines);
        }
        if (!warnings.empty())
            block.Noted().Warnings = std::move(warnings);
    }

    void ReadObject(TBlockRead& block, const TZNMLEntityKind& kind, const TAttrCache& cache,
                    const std::vector<std::string>& lines)
    {
        try {
            block.Object = kind.Read(cache, lines, FCanvas);
        } catch (const std::exception& error) {
            TBlockNote& note = block.Noted();
            note.Type = kind.Type;
            note.Error = std::current_exception();
            note.Handle = CacheAttrStr(cache, "handle", "?");
            note.Failure = error.what();
            return;
        }
        if (!block.Object)
            return;
        try {
            StreamReadEntityOwnAttrs(cache, *block.Object);
        } catch (const std::exception& error) {
            ZNMLWarning(DroppedEntity(kind.Type, error.what()));
            block.Object.reset();
            return;
        }
        std::string layerName = StreamLayerName(cache);
        block.Layer = FLayers.Find(layerName);
        if (block.Layer == nullptr) {
            block.Noted().Type = kind.Type;
            block.Noted().LayerName = std::move(layerName);
        }
    }

    void AddInOrder(TBlockRead& block)
    {
        ++FCount;
        if (ZNMLProgressHook && IsZNMLProgressStep(FCount))
            ZNMLProgressHook(FCount, FAnnounced);
        if (block.Note && block.Note->Deferred) {
            block.Note.reset();
            std::vector<std::string> lines;
            ReadBlock(block, lines, true);
        }
        if (block.Note && !Reported(*block.Note))
            return;
        if (!block.Object)
            return;
        if (block.Layer != nullptr) {
            block.Object->SetLayer(block.Layer);
        } else {
            try {
                StreamPlaceOnLayer(block.Note->LayerName, *block.Object, FCanvas, &FLayers);
            } catch (const std::exception& error) {
                ZNMLWarning(DroppedEntity(block.Note->Type, error.what()));
                return;
            }
        }
        const bool withoutHandle = block.Object->handle.empty();
        TDrawObject* added = AddLoadedObject(FCanvas, std::move(block.Object));
        if (withoutHandle)
            FUnhandled.push_back(added);
    }

    // Writes the element's warnings and reports its failure; false when the
    // element is left out.
    bool Reported(const TBlockNote& note)
    {
        WriteZNMLWarnings(note.Warnings);
        if (!note.Error)
            return true;
        if (!ZNMLRecoveryMode)
            std::rethrow_exception(note.Error);
        ReportRecoveryMessage(fmt::format("Entity {} ({}, handle {}) could not be read and was left out: {}", FCount,
                                          note.Type, note.Handle, note.Failure));
        return false;
    }
};

} // namespace

void ReadEntitySection(std::vector<std::string>& lines, const TEntitiesSection& section, TCADCanvas& canvas,
                       std::vector<TDrawObject*>& unhandled, int64_t chunkLines)
{
    if (section.First < 0 || section.Last < 0)
        return;
    TSectionReader(lines, section, canvas, unhandled).Read(section.First + 1, chunkLines);
}

} // namespace ordax
