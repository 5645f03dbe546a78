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
// boxes beside them, so a query reads few entities it does not return; a
// query that would go through more entries than there are entities (a view
// of the whole drawing) reads the entity list instead.
//
// Edits reach the index in three ways: MarkDirty after an entity was added or
// changed (it is then also found at its new place until the next build),
// RemoveObject before an entity leaves the drawing, and Invalidate after bulk
// changes, which rebuilds at the next query.
//
// Queries stamp every entity they return with CurrentStamp, so that callers
// can tell in O(1) whether the last query returned an entity. Main thread
// only: queries write the entities' stamps.

#include "core/model/UDrawObject.h"
#include "core/model/UGeometry.h"

#include <cstdint>
#include <memory>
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
    // every axis) once, and stamps it.
    void Query(const TBoundingBox& box, TDrawObjectRefList& result);
    // Empties the result, then queries the square of half-width radius (at
    // least 1e-9) about the point in XY, whatever the entities' z.
    void QueryPoint(const TPoint3D& point, double radius, TDrawObjectRefList& result);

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
    const TDrawObjectRefList& Pending() const { return FPending; }
    // The stamp of the last query; an entity it returned carries it.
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
        int32_t EntryCount = 0;
    };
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
    // Cell c of every level holds FEntries[FCellStart[c] .. FCellStart[c + 1]).
    std::vector<uint64_t> FCellStart;
    std::unique_ptr<TEntry[]> FEntries;
    uint64_t FEntryCount = 0;
    uint64_t FEntryCapacity = 0;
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
        std::vector<TPlacement> Places;   // per entity
        std::vector<TTaskSpan> Tasks;     // per entity
        std::vector<uint64_t> Cursor;     // per cell: the next entry to write
        std::vector<uint16_t> TaskOfCell; // per cell
    } FScratch;

    void FreeGrid();
    void NextStamp();
    int32_t ColumnOf(double x) const;
    int32_t RowOf(double y) const;
    TPlacement PlaceBox(double minX, double minY, double maxX, double maxY) const;
    void GatherBoxes();
    void LayOutLevels();
    void FillCells();
    int32_t CellCount() const { return static_cast<int32_t>(FCellStart.size()) - 1; }
    template <class Visit>
    void ForEachCellOf(const TPlacement& p, Visit&& visit) const;
    // Calls visit(first, last) with the entries of each row of the range's
    // cells on every level (the cells of one row lie side by side).
    template <class Visit>
    void ForEachRowRun(const TCellRange& range, Visit&& visit) const;
    int64_t EntriesIn(const TCellRange& range) const;
    void QueryGrid(const TBoundingBox& box, const TCellRange& range, TDrawObjectRefList& result);
    void AppendIfMeets(TDrawObject* obj, const TBoundingBox& box, TDrawObjectRefList& result);
    bool ForgetInCells(const TDrawObject* entity);
};

} // namespace ordax
