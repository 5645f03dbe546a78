#include "core/text/UGLBatchCache.h"

#include "core/model/ULayers.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADFace.h"
#include "support/BatchTestModel.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace ordax;
using test::TBatchTestModel;

namespace {

// A short horizontal line centred on (x, y).
TCADLine* AddShortLine(TBatchTestModel& model, double x, double y)
{
    return model.AddLine({x - 0.25, y, 0}, {x + 0.25, y, 0});
}

// count lines centred on a row of points from (x0, y) to (x1, y).
void AddLineRow(TBatchTestModel& model, int count, double x0, double x1, double y)
{
    for (int i = 0; i < count; ++i)
        AddShortLine(model, x0 + (x1 - x0) * i / (count > 1 ? count - 1 : 1), y);
}

std::vector<int32_t> DirtyBuckets(const TGLBatchCache& cache)
{
    std::vector<int32_t> result;
    for (int32_t i = 0; i < cache.BucketCount(); ++i)
        if (cache.Bucket(i).Dirty)
            result.push_back(i);
    return result;
}

void ClearAllDirty(TGLBatchCache& cache)
{
    for (int32_t i = 0; i < cache.BucketCount(); ++i)
        cache.ClearBucketDirty(i);
}

// Four clusters of 1,250 lines near the corners of the square 0..100: 5,000
// objects give a 2 x 2 grid with origin (-1, -1) and cells of 51 x 51.
class BatchCacheQuadrants : public testing::Test {
protected:
    TBatchTestModel Model;
    TGLBatchCache Cache{&Model};

    void SetUp() override
    {
        AddLineRow(Model, 1250, 0.25, 10, 0);
        AddLineRow(Model, 1250, 90, 99.75, 0);
        AddLineRow(Model, 1250, 0.25, 10, 100);
        AddLineRow(Model, 1250, 90, 99.75, 100);
        Cache.Rebuild();
    }

    int32_t BucketAt(int32_t col, int32_t row) const
    {
        for (int32_t i = 0; i < Cache.BucketCount(); ++i)
            if (Cache.Bucket(i).Col == col && Cache.Bucket(i).Row == row)
                return i;
        return -1;
    }
};

} // namespace

TEST(BatchCacheGrid, SizeIsRootOfObjectsPer2000RoundedTiesToEvenWithin1To256)
{
    struct Case {
        size_t Objects;
        int32_t Size;
    };
    // 4,500 objects: sqrt(2.25) = 1.5 rounds to 2; 12,500: sqrt(6.25) = 2.5
    // rounds to 2 as well (ties to even).
    const Case cases[] = {{1, 1}, {1999, 1}, {4499, 1}, {4500, 2}, {12500, 2}, {50000, 5},
                          {200000000, 256}, {1000000000, 256}};
    for (const Case& c : cases)
        EXPECT_EQ(TGLBatchCache::GridSizeFor(c.Objects), c.Size) << c.Objects << " objects";
}

TEST(BatchCacheGrid, RebuildLaysTheGridOverTheObjectsWithOnePercentMargin)
{
    TBatchTestModel model;
    TGLBatchCache cache(&model);
    model.AddLine({10, 20, 0}, {30, 60, 0});
    model.AddLine({50, 30, 0}, {60, 40, 0});
    cache.Rebuild();
    EXPECT_EQ(cache.GridCols, 1);
    EXPECT_EQ(cache.GridRows, 1);
    EXPECT_DOUBLE_EQ(cache.GridOriginX, 10 - 0.5);
    EXPECT_DOUBLE_EQ(cache.GridOriginY, 20 - 0.4);
    EXPECT_DOUBLE_EQ(cache.CellWidth, 1.02 * 50);
    EXPECT_DOUBLE_EQ(cache.CellHeight, 1.02 * 40);
    ASSERT_EQ(cache.BucketCount(), 1);
    const TBatchBucket& bucket = cache.Bucket(0);
    EXPECT_EQ(bucket.Objects.size(), 2u);
    EXPECT_TRUE(bucket.Dirty);
    EXPECT_DOUBLE_EQ(bucket.Bounds.Min.x, 10);
    EXPECT_DOUBLE_EQ(bucket.Bounds.Max.y, 60);
}

