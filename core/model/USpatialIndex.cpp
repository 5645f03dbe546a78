#include "core/model/USpatialIndex.h"

#include "core/model/UParallelFor.h"

#include <algorithm>
#include <atomic>
#include <cmath>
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

// Runs body(first, last) for the chunks of 0 .. n - 1 on all processors.
template <class Body>
void ForEachChunk(int32_t n, const Body& body)
{
    RunTasks(ChunkCount(n), [&](int32_t chunk) {
        const int32_t first = chunk * GatherChunk;
        body(first, std::min(first + GatherChunk, n));
    });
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
    ReleaseMemory(FCellStart);
    FEntries.reset();
    FEntryCapacity = 0;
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
    FCellStart.clear();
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
    FScratch.Places.resize(static_cast<size_t>(n));
    std::vector<TBoundingBox> chunkExtents(static_cast<size_t>(ChunkCount(n)));
    ForEachChunk(n, [&](int32_t first, int32_t last) {
        TBoundingBox& extents = chunkExtents[static_cast<size_t>(first / GatherChunk)];
        ResetBox(extents);
        for (int32_t i = first; i < last; ++i) {
            TDrawObject* obj = FEntities->Get(i);
            const TBoundingBox& b = obj->Bounds;
            FScratch.Boxes[i] = TEntry{b.Min.x, b.Min.y, b.Max.x, b.Max.y, obj};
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

    int32_t cellCount = 0;
    for (int32_t shift = 0;; ++shift) {
        const TLevel level{cellCount, ((FCols - 1) >> shift) + 1, ((FRows - 1) >> shift) + 1, 0};
        FLevels.push_back(level);
        cellCount += level.Cols * level.Rows;
        if (level.Cols == 1 && level.Rows == 1)
            break;
    }
    FCellStart.assign(static_cast<size_t>(cellCount) + 1, 0);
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
    for (int32_t r = p.Row0 >> p.Level; r <= p.Row1 >> p.Level; ++r)
        for (int32_t c = p.Col0 >> p.Level; c <= p.Col1 >> p.Level; ++c)
            visit(level.FirstCell + r * level.Cols + c);
}

// Places every entity, counts the entries of every cell, then writes them
// into one array, each cell's entities in the order of the list. Every pass
// but the running sums runs on all processors.
void TObjectSpatialIndex::FillCells()
{
    const int32_t n = FEntities->Count();
    ForEachChunk(n, [&](int32_t first, int32_t last) {
        for (int32_t i = first; i < last; ++i) {
            TPlacement& p = FScratch.Places[i];
            if (p.Level >= 0) {
                const TEntry& e = FScratch.Boxes[i];
                p = PlaceBox(e.MinX, e.MinY, e.MaxX, e.MaxY);
                // Counts do not depend on the order of the increments.
                ForEachCellOf(p, [&](int32_t cell) {
                    std::atomic_ref<uint64_t>(FCellStart[static_cast<size_t>(cell) + 1])
                        .fetch_add(1, std::memory_order_relaxed);
                });
            }
        }
    });
    for (int32_t i = 0; i < n; ++i)
        if (FScratch.Places[i].Level == PlaceOutside)
            FUnplaced.push_back(FScratch.Boxes[i].Obj);
    for (size_t c = 1; c < FCellStart.size(); ++c)
        FCellStart[c] += FCellStart[c - 1];
    for (size_t k = 0; k < FLevels.size(); ++k) {
        const int32_t end = k + 1 < FLevels.size() ? FLevels[k + 1].FirstCell : CellCount();
        FLevels[k].EntryCount = static_cast<int32_t>(FCellStart[end] - FCellStart[FLevels[k].FirstCell]);
    }
    // Trivial entries, left unset until written: no pass clearing them first.
    FEntryCount = FCellStart.back();
    if (FEntryCount > FEntryCapacity) {
        FEntries.reset(new TEntry[FEntryCount]);
        FEntryCapacity = FEntryCount;
    }
    FScratch.Cursor.assign(FCellStart.begin(), FCellStart.end() - 1);

    // Each task writes the cells of one run holding about an equal share of
    // the entries, so tasks never share a cell; each task takes its entities
    // in list order, so each cell keeps the list's order.
    const int32_t tasks = std::min(std::max(1, ProcessorCount()), MaxWriteTasks);
    FScratch.TaskOfCell.resize(static_cast<size_t>(CellCount()));
    for (int32_t k = 0, cell = 0; k < tasks; ++k) {
        const uint64_t runEnd = static_cast<uint64_t>(FEntryCount) * (k + 1) / tasks;
        for (; cell < CellCount() && (FCellStart[cell] < runEnd || k + 1 == tasks); ++cell)
            FScratch.TaskOfCell[cell] = static_cast<uint16_t>(k);
    }
    // The tasks whose runs an entity's cells reach: the first and last cell's.
    FScratch.Tasks.resize(static_cast<size_t>(n));
    ForEachChunk(n, [&](int32_t first, int32_t last) {
        for (int32_t i = first; i < last; ++i) {
            const TPlacement& p = FScratch.Places[i];
            if (p.Level < 0) {
                FScratch.Tasks[i] = TTaskSpan{1, 0};
                continue;
            }
            const TLevel& level = FLevels[static_cast<size_t>(p.Level)];
            const int32_t firstCell = level.FirstCell + (p.Row0 >> p.Level) * level.Cols + (p.Col0 >> p.Level);
            const int32_t lastCell = level.FirstCell + (p.Row1 >> p.Level) * level.Cols + (p.Col1 >> p.Level);
            FScratch.Tasks[i] = TTaskSpan{FScratch.TaskOfCell[firstCell], FScratch.TaskOfCell[lastCell]};
        }
    });
    RunTasks(tasks, [&](int32_t k) {
        for (int32_t i = 0; i < n; ++i) {
            if (k < FScratch.Tasks[i].First || k > FScratch.Tasks[i].Last)
                continue;
            ForEachCellOf(FScratch.Places[i], [&](int32_t cell) {
                if (FScratch.TaskOfCell[cell] == k)
                    FEntries[FScratch.Cursor[cell]++] = FScratch.Boxes[i];
            });
        }
    });
}

// ---- Queries ------------------------------------------------------------------

void TObjectSpatialIndex::NextStamp()
{
    // One counter for every index, so that an entity stamped by one index
    // (or by an index since replaced) never carries a stamp another index
    // is about to use.
    const int32_t previous = LastQueryStamp;
    LastQueryStamp = static_cast<int32_t>(static_cast<uint32_t>(previous) + 1u);
    if (previous == -1) {
        // Wrapped: old stamps could equal new ones.
        for (int32_t i = 0; i < FEntities->Count(); ++i)
            FEntities->Get(i)->QueryStamp = 0;
        LastQueryStamp = 1;
    }
    FCurrentStamp = LastQueryStamp;
}

void TObjectSpatialIndex::AppendIfMeets(TDrawObject* obj, const TBoundingBox& box, TDrawObjectRefList& result)
{
    // Empty bounds lie at the far ends of the number range, where a query
    // box reaching that far would touch them: they meet nothing.
    if (obj->QueryStamp != FCurrentStamp && BoxesIntersect(obj->Bounds, box) && !IsBoxEmpty(obj->Bounds)) {
        obj->QueryStamp = FCurrentStamp;
        result.push_back(obj);
    }
}

void TObjectSpatialIndex::Query(const TBoundingBox& box, TDrawObjectRefList& result)
{
    if (FEntities == nullptr || FEntities->Count() == 0)
        return;
    NextStamp();
    // An empty box (its minimum above its maximum) meets nothing.
    if (IsBoxEmpty(box))
        return;
    if (!FBuilt)
        Build();
    const TCellRange range{ColumnOf(box.Min.x), ColumnOf(box.Max.x), RowOf(box.Min.y), RowOf(box.Max.y)};
    // Without a grid, or when the grid would hand over at least as many
    // entries as there are entities, one pass over the list reads less.
    if (!FBuilt || EntriesIn(range) >= FEntities->Count()) {
        for (int32_t i = 0; i < FEntities->Count(); ++i)
            AppendIfMeets(FEntities->Get(i), box, result);
        return;
    }
    QueryGrid(box, range, result);
}

template <class Visit>
void TObjectSpatialIndex::ForEachRowRun(const TCellRange& range, Visit&& visit) const
{
    for (size_t shift = 0; shift < FLevels.size(); ++shift) {
        const TLevel& level = FLevels[shift];
        if (level.EntryCount == 0)
            continue;
        for (int32_t r = range.R0 >> shift; r <= range.R1 >> shift; ++r) {
            const int32_t rowCell = level.FirstCell + r * level.Cols;
            visit(FCellStart[rowCell + (range.C0 >> shift)], FCellStart[rowCell + (range.C1 >> shift) + 1]);
        }
    }
}

int64_t TObjectSpatialIndex::EntriesIn(const TCellRange& range) const
{
    int64_t count = 0;
    ForEachRowRun(range, [&](uint64_t first, uint64_t last) { count += static_cast<int64_t>(last - first); });
    return count;
}

// The grid's entries hold each entity's box as it was indexed, so that only
// the entities returned are read. Entities changed since (the pending ones)
// are stamped first, which keeps the grid from returning them from their old
// place, and then tested by their present bounds.
void TObjectSpatialIndex::QueryGrid(const TBoundingBox& box, const TCellRange& range, TDrawObjectRefList& result)
{
    const int32_t stamp = FCurrentStamp;
    for (TDrawObject* obj : FPending)
        obj->QueryStamp = stamp;
    // Every indexed entity lies within the extents: a box covering their
    // height needs no entity's z.
    const bool allHeights = box.Min.z <= FExtents.Min.z && box.Max.z >= FExtents.Max.z;
    ForEachRowRun(range, [&](uint64_t firstEntry, uint64_t lastEntry) {
        for (const TEntry* e = FEntries.get() + firstEntry; e != FEntries.get() + lastEntry; ++e) {
            TDrawObject* obj = e->Obj;
            if (obj == nullptr ||
                !(e->MaxX >= box.Min.x && e->MinX <= box.Max.x && e->MaxY >= box.Min.y && e->MinY <= box.Max.y))
                continue;
            if (obj->QueryStamp == stamp)
                continue;
            if (!allHeights && !(obj->Bounds.Max.z >= box.Min.z && obj->Bounds.Min.z <= box.Max.z))
                continue;
            obj->QueryStamp = stamp;
            result.push_back(obj);
        }
    });
    for (TDrawObject* obj : FUnplaced)
        AppendIfMeets(obj, box, result);
    for (TDrawObject* obj : FPending) {
        if (BoxesIntersect(obj->Bounds, box) && !IsBoxEmpty(obj->Bounds))
            result.push_back(obj);
        else
            obj->QueryStamp = 0;
    }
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
    if (std::find(FPending.begin(), FPending.end(), entity) != FPending.end())
        return;
    FPending.push_back(entity);
    if (FPending.size() >= MaxPendingEntities)
        Invalidate();
}

void TObjectSpatialIndex::RemoveObject(TDrawObject* entity)
{
    if (entity == nullptr)
        return;
    const auto pending = std::find(FPending.begin(), FPending.end(), entity);
    const bool wasPending = pending != FPending.end();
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
    ForEachCellOf(PlaceBox(b.Min.x, b.Min.y, b.Max.x, b.Max.y), [&](int32_t cell) {
        for (uint64_t k = FCellStart[cell]; k < FCellStart[cell + 1]; ++k) {
            TEntry& e = FEntries[k];
            if (e.Obj != entity)
                continue;
            found = true;
            sameBox = sameBox && e.MinX == b.Min.x && e.MinY == b.Min.y && e.MaxX == b.Max.x && e.MaxY == b.Max.y;
            e.Obj = nullptr;
        }
    });
    return found && sameBox;
}

} // namespace ordax
