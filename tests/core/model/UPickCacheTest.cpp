#include "core/model/UPickCache.h"

#include "support/TestEntity.h"

#include <gtest/gtest.h>

using namespace ordax;
using test::TTestEntity;

namespace {

// World (0..200) x (0..100) at 2 pixels per unit: pixel (x, y) is world
// (x / 2, 100 - y / 2).
TViewportParams PlainView()
{
    TViewportParams vp;
    vp.Left = 0;
    vp.Right = 200;
    vp.Bottom = 0;
    vp.Top = 100;
    vp.ScaleX = 2;
    vp.ScaleY = 2;
    vp.CenterX = 100;
    vp.CenterY = 50;
    return vp;
}

void ExpectPoint(const TPoint3D& p, double x, double y)
{
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_EQ(p.z, 0.0);
}

class PickCacheTest : public testing::Test {
protected:
    // Bounds (10, 10) .. (50, 40).
    TTestEntity Owner{{10, 10, 0}, {50, 40, 0}};
    TDrawPickCache Cache{&Owner};

    void SetUp() override
    {
        BeginPickFrame();
        Cache.BeginRecording(PlainView());
    }
};

TEST_F(PickCacheTest, SegmentsAreRecordedInWorldCoordinates)
{
    Cache.AddSegment(20, 100, 20, 100); // one pixel: ignored
    EXPECT_EQ(Cache.SegmentPointCount, 0);
    EXPECT_FALSE(Cache.IsValid());
    Cache.AddSegment(40, 120, 60, 100);
    ASSERT_EQ(Cache.SegmentPointCount, 2);
    ExpectPoint(Cache.SegmentPoints[0], 20, 40);
    ExpectPoint(Cache.SegmentPoints[1], 30, 50);
    EXPECT_TRUE(Cache.IsValid());
}

TEST_F(PickCacheTest, TextBoxCornersFollowTheOrientation)
{
    Cache.AddTextBox(100, 100, 0, 10, 0);
    Cache.AddTextBox(100, 100, 50, 0, 0);
    Cache.AddTextBox(100, 100, -5, 10, 0);
    EXPECT_EQ(Cache.BoxPointCount, 0);
    // 90 degrees: on screen (100, 100), (100, 50), (110, 50), (110, 100).
    Cache.AddTextBox(100, 100, 50, 10, 900);
    ASSERT_EQ(Cache.BoxPointCount, 4);
    ExpectPoint(Cache.BoxPoints[0], 50, 50);
    ExpectPoint(Cache.BoxPoints[1], 50, 75);
    ExpectPoint(Cache.BoxPoints[2], 55, 75);
    ExpectPoint(Cache.BoxPoints[3], 55, 50);
    // Unrotated: the box runs right and down from its top-left corner.
    Cache.AddTextBox(10, 20, 30, 8, 0);
    ExpectPoint(Cache.BoxPoints[5], 20, 90);
    ExpectPoint(Cache.BoxPoints[6], 20, 86);
}

TEST_F(PickCacheTest, AnEarlierFrameMakesTheCacheStale)
{
    Cache.AddSegment(0, 0, 10, 10);
    ASSERT_TRUE(Cache.IsValid());
    BeginPickFrame();
    EXPECT_FALSE(Cache.IsValid());
    // Recording in the new frame starts empty and keeps the grown arrays.
    const size_t capacity = Cache.SegmentPoints.size();
    Cache.BeginRecording(PlainView());
    EXPECT_EQ(Cache.SegmentPointCount, 0);
    EXPECT_EQ(Cache.SegmentPoints.size(), capacity);
    // Within one frame, recording again adds to what is there.
    Cache.AddSegment(0, 0, 10, 10);
    Cache.BeginRecording(PlainView());
    EXPECT_EQ(Cache.SegmentPointCount, 2);
}

TEST_F(PickCacheTest, ArraysGrowGeometrically)
{
    for (int i = 0; i < 1000; ++i)
        Cache.AddSegment(i, 0, i, 10);
    EXPECT_EQ(Cache.SegmentPointCount, 2000);
    EXPECT_GE(Cache.SegmentPoints.size(), 2000u);
    ExpectPoint(Cache.SegmentPoints[1999], 999 / 2.0, 95);
}

TEST_F(PickCacheTest, OverhangIsTheFarthestReachBeyondTheBounds)
{
    PickOverhang = 0;
    Cache.AddSegment(40, 160, 60, 140); // inside: (20, 20) .. (30, 30)
    EXPECT_EQ(PickOverhang, 0.0);
    Cache.AddSegment(40, 160, 120, 160); // to (60, 20): 10 beyond max X
    EXPECT_DOUBLE_EQ(PickOverhang, 10.0);
    Cache.AddTextBox(40, 190, 4, 4, 0); // down to y = 3: 7 below min Y
    EXPECT_DOUBLE_EQ(PickOverhang, 10.0);
    Cache.AddSegment(40, 200, 40, 198); // y = 0: 10 below, not more
    EXPECT_DOUBLE_EQ(PickOverhang, 10.0);
    Cache.AddSegment(0, 160, 2, 160); // x = 0: 10 left
    Cache.AddSegment(-2, 160, 2, 160); // x = -1: 11 left
    EXPECT_DOUBLE_EQ(PickOverhang, 11.0);
    BeginPickFrame();
    EXPECT_EQ(PickOverhang, 0.0);

    TTestEntity unbounded;
    TDrawPickCache other(&unbounded);
    other.BeginRecording(PlainView());
    other.AddSegment(0, 0, 400, 200);
    EXPECT_EQ(PickOverhang, 0.0);
}

TEST_F(PickCacheTest, PickQuadsCreateAndRefreshTheEntitysCache)
{
    TTestEntity owner{{0, 0, 0}, {10, 10, 0}};
    EXPECT_EQ(GetValidPickCache(&owner), nullptr);
    EXPECT_EQ(GetValidPickCache(nullptr), nullptr);
    PickOverhang = 0;
    AddPickQuad(owner, {TPoint3D{0, 0, 0}, {12, 0, 0}, {12, 5, 0}, {0, 5, 0}});
    const TDrawPickCache* cache = GetValidPickCache(&owner);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->Owner, &owner);
    EXPECT_EQ(cache->BoxPointCount, 4);
    EXPECT_DOUBLE_EQ(PickOverhang, 2.0);
    AddPickQuad(owner, {TPoint3D{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}});
    EXPECT_EQ(cache->BoxPointCount, 8);
    // A new frame: stale until something is recorded again, then fresh.
    BeginPickFrame();
    EXPECT_EQ(GetValidPickCache(&owner), nullptr);
    AddPickQuad(owner, {TPoint3D{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}});
    ASSERT_EQ(GetValidPickCache(&owner), cache);
    EXPECT_EQ(cache->BoxPointCount, 4);
    ExpectPoint(cache->BoxPoints[0], 1, 1);
}