TEST(BatchCacheGrid, ObjectsOnOneVerticalLineGetCellsOfWidthOnePointZeroTwo)
{
    TBatchTestModel model;
    TGLBatchCache cache(&model);
    model.AddLine({5, 0, 0}, {5, 10, 0});
    model.AddLine({5, 20, 0}, {5, 30, 0});
    cache.Rebuild();
    EXPECT_DOUBLE_EQ(cache.CellWidth, 1.02);
    EXPECT_DOUBLE_EQ(cache.GridOriginX, 5 - 0.01);
    EXPECT_DOUBLE_EQ(cache.CellHeight, 1.02 * 30);
    EXPECT_EQ(cache.BucketObjectCount(0), 2);
}

TEST(BatchCacheGrid, NothingToBatchLeavesNoBuckets)
{
    TBatchTestModel model;
    TGLBatchCache cache(&model);
    cache.Rebuild();
    EXPECT_EQ(cache.BucketCount(), 0);
    EXPECT_EQ(cache.CellWidth, 0.0);
    TGLBatchCache noCanvas(nullptr);
    noCanvas.Rebuild();
    EXPECT_EQ(noCanvas.BucketCount(), 0);
    // No grid yet: an added object has nowhere to go.
    cache.ObjectAdded(model.AddLine({0, 0, 0}, {1, 1, 0}));
    EXPECT_EQ(cache.BucketCount(), 0);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct UnplaceableCase {
    const char* Name;
    TPoint3D A, B;
};

void PrintTo(const UnplaceableCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BatchCacheUnplaceable : public testing::TestWithParam<UnplaceableCase> {};

TEST_P(BatchCacheUnplaceable, StaysOutOfTheGridAndLeavesTheOthersTheirCells)
{
    const UnplaceableCase& c = GetParam();
    TBatchTestModel model;
    TGLBatchCache cache(&model);
    TCADLine* first = model.AddLine({10, 20, 0}, {30, 60, 0});
    TCADLine* bad = model.AddLine(c.A, c.B);
    TCADPoint* point = model.AddPoint({60, 40, 5});
    cache.Rebuild();
    // The grid of the other two alone.
    EXPECT_DOUBLE_EQ(cache.GridOriginX, 10 - 0.5);
    EXPECT_DOUBLE_EQ(cache.GridOriginY, 20 - 0.4);
    EXPECT_DOUBLE_EQ(cache.CellWidth, 1.02 * 50);
    EXPECT_DOUBLE_EQ(cache.CellHeight, 1.02 * 40);
    EXPECT_EQ(cache.BucketOf(bad), -1);
    ASSERT_EQ(cache.BucketCount(), 1);
    EXPECT_EQ(cache.Bucket(0).Objects, (std::vector<TDrawObject*>{first, point}));
    const auto expectBoundsOfTheOthers = [&cache] {
        const TBoundingBox& bounds = cache.Bucket(0).Bounds;
        EXPECT_DOUBLE_EQ(bounds.Min.x, 10);
        EXPECT_DOUBLE_EQ(bounds.Max.x, 60);
        EXPECT_DOUBLE_EQ(bounds.Max.y, 60);
        EXPECT_DOUBLE_EQ(bounds.Min.z, 0);
        EXPECT_DOUBLE_EQ(bounds.Max.z, 5);
    };
    expectBoundsOfTheOthers();

    // Added after the rebuild, or a held object edited into one: the same.
    TCADLine* late = model.AddLine(c.A, c.B);
    cache.ObjectAdded(late);
    EXPECT_EQ(cache.BucketOf(late), -1);
    first->SetPoint(0, c.A);
    first->SetPoint(1, c.B);
    cache.SyncRevisions();
    EXPECT_EQ(cache.BucketOf(first), -1);
    EXPECT_EQ(cache.BucketOf(point), 0);
    expectBoundsOfTheOthers();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BatchCacheUnplaceable,
    testing::Values(UnplaceableCase{"NaNXAtTheStart", {NaN, 30, 0}, {40, 30, 0}},
                    UnplaceableCase{"NaNZAtTheEnd", {20, 30, 0}, {40, 30, NaN}},
                    UnplaceableCase{"InfiniteY", {20, -Inf, 0}, {40, 30, 0}},
                    UnplaceableCase{"BeyondAnyDrawing", {20, 30, 0}, {1e200, 30, 0}}),
    [](const testing::TestParamInfo<UnplaceableCase>& info) { return std::string(info.param.Name); });

TEST_F(BatchCacheQuadrants, EachObjectGoesToTheCellOfItsBoxCentre)
{
    ASSERT_EQ(Cache.GridCols, 2);
    EXPECT_DOUBLE_EQ(Cache.GridOriginX, -1.0);
    EXPECT_DOUBLE_EQ(Cache.CellWidth, 51.0);
    ASSERT_EQ(Cache.BucketCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Cache.BucketObjectCount(i), 1250);
    // Buckets are made in the order their first objects come.
    EXPECT_EQ(BucketAt(0, 0), 0);
    EXPECT_EQ(BucketAt(1, 0), 1);
    EXPECT_EQ(BucketAt(0, 1), 2);
    EXPECT_EQ(BucketAt(1, 1), 3);
    // Centre x 49.9 is 50.9 from the origin: column 0; 50.1 gives column 1.
    TCADLine* left = AddShortLine(Model, 49.9, 49.5);
    TCADLine* right = AddShortLine(Model, 50.1, 49.5);
    Cache.ObjectAdded(left);
    Cache.ObjectAdded(right);
    EXPECT_EQ(Cache.BucketOf(left), BucketAt(0, 0));
    EXPECT_EQ(Cache.BucketOf(right), BucketAt(1, 0));
    EXPECT_EQ(Cache.Bucket(Cache.BucketOf(left)).Objects.back(), left);
    EXPECT_EQ(Cache.Bucket(Cache.BucketOf(left)).Handles.size(), 1251u);
}

TEST_F(BatchCacheQuadrants, ObjectsBeyondTheGridGoToTheEdgeCells)
{
    struct Case {
        double X, Y;
        int32_t Col, Row;
    };
    const Case cases[] = {{-500, -500, 0, 0}, {500, -3, 1, 0}, {-20, 1e9, 0, 1}, {1e12, 1e12, 1, 1}};
    for (const Case& c : cases) {
        TCADLine* line = AddShortLine(Model, c.X, c.Y);
        Cache.ObjectAdded(line);
        EXPECT_EQ(Cache.BucketOf(line), BucketAt(c.Col, c.Row)) << c.X << ", " << c.Y;
        // The bucket's bounds grow to take it in.
        EXPECT_LE(Cache.Bucket(Cache.BucketOf(line)).Bounds.Min.x, c.X);
    }
}

TEST_F(BatchCacheQuadrants, AnEditDirtiesOnlyTheBucketsItTouches)
{
    ClearAllDirty(Cache);
    TDrawObject* inFirst = Cache.Bucket(0).Objects[7];
    TDrawObject* inLast = Cache.Bucket(3).Objects[3];

    // Changed in place: its own bucket only.
    inFirst->Move({0.5, 0, 0});
    Cache.SyncRevisions();
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{0}));
    EXPECT_EQ(Cache.BucketOf(inFirst), 0);

    // Moved to the far corner: the bucket it left and the one it joined.
    ClearAllDirty(Cache);
    inFirst->Move({95, 100, 0});
    Cache.SyncRevisions();
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(Cache.BucketOf(inFirst), 3);
    EXPECT_EQ(Cache.BucketObjectCount(0), 1249);

    // Nothing changed since: nothing marked.
    ClearAllDirty(Cache);
    Cache.SyncRevisions();
    EXPECT_TRUE(DirtyBuckets(Cache).empty());

    // Removal and addition.
    Cache.ObjectRemoved(inLast);
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{3}));
    EXPECT_EQ(Cache.BucketOf(inLast), -1);
    ClearAllDirty(Cache);
    Cache.ObjectAdded(inLast);
    Cache.ObjectAdded(inLast);
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{3}));
    EXPECT_EQ(Cache.BucketObjectCount(3), 1251);
}

