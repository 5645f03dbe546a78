#pragma once

// Finding entities by position. TObjectSpatialIndex lays a uniform grid over
// the XY extents of a drawing's entities and answers which entities' bounds
// meet a box: the canvas asks it for what to paint, what lies under the
// cursor and what a selection window catches.
//
// The grid has about one cell per entity (4 x 4 to 1024 x 1024 cells). An
// entity lives in the cells its bounds cover; one that would cover more than
// a few cells lives instead in a coarser copy of the grid (cells of 2, 4, 8
// ... base cells), so that no entity costs more than a handful of entries
// however large it is. Cell contents are one contiguous array with their
// boxes beside them, so a query reads the grid alone and touches no entity
// (a million entities are a million scattered heap objects).
//
// An entity that lives in several cells of a window is reported from one of
// them: the cell holding the low corner of where it meets the window. Each
// cell keeps its entries in four runs, by whether the entity starts in the
// cell's column and row or before them, so a query reads, beyond the
// window's first row and column, only the entities that start in the cell.
// Those own entries of all cells come first, in the order of the cells,
// which go by strips of columns and in a strip row after row: a window reads
// long stretches of memory, one per strip it spans, as a packed tree would.
//
// Edits reach the index in three ways: MarkDirty after an entity was added or
// changed (it is then also found at its new place until the next build),
// RemoveObject before an entity leaves the drawing, and Invalidate after bulk
// changes, which rebuilds at the next query.
//
// StampFound marks the entities of a result with a fresh stamp, so that
// callers can tell in O(1) whether it holds an entity. Main thread only.

#include "core/model/UDrawObject.h"
#include "core/model/UGeometry.h"
#include "platform/LargePageMemory.h"

#include <cstdint>
#include <vector>

namespace ordax {

class TObjectSpatialIndex {
public:
    TObjectSpatialIndex();
    TObjectSpatialIndex(const TObjectSpatialIndex&) = delete;
    TObjectSpatialIndex& operator=(const TObjectSpatialIndex&) = delete;

    // The entities to index (not owned); the next query builds.
    void SetObjects(const TDrawObjectList* entities);
    const TDrawObjectList* Entities() const { return FEntities; }

    // Lays the grid over the current entities. Not built when there are no
    // entities or none has bounds.
    void Build();
    // Appends each entity whose Bounds intersect the box (touching counts, on
    // every axis) once.
    void Query(const TBoundingBox& box, TDrawObjectRefList& result);
    // Empties the result, then queries the square of half-width radius (at
    // least 1e-9) about the point in XY, whatever the entities' z.
    void QueryPoint(const TPoint3D& point, double radius, TDrawObjectRefList& result);
    // Writes a fresh stamp into every entity of a query's result and returns
    // it (CurrentStamp from then on).
    int32_t StampFound(const TDrawObjectRefList& found);

    // After an entity was added or its bounds changed. Ignored when not
    // built; the 64th pending entity makes the next query rebuild instead.
    void MarkDirty(TDrawObject* entity);
    // Before an entity leaves the drawing (or is freed): the index forgets
    // it, or rebuilds at the next query when it cannot tell where it was.
    void RemoveObject(TDrawObject* entity);
    // The next query rebuilds; pending entities are forgotten.
    void Invalidate();
    // Frees the grid and forgets the extents and pending entities.
    void Clear();

