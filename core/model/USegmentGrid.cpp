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

    const size_t entryBudget = 4 * finiteCount + (size_t(1) << 16);
    for (;;) {
        FInvCellW = w > 0.0 ? FColumns / w : 0.0;
        FInvCellH = h > 0.0 ? FRows / h : 0.0;
        size_t entries = 0;
        for (const TSegmentBox& b : boxes)
            if (IsFiniteBox(b))
                entries += size_t(ColumnOf(b.xmax) - ColumnOf(b.xmin) + 1) * size_t(RowOf(b.ymax) - RowOf(b.ymin) + 1);
        if (entries <= entryBudget || (FColumns == 1 && FRows == 1))
            break;
        FColumns = std::max(1, FColumns / 2);
        FRows = std::max(1, FRows / 2);
    }

    const size_t cellCount = size_t(FColumns) * size_t(FRows);
    FCellStart.assign(cellCount + 1, 0);
    for (const TSegmentBox& b : boxes) {
        if (!IsFiniteBox(b))
            continue;
        for (int32_t iy = RowOf(b.ymin), iy1 = RowOf(b.ymax); iy <= iy1; ++iy)
            for (int32_t ix = ColumnOf(b.xmin), ix1 = ColumnOf(b.xmax); ix <= ix1; ++ix)
                ++FCellStart[size_t(iy) * size_t(FColumns) + size_t(ix) + 1];
    }
    for (size_t c = 0; c < cellCount; ++c)
        FCellStart[c + 1] += FCellStart[c];
    FEntries.resize(FCellStart[cellCount]);
    std::vector<uint32_t> fill(FCellStart.begin(), FCellStart.end() - 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TSegmentBox& b = boxes[i];
        if (!IsFiniteBox(b))
            continue;
        for (int32_t iy = RowOf(b.ymin), iy1 = RowOf(b.ymax); iy <= iy1; ++iy)
            for (int32_t ix = ColumnOf(b.xmin), ix1 = ColumnOf(b.xmax); ix <= ix1; ++ix)
                FEntries[fill[size_t(iy) * size_t(FColumns) + size_t(ix)]++] = TEntry{b, int32_t(i)};
    }
}

} // namespace ordax
