#include "core/model/USegmentGeometry.h"

#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ordax;
using test::ExpectPointNear;

namespace {

TEST(USegmentGeometryTest, SegmentsMeetOnlyWithinBothSegments)
{
    TPoint3D p;
    ASSERT_TRUE(SegmentSegmentIntersection2D({0, 0, 4}, {2, 2, 4}, {0, 2, 4}, {2, 0, 4}, p));
    ExpectPointNear(p, {1, 1, 0});
    ASSERT_TRUE(SegmentSegmentIntersection2D({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 5, 0}, p)); // end on end
    ExpectPointNear(p, {1, 0, 0});
    EXPECT_FALSE(SegmentSegmentIntersection2D({0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, p));
    EXPECT_FALSE(SegmentSegmentIntersection2D({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}, p)); // parallel
    EXPECT_FALSE(SegmentSegmentIntersection2D({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, p)); // overlapping
}

TEST(USegmentGeometryTest, SegmentCircleCrossings)
{
    TPointPair pts;
    int32_t n = -1;
    SegmentCircleIntersection2D({-2, 0, 0}, {2, 0, 0}, {0, 0, 0}, 1, pts, n);
    ASSERT_EQ(n, 2);
    ExpectPointNear(pts[0], {-1, 0, 0});
    ExpectPointNear(pts[1], {1, 0, 0});
    SegmentCircleIntersection2D({0, 0, 0}, {2, 0, 0}, {0, 0, 0}, 1, pts, n); // from inside
    ASSERT_EQ(n, 1);
    ExpectPointNear(pts[0], {1, 0, 0});
    SegmentCircleIntersection2D({-2, 0, 0}, {-1, 0, 0}, {0, 0, 0}, 1, pts, n); // ends on it
    ASSERT_EQ(n, 1);
    ExpectPointNear(pts[0], {-1, 0, 0});
    SegmentCircleIntersection2D({-2, 1, 0}, {2, 1, 0}, {0, 0, 0}, 1, pts, n); // tangent
    ASSERT_EQ(n, 1);
    ExpectPointNear(pts[0], {0, 1, 0});
    SegmentCircleIntersection2D({2, 0, 0}, {3, 0, 0}, {0, 0, 0}, 1, pts, n); // the line would
    EXPECT_EQ(n, 0);
    SegmentCircleIntersection2D({1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 1, pts, n); // no segment
    EXPECT_EQ(n, 0);
}

TEST(USegmentGeometryTest, CircleCrossingsHaveNoTolerance)
{
    TPointPair pts;
    int32_t n = -1;
    CircleCirclePoints({0, 0, 0}, {8, 0, 0}, 5, 5, pts, n);
    ASSERT_EQ(n, 2);
    ExpectPointNear(pts[0], {4, -3, 0});
    ExpectPointNear(pts[1], {4, 3, 0});
    CircleCirclePoints({0, 0, 0}, {2, 0, 0}, 1, 1, pts, n);
    ASSERT_EQ(n, 1);
    ExpectPointNear(pts[0], {1, 0, 0});
    CircleCirclePoints({0, 0, 0}, {2 + 1e-13, 0, 0}, 1, 1, pts, n);
    EXPECT_EQ(n, 0);
    CircleCirclePoints({0, 0, 0}, {0, 0, 0}, 1, 1, pts, n);
    EXPECT_EQ(n, 0);
    CircleCirclePoints({0, 0, 0}, {1, 0, 0}, 5, 1, pts, n);
    EXPECT_EQ(n, 0);
}

TEST(USegmentGeometryTest, TangentPointsSeenFromAPoint)
{
    TPointPair pts;
    int32_t n = -1;
    TangentPointsFromPoint({0, 0, 0}, {2, 0, 0}, 1, pts, n);
    ASSERT_EQ(n, 2);
    ExpectPointNear(pts[0], {1.5, -std::sqrt(3.0) / 2, 0});
    ExpectPointNear(pts[1], {1.5, std::sqrt(3.0) / 2, 0});
    TangentPointsFromPoint({2.5, 0, 0}, {2, 0, 0}, 1, pts, n);
    EXPECT_EQ(n, 0);
    TangentPointsFromPoint({3, 0, 0}, {2, 0, 0}, 1, pts, n); // on the circle
    EXPECT_EQ(n, 0);
}

} // namespace