    const TBoundingBox& Extents() const { return FExtents; }
    int32_t Cols() const { return FCols; }
    int32_t Rows() const { return FRows; }
    double CellWidth() const { return FCellWidth; }
    double CellHeight() const { return FCellHeight; }
    double OriginX() const { return FOriginX; }
    double OriginY() const { return FOriginY; }
    bool Built() const { return FBuilt; }
    // Sorted by address.
    const TDrawObjectRefList& Pending() const { return FPending; }
    // The last stamp StampFound wrote.
    int32_t CurrentStamp() const { return FCurrentStamp; }
    // Grid entries, one per entity and cell it lives in.
    int64_t EntryCount() const { return static_cast<int64_t>(FEntryCount); }

private:
    // A grid entry: the entity's XY box when it was indexed. A removed
    // entity leaves an entry with a null Obj until the next build.
    struct TEntry {
        double MinX;
        double MinY;
        double MaxX;
        double MaxY;
        TDrawObject* Obj;
    };
    // Where one grid level starts in the cell table, and its size.
    struct TLevel {
        int32_t FirstCell = 0;
        int32_t Cols = 0;
        int32_t Rows = 0;
        uint64_t EntryCount = 0;
    };
    // Heights of a grid entry's entity when it was indexed, beside the
    // entries, read only by windows that do not span every height.
    struct THeights {
        double MinZ;
        double MaxZ;
    };
    // The runs of a cell's entries: entities that start in the cell's row
    // but an earlier column, that start before both its row and column, that
    // start in its column but an earlier row, and that start in the cell.
    enum TRun : int32_t { runFromLeft, runFromLowerLeft, runFromBelow, runOwn };
    // The runs of other cells' entities, per cell.
    static constexpr int32_t ForeignRuns = 3;
    // Each level's cells are numbered strip by strip (of this many columns,
    // the last one narrower), and in a strip row by row.
    static constexpr int32_t StripWidth = 16;
    // Columns and rows of the base grid, inclusive.
    struct TCellRange {
        int32_t C0, C1, R0, R1;
    };
    // An entity's place in the base grid, worked out while building.
    struct TPlacement {
        uint16_t Col0, Row0, Col1, Row1;
        int8_t Level; // the grid level; below 0 the entity is not in the grid
    };

    const TDrawObjectList* FEntities = nullptr;
    TBoundingBox FExtents;
    int32_t FCols = 0;
    int32_t FRows = 0;
    double FCellWidth = 0.0;
    double FCellHeight = 0.0;
    double FOriginX = 0.0;
    double FOriginY = 0.0;
    bool FBuilt = false;
    TDrawObjectRefList FPending;
    int32_t FCurrentStamp = 0;

    std::vector<TLevel> FLevels;
    // Where each run of entries starts, and the end of the last: first the
    // own runs of every cell, then the foreign runs of every cell (see
    // RunIndex), so that a row's own entries lie side by side, all cells' own
    // entries together are every entity once, and a window reads beyond its
    // first row and column only own runs.
    std::vector<uint64_t, TLargePageAllocator<uint64_t>> FRunStart;
    // Trivial entries in large pages, left unset until written: no pass
    // clearing them first.
    std::vector<TEntry, TLargePageAllocator<TEntry>> FEntries;
    std::vector<THeights, TLargePageAllocator<THeights>> FHeights;
    uint64_t FEntryCount = 0;
    // Entities whose bounds the grid cannot place (not finite, or beyond any
    // sensible drawing): tested by every query.
    std::vector<TDrawObject*> FUnplaced;
    // The writing tasks that an entity's cells belong to.
    struct TTaskSpan {
        uint16_t First, Last;
    };
    // Working memory of Build, kept so that rebuilds reuse it.
    struct TScratch {
        std::vector<TEntry> Boxes;        // per entity
        std::vector<THeights> Heights;    // per entity
        std::vector<TPlacement> Places;   // per entity
        std::vector<TTaskSpan> Tasks;     // per entity
        std::vector<uint16_t> TaskOfCell; // per cell
    } FScratch;

    void FreeGrid();
    int32_t ColumnOf(double x) const;
    int32_t RowOf(double y) const;
    TPlacement PlaceBox(double minX, double minY, double maxX, double maxY) const;
    void GatherBoxes();
    void LayOutLevels();
    void FillCells();
    void WriteEntries(int32_t tasks);
    int32_t CellCount() const { return static_cast<int32_t>(FRunStart.size() / (ForeignRuns + 1)); }
    size_t RunIndex(int32_t cell, TRun run) const
    {
        return run == runOwn ? size_t(cell) : size_t(CellCount()) + size_t(cell) * ForeignRuns + size_t(run);
    }
    int32_t CellIndex(const TLevel& level, int32_t col, int32_t row) const;
    // Calls visit(cell, run) for each cell of the placement.
    template <class Visit>
    void ForEachCellOf(const TPlacement& p, Visit&& visit) const;
    // Calls visit(first, last) with the entries that the window's range of
    // cells reports, on every level: each entity that meets the window once.
    template <class Visit>
    void ForEachReportedRun(const TCellRange& range, Visit&& visit) const;
    void QueryGrid(const TBoundingBox& box, TDrawObjectRefList& result) const;
    bool IsPending(const TDrawObject* entity) const;
    bool ForgetInCells(const TDrawObject* entity);
};

} // namespace ordax
