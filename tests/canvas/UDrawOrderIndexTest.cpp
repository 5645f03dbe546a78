#include "canvas/UDrawOrderIndex.h"

#include "core/model/USpatialIndex.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using namespace ordax;
using test::TTestEntity;

namespace {

// A row of unit squares along x, in list order; the shuffled list order puts
// neighbours on screen far apart in the list.
void AddShuffledSquares(TDrawObjectList& list, int count, unsigned seed)
{
    std::vector<int> xs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        xs[size_t(i)] = i;
    std::shuffle(xs.begin(), xs.end(), std::mt19937(seed));
    for (int x : xs)
        list.Add(std::make_unique<TTestEntity>(std::initializer_list<TPoint3D>{{double(x), 0, 0}, {x + 0.5, 0.5, 0}}));
}

TDrawObjectRefList QueryX(TObjectSpatialIndex& index, double x0, double x1)
{
    TDrawObjectRefList found;
    index.Query(TBoundingBox{{x0, -1, -1}, {x1, 1, 1}}, found);
    index.StampFound(found);
    return found;
}

// The expected result: the list filtered by the query's stamp.
TDrawObjectRefList StampedInListOrder(const TDrawObjectList& list, int32_t stamp)
{
    TDrawObjectRefList result;
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (list[i]->QueryStamp == stamp)
            result.push_back(list[i]);
    }
    return result;
}

struct OrderCase {
    const char* Name;
    double X0, X1; // query window over 1000 squares
};

class DrawOrderIndexTest : public testing::TestWithParam<OrderCase> {};

// Small results take the sorted path, large ones the list walk; both must
// give exactly the list order.
TEST_P(DrawOrderIndexTest, QueryResultComesBackInListOrder)
{
    TDrawObjectList list;
    AddShuffledSquares(list, 1000, 7);
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    TDrawObjectRefList found = QueryX(index, GetParam().X0, GetParam().X1);
    ASSERT_GE(found.size(), 2u);
    const TDrawObjectRefList expected = StampedInListOrder(list, index.CurrentStamp());
    ASSERT_EQ(found.size(), expected.size());

    TDrawOrderIndex order;
    order.SortByListOrder(list, index.CurrentStamp(), found);
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, DrawOrderIndexTest,
                         testing::Values(OrderCase{"Few", 100, 110}, OrderCase{"JustBelowWalk", 0, 123.9},
                                         OrderCase{"Half", 0, 500}, OrderCase{"All", -10, 2000}),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.Name; });

TEST(DrawOrderIndex, FollowsObjectsAddedAndRemovedAfterTheTableWasBuilt)
{
    TDrawObjectList list;
    AddShuffledSquares(list, 1000, 11);
    TObjectSpatialIndex index;
    index.SetObjects(&list);
    TDrawOrderIndex order;
    TDrawObjectRefList found = QueryX(index, 10, 20);
    order.SortByListOrder(list, index.CurrentStamp(), found);

    // Shift every position: delete the first object and put two new squares
    // into the window, one at the front of the list, one at the back.
    list.Delete(0);
    list.Insert(0, std::make_unique<TTestEntity>(std::initializer_list<TPoint3D>{{15.2, 0.1, 0}, {15.3, 0.2, 0}}));
    list.Add(std::make_unique<TTestEntity>(std::initializer_list<TPoint3D>{{12.2, 0.1, 0}, {12.3, 0.2, 0}}));
    index.Invalidate();
    found = QueryX(index, 10, 20);
    order.SortByListOrder(list, index.CurrentStamp(), found);
    EXPECT_EQ(found, StampedInListOrder(list, index.CurrentStamp()));
    EXPECT_EQ(found.front(), list[0]);
    EXPECT_EQ(found.back(), list[list.Count() - 1]);
}

TEST(DrawOrderIndex, ObjectsMissingFromTheListGoLastInTheirOrder)
{
    TDrawObjectList list;
    AddShuffledSquares(list, 100, 3);
    TTestEntity strayA({{1, 1, 0}});
    TTestEntity strayB({{2, 2, 0}});
    TDrawObjectRefList found{&strayA, list[50], &strayB, list[10]};
    for (TDrawObject* obj : found)
        obj->QueryStamp = -77;
    TDrawOrderIndex order;
    order.SortByListOrder(list, -77, found);
    EXPECT_EQ(found, (TDrawObjectRefList{list[10], list[50], &strayA, &strayB}));

    // The same with a share of the list large enough for the list walk.
    found = {&strayA};
    for (int32_t i = list.Count() - 1; i >= 0; --i)
        found.push_back(list[i]);
    for (TDrawObject* obj : found)
        obj->QueryStamp = -78;
    order.SortByListOrder(list, -78, found);
    ASSERT_EQ(found.size(), 101u);
    EXPECT_EQ(found.front(), list[0]);
    EXPECT_EQ(found[99], list[99]);
    EXPECT_EQ(found.back(), &strayA);
}

} // namespace
