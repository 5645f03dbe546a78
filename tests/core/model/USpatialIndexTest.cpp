#include "core/model/USpatialIndex.h"

#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace ordax;
using test::TTestEntity;

namespace {

constexpr double Big = std::numeric_limits<double>::max();
const double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TBoundingBox Box(double x0, double y0, double x1, double y1, double z0 = -Big, double z1 = Big)
{
    return TBoundingBox{{x0, y0, z0}, {x1, y1, z1}};
}

TDrawObject* AddBox(TDrawObjectList& list, TPoint3D min, TPoint3D max)
{
    return list.Get(list.Add(std::make_unique<TTestEntity>(std::initializer_list<TPoint3D>{min, max})));
}

TDrawObject* AddPoint(TDrawObjectList& list, TPoint3D p)
{
    return list.Get(list.Add(std::make_unique<TTestEntity>(std::initializer_list<TPoint3D>{p})));
}

// Points (0, y) .. (count - 1, y).
void AddPointRow(TDrawObjectList& list, int count, double y)
{
    for (int i = 0; i < count; ++i)
        AddPoint(list, {double(i), y, 0});
}

TDrawObject* AddEmpty(TDrawObjectList& list) { return list.Get(list.Add(std::make_unique<TTestEntity>())); }

std::vector<TDrawObject*> Sorted(std::vector<TDrawObject*> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// An empty box meets nothing, and nothing meets an empty box.
std::vector<TDrawObject*> BruteForce(const TDrawObjectList& list, const TBoundingBox& box)
{
    std::vector<TDrawObject*> hits;
    if (IsBoxEmpty(box))
        return hits;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (BoxesIntersect(list.Get(i)->Bounds, box) && !IsBoxEmpty(list.Get(i)->Bounds))
            hits.push_back(list.Get(i));
    return Sorted(hits);
}

// The query returns exactly the brute-force set, each entity once, without
// writing into any entity; the stamp then marks exactly what it returned.
void ExpectQueryMatches(TObjectSpatialIndex& index, const TDrawObjectList& list, const TBoundingBox& box)
{
    std::vector<int32_t> stampsBefore;
    for (int32_t i = 0; i < list.Count(); ++i)
        stampsBefore.push_back(list.Get(i)->QueryStamp);
    TDrawObjectRefList result;
    index.Query(box, result);
    for (int32_t i = 0; i < list.Count(); ++i)
        ASSERT_EQ(list.Get(i)->QueryStamp, stampsBefore[size_t(i)]) << "the query wrote into an entity";
    const std::vector<TDrawObject*> got = Sorted(result);
    ASSERT_EQ(std::adjacent_find(got.begin(), got.end()), got.end()) << "an entity was returned twice";
    ASSERT_EQ(got, BruteForce(list, box)) << "box " << box.Min.x << ' ' << box.Min.y << ' ' << box.Max.x
                                          << ' ' << box.Max.y;
    const int32_t stamp = index.StampFound(result);
    EXPECT_EQ(stamp, index.CurrentStamp());
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TDrawObject* e = list.Get(i);
        ASSERT_EQ(e->QueryStamp == stamp, std::binary_search(got.begin(), got.end(), e));
    }
}

// A fixed-seed drawing over (-1000, -1000) .. (1000, 1000) with every kind of
// box the index must cope with, and the queries to run over it.
class SpatialIndexRandomTest : public testing::Test {
protected:
    static constexpr int32_t Count = 2500; // 50 x 50 cells
    TDrawObjectList List;
    TObjectSpatialIndex Index;
    std::mt19937 Rng{20261217};

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(Rng); }
    // The base grid's predicted cell borders: origin -1020, cell 2040 / 50.
    double BorderX(int k) const { return -1020.0 + k * (1.02 * 2000.0 / 50.0); }