TEST_F(PickCacheTest, HitTestUsesBoxesAndSegmentsWithinTolerance)
{
    // Segment from pixel (40, 40) to (140, 40); text box (200, 100) 50 x 20.
    Cache.AddSegment(40, 40, 140, 40);
    Cache.AddTextBox(200, 100, 50, 20, 0);
    const TViewportParams vp = PlainView();
    struct TCase {
        TPoint At;
        int32_t Tolerance;
        bool Hit;
    };
    const TCase cases[] = {
        {{90, 40}, 0, true},   // on the segment
        {{90, 43}, 3, true},   // exactly the tolerance away
        {{90, 44}, 3, false},  // one pixel more
        {{143, 44}, 5, true},  // beyond the end: 3-4-5
        {{144, 44}, 5, false},
        {{220, 110}, 0, true}, // inside the box
        {{260, 110}, 3, false},
        {{199, 110}, 3, false}, // beside the box: boxes have no tolerance
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Cache.HitTest(c.At, vp, c.Tolerance), c.Hit) << c.At.X << ", " << c.At.Y;
    // Another view of the same drawing: the world geometry moves on screen.
    TViewportParams zoomed = vp;
    zoomed.ScaleX = zoomed.ScaleY = 4;
    EXPECT_TRUE(Cache.HitTest({80, 80}, zoomed, 0)); // world (20, 80) at 4 px/unit
    EXPECT_FALSE(Cache.HitTest({40, 40}, zoomed, 3));
}

} // namespace
