#include "core/model/USegmentGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

using namespace ordax;

namespace {

bool Overlaps(const TSegmentBox& a, const TSegmentBox& b)
{
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

std::vector<TSegmentBox> RandomBoxes(std::mt19937& rng, size_t count)
{
    std::uniform_real_distribution<double> coord(-100.0, 100.0), size(0.0, 8.0);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<TSegmentBox> boxes;
    for (size_t i = 0; i < count; ++i) {
        const double x = coord(rng), y = coord(rng);
        switch (kind(rng)) {
        case 0: boxes.push_back({x, y, x, y}); break;                      // a point
        case 1: boxes.push_back({x, y, x + size(rng), y}); break;          // a horizontal edge
        case 2: boxes.push_back({-100, y, 100, y + size(rng)}); break;     // across everything
        default: boxes.push_back({x, y, x + size(rng), y + size(rng)}); break;
        }
    }
    return boxes;
}

} // namespace

// Every overlapping box is reported exactly once, in grid and in band layout,
// and boxes that are not finite are never reported.
TEST(SegmentGridTest, ReportsEachOverlapOnce)
{
    std::mt19937 rng(99);
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<TSegmentBox> boxes = RandomBoxes(rng, 2000);
    boxes.push_back({nan, 0, 1, 1});
    boxes.push_back({0, 0, inf, 1});
    std::vector<TSegmentBox> queries = RandomBoxes(rng, 300);
    queries.push_back({5, 5, inf, 5});   // a ray to the right
    queries.push_back({-inf, -inf, inf, inf});
    queries.push_back({500, 500, 600, 600}); // outside everything

    for (bool bands : {false, true}) {
        const TSegmentGrid grid(boxes, boxes.size(), bands);
        for (const TSegmentBox& q : queries) {
            std::vector<int32_t> found, expected;
            grid.ForEachOverlap(q, [&](int32_t index) { found.push_back(index); });
            for (size_t i = 0; i + 2 < boxes.size(); ++i)
                if (Overlaps(boxes[i], q))
                    expected.push_back(int32_t(i));
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected) << (bands ? "bands" : "cells");
        }
    }
}

TEST(SegmentGridTest, EmptyAndDegenerateExtents)
{
    const std::vector<TSegmentBox> none;
    const TSegmentGrid empty(none, 10);
    int calls = 0;
    empty.ForEachOverlap({0, 0, 1, 1}, [&](int32_t) { ++calls; });
    EXPECT_EQ(calls, 0);

    // All boxes on one vertical line: the grid has no width.
    const std::vector<TSegmentBox> line{{1, 0, 1, 1}, {1, 2, 1, 3}, {1, 4, 1, 5}};
    const TSegmentGrid grid(line, 100);
    std::vector<int32_t> found;
    grid.ForEachOverlap({0, 0.5, 2, 2.5}, [&](int32_t index) { found.push_back(index); });
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int32_t>{0, 1}));
}