    void SetUp() override
    {
        AddPoint(List, {-1000, -1000, 0});
        AddPoint(List, {1000, 1000, 0});
        while (List.Count() < Count) {
            const double kind = Uniform(0, 1);
            const double x = Uniform(-1000, 1000), y = Uniform(-1000, 1000), z = Uniform(-10, 10);
            if (kind < 0.55) {
                AddBox(List, {x, y, z}, {std::min(x + Uniform(0, 30), 1000.0), std::min(y + Uniform(0, 30), 1000.0), z + 1});
            } else if (kind < 0.70) {
                AddPoint(List, {x, y, z});
            } else if (kind < 0.85) {
                // Corners exactly on cell borders.
                const int k = static_cast<int>(Uniform(1, 49));
                const int m = static_cast<int>(Uniform(1, 49));
                AddBox(List, {BorderX(k), BorderX(m), z}, {BorderX(k + 1), BorderX(m) + Uniform(0, 5), z});
            } else if (kind < 0.97) {
                // Spanning many cells, up to the whole drawing.
                const double w = Uniform(100, 2000), h = Uniform(0, 2000);
                AddBox(List, {std::max(x - w / 2, -1000.0), std::max(y - h / 2, -1000.0), z},
                       {std::min(x + w / 2, 1000.0), std::min(y + h / 2, 1000.0), z});
            } else {
                AddEmpty(List);
            }
        }
        Index.SetObjects(&List);
    }

    std::vector<TBoundingBox> Queries()
    {
        std::vector<TBoundingBox> boxes;
        for (int i = 0; i < 150; ++i) {
            const double x = Uniform(-1100, 1100), y = Uniform(-1100, 1100), size = std::pow(10.0, Uniform(-3, 3.4));
            boxes.push_back(Box(x, y, x + size * Uniform(0.2, 1), y + size * Uniform(0.2, 1)));
        }
        for (int i = 0; i < 60; ++i) {
            const int k = static_cast<int>(Uniform(0, 50)), m = static_cast<int>(Uniform(0, 50));
            boxes.push_back(Box(BorderX(k), BorderX(m), BorderX(k + 1), BorderX(m + 1))); // one cell exactly
            boxes.push_back(Box(BorderX(k), BorderX(m), BorderX(k), BorderX(m)));         // a border corner
        }
        for (int i = 0; i < 60; ++i) {
            const TDrawObject* e = List.Get(static_cast<int32_t>(Uniform(0, Count)));
            if (!IsBoxEmpty(e->Bounds)) {
                boxes.push_back(Box(e->Bounds.Max.x, e->Bounds.Max.y, e->Bounds.Max.x + 1, e->Bounds.Max.y + 1));
                boxes.push_back(Box(e->Bounds.Min.x, e->Bounds.Min.y, e->Bounds.Min.x, e->Bounds.Min.y));
            }
        }
        boxes.push_back(Box(-5000, -5000, 5000, 5000));             // everything
        boxes.push_back(Box(2000, 2000, 3000, 3000));               // beyond the extents
        boxes.push_back(Box(-3000, -100, -1500, 100));              // beside them
        boxes.push_back(Box(-500, -500, 500, 500, 0, 5));           // a z range
        boxes.push_back(Box(-1e300, -1e300, 1e300, 1e300));         // absurdly large
        boxes.push_back(Box(10, 10, -10, -10));                     // empty
        boxes.push_back(Box(NaN, NaN, NaN, NaN));                   // no box at all
        boxes.push_back(Box(-Inf, -Inf, Inf, Inf));                 // the whole plane
        boxes.push_back(Box(0, 0, Inf, Inf));                       // a quarter of it
        boxes.push_back(Box(-Inf, -Inf, Inf, Inf, 0, 5));           // everything in XY, a z range
        return boxes;
    }

    void ExpectAllQueriesMatch()
    {
        for (const TBoundingBox& box : Queries())
            ExpectQueryMatches(Index, List, box);
    }
};

TEST_F(SpatialIndexRandomTest, WindowQueriesMatchBruteForce)
{
    ExpectAllQueriesMatch();
    EXPECT_TRUE(Index.Built());
    EXPECT_EQ(Index.Cols(), 50);
    EXPECT_DOUBLE_EQ(Index.OriginX(), -1020.0);
    EXPECT_DOUBLE_EQ(Index.CellWidth(), 1.02 * 2000.0 / 50.0);
    // Wide entities live in coarse levels: a handful of entries each at most.
    EXPECT_LE(Index.EntryCount(), 16 * Count);
}