TEST_F(BatchCacheQuadrants, AnObjectThatStopsBeingPlainLineWorkLeavesItsBucket)
{
    TCADPolyline* polyline = Model.AddPolyline({{92, 2, 0}, {94, 3, 0}, {96, 2, 0}});
    Cache.ObjectAdded(polyline);
    ASSERT_EQ(Cache.BucketOf(polyline), 1);
    ClearAllDirty(Cache);
    polyline->SetBulge(0, 0.5);
    polyline->Move({0.1, 0, 0});
    Cache.SyncRevisions();
    EXPECT_EQ(Cache.BucketOf(polyline), -1);
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{1}));
}

TEST_F(BatchCacheQuadrants, RemovalFindsTheObjectItselfWhateverItsHandle)
{
    ClearAllDirty(Cache);
    TBatchBucket& bucket = Cache.Buckets[2];
    TDrawObject* first = bucket.Objects[0];
    TDrawObject* second = bucket.Objects[1];
    // All test objects share the empty handle; the second also had its handle
    // changed after it was placed.
    second->SetHandle("2A");
    Cache.ObjectRemoved(second);
    EXPECT_EQ(Cache.BucketOf(second), -1);
    EXPECT_EQ(Cache.Bucket(2).Objects[0], first);
    EXPECT_EQ(Cache.BucketObjectCount(2), 1249);
    EXPECT_EQ(Cache.Bucket(2).Handles.size(), 1249u);
    EXPECT_EQ(std::count(Cache.Bucket(2).Objects.begin(), Cache.Bucket(2).Objects.end(), second), 0);
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{2}));
    // Removing it again, or an object never held, changes nothing.
    ClearAllDirty(Cache);
    Cache.ObjectRemoved(second);
    Cache.ObjectRemoved(nullptr);
    EXPECT_TRUE(DirtyBuckets(Cache).empty());
}

