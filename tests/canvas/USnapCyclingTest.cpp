#include "canvas/USnapCycling.h"

#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADSpline.h"
#include "support/ConcreteEntity.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

using namespace ordax;
using test::ExpectPointNear;

namespace {

using TSpline = test::TConcrete<TCADSpline>;
using TFace = test::TConcrete<TCADFace>;

// 10 pixels per unit; a 10-pixel aperture is one unit.
TOsnapQuery Query(TDrawObjectRefList& candidates, const TPoint3D& cursor, TOsnapTypes modes)
{
    TOsnapQuery q;
    q.View.Left = 0.0;
    q.View.Top = 100.0;
    q.View.ScaleX = q.View.ScaleY = 10.0;
    q.CursorWorld = cursor;
    q.CursorScreen = WorldToScreen(cursor, q.View);
    q.ApertureSq = 100.0;
    q.WorldTol = 1.0;
    q.Modes = modes;
    q.Candidates = &candidates;
    return q;
}

TEST(SnapCyclingTest, PrioritiesOfTheModes)
{
    EXPECT_EQ(OsnapPriority(ostEndpoint), 1);
    EXPECT_EQ(OsnapPriority(ostGeometricCenter), 1);
    EXPECT_EQ(OsnapPriority(ostQuadrant), 2);
    EXPECT_EQ(OsnapPriority(ostApparentInt), 3);
    EXPECT_EQ(OsnapPriority(ostPerpendicular), 4);
    EXPECT_EQ(OsnapPriority(ostTangent), 5);
    EXPECT_EQ(OsnapPriority(ostNearest), 6);
    EXPECT_EQ(OsnapPriority(ostCenter), 7);
    EXPECT_EQ(OsnapPriority(ostExtension), 8);
}

TEST(SnapCyclingTest, ASharedCornerAppearsOnce)
{
    TCADLine a(nullptr, {10, 10, 0}, {20, 10, 0});
    TCADLine b(nullptr, {10, 10, 0}, {10, 20, 0});
    TDrawObjectRefList candidates{&a, &b};
    TOsnapResultArray list;
    CollectSnapCandidates(list, Query(candidates, {10.2, 10.2, 0}, OsnapBit(ostEndpoint) | OsnapBit(ostIntersection)));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].SnapType, ostEndpoint);
    ExpectPointNear(list[0].Point, {10, 10, 0});
    EXPECT_EQ(candidates.size(), 2u); // the caller's list stays as it was
}

TEST(SnapCyclingTest, OrderedByPriorityThenDistance)
{
    // Endpoints 0.5 and 0.3 away; a midpoint nearer than both.
    TCADLine left(nullptr, {5, 10, 0}, {10, 10, 0});
    TCADLine right(nullptr, {10.8, 10, 0}, {15, 10, 0});
    TCADLine across(nullptr, {10.45, 5, 0}, {10.45, 15, 0});
    TDrawObjectRefList candidates{&left, &right, &across};
    TOsnapResultArray list;
    CollectSnapCandidates(list, Query(candidates, {10.5, 10, 0}, OsnapBit(ostEndpoint) | OsnapBit(ostMidpoint)));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].SnapType, ostEndpoint);
    ExpectPointNear(list[0].Point, {10.8, 10, 0});
    EXPECT_EQ(list[1].SnapType, ostEndpoint);
    ExpectPointNear(list[1].Point, {10, 10, 0});
    EXPECT_EQ(list[2].SnapType, ostMidpoint);
    ExpectPointNear(list[2].Point, {10.45, 10, 0});
}

TEST(SnapCyclingTest, SplineKnotsAsThreeDimensionalSnaps)
{
    TSpline spline(nullptr);
    spline.AddPoint({10, 10, 5});
    spline.AddPoint({20, 10, 7});
    const TDrawObjectRefList candidates{&spline};
    TViewportParams view;
    view.Top = 100.0;
    view.ScaleX = view.ScaleY = 10.0;
    TOsnapResult r;
    Find3DObjectSnap(r, WorldToScreen({19.8, 10, 0}, view), view, 100.0, Osnap3DKnot, &candidates, nullptr);
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.SnapType, ost3DKnot);
    ExpectPointNear(r.Point, {20, 10, 7});
    Find3DObjectSnap(r, WorldToScreen({15, 10, 0}, view), view, 100.0, Osnap3DKnot, &candidates, nullptr);
    EXPECT_FALSE(r.Valid);
    Find3DObjectSnap(r, WorldToScreen({19.8, 10, 0}, view), view, 100.0, Osnap3DVertex, &candidates, nullptr);
    EXPECT_FALSE(r.Valid);
}

TEST(SnapCyclingTest, FaceVerticesEdgeMiddlesAndCentre)
{
    TFace face(nullptr);
    for (const TPoint3D& p : {TPoint3D{10, 10, 0}, TPoint3D{20, 10, 2}, TPoint3D{20, 20, 4}, TPoint3D{10, 20, 2}})
        face.AddPoint(p);
    TFace twoPoints(nullptr);
    twoPoints.AddPoint({14.6, 15, 0});
    twoPoints.AddPoint({15.4, 15, 0});
    const TDrawObjectRefList candidates{&face, &twoPoints};
    TViewportParams view;
    view.Top = 100.0;
    view.ScaleX = view.ScaleY = 10.0;
    struct TCase {
        const char* Name;
        int32_t Modes;
        TPoint3D Cursor;
        bool Found;
        TOsnapType Kind;
        TPoint3D Expected;
    };
    const TCase cases[] = {
        {"vertex", Osnap3DVertex | Osnap3DMidEdge | Osnap3DFaceCenter, {19.8, 10.1, 0}, true, ost3DVertex, {20, 10, 2}},
        {"edge middle", Osnap3DVertex | Osnap3DMidEdge, {15.1, 10.2, 0}, true, ost3DMidEdge, {15, 10, 1}},
        {"centre only", Osnap3DFaceCenter, {15.2, 15.1, 0}, true, ost3DFaceCenter, {15, 15, 2}},
        {"no centre bit", Osnap3DVertex | Osnap3DMidEdge, {15.2, 15.1, 0}, false, ostNone, {}},
    };
    for (const TCase& c : cases) {
        TOsnapResult r;
        Find3DObjectSnap(r, WorldToScreen(c.Cursor, view), view, 100.0, c.Modes, &candidates, nullptr);
        EXPECT_EQ(r.Valid, c.Found) << c.Name;
        if (c.Found) {
            EXPECT_EQ(r.SnapType, c.Kind) << c.Name;
            ExpectPointNear(r.Point, c.Expected);
        }
    }
}

} // namespace