TEST_F(SpatialIndexRandomTest, PointQueriesMatchBruteForce)
{
    TDrawObjectRefList result{List.Get(0)};
    for (int i = 0; i < 200; ++i) {
        const TPoint3D p{Uniform(-1050, 1050), Uniform(-1050, 1050), 1e6};
        const double radius = i % 4 == 0 ? 0.0 : std::pow(10.0, Uniform(-2, 2));
        Index.QueryPoint(p, radius, result);
        const double r = std::max(radius, 1e-9);
        EXPECT_EQ(Sorted(result), BruteForce(List, Box(p.x - r, p.y - r, p.x + r, p.y + r)));
    }
    // The corner of an entity is found by a zero radius.
    const TDrawObject* e = List.Get(2);
    Index.QueryPoint(e->Bounds.Max, 0.0, result);
    EXPECT_NE(std::find(result.begin(), result.end(), e), result.end());
}

TEST_F(SpatialIndexRandomTest, EditsKeepQueriesExact)
{
    ExpectAllQueriesMatch();
    // Moved entities are found at their new place, not at their old one.
    for (int i = 0; i < 40; ++i) {
        TDrawObject* e = List.Get(2 + i * 61);
        e->Move({Uniform(-300, 300), Uniform(-300, 300), 0});
        Index.MarkDirty(e);
    }
    // Entities added after the build, one of them far outside the extents.
    for (int i = 0; i < 10; ++i)
        Index.MarkDirty(AddBox(List, {Uniform(-900, 900), Uniform(-900, 900), 0}, {Uniform(900, 950), 950, 0}));
    Index.MarkDirty(AddPoint(List, {5000, -7000, 0}));
    ASSERT_TRUE(Index.Built());
    ASSERT_EQ(Index.Pending().size(), 51u);
    ExpectAllQueriesMatch();

    // Removed entities: in the grid, pending, and never indexed.
    for (int i = 0; i < 30; ++i) {
        const TDrawObject* e = List.Get(static_cast<int32_t>(Uniform(2, List.Count())));
        Index.RemoveObject(const_cast<TDrawObject*>(e));
        List.Extract(e).reset();
        if (!Index.Built())
            break;
    }
    ExpectAllQueriesMatch();
}

TEST(SpatialIndexTest, GridSizeFollowsEntityCount)
{
    for (const auto& [count, cols] : {std::pair{10, 4}, std::pair{15, 4}, std::pair{26, 5}, std::pair{1100, 33}}) {
        TDrawObjectList list;
        for (int i = 0; i < count; ++i)
            AddPoint(list, {double(i), double(i % 7), 0});
        TObjectSpatialIndex index;
        index.SetObjects(&list);
        index.Build();
        EXPECT_EQ(index.Cols(), cols) << count << " entities";
        EXPECT_EQ(index.Rows(), cols);
    }
}

TEST(SpatialIndexTest, EntitiesOnOneVerticalLineGetUnitWidth)
{
    TDrawObjectList list;
    for (int i = 0; i < 10; ++i)
        AddPoint(list, {7, double(i * 10), 0});
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    index.Build();
    ASSERT_TRUE(index.Built());
    EXPECT_DOUBLE_EQ(index.OriginX(), 7 - 0.01);
    EXPECT_DOUBLE_EQ(index.CellWidth(), 1.02 / 4);
    EXPECT_DOUBLE_EQ(index.OriginY(), -0.9);
    EXPECT_DOUBLE_EQ(index.CellHeight(), 1.02 * 90 / 4);
    ExpectQueryMatches(index, list, Box(7, 20, 7, 20));
    ExpectQueryMatches(index, list, Box(6, 25, 8, 55));
}