TEST_F(BatchCacheQuadrants, MarksInsideAnUpdateWaitForTheOutermostEnd)
{
    ClearAllDirty(Cache);
    Cache.BeginUpdate();
    Cache.BeginUpdate();
    Cache.MarkBucketDirty(1);
    Cache.ObjectRemoved(Cache.Bucket(2).Objects[0]);
    Cache.MarkBucketDirty(99);
    Cache.EndUpdate();
    EXPECT_TRUE(DirtyBuckets(Cache).empty());
    Cache.EndUpdate();
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Cache.PendingDirtyBuckets.empty());
    // An extra end does not go below zero.
    Cache.EndUpdate();
    EXPECT_EQ(Cache.UpdateCount, 0);
    ClearAllDirty(Cache);
    Cache.MarkBucketDirty(0);
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{0}));
}

TEST_F(BatchCacheQuadrants, AnObjectUnderEditIsFlaggedUntilItsEditEnds)
{
    ClearAllDirty(Cache);
    TDrawObject* dragged = Cache.Bucket(1).Objects[10];
    Cache.MarkObjectDirty(dragged);
    EXPECT_TRUE(Cache.IsObjectDirty(dragged));
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{1}));

    // While dragged it stays where it was; the end of the edit places it anew.
    ClearAllDirty(Cache);
    dragged->Move({-80, 0, 0});
    Cache.SyncRevisions();
    EXPECT_TRUE(DirtyBuckets(Cache).empty());
    EXPECT_EQ(Cache.BucketOf(dragged), 1);
    Cache.ObjectChanged(dragged);
    EXPECT_FALSE(Cache.IsObjectDirty(dragged));
    EXPECT_EQ(Cache.BucketOf(dragged), 0);
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{0, 1}));

    // Clearing the selection flushes the objects still under edit.
    ClearAllDirty(Cache);
    Cache.MarkObjectDirty(Cache.Bucket(3).Objects[0]);
    ClearAllDirty(Cache);
    Cache.FlushDirtyObjects();
    EXPECT_TRUE(Cache.DirtyObjects.empty());
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{3}));
}

