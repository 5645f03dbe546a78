#include "core/model/USpatialIndex.h"

#include "core/model/UParallelFor.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>

namespace ordax {

namespace {

constexpr int32_t MinGridCols = 4;
constexpr int32_t MaxGridCols = 1024;
// The grid reaches this share of the extents beyond them on every side.
constexpr double ExtentMargin = 0.01;
// The extents and their margins on both sides, in extents.
constexpr double CellSpan = 1.02;
// An extent below this (all entities on one line) counts as 1.
constexpr double MinExtent = 1e-10;
constexpr size_t MaxPendingEntities = 64;
// An entity covering more cells than this moves to a coarser grid level.
constexpr int32_t MaxCellsPerEntity = 16;
// Coordinates beyond this are no drawing's; such entities stay out of the grid.
constexpr double MaxGridCoordinate = 1e150;
constexpr double MinPointRadius = 1e-9;
// Entities read per task while gathering bounds.
constexpr int32_t GatherChunk = 16384;
// Tasks writing the grid's entries; each owns a run of cells.
constexpr int32_t MaxWriteTasks = 256;
constexpr int8_t PlaceEmpty = -2;
constexpr int8_t PlaceOutside = -1;
constexpr double MaxDouble = std::numeric_limits<double>::max();

// The stamp of the last query of any index (main thread only).
int32_t LastQueryStamp = 0;

bool IsPlaceable(const TBoundingBox& b)
{
    const auto inRange = [](double v) { return std::abs(v) <= MaxGridCoordinate; };
    return inRange(b.Min.x) && inRange(b.Min.y) && inRange(b.Max.x) && inRange(b.Max.y) &&
           std::isfinite(b.Min.z) && std::isfinite(b.Max.z);
}

// Empties a container and gives its memory back (clear keeps it).
template <class Container>
void ReleaseMemory(Container& container)
{
    Container().swap(container);
}

int32_t ChunkCount(int32_t n) { return (n + GatherChunk - 1) / GatherChunk; }

// Runs body(task) for every task of 0 .. count - 1 on all processors.
template <class Body>
void RunTasks(int32_t count, const Body& body)
{
    ParallelFor(0, count - 1, [](int32_t task, void* data) { (*static_cast<const Body*>(data))(task); },
                const_cast<void*>(static_cast<const void*>(&body)));
}

// Empty bounds lie at the far ends of the number range, where a query box
// reaching that far would touch them: they meet nothing.
bool MeetsBox(const TDrawObject& obj, const TBoundingBox& box)
{
    return BoxesIntersect(obj.Bounds, box) && !IsBoxEmpty(obj.Bounds);
}

// Runs body(first, last) for the chunks of 0 .. n - 1 on all processors.
template <class Body>
void ForEachChunk(int32_t n, const Body& body)
{
    RunTasks(ChunkCount(n), [&](int32_t chunk) {
        const int32_t first = chunk * GatherChunk;
        body(first, std::min(first + GatherChunk, n));
    });
}

// Appends the entities of the entries whose XY boxes meet the window's,
// without a branch per entry: most entries of a window's cells meet it, but
// those along its edges are a toss-up for the processor's prediction.
template <class TEntry>
void AppendMeetingXY(const TEntry* first, const TEntry* last, const TBoundingBox& box, TDrawObjectRefList& result)
{
    if (first == last)
        return;
    const double minX = box.Min.x, minY = box.Min.y, maxX = box.Max.x, maxY = box.Max.y;
    const size_t oldSize = result.size();
    result.resize(oldSize + static_cast<size_t>(last - first));
    TDrawObject** out = result.data() + oldSize;
    for (const TEntry* e = first; e != last; ++e) {
        *out = e->Obj;
        out += (e->MaxX >= minX) & (e->MinX <= maxX) & (e->MaxY >= minY) & (e->MinY <= maxY) & (e->Obj != nullptr);
    }
    result.resize(static_cast<size_t>(out - result.data()));
}

} // namespace

TObjectSpatialIndex::TObjectSpatialIndex() { ResetBox(FExtents); }

void TObjectSpatialIndex::SetObjects(const TDrawObjectList* entities)
{
    FEntities = entities;
    FBuilt = false;
}

void TObjectSpatialIndex::Invalidate()
{
    FBuilt = false;
    FPending.clear();
}

void TObjectSpatialIndex::Clear()
{
    FreeGrid();
    ReleaseMemory(FLevels);
    ReleaseMemory(FRunStart);
    ReleaseMemory(FEntries);
    ReleaseMemory(FHeights);
    ReleaseMemory(FUnplaced);
    FScratch = TScratch{};
    FPending.clear();
    ResetBox(FExtents);
}

void TObjectSpatialIndex::FreeGrid()
{
    FCols = 0;
    FRows = 0;
    FBuilt = false;
    FLevels.clear();
    FRunStart.clear();
    FEntryCount = 0;
    FUnplaced.clear();
}

// ---- Building ---------------------------------------------------------------

void TObjectSpatialIndex::Build()
{
    FreeGrid();
    if (FEntities == nullptr || FEntities->Count() == 0)
        return;
    GatherBoxes();
    if (IsBoxEmpty(FExtents))
        return;
    LayOutLevels();
    FillCells();
    FBuilt = true;
    FPending.clear();
}

// Reads every entity's bounds once, on all processors: the grid's extents,
// and each entity's box beside it for the passes that follow.
void TObjectSpatialIndex::GatherBoxes()
{
    const int32_t n = FEntities->Count();
    FScratch.Boxes.resize(static_cast<size_t>(n));
    FScratch.Heights.resize(static_cast<size_t>(n));
    FScratch.Places.resize(static_cast<size_t>(n));
    std::vector<TBoundingBox> chunkExtents(static_cast<size_t>(ChunkCount(n)));
    ForEachChunk(n, [&](int32_t first, int32_t last) {
        TBoundingBox& extents = chunkExtents[static_cast<size_t>(first / GatherChunk)];
        ResetBox(extents);
        for (int32_t i = first; i < last; ++i) {
            TDrawObject* obj = FEntities->Get(i);
            const TBoundingBox& b = obj->Bounds;
            FScratch.Boxes[i] = TEntry{b.Min.x, b.Min.y, b.Max.x, b.Max.y, obj};
            FScratch.Heights[i] = THeights{b.Min.z, b.Max.z};
            TPlacement& place = FScratch.Places[i];
            if (IsBoxEmpty(b)) {
                place.Level = PlaceEmpty;
            } else if (!IsPlaceable(b)) {
                place.Level = PlaceOutside;
            } else {
                place.Level = 0;
                ExpandBox(extents, b.Min);
                ExpandBox(extents, b.Max);
            }
        }
    });
    ResetBox(FExtents);
    for (const TBoundingBox& extents : chunkExtents) {
        if (!IsBoxEmpty(extents)) {
            ExpandBox(FExtents, extents.Min);
            ExpandBox(FExtents, extents.Max);
        }
    }
}

// The base grid over the extents and the coarser levels above it.
void TObjectSpatialIndex::LayOutLevels()
{
    const double side = std::nearbyint(std::sqrt(static_cast<double>(FEntities->Count())));
    FCols = static_cast<int32_t>(std::clamp(side, double(MinGridCols), double(MaxGridCols)));
    FRows = FCols;
    double w = FExtents.Max.x - FExtents.Min.x;
    double h = FExtents.Max.y - FExtents.Min.y;
    if (w < MinExtent)
        w = 1.0;
    if (h < MinExtent)
        h = 1.0;
    FOriginX = FExtents.Min.x - ExtentMargin * w;
    FOriginY = FExtents.Min.y - ExtentMargin * h;
    FCellWidth = CellSpan * w / FCols;
    FCellHeight = CellSpan * h / FRows;

    size_t cellCount = 0;
    for (int32_t shift = 0;; ++shift) {
        const TLevel level{static_cast<int32_t>(cellCount), ((FCols - 1) >> shift) + 1, ((FRows - 1) >> shift) + 1, 0};
        FLevels.push_back(level);
        cellCount += static_cast<size_t>(level.Cols) * static_cast<size_t>(level.Rows);
        if (level.Cols == 1 && level.Rows == 1)
            break;
    }
    FRunStart.assign(cellCount * (ForeignRuns + 1) + 1, 0);
}

int32_t TObjectSpatialIndex::ColumnOf(double x) const
{
    // Monotonic in x, so a box that meets another never maps to a cell range
    // that misses the other's: entities on cell borders are found.
    const double v = (x - FOriginX) / FCellWidth;
    if (!(v >= 0.0))
        return 0;
    return v >= FCols ? FCols - 1 : static_cast<int32_t>(v);
}

int32_t TObjectSpatialIndex::RowOf(double y) const
{
    const double v = (y - FOriginY) / FCellHeight;
    if (!(v >= 0.0))
        return 0;
    return v >= FRows ? FRows - 1 : static_cast<int32_t>(v);
}

TObjectSpatialIndex::TPlacement TObjectSpatialIndex::PlaceBox(double minX, double minY, double maxX,
                                                              double maxY) const
{
    TPlacement place{static_cast<uint16_t>(ColumnOf(minX)), static_cast<uint16_t>(RowOf(minY)),
                     static_cast<uint16_t>(ColumnOf(maxX)), static_cast<uint16_t>(RowOf(maxY)), 0};
    const auto cellsAt = [&](int shift) {
        return ((place.Col1 >> shift) - (place.Col0 >> shift) + 1) *
               ((place.Row1 >> shift) - (place.Row0 >> shift) + 1);
    };
    while (cellsAt(place.Level) > MaxCellsPerEntity)
        ++place.Level;
    return place;
}

template <class Visit>
void TObjectSpatialIndex::ForEachCellOf(const TPlacement& p, Visit&& visit) const
{
    const TLevel& level = FLevels[static_cast<size_t>(p.Level)];
    const int32_t c0 = p.Col0 >> p.Level, r0 = p.Row0 >> p.Level;
    for (int32_t r = r0; r <= p.Row1 >> p.Level; ++r) {
        for (int32_t c = c0; c <= p.Col1 >> p.Level; ++c) {
            const TRun run = r == r0 ? (c == c0 ? runOwn : runFromLeft) : (c == c0 ? runFromBelow : runFromLowerLeft);
            visit(CellIndex(level, c, r), run);
        }
    }
}

// Places every entity, counts the entries of every cell's runs, then writes
// them into one array, each run's entities in the order of the list. Every
// pass but the running sums runs on all processors.
void TObjectSpatialIndex::FillCells()
{
    const int32_t n = FEntities->Count();
    // Run k's count goes to FRunStart[k]; the running sums then make it the
    // run's end, and writing the entries backwards moves it to its start.
    ForEachChunk(n, [&](int32_t first, int32_t last) {
        for (int32_t i = first; i < last; ++i) {
            TPlacement& p = FScratch.Places[i];
            if (p.Level >= 0) {
                const TEntry& e = FScratch.Boxes[i];
                p = PlaceBox(e.MinX, e.MinY, e.MaxX, e.MaxY);
                // Counts do not depend on the order of the increments.
                ForEachCellOf(p, [&](int32_t cell, TRun run) {
                    std::atomic_ref<uint64_t>(FRunStart[RunIndex(cell, run)])
                        .fetch_add(1, std::memory_order_relaxed);
                });
            }
        }
    });
    for (int32_t i = 0; i < n; ++i)
        if (FScratch.Places[i].Level == PlaceOutside)
            FUnplaced.push_back(FScratch.Boxes[i].Obj);
    for (size_t k = 1; k + 1 < FRunStart.size(); ++k)
        FRunStart[k] += FRunStart[k - 1];
    FEntryCount = FRunStart.size() > 1 ? FRunStart[FRunStart.size() - 2] : 0;
    FRunStart.back() = FEntryCount;
    // Emptied first, so that growing copies nothing.
    FEntries.clear();
    FEntries.resize(FEntryCount);
    FHeights.clear();
    FHeights.resize(FEntryCount);

    // Each task writes one stretch of cells holding about an equal share of
    // the entries, so tasks never share a cell.
    const int32_t tasks = std::min(std::max(1, ProcessorCount()), MaxWriteTasks);
    FScratch.TaskOfCell.resize(static_cast<size_t>(CellCount()));
    // The entries before a cell: own ones of the cells before it, and
    // foreign ones of the cells before it, which follow all own entries.
    const uint64_t ownCount = FRunStart[size_t(CellCount()) - 1];
    const auto cellStart = [&](int32_t cell) {
        return (cell == 0 ? 0 : FRunStart[size_t(cell) - 1]) + FRunStart[RunIndex(cell, runFromLeft) - 1] - ownCount;
    };
    for (int32_t k = 0, cell = 0; k < tasks; ++k) {
        const uint64_t runEnd = FEntryCount * static_cast<uint64_t>(k + 1) / static_cast<uint64_t>(tasks);
        for (; cell < CellCount() && (cellStart(cell) < runEnd || k + 1 == tasks); ++cell)
            FScratch.TaskOfCell[cell] = static_cast<uint16_t>(k);
    }
    WriteEntries(tasks);
    for (size_t k = 0; k < FLevels.size(); ++k) {
        const size_t end = k + 1 < FLevels.size() ? size_t(FLevels[k + 1].FirstCell) : size_t(CellCount());
        const size_t first = size_t(FLevels[k].FirstCell);
        const size_t foreign = size_t(CellCount());
        FLevels[k].EntryCount = FRunStart[end] - FRunStart[first] + FRunStart[foreign + end * ForeignRuns] -
                                FRunStart[foreign + first * ForeignRuns];
    }
}

// Writes every placed entity into its cells' runs; each task takes the
// entities backwards, so each run keeps the list's order.
void TObjectSpatialIndex::WriteEntries(int32_t tasks)
{
    const int32_t n = FEntities->Count();
    // The tasks whose cells an entity's cells reach: the first and last cell's.
    FScratch.Tasks.resize(static_cast<size_t>(n));
    ForEachChunk(n, [&](int32_t first, int32_t last) {
        for (int32_t i = first; i < last; ++i) {
            const TPlacement& p = FScratch.Places[i];
            if (p.Level < 0) {
                FScratch.Tasks[i] = TTaskSpan{1, 0};
                continue;
            }
            const TLevel& level = FLevels[static_cast<size_t>(p.Level)];
            // Cell numbers grow with the strip, then the row, then the column.
            const int32_t firstCell = CellIndex(level, p.Col0 >> p.Level, p.Row0 >> p.Level);
            const int32_t lastCell = CellIndex(level, p.Col1 >> p.Level, p.Row1 >> p.Level);
            FScratch.Tasks[i] = TTaskSpan{FScratch.TaskOfCell[firstCell], FScratch.TaskOfCell[lastCell]};
        }
    });
    RunTasks(tasks, [&](int32_t k) {
        for (int32_t i = n - 1; i >= 0; --i) {
            if (k < FScratch.Tasks[i].First || k > FScratch.Tasks[i].Last)
                continue;
            ForEachCellOf(FScratch.Places[i], [&](int32_t cell, TRun run) {
                if (FScratch.TaskOfCell[cell] == k) {
                    const uint64_t at = --FRunStart[RunIndex(cell, run)];
                    FEntries[at] = FScratch.Boxes[i];
                    FHeights[at] = FScratch.Heights[i];
                }
            });
        }
    });
}

// ---- Queries ------------------------------------------------------------------

int32_t TObjectSpatialIndex::StampFound(const TDrawObjectRefList& found)
{
    // One counter for every index, so that an entity stamped by one index
    // (or by an index since replaced) never carries a stamp another index
    // is about to use.
    const int32_t previous = LastQueryStamp;
    LastQueryStamp = static_cast<int32_t>(static_cast<uint32_t>(previous) + 1u);
    if (previous == -1) {
        // Wrapped: old stamps could equal new ones.
        for (int32_t i = 0; FEntities != nullptr && i < FEntities->Count(); ++i)
            FEntities->Get(i)->QueryStamp = 0;
        LastQueryStamp = 1;
    }
    FCurrentStamp = LastQueryStamp;
    for (TDrawObject* obj : found)
        obj->QueryStamp = FCurrentStamp;
    return FCurrentStamp;
}

void TObjectSpatialIndex::Query(const TBoundingBox& box, TDrawObjectRefList& result)
{
    // An empty box (its minimum above its maximum) meets nothing.
    if (FEntities == nullptr || FEntities->Count() == 0 || IsBoxEmpty(box))
        return;
    if (!FBuilt)
        Build();
    if (FBuilt) {
        QueryGrid(box, result);
        return;
    }
    // No entity has bounds the grid can place.
    for (int32_t i = 0; i < FEntities->Count(); ++i)
        if (MeetsBox(*FEntities->Get(i), box))
            result.push_back(FEntities->Get(i));
}

int32_t TObjectSpatialIndex::CellIndex(const TLevel& level, int32_t col, int32_t row) const
{
    const int32_t stripCol = col - col % StripWidth;
    const int32_t width = std::min(StripWidth, level.Cols - stripCol);
    return level.FirstCell + stripCol * level.Rows + row * width + (col - stripCol);
}

// Reports an entity that meets the window from the cell holding the low
// corner of where the two meet: in the window's first column and row it may
// start before the cell, beyond them only in the cell's own column or row.
// Which of those cells reports it depends only on the cells it starts in,
// so the runs tell it without reading any box. The own entries of a strip
// that the window spans whole lie side by side, from its first row to its
// last: long runs that the processor fetches ahead of the reading.
template <class Visit>
void TObjectSpatialIndex::ForEachReportedRun(const TCellRange& range, Visit&& visit) const
{
    for (size_t shift = 0; shift < FLevels.size(); ++shift) {
        const TLevel& level = FLevels[shift];
        if (level.EntryCount == 0)
            continue;
        const int32_t c0 = range.C0 >> shift, c1 = range.C1 >> shift, r0 = range.R0 >> shift, r1 = range.R1 >> shift;
        const auto ownRun = [&](int32_t firstCell, int32_t lastCell) {
            visit(FRunStart[RunIndex(firstCell, runOwn)], FRunStart[RunIndex(lastCell + 1, runOwn)]);
        };
        for (int32_t stripCol = c0 - c0 % StripWidth; stripCol <= c1; stripCol += StripWidth) {
            const int32_t width = std::min(StripWidth, level.Cols - stripCol);
            const int32_t a = std::max(c0, stripCol), b = std::min(c1, stripCol + width - 1);
            if (a == stripCol && b == stripCol + width - 1) {
                ownRun(CellIndex(level, a, r0), CellIndex(level, b, r1));
                continue;
            }
            for (int32_t r = r0; r <= r1; ++r)
                ownRun(CellIndex(level, a, r), CellIndex(level, b, r));
        }
        for (int32_t r = r0; r <= r1; ++r) {
            const uint64_t* foreign = FRunStart.data() + RunIndex(CellIndex(level, c0, r), runFromLeft);
            visit(foreign[runFromLeft], foreign[r == r0 ? ForeignRuns : runFromLowerLeft]);
        }
        for (int32_t c = c0 + 1; c <= c1; ++c) {
            const uint64_t* foreign = FRunStart.data() + RunIndex(CellIndex(level, c, r0), runFromLeft);
            visit(foreign[runFromBelow], foreign[ForeignRuns]);
        }
    }
}

bool TObjectSpatialIndex::IsPending(const TDrawObject* entity) const
{
    return !FPending.empty() &&
           std::binary_search(FPending.begin(), FPending.end(), entity, std::less<const TDrawObject*>());
}

// The grid's entries hold each entity's box as it was indexed, so that no
// entity is read. Entities changed since (the pending ones) are skipped there
// and tested by their present bounds.
void TObjectSpatialIndex::QueryGrid(const TBoundingBox& box, TDrawObjectRefList& result) const
{
    const TCellRange range{ColumnOf(box.Min.x), ColumnOf(box.Max.x), RowOf(box.Min.y), RowOf(box.Max.y)};
    // Every indexed entity lies within the extents: a box covering their
    // height needs no entity's z.
    const bool allHeights = box.Min.z <= FExtents.Min.z && box.Max.z >= FExtents.Max.z;
    const bool plain = allHeights && FPending.empty();
    ForEachReportedRun(range, [&](uint64_t firstEntry, uint64_t lastEntry) {
        if (plain) {
            AppendMeetingXY(FEntries.data() + firstEntry, FEntries.data() + lastEntry, box, result);
            return;
        }
        for (uint64_t k = firstEntry; k < lastEntry; ++k) {
            const TEntry& e = FEntries[k];
            if (e.Obj == nullptr ||
                !(e.MaxX >= box.Min.x && e.MinX <= box.Max.x && e.MaxY >= box.Min.y && e.MinY <= box.Max.y))
                continue;
            if (!allHeights && !(FHeights[k].MaxZ >= box.Min.z && FHeights[k].MinZ <= box.Max.z))
                continue;
            if (!IsPending(e.Obj))
                result.push_back(e.Obj);
        }
    });
    for (TDrawObject* obj : FUnplaced)
        if (!IsPending(obj) && MeetsBox(*obj, box))
            result.push_back(obj);
    for (TDrawObject* obj : FPending)
        if (MeetsBox(*obj, box))
            result.push_back(obj);
}

void TObjectSpatialIndex::QueryPoint(const TPoint3D& point, double radius, TDrawObjectRefList& result)
{
    result.clear();
    const double r = radius >= MinPointRadius ? radius : MinPointRadius;
    Query(TBoundingBox{{point.x - r, point.y - r, -MaxDouble}, {point.x + r, point.y + r, MaxDouble}}, result);
}

// ---- Edits --------------------------------------------------------------------

void TObjectSpatialIndex::MarkDirty(TDrawObject* entity)
{
    if (entity == nullptr || !FBuilt)
        return;
    const auto at = std::lower_bound(FPending.begin(), FPending.end(), entity, std::less<const TDrawObject*>());
    if (at != FPending.end() && *at == entity)
        return;
    FPending.insert(at, entity);
    if (FPending.size() >= MaxPendingEntities)
        Invalidate();
}

void TObjectSpatialIndex::RemoveObject(TDrawObject* entity)
{
    if (entity == nullptr)
        return;
    const auto pending = std::lower_bound(FPending.begin(), FPending.end(), entity, std::less<const TDrawObject*>());
    const bool wasPending = pending != FPending.end() && *pending == entity;
    if (wasPending)
        FPending.erase(pending);
    if (!FBuilt)
        return;
    const auto unplaced = std::find(FUnplaced.begin(), FUnplaced.end(), entity);
    if (unplaced != FUnplaced.end()) {
        FUnplaced.erase(unplaced);
        return;
    }
    // A changed entity's cells follow from bounds it no longer has, and
    // bounds emptied since the build tell no cells at all.
    if (wasPending || IsBoxEmpty(entity->Bounds) || !ForgetInCells(entity))
        Invalidate();
}

// Clears the entity's entries in the cells its bounds map to. False unless
// it was found there with exactly those bounds, i.e. in all its cells.
bool TObjectSpatialIndex::ForgetInCells(const TDrawObject* entity)
{
    const TBoundingBox& b = entity->Bounds;
    if (!IsPlaceable(b))
        return false;
    bool found = false;
    bool sameBox = true;
    const auto forget = [&](uint64_t first, uint64_t last) {
        for (uint64_t k = first; k < last; ++k) {
            TEntry& e = FEntries[k];
            if (e.Obj != entity)
                continue;
            found = true;
            sameBox = sameBox && e.MinX == b.Min.x && e.MinY == b.Min.y && e.MaxX == b.Max.x && e.MaxY == b.Max.y;
            e.Obj = nullptr;
        }
    };
    ForEachCellOf(PlaceBox(b.Min.x, b.Min.y, b.Max.x, b.Max.y), [&](int32_t cell, TRun) {
        forget(FRunStart[RunIndex(cell, runOwn)], FRunStart[RunIndex(cell + 1, runOwn)]);
        forget(FRunStart[RunIndex(cell, runFromLeft)], FRunStart[RunIndex(cell, runFromLeft) + ForeignRuns]);
    });
    return found && sameBox;
}

} // namespace ordax