TEST(SpatialIndexTest, SpanningEntityIsReturnedOnceAndOutsideQueriesStayExact)
{
    TDrawObjectList list;
    TDrawObject* wide = AddBox(list, {0, 0, 0}, {100, 100, 0});
    for (int i = 0; i < 99; ++i)
        AddPoint(list, {double(i), double(i), 0});
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    TDrawObjectRefList result;
    index.Query(Box(-1, -1, 101, 101), result);
    EXPECT_EQ(std::count(result.begin(), result.end(), wide), 1);
    EXPECT_EQ(result.size(), 100u);
    // Beyond the extents the range is clamped to the edge cells: only what
    // really meets the box comes back.
    ExpectQueryMatches(index, list, Box(150, 50, 160, 60));
    ExpectQueryMatches(index, list, Box(100, 50, 160, 60));
    ExpectQueryMatches(index, list, Box(-1e9, -1e9, 0, 0));
}

TEST(SpatialIndexTest, PendingEntitiesUpToTheLimitKeepTheGrid)
{
    TDrawObjectList list;
    AddPointRow(list, 200, 0);
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    TDrawObjectRefList result;
    index.Query(Box(0, 0, 1, 1), result);
    ASSERT_TRUE(index.Built());
    for (int i = 0; i < 63; ++i) {
        index.MarkDirty(list.Get(i));
        index.MarkDirty(list.Get(i)); // counted once
    }
    EXPECT_TRUE(index.Built());
    EXPECT_EQ(index.Pending().size(), 63u);
    index.MarkDirty(list.Get(63));
    EXPECT_FALSE(index.Built());
    EXPECT_TRUE(index.Pending().empty());
    list.Get(150)->Move({0, 500, 0});
    ExpectQueryMatches(index, list, Box(140, 400, 160, 600));
    EXPECT_TRUE(index.Built());
}

TEST(SpatialIndexTest, EntitiesWithoutBoundsAreNotFound)
{
    TDrawObjectList list;
    for (int i = 0; i < 5; ++i)
        AddEmpty(list);
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    TDrawObjectRefList result;
    index.Query(Box(-Big, -Big, Big, Big), result);
    EXPECT_TRUE(result.empty());
    EXPECT_FALSE(index.Built());

    TObjectSpatialIndex unbound;
    unbound.Query(Box(0, 0, 1, 1), result);
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(unbound.CurrentStamp(), 0);
}

TEST(SpatialIndexTest, FarAndBrokenCoordinatesDoNotSpoilTheGrid)
{
    TDrawObjectList list;
    for (int i = 0; i < 100; ++i)
        AddBox(list, {1e9 + i * 0.5, -2e9 + (i % 10), 0}, {1e9 + i * 0.5 + 0.25, -2e9 + (i % 10) + 0.25, 0});
    TDrawObject* absurd = AddPoint(list, {1e200, 1e200, 0});
    AddPoint(list, {NaN, 0, 0});
    AddPoint(list, {0, 0, std::numeric_limits<double>::infinity()});
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    ExpectQueryMatches(index, list, Box(1e9 + 10, -2e9 + 2, 1e9 + 12, -2e9 + 3));
    ExpectQueryMatches(index, list, Box(1e9 + 10.25, -2e9, 1e9 + 10.25, -2e9)); // a shared corner
    // The extents hold the drawing, not the absurd entity, which is still found.
    EXPECT_LT(index.Extents().Max.x, 1e10);
    EXPECT_GT(index.CellWidth(), 0.4);
    TDrawObjectRefList result;
    index.QueryPoint({1e200, 1e200, 0}, 1, result);
    EXPECT_EQ(result, TDrawObjectRefList{absurd});
    ExpectQueryMatches(index, list, Box(-Big, -Big, Big, Big));
}