TEST_F(BatchCacheQuadrants, ClearEmptiesEverythingButTheGrid)
{
    Cache.Clear();
    EXPECT_EQ(Cache.BucketCount(), 0);
    EXPECT_EQ(Cache.BucketOf(Model.Objects.Get(0)), -1);
    EXPECT_DOUBLE_EQ(Cache.CellWidth, 51.0);
    TBatchBucket copy;
    EXPECT_FALSE(Cache.GetBucket(0, copy));
    EXPECT_EQ(Cache.BucketObjectCount(0), 0);
    // A rebuild brings everything back.
    Cache.Rebuild();
    EXPECT_EQ(Cache.BucketCount(), 4);
    ASSERT_TRUE(Cache.GetBucket(3, copy));
    EXPECT_EQ(copy.Objects.size(), 1250u);
}

TEST(BatchCacheSelection, OnlyPlainLineWorkIsBatched)
{
    TLayer solidLayer("solid");
    TLayer dashedLayer("dashed");
    dashedLayer.lineType = ltDashed;
    TLayer customLayer("custom");
    customLayer.customLt = "FENCELINE1";

    struct Case {
        const char* Name;
        TLineType LineType;
        const char* CustomLt;
        TLayer* Layer;
        bool Curved;
        int Points;
        bool Expected;
    };
    const Case cases[] = {
        {"solid line", ltSolid, "", nullptr, false, 2, true},
        {"ByLayer without a layer counts as solid", ltByLayer, "", nullptr, false, 2, true},
        {"ByLayer on a solid layer", ltByLayer, "", &solidLayer, false, 2, true},
        {"ByLayer on a dashed layer", ltByLayer, "", &dashedLayer, false, 2, false},
        {"own dashed linetype", ltDashed, "", &solidLayer, false, 2, false},
        {"own custom linetype", ltSolid, "BORDER", nullptr, false, 2, false},
        {"ByLayer on a layer with a custom linetype", ltByLayer, "", &customLayer, false, 2, false},
        {"solid on a layer with a custom linetype", ltSolid, "", &customLayer, false, 2, true},
        {"with arcs or a curve fit", ltSolid, "", nullptr, true, 2, false},
        {"a single vertex", ltSolid, "", nullptr, false, 1, false},
    };
    for (const Case& c : cases) {
        TCADPolyline polyline(nullptr);
        for (int i = 0; i < c.Points; ++i)
            polyline.AddVertex({double(i), 0, 0});
        polyline.lineType = c.LineType;
        polyline.customLt = c.CustomLt;
        if (c.Curved)
            polyline.SetBulge(0, 0.5);
        polyline.SetLayer(c.Layer);
        EXPECT_EQ(IsPlainBatchable(&polyline), c.Expected) << c.Name;
        polyline.SetLayer(nullptr);
    }
    TCADCircle notLineWork(nullptr, {0, 0, 0}, 1);
    EXPECT_FALSE(IsBatchable(&notLineWork));
    EXPECT_FALSE(IsBatchable(nullptr));
    EXPECT_FALSE(IsPlainBatchable(nullptr));
}

TEST(BatchCacheSelection, RebuildAndAdditionTakeOnlyPlainLineWork)
{
    TBatchTestModel model;
    TGLBatchCache cache(&model);
    TCADLine* plain = model.AddLine({0, 0, 0}, {1, 0, 0});
    TCADLine* dashed = model.AddLine({0, 1, 0}, {1, 1, 0});
    dashed->lineType = ltDashed;
    TCADPolyline* curved = model.AddPolyline({{0, 2, 0}, {1, 2, 0}});
    curved->SetBulge(0, 0.5);
    model.Objects.Add(std::make_unique<test::TTestEntity>(std::initializer_list<TPoint3D>{{0, 3, 0}, {1, 3, 0}}));
    cache.Rebuild();
    EXPECT_EQ(cache.BucketOf(plain), 0);
    EXPECT_EQ(cache.BucketOf(dashed), -1);
    EXPECT_EQ(cache.BucketOf(curved), -1);
    EXPECT_EQ(cache.BucketObjectCount(0), 1);
    cache.ObjectAdded(dashed);
    EXPECT_EQ(cache.BucketOf(dashed), -1);
}

