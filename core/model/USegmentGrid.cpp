#include "core/model/USegmentGrid.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

bool IsFiniteBox(const TSegmentBox& b)
{
    return std::isfinite(b.xmin) && std::isfinite(b.ymin) && std::isfinite(b.xmax) && std::isfinite(b.ymax);
}

} // namespace

TSegmentGrid::TSegmentGrid(std::span<const TSegmentBox> boxes, size_t cellTarget, bool bandsOnly)
{
    size_t finiteCount = 0;
    bool first = true;
    for (const TSegmentBox& b : boxes) {
        if (!IsFiniteBox(b))
            continue;
        ++finiteCount;
        if (first) {
            FMinX = b.xmin;
            FMinY = b.ymin;
            FMaxX = b.xmax;
            FMaxY = b.ymax;
            first = false;
            continue;
        }
        FMinX = std::min(FMinX, b.xmin);
        FMinY = std::min(FMinY, b.ymin);
        FMaxX = std::max(FMaxX, b.xmax);
        FMaxY = std::max(FMaxY, b.ymax);
    }
    if (finiteCount == 0)
        return;

    // Cells shaped like the extent; a long segment lands in every cell its box
    // covers, so the grid is coarsened while that would cost far more entries
    // than there are segments.
    const double w = FMaxX - FMinX, h = FMaxY - FMinY;
    const double target = double(std::clamp<size_t>(cellTarget, 1, size_t(1) << 24));
    double columns = 1.0, rows = target;
    if (!bandsOnly) {
        if (w <= 0.0)
            columns = 1.0;
        else if (h <= 0.0)
            columns = target;
        else
            columns = std::clamp(std::sqrt(target * w / h), 1.0, target);
        rows = std::max(1.0, std::floor(target / columns));
    }
    if (h <= 0.0)
        rows = 1.0;
    FColumns = int32_t(std::max(1.0, std::floor(columns)));
    FRows = int32_t(rows);

    // The cell range of every box is worked out once, with the count of
    // entries it adds; only when the entries outgrow the budget is the grid
    // coarsened and the ranges worked out again.
    struct TRange {
        int32_t ix0, iy0, ix1, iy1;
    };
    std::vector<TRange> ranges(boxes.size());
    const size_t entryBudget = 4 * finiteCount + (size_t(1) << 16);
    size_t entryCount = 0;
    for (;;) {
        FInvCellW = w > 0.0 ? FColumns / w : 0.0;
        FInvCellH = h > 0.0 ? FRows / h : 0.0;
        entryCount = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const TSegmentBox& b = boxes[i];
            if (!IsFiniteBox(b)) {
                ranges[i] = TRange{0, 0, -1, -1};
                continue;
            }
            const TRange r{ColumnOf(b.xmin), RowOf(b.ymin), ColumnOf(b.xmax), RowOf(b.ymax)};
            ranges[i] = r;
            entryCount += size_t(r.ix1 - r.ix0 + 1) * size_t(r.iy1 - r.iy0 + 1);
        }
        if (entryCount <= entryBudget || (FColumns == 1 && FRows == 1))
            break;
        FColumns = std::max(1, FColumns / 2);
        FRows = std::max(1, FRows / 2);
    }

    const size_t cellCount = size_t(FColumns) * size_t(FRows);
    FCellStart.assign(cellCount + 1, 0);
    for (const TRange& r : ranges)
        for (int32_t iy = r.iy0; iy <= r.iy1; ++iy)
            for (int32_t ix = r.ix0; ix <= r.ix1; ++ix)
                ++FCellStart[size_t(iy) * size_t(FColumns) + size_t(ix) + 1];
    for (size_t c = 0; c < cellCount; ++c)
        FCellStart[c + 1] += FCellStart[c];
    FEntries.resize(entryCount);
    std::vector<uint32_t> fill(FCellStart.begin(), FCellStart.end() - 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TRange& r = ranges[i];
        for (int32_t iy = r.iy0; iy <= r.iy1; ++iy)
            for (int32_t ix = r.ix0; ix <= r.ix1; ++ix)
                FEntries[fill[size_t(iy) * size_t(FColumns) + size_t(ix)]++] = TEntry{boxes[i], int32_t(i)};
    }
}

} // namespace ordax