TEST(SpatialIndexTest, RemovingForgetsAnEntityWithoutRebuilding)
{
    TDrawObjectList list;
    for (int i = 0; i < 100; ++i)
        AddBox(list, {double(i), double(i), 0}, {i + 3.0, i + 3.0, 0});
    TDrawObject* unplaceable = AddPoint(list, {NaN, NaN, 0});
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    index.Build();
    TDrawObject* victim = list.Get(40);
    index.RemoveObject(victim);
    index.RemoveObject(unplaceable);
    EXPECT_TRUE(index.Built());
    list.Extract(victim).reset();
    list.Extract(unplaceable).reset();
    ExpectQueryMatches(index, list, Box(30, 30, 50, 50));

    // A moved entity's old cells are unknown: the index rebuilds instead.
    TDrawObject* moved = list.Get(10);
    moved->Move({500, 0, 0});
    index.MarkDirty(moved);
    index.RemoveObject(moved);
    EXPECT_FALSE(index.Built());
    list.Extract(moved).reset();
    ExpectQueryMatches(index, list, Box(0, 0, 1000, 1000));
}

TEST(SpatialIndexTest, RemovingAnEntityWhoseBoundsWereEmptiedForgetsIt)
{
    TDrawObjectList list;
    for (int i = 0; i < 100; ++i)
        AddBox(list, {double(i), double(i), 0}, {i + 3.0, i + 3.0, 0});
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    index.Build();
    // Its grid entries follow from bounds it no longer has.
    TDrawObject* emptied = list.Get(40);
    emptied->ClearPoints();
    ASSERT_TRUE(IsBoxEmpty(emptied->Bounds));
    index.RemoveObject(emptied);
    list.Extract(emptied).reset();
    ExpectQueryMatches(index, list, Box(30, 30, 50, 50));
}

// A window reports an entity from the cell holding the low corner of where
// they meet, so windows starting before, on and after the borders of every
// cell an entity covers must each report it once.
TEST(SpatialIndexTest, EntitiesSpanningCellsAreReportedOnceByAnyWindow)
{
    TDrawObjectList list;
    for (int j = 0; j < 20; ++j)
        AddPointRow(list, 20, j);
    AddBox(list, {2.5, 2.5, 0}, {5.5, 5.5, 0});    // 4 x 4 cells
    AddBox(list, {0, 7, 0}, {19, 7.2, 0});         // a whole row: a coarser level
    AddBox(list, {10, 10, 0}, {10, 18, 0});        // a column of cells
    AddBox(list, {-3, -3, 0}, {30, 30, 0});        // beyond the extents: the coarsest level
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    index.Build();
    ASSERT_EQ(index.Cols(), 20);
    std::vector<double> starts;
    for (int k = 0; k <= 21; ++k) {
        const double border = index.OriginX() + k * index.CellWidth();
        starts.insert(starts.end(), {border, border + 0.5 * index.CellWidth()});
    }
    for (const double x : starts) {
        for (const double y : starts) {
            for (const double side : {0.0, 0.5, 3.0, 25.0}) {
                SCOPED_TRACE(testing::Message() << "window at " << x << ", " << y << " of side " << side);
                ExpectQueryMatches(index, list, Box(x, y, x + side, y + side));
            }
        }
    }
}

// An entity the grid cannot place that changed since the build is both
// unplaced and pending: still one answer.
TEST(SpatialIndexTest, ChangedUnplaceableEntityIsReportedOnce)
{
    TDrawObjectList list;
    AddPointRow(list, 50, 0);
    TDrawObject* absurd = AddPoint(list, {1e200, 1e200, 0});
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    index.Build();
    absurd->Move({1e199, 0, 0});
    index.MarkDirty(absurd);
    ExpectQueryMatches(index, list, Box(-Inf, -Inf, Inf, Inf));
    ExpectQueryMatches(index, list, Box(1e200, 1e200, 1e201, 1e201));
}

TEST(SpatialIndexTest, ClearForgetsTheGridButKeepsTheList)
{
    TDrawObjectList list;
    AddPointRow(list, 20, 1);
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    index.Build();
    index.MarkDirty(list.Get(0));
    index.Clear();
    EXPECT_FALSE(index.Built());
    EXPECT_EQ(index.Cols(), 0);
    EXPECT_TRUE(index.Pending().empty());
    EXPECT_TRUE(IsBoxEmpty(index.Extents()));
    ExpectQueryMatches(index, list, Box(3, 0, 5, 2));
}

} // namespace