TEST(BatchCacheSelection, TheDrawingsLineWorkClassesAreBatchedAndOthersAreNot)
{
    struct Case {
        const char* Name;
        TDrawObject* Object;
        bool Batched;
    };
    TBatchTestModel model;
    const auto add = [&model](std::unique_ptr<TDrawObject> entity) { return model.Add(std::move(entity)); };
    auto polyline3D = std::make_unique<TCAD3DPolyline>(nullptr);
    for (const TPoint3D& p : {TPoint3D{0, 3, 0}, TPoint3D{1, 3, 2}, TPoint3D{2, 4, 1}})
        polyline3D->AddPoint(p);
    const Case cases[] = {
        {"point", model.AddPoint({5, 5, 1}), true},
        {"line", model.AddLine({0, 0, 0}, {1, 0, 0}), true},
        {"polyline", model.AddPolyline({{0, 1, 0}, {1, 1, 0}, {1, 2, 0}}), true},
        {"3D polyline", add(std::move(polyline3D)), true},
        {"3D face", add(std::make_unique<TCADFace>(nullptr, TPoint3D{2, 2, 0}, TPoint3D{3, 2, 0}, TPoint3D{3, 3, 1})),
         true},
        {"circle", add(std::make_unique<TCADCircle>(nullptr, TPoint3D{4, 4, 0}, 1.0)), false},
        {"point without its vertex", add(std::make_unique<TCADPoint>(nullptr)), false},
    };
    TGLBatchCache cache(&model);
    cache.Rebuild();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsPlainBatchable(c.Object), c.Batched);
        EXPECT_EQ(cache.BucketOf(c.Object), c.Batched ? 0 : -1);
    }
    EXPECT_EQ(cache.BucketObjectCount(0), 5);
}

TEST(BatchCacheVisibility, ObjectsOnLayersThatAreOffOrFrozenAreNotShown)
{
    TLayer layer("roads");
    TCADLine line(nullptr, {0, 0, 0}, {1, 0, 0});
    line.SetLayer(&layer);
    EXPECT_TRUE(IsObjectShown(&line));
    layer.SetVisible(false);
    EXPECT_FALSE(IsObjectShown(&line));
    layer.SetVisible(true);
    layer.SetFrozen(true);
    EXPECT_FALSE(IsObjectShown(&line));
    layer.SetFrozen(false);
    line.Hidden = true;
    EXPECT_FALSE(IsObjectShown(&line));
    line.Hidden = false;
    line.Visible = false;
    EXPECT_FALSE(IsObjectShown(&line));
    line.SetLayer(nullptr);
    line.Visible = true;
    EXPECT_TRUE(IsObjectShown(&line));
}

TEST_F(BatchCacheQuadrants, ALayerSwitchedOffOrOnDirtiesTheBucketsOfItsObjects)
{
    TLayer layer("fences");
    TDrawObject* inSecond = Cache.Bucket(1).Objects[5];
    TDrawObject* inFourth = Cache.Bucket(3).Objects[9];
    inSecond->SetLayer(&layer);
    inFourth->SetLayer(&layer);
    ClearAllDirty(Cache);
    layer.SetFrozen(true);
    Cache.SyncRevisions();
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{1, 3}));
    // The objects stay in their buckets: only their drawing changes.
    EXPECT_EQ(Cache.BucketOf(inSecond), 1);
    ClearAllDirty(Cache);
    Cache.SyncRevisions();
    EXPECT_TRUE(DirtyBuckets(Cache).empty());
    layer.SetFrozen(false);
    Cache.SyncRevisions();
    EXPECT_EQ(DirtyBuckets(Cache), (std::vector<int32_t>{1, 3}));
    inSecond->SetLayer(nullptr);
    inFourth->SetLayer(nullptr);
}
