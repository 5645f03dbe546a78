#pragma once

// A uniform grid over the boxes of many straight segments, so that the
// polygon operations only compare segments whose boxes overlap instead of
// testing every pair. Cells hold (box, index) entries in one contiguous array.

#include "core/model/UGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ordax {

// An axis-parallel box, min corner then max corner.
struct TSegmentBox {
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
};

// The box of the segment from p to q, grown by `margin` on every side.
inline TSegmentBox SegmentBoxOf(const TPoint2D& p, const TPoint2D& q, double margin = 0.0)
{
    return TSegmentBox{std::min(p.x, q.x) - margin, std::min(p.y, q.y) - margin, std::max(p.x, q.x) + margin,
                       std::max(p.y, q.y) + margin};
}

class TSegmentGrid {
public:
    // Indexes `boxes` (entry i keeps index i) in about `cellTarget` cells laid
    // over their joint extent. With `bandsOnly` the cells are horizontal bands
    // (one column), which suits queries along a horizontal ray. Boxes with a
    // coordinate that is not a finite number are left out.
    TSegmentGrid(std::span<const TSegmentBox> boxes, size_t cellTarget, bool bandsOnly = false);

    // Calls visit(index) once for every indexed box that overlaps `query`
    // (touching counts). Coordinates of the query may be infinite.
    template <typename Visit>
    void ForEachOverlap(const TSegmentBox& query, Visit&& visit) const
    {
        if (FEntries.empty() || !(query.xmax >= FMinX && query.xmin <= FMaxX && query.ymax >= FMinY &&
                                  query.ymin <= FMaxY))
            return;
        const int32_t ix0 = ColumnOf(query.xmin), ix1 = ColumnOf(query.xmax);
        const int32_t iy0 = RowOf(query.ymin), iy1 = RowOf(query.ymax);
        for (int32_t iy = iy0; iy <= iy1; ++iy) {
            const size_t rowBase = size_t(iy) * size_t(FColumns);
            for (int32_t ix = ix0; ix <= ix1; ++ix) {
                const size_t cell = rowBase + size_t(ix);
                for (uint32_t k = FCellStart[cell], end = FCellStart[cell + 1]; k < end; ++k) {
                    const TEntry& e = FEntries[k];
                    if (e.box.xmin > query.xmax || e.box.xmax < query.xmin || e.box.ymin > query.ymax ||
                        e.box.ymax < query.ymin)
                        continue;
                    // A pair of boxes shares several cells; it is reported only from
                    // the cell that holds the low corner of their overlap.
                    if ((ix != ix0 && ColumnOf(e.box.xmin > query.xmin ? e.box.xmin : query.xmin) != ix) ||
                        (iy != iy0 && RowOf(e.box.ymin > query.ymin ? e.box.ymin : query.ymin) != iy))
                        continue;
                    visit(e.index);
                }
            }
        }
    }

private:
    struct TEntry {
        TSegmentBox box;
        int32_t index;
    };

    int32_t ColumnOf(double x) const { return CellOf((x - FMinX) * FInvCellW, FColumns); }
    int32_t RowOf(double y) const { return CellOf((y - FMinY) * FInvCellH, FRows); }
    static int32_t CellOf(double scaled, int32_t count)
    {
        if (!(scaled > 0.0))
            return 0;
        if (scaled >= double(count))
            return count - 1;
        return int32_t(scaled);
    }

    double FMinX = 0.0, FMinY = 0.0, FMaxX = 0.0, FMaxY = 0.0;
    double FInvCellW = 0.0, FInvCellH = 0.0;
    int32_t FColumns = 1, FRows = 1;
    std::vector<uint32_t> FCellStart;
    std::vector<TEntry> FEntries;
};

} // namespace ordax
